// Internal: how the physics components register with the physics state (not for other code).
#pragma once

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;
class SpringJoint;

struct PhysicsAccess {
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
    static void Add(Rigidbody* body);
    static void Remove(Rigidbody* body);
    static void Add(SpringJoint* joint);
    static void Remove(SpringJoint* joint);
    static void Place(Rigidbody* body);

    static std::uint64_t Signature(const Collider* collider);
    static std::uint64_t SeenVersion(const Collider* collider);
    static std::uint64_t SeenSignature(const Collider* collider);
    static void Seen(Collider* collider, std::uint64_t version, std::uint64_t signature);

    // One fixed step of bodies and joints; then the poses the transforms show (blend 0..1
    // between the last two steps for interpolated bodies).
    static void Step(float step);
    static void PickUp(Rigidbody* body);
    static void ShowPoses(float blend);
    static void EnsurePointerEvents();
};

}  // namespace engine
