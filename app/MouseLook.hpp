// Mouse-look: turns its object with the pointer axes while enabled. The flight switches it on
// while paused so the user can look around from where the camera stopped.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class MouseLook : public engine::Component {
public:
    float sensitivityX = 15.0f;  // degrees per unit of "Mouse X"
    float sensitivityY = 15.0f;
    float minimumY = -60.0f;  // pitch limits in degrees
    float maximumY = 60.0f;

    void OnEnable() override;
    void Update() override;

private:
    // The look turns relative to the orientation the object had when switched on.
    engine::Quaternion baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};
