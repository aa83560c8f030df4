/*
 * Holds back pointer enters on an object that appeared under a resting gaze. OnEnable records the
 * frame, the pointer and the main camera's pose; after that either Update, seeing the pointer off
 * the object, or Arrived, seeing that the gaze moved, arms the guard. Once armed it stays so until
 * the object is enabled again or the pointer changes between mouse and head.
 */
#include "app/scenes/GazeEntry.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"

namespace {

engine::Vector2 Pointer() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

bool GazeFollowsHead() {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    return events && events->gazeActive();
}

}  // namespace

GazeEntry* GazeEntry::Guard(engine::GameObject* target) {
    if (!target) return nullptr;
    if (auto* guard = target->GetComponent<GazeEntry>()) return guard;
    return target->AddComponent<GazeEntry>();
}

bool GazeEntry::Arrived(engine::GameObject* target) {
    if (!target) return false;
    auto* guard = target->GetComponent<GazeEntry>();
    if (!guard) return true;
    // The switch check must come before armed_ is read; otherwise a guard armed under the mouse
    // would let through the first enter after the change to the head's gaze.
    guard->ShowAgainOnPointerSwitch();
    if (guard->armed_) return true;
    if (guard->GazeMovedSinceShown()) guard->armed_ = true;
    return guard->armed_;
}

void GazeEntry::ShowAgainOnPointerSwitch() {
    if (GazeFollowsHead() != gazeWhenShown_) OnEnable();
}

void GazeEntry::OnEnable() {
    armed_ = false;
    gazeWhenShown_ = GazeFollowsHead();
    shownAtFrame_ = engine::Time::frameCount();
    pointerWhenShown_ = Pointer();
    if (engine::Camera* eye = engine::Camera::main()) {
        eyeTurnWhenShown_ = eye->transform()->rotation();
        eyeWhenShown_ = eye->transform()->position();
    }
}

void GazeEntry::Update() {
    ShowAgainOnPointerSwitch();
    if (armed_) return;
    // The event system runs once per frame, before or after this: two frames after appearing it
    // has surely looked at where the pointer is.
    if (engine::Time::frameCount() < shownAtFrame_ + 2) return;
    // Without an event system nothing counts as hovered, so the guard arms here.
    if (!Hovered()) armed_ = true;
}

bool GazeEntry::Hovered() const {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return false;
    const auto& hovered = events->pointerEventData().hovered;
    return std::find(hovered.begin(), hovered.end(), gameObject()) != hovered.end();
}

bool GazeEntry::GazeMovedSinceShown() const {
    if (GazeFollowsHead()) {
        const engine::Camera* eye = engine::Camera::main();
        if (!eye) return false;
        // Small tremors do not count as moving: the head must turn more than 0.5 degrees or shift
        // more than 0.01 units, and the mouse more than 1 pixel.
        return engine::Angle(eye->transform()->rotation(), eyeTurnWhenShown_) > 0.5f ||
               engine::Distance(eye->transform()->position(), eyeWhenShown_) > 0.01f;
    }
    return engine::Distance(Pointer(), pointerWhenShown_) > 1.0f;
}
