// A gaze target that appears (or is shown) under a resting gaze, such as a panel shown after a
// command or a load button shown as its card is reached, takes no pointer enter until the gaze
// has moved since it appeared, or has left it once (the switch between mouse and gaze counts as
// appearing): only a gaze that moves onto a button may
// start its dwell.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

class GazeEntry : public engine::Component {
public:
    // Gives the object its guard (kept when it has one already).
    static GazeEntry* Guard(engine::GameObject* target);
    // Whether a pointer enter on the object may start anything: true for objects without a guard.
    static bool Arrived(engine::GameObject* target);

    bool armed() const { return armed_; }

    void OnEnable() override;
    void Update() override;

private:
    bool Hovered() const;
    bool GazeMovedSinceShown() const;

    // The pointer jumps when the stereo mode starts or ends (mouse or middle of the view):
    // that counts as appearing under it.
    void ShowAgainOnPointerSwitch();

    bool armed_ = false;
    bool gazeWhenShown_ = false;
    int shownAtFrame_ = 0;
    engine::Vector2 pointerWhenShown_{0.0f};
    engine::Quaternion eyeTurnWhenShown_ = engine::QuaternionIdentity();
    engine::Vector3 eyeWhenShown_{0.0f};
};
