// Mouse press, drag and release routed to colliders, with capture by the pressed object.
#include "engine/physics/MouseEvents.hpp"

#include "engine/core/EngineContext.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsAccess.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/WorldHook.hpp"

namespace engine {
namespace {

// Turns the state of mouse button 0 into messages for the pressed object. A press casts a ray and
// stores both the object and its collider in the shared MouseState; drags and the release go to
// that stored object, and the release casts again only to see whether the pointer is still over
// the same collider. The hook runs Process early in each frame, ahead of the physics step.
struct MouseState {
    MouseEvents::RaySource source;
    Ref<GameObject> pressed;
    Ref<Collider> pressedCollider;
    // After the frame's input is latched, before the physics step and Update.
    WorldHook hook{FramePhase::EarlyUpdate, [] { MouseEvents::Process(); }, -50};
};

MouseState& State() { return EngineContext::Current().Get<MouseState>(); }

Collider* ColliderUnderPointer() {
    auto& s = State();
    std::optional<Ray> ray;
    if (s.source) {
        // A custom source replaces the camera entirely: when it yields no ray, the main camera is
        // not tried.
        ray = s.source(Input::mousePosition());
    } else if (Camera* camera = Camera::main()) {
        ray = camera->ScreenPointToRay(Input::mousePosition());
    }
    if (!ray) return nullptr;
    RaycastHit hit;
    return Physics::Raycast(*ray, hit) ? hit.collider : nullptr;
}

void Send(GameObject* object, const char* message) {
    if (object) object->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void PhysicsAccess::EnsurePointerEvents() { State().hook.Ensure(); }

void MouseEvents::SetRaySource(RaySource source) { State().source = std::move(source); }

void MouseEvents::Process() {
    auto& s = State();
    if (Input::GetMouseButtonDown(0)) {
        Collider* under = ColliderUnderPointer();
        s.pressedCollider = under;
        // A press over nothing stores null, so the drags and release that follow send nothing.
        s.pressed = under ? under->gameObject() : nullptr;
        Send(s.pressed.get(), "OnMouseDown");
    } else if (Input::GetMouseButtonUp(0)) {
        GameObject* pressed = s.pressed.get();
        if (pressed) {
            Collider* under = ColliderUnderPointer();
            Collider* was = s.pressedCollider.get();
            // The capture is cleared before the messages go out, so captured() already gives
            // nullptr when the release handlers start.
            s.pressed.reset();
            s.pressedCollider.reset();
            // Compared by collider, not by object: a release over another collider of the same
            // object sends only OnMouseUp.
            if (under && under == was) Send(pressed, "OnMouseUpAsButton");
            Send(pressed, "OnMouseUp");
        }
    } else if (Input::GetMouseButton(0)) {
        Send(s.pressed.get(), "OnMouseDrag");
    }
}

GameObject* MouseEvents::captured() { return State().pressed.get(); }

// The held object is let go silently, without an OnMouseUp.
void MouseEvents::Reset() {
    auto& s = State();
    s.pressed.reset();
    s.pressedCollider.reset();
    s.source = nullptr;
}

}  // namespace engine
