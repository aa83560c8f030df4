// Free-flight mouse control.
#include "app/CameraControlScript.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"

void CameraControlScript::Update() {
    using engine::Input;
    const bool left = Input::GetMouseButton(0), right = Input::GetMouseButton(1);
    if (!left && !right) return;
    const float h = Input::GetAxis("Mouse X") * sensitivityX;
    const float v = Input::GetAxis("Mouse Y") * sensitivityY;
    // Tested first, because the left-button branch below would also match when both are held.
    if (left && right) {
        Strafe(h);
        ChangeHeight(v);
    } else if (left) {
        const float x = Input::mousePosition().x;
        engine::Log::Info(" " + engine::FormatFloat(x));
        // The right-most 500 pixels roll instead.
        if (x < static_cast<float>(engine::Screen::width()) - 500.0f) {
            MoveForwards(v);
            ChangeHeading(h);
        } else {
            Rotate(v);
        }
    } else {
        ChangeHeading(h);
        // The sign makes a positive "Mouse Y" lower the pitch angle.
        ChangePitch(-v);
    }
}

void CameraControlScript::Strafe(float aVal) { transform()->SetPosition(transform()->position() + aVal * transform()->right()); }

// Uses the world's up axis, so the rise is vertical even when the view is tilted; Strafe follows
// the object's own right axis.
void CameraControlScript::ChangeHeight(float aVal) {
    transform()->SetPosition(transform()->position() + aVal * engine::kUp);
}

void CameraControlScript::MoveForwards(float aVal) {
    const engine::Vector3 forward = transform()->forward();
    // Normalising after y is dropped keeps the walking speed independent of pitch: a forward of
    // (0, -0.8, 0.6) becomes (0, 0, 1), not a step of 0.6.
    const engine::Vector3 ground = engine::Normalize(engine::Vector3(forward.x, 0.0f, forward.z));
    transform()->SetPosition(transform()->position() + aVal * ground);
}

// The stored angle is wrapped before the change is added, so 359 + 5 gives 364, which the
// next change brings back to 4 before adding to it.
void CameraControlScript::ChangeHeading(float aVal) {
    WrapAngle(mHdg);
    mHdg += aVal;
    // Rebuilds the whole local rotation from the two stored angles with zero roll, so a roll set
    // by Rotate is lost at the next turn or pitch change.
    transform()->SetLocalEulerAngles(engine::Vector3(mPitch, mHdg, 0.0f));
}

void CameraControlScript::ChangePitch(float aVal) {
    WrapAngle(mPitch);
    mPitch += aVal;
    transform()->SetLocalEulerAngles(engine::Vector3(mPitch, mHdg, 0.0f));
}

void CameraControlScript::Rotate(float aVal) {
    const float w = transform()->rotation().w;
    transform()->SetRotation(engine::Normalize(engine::Quaternion(w, 0.0f, 0.0f, aVal)));
}

// Corrects by a single turn per call: 370 becomes 10, while 800 becomes 440. Exactly 360 or -360
// is left alone.
void CameraControlScript::WrapAngle(float& angle) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
}
