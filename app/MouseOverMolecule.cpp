/*
 * Moves an atom under the pointer through the message handlers registered in Awake: each drag
 * message computes a new position, and the mouse-up message ends the hold. The hold lives in two
 * static camera flags and the body's kinematic flag, so Release also runs on disable and destroy;
 * otherwise a ball removed in mid-drag would leave the camera locked.
 */
#include "app/MouseOverMolecule.hpp"

#include <algorithm>
#include <cmath>

#include "app/maxCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "representations/managers/TarnManager.hpp"

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void MouseOverMolecule::AttachToInteractiveBalls() {
    // Only the hook is stored here; a component is added each time it is called with a ball.
    Molecule::View::TarnManager::attachMouseOver = [](engine::GameObject* ball) {
        ball->AddComponent<MouseOverMolecule>();
    };
}

void MouseOverMolecule::Awake() {
    RegisterMessage("OnMouseDrag", [this] { Drag(); });
    RegisterMessage("OnMouseUp", [this] {
        engine::Log::Debug("MouseUp is called now.");
        Release();
    });
}

void MouseOverMolecule::OnDisable() { Release(); }
void MouseOverMolecule::OnDestroy() { Release(); }

void MouseOverMolecule::Drag() {
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    maxCamera::cameraStop = true;
    stopCamera = true;
    dragging_ = true;
    // The atom keeps its screen depth, but never closer than just past the near plane (an atom
    // pulled behind the eye would come back mirrored), and the pointer counts inside the window.
    engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // With a near plane of 0.3 this gives 0.316, so an atom at depth 0.1 is moved out to 0.316.
    const float nearest = camera->nearClipPlane * 1.05f + 1e-3f;
    const float depth = std::isfinite(screen.z) ? std::max(screen.z, nearest) : nearest;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const float x = std::clamp(pointer.x, 0.0f, static_cast<float>(engine::Screen::width()));
    const float y = std::clamp(pointer.y, 0.0f, static_cast<float>(engine::Screen::height()));
    const engine::Vector3 target = camera->ScreenToWorldPoint({x, y, depth});
    // The atom then stays where it is, but the hold is already set and still ends through Release.
    if (!Finite(target)) return;
    transform()->SetPosition(target);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // Held by the pointer: springs pull the neighbours, not this one.
        body->isKinematic = true;
        body->velocity = engine::Vector3(0.0f);
    }
}

void MouseOverMolecule::Release() {
    // The camera flags are shared by all balls, so one that is not being dragged must not clear
    // them when it is disabled.
    if (!dragging_) return;
    dragging_ = false;
    maxCamera::cameraStop = false;
    stopCamera = false;
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->velocity = engine::Vector3(0.0f);
    }
}
