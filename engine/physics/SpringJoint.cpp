// Spring joints: registration with the physics step and the auto-configured anchor.
#include "engine/physics/SpringJoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsAccess.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

// Registers the joint with the physics step and works out where its far end is held. Awake first
// makes sure there is a body; then Awake and SetConnectedBody both recompute connectedAnchor,
// unless auto-configuration is off.
Rigidbody* SpringJoint::body() const { return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr; }

void SpringJoint::Awake() {
    if (!body()) gameObject()->AddComponent<Rigidbody>();
    ConfigureConnectedAnchor();
}

void SpringJoint::SetConnectedBody(Rigidbody* other) {
    connectedBody_ = other;
    ConfigureConnectedAnchor();
}

void SpringJoint::ConfigureConnectedAnchor() {
    if (!autoConfigureConnectedAnchor) return;
    Vector3 here = transform()->TransformPoint(anchor);
    Rigidbody* other = connectedBody_.get();
    // Storing the point in the other body's local frame makes it follow that body.
    connectedAnchor = other ? other->transform()->InverseTransformPoint(here) : here;
}

void SpringJoint::OnEnable() { PhysicsAccess::Add(this); }
void SpringJoint::OnDisable() { PhysicsAccess::Remove(this); }
void SpringJoint::OnDestroy() { PhysicsAccess::Remove(this); }

}  // namespace engine
