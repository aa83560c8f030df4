// The desktop look-around and the mono-mode reticle.
#include "app/scenes/DesktopLook.hpp"

#include "app/Molecule3D.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"

void DesktopLook::LateUpdate() {
    using engine::Input;
    using engine::KeyCode;
    // Turning comes before the reticle is placed, so the pointer ray below is taken from the
    // camera's new orientation and the mark does not trail by a frame.
    if (MayTurn()) {
        const float step = keyDegreesPerSecond * engine::Time::deltaTime();
        float yaw = 0.0f, pitch = 0.0f;
        if (Input::GetKey(KeyCode::D)) yaw += step;
        if (Input::GetKey(KeyCode::A)) yaw -= step;
        if (Input::GetKey(KeyCode::W)) pitch += step;
        if (Input::GetKey(KeyCode::S)) pitch -= step;
        if (Input::GetMouseButton(2)) {
            // Dragging the view the way the hand moves.
            yaw -= Input::GetAxis("Mouse X") * dragDegreesPerUnit;
            pitch -= Input::GetAxis("Mouse Y") * dragDegreesPerUnit;
        }
        if (yaw != 0.0f || pitch != 0.0f) Turn(yaw, pitch);
    }
    PlaceReticle();
}

bool DesktopLook::MayTurn() const {
    const Molecule3D* c = controller.get();
    if (!c || c->SplineAniPlay) return false;
    // With a molecule shown the mouse reaches the interface; in stereo only turning the view does.
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // With a molecule loaded, turning is allowed only while the gaze is active; without an event
    // system that counts as not active.
    return !c->MoleculaCargada || (events && events->gazeActive());
}

void DesktopLook::Turn(float yaw, float pitch) {
    engine::Transform* t = transform();
    const engine::Vector3 angles = engine::EulerAngles(t->localRotation());
    // Euler angles come in [0, 360): pitch about x is negative upwards.
    float currentPitch = -(angles.x > 180.0f ? angles.x - 360.0f : angles.x);
    // Worked through: angles.x of 350 gives a current pitch of 10 degrees up; a pitch of 75 more
    // makes 85, which the clamp holds at 80. The limit keeps the view from tipping over the
    // vertical, while yaw is left free to go round.
    const float newPitch = engine::Clamp(currentPitch + pitch, -maxPitch, maxPitch);
    t->SetLocalRotation(engine::Euler(-newPitch, angles.y + yaw, 0.0f));
}

void DesktopLook::PlaceReticle() {
    engine::GameObject* mark = reticle.get();
    if (!mark) return;
    engine::Transform* r = mark->transform();
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::Camera* camera = GetComponent<engine::Camera>();
    // With the gaze active, no mouse, or no camera to cast a ray, the reticle rests on the view
    // axis in the camera's local space.
    if (!camera || !events || events->gazeActive() || !engine::Input::mousePresent()) {
        r->SetLocalPosition({0.0f, 0.0f, reticleDistance});
        r->SetLocalRotation(engine::QuaternionIdentity());
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    const engine::Vector3 forward = transform()->forward();
    const float along = engine::Dot(ray.direction, forward);
    // A ray nearly parallel to the reticle's plane would make the division below blow up, so the
    // reticle keeps its last place.
    if (along <= 1e-3f) return;
    const engine::Vector3 eye = transform()->position();
    // Distance along the ray to the plane that lies reticleDistance ahead of the eye. With a
    // distance of 2, a ray starting 0.1 ahead and along at 0.95, t is 1.9 / 0.95 = 2.
    const float t = (reticleDistance - engine::Dot(ray.origin - eye, forward)) / along;
    r->SetPosition(ray.origin + ray.direction * t);
    r->SetLocalRotation(engine::QuaternionIdentity());
}
