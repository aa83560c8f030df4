/*
 * Turns mouse messages on one atom into forces for the running Pelorin client. Awake binds the two
 * messages; a drag builds the arrow if there is none, measures the pull in world space, converts
 * it to the simulation's frame and sends it under the number held by the atom's BallUpdate.
 * Release sends zero for the same number and drops the arrow. The camera flags are static and
 * shared by all atoms, so pulling_ records that this instance set them.
 */
#include "desktop_ui/MouseOverPelorinMolecule.hpp"

#include <cmath>

#include "app/maxCamera.hpp"
#include "desktop_ui/Pelorin.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "representations/updaters/BallUpdate.hpp"

void MouseOverPelorinMolecule::Awake() {
    RegisterMessage("OnMouseDrag", [this] { Drag(); });
    RegisterMessage("OnMouseUp", [this] { Release(); });
}

void MouseOverPelorinMolecule::OnDestroy() {
    if (engine::GameObject* arrow = arrowParent.get()) engine::GameObject::Destroy(arrow);
    // Covers an atom destroyed in mid-drag, which gets no release message. An atom that is not
    // pulling must leave the flags alone, since another one may be holding the camera.
    if (pulling_) {
        maxCamera::cameraStop = false;
        stopCamera = false;
    }
}

void MouseOverPelorinMolecule::Drag() {
    if (!arrowParent.get()) {
        engine::GameObject* arrow = engine::GameObject::Create("Arrow");
        engine::GameObject* shaft = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        shaft->transform()->SetParent(arrow->transform(), false);
        shaft->transform()->SetLocalScale({0.4f, 3.5f, 0.4f});
        // Lifts the shaft so that the arrow turns and stretches from its foot at the atom: a unit
        // cube scaled to 3.5 and centred at 2 spans 0.25 to 3.75.
        shaft->transform()->Translate(engine::Vector3(0.0f, 2.0f, 0.0f));
        if (auto* renderer = shaft->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
        arrow->transform()->SetPosition(transform()->position());
        arrow->transform()->SetParent(transform(), true);
        arrowParent = arrow->ref();
    }
    Pelorin* client = engine::GameObject::FindObjectOfType<Pelorin>();
    if (!engine::Input::GetMouseButton(0)) return;
    maxCamera::cameraStop = true;
    stopCamera = true;
    pulling_ = true;
    engine::Camera* camera = engine::Camera::main();
    const auto* ball = GetComponent<Molecule::View::BallUpdate>();
    if (!camera || !client || !ball) return;

    const engine::Vector3 atom = transform()->position();
    engine::Vector3 pointer = engine::Input::mousePosition();
    // The pointer has no depth of its own. With the atom's depth, the world point lies level with
    // the atom as seen from the camera, and the pull follows the pointer across the screen.
    pointer.z = camera->WorldToScreenPoint(atom).z;
    const engine::Vector3 force = camera->ScreenToWorldPoint(pointer) - atom;
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) return;

    // The simulation's frame: the molecule's own axes, x mirrored back.
    engine::Vector3 local = force;
    if (engine::Transform* parent = transform()->parent()) local = parent->InverseTransformVector(force);
    // The x sign is the reverse of the mirroring in Pelorin::Update: a local pull of (1, 2, 3) is
    // sent as (-1, 2, 3).
    client->applyForces({static_cast<int>(ball->number)}, {-local.x, local.y, local.z});

    engine::Transform* arrow = arrowParent.get()->transform();
    arrow->SetRotation(engine::FromToRotation(engine::kUp, force));
    const float d = engine::Magnitude(force);
    // Length and thickness grow with the pull: at d = 6 the scale is (0.5, 0.75, 0.5), which makes
    // the 3.5 shaft 2.625 long.
    arrow->SetLocalScale({d / 12.0f, d * 0.125f, d / 12.0f});
}

void MouseOverPelorinMolecule::Release() {
    if (Pelorin* client = engine::GameObject::FindObjectOfType<Pelorin>())
        if (const auto* ball = GetComponent<Molecule::View::BallUpdate>())
            client->applyForces({static_cast<int>(ball->number)}, {0.0f, 0.0f, 0.0f});
    // Runs even when no client was found, because the camera would otherwise stay stopped after
    // the drag.
    maxCamera::cameraStop = false;
    stopCamera = false;
    pulling_ = false;
    if (engine::GameObject* arrow = arrowParent.get()) engine::GameObject::DestroyImmediate(arrow);
    arrowParent = {};
}
