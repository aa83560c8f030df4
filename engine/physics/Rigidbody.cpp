// Rigid bodies: registration with the physics step, and forces.
#include "engine/physics/Rigidbody.hpp"

#include "engine/physics/PhysicsAccess.hpp"

namespace engine {

// Keeps the body's registration in step with its component lifecycle, and turns forces into either
// force stored until the next step or an immediate change of velocity.
void Rigidbody::Awake() { PhysicsAccess::Place(this); }
void Rigidbody::OnEnable() { PhysicsAccess::Add(this); }
void Rigidbody::OnDisable() { PhysicsAccess::Remove(this); }
void Rigidbody::OnDestroy() { PhysicsAccess::Remove(this); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Zero, negative or tiny masses count as 1e-6, which keeps the impulse division finite.
    float m = mass > 1e-6f ? mass : 1e-6f;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * m; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

}  // namespace engine
