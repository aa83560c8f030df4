// A body the physics step moves: velocity, mass, drag and gravity, stepped at the fixed rate.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class RigidbodyInterpolation { None, Interpolate };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bodies translate only (no rotation is simulated). Moving the object's transform from outside
// (dragging it, placing it) moves the body there; its velocity stays.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;  // velocity lost per second, as v /= 1 + drag * dt each step
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform; forces do nothing
    // Interpolate: between steps the transform shows the pose blended from the last two steps.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    Vector3 velocity{0.0f};

    // Pose of the last physics step.
    Vector3 position() const { return position_; }
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsAccess;
    int registrySlot_ = -1;
    Vector3 position_{0.0f};
    Vector3 previousPosition_{0.0f};
    Vector3 shown_{0.0f};  // what the step last wrote to the transform
    Vector3 force_{0.0f};  // accumulated until the next step
    bool placed_ = false;
};

}  // namespace engine
