// Collider hits for the event system.
#include "engine/ui/PhysicsRaycaster.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine::ui {

// Enabling registers a callback with the event system, and disabling removes it by the id kept
// from registration. For each query the callback casts a ray through the pointer position, using
// the camera on its own object or else the main camera, and appends at most one result. It adds
// nothing when the Ref yields null or the component is inactive.
void PhysicsRaycaster::OnEnable() {
    Ref<PhysicsRaycaster> self(this);
    raycasterId_ = EventSystem::AddRaycaster([self](const PointerEventData& data, std::vector<RaycastResult>& out) {
        PhysicsRaycaster* raycaster = self.get();
        if (!raycaster || !raycaster->isActiveAndEnabled()) return;
        Camera* camera = raycaster->GetComponent<Camera>();
        if (!camera) camera = Camera::main();
        if (!camera) return;
        RaycastHit hit;
        if (!Physics::Raycast(PointerRay(*camera, data.position), hit, raycaster->maxDistance)) return;
        RaycastResult result;
        result.gameObject = hit.gameObject();
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.screenPosition = data.position;
        out.push_back(result);
    });
}

void PhysicsRaycaster::OnDisable() {
    EventSystem::RemoveRaycaster(raycasterId_);
    raycasterId_ = 0;
}

}  // namespace engine::ui
