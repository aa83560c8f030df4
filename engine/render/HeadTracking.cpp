// Gyroscope integration and the head-tracked camera.
#include "engine/render/HeadTracking.hpp"

#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
Quaternion headAttitude{1.0f, 0.0f, 0.0f, 0.0f};
std::uint64_t lastTimestamp = 0;
}  // namespace

Quaternion HeadTracking::attitude() { return headAttitude; }

void HeadTracking::ResetAttitude() {
    headAttitude = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    lastTimestamp = 0;
}

void HeadTracking::FeedAngularVelocity(const Vector3& radiansPerSecond, std::uint64_t timestampMicroseconds) {
    if (lastTimestamp == 0 || timestampMicroseconds <= lastTimestamp) {
        lastTimestamp = timestampMicroseconds;
        return;
    }
    double dt = static_cast<double>(timestampMicroseconds - lastTimestamp) * 1e-6;
    lastTimestamp = timestampMicroseconds;
    if (dt > 0.5) return;
    // The device frame is right-handed with z towards the viewer; ours is left-handed with z
    // forward, which flips z and the sense of every rotation.
    Vector3 omega(-radiansPerSecond.x, -radiansPerSecond.y, radiansPerSecond.z);
    float speed = glm::length(omega);
    if (!(speed > 1e-6f) || !std::isfinite(speed)) return;
    Quaternion step = glm::angleAxis(speed * static_cast<float>(dt), omega / speed);
    headAttitude = glm::normalize(headAttitude * step);
}

void HeadTracking::Start() { startRotation_ = transform()->localRotation(); }

void HeadTracking::LateUpdate() {
    if (!Input::gyroscopePresent()) return;
    Quaternion turn = headAttitude;
    transform()->SetLocalRotation(keepStartRotation ? startRotation_ * turn : turn);
}

}  // namespace engine
