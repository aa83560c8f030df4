// Free flight for the object it sits on, by the mouse: walk forwards and turn with the left
// button, look around with the right one, strafe and rise with both.
#pragma once

#include "engine/core/Component.hpp"

class CameraControlScript : public engine::Component {
public:
    float sensitivityX = 8.0f;
    float sensitivityY = 8.0f;
    float mHdg = 0.0f;    // heading, degrees
    float mPitch = 0.0f;  // pitch, degrees

    void Update() override;

    void Strafe(float aVal);
    void ChangeHeight(float aVal);
    // Along the forward axis flattened onto the ground.
    void MoveForwards(float aVal);
    void ChangeHeading(float aVal);
    // Rolls: the rotation becomes (0, 0, aVal, w), normalised.
    void Rotate(float aVal);
    void ChangePitch(float aVal);
    // Brings the angle back by one turn when it lies beyond -360 or 360.
    static void WrapAngle(float& angle);
};
