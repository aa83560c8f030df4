// A spring between a body and a point in the world or on another body.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Rigidbody;

// Pulls the anchors together once their distance leaves [minDistance, maxDistance], with a
// force of spring * excess along the line between them, damped by damper * their closing speed.
// Adds a Rigidbody to its object when there is none.
class SpringJoint : public Component {
public:
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    Vector3 anchor{0.0f};  // in the body's local frame
    // With no connected body: a world point; with one: a point in that body's local frame.
    Vector3 connectedAnchor{0.0f};
    // Sets connectedAnchor where the anchor is when the joint is made, and again when another
    // connected body is set (the body then springs back to where it was).
    bool autoConfigureConnectedAnchor = true;

    // nullptr: the joint holds on to the world point connectedAnchor.
    void SetConnectedBody(Rigidbody* other);
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    Rigidbody* body() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsAccess;
    void ConfigureConnectedAnchor();

    int registrySlot_ = -1;
    Ref<Rigidbody> connectedBody_;
};

}  // namespace engine
