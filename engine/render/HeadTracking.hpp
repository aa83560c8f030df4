// Head tracking for the stereo mode: turns its object (the camera) by the device's gyroscope.
// Without a gyroscope it does nothing.
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class HeadTracking final : public Component {
public:
    // The local rotation the object had when tracking started, kept under the head's turn.
    bool keepStartRotation = true;

    void Start() override;
    void LateUpdate() override;

    // The head's turn since the start, integrated from the gyroscope's angular velocity
    // (radians per second about the device axes: x right, y up, z towards the viewer).
    static Quaternion attitude();
    static void FeedAngularVelocity(const Vector3& radiansPerSecond, std::uint64_t timestampMicroseconds);
    static void ResetAttitude();

private:
    Quaternion startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
