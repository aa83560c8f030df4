// Ray casts against every enabled collider, and the fixed-rate step of bodies and springs.
//
// The current world steps the physics once per frame, early (before Update): as many fixed
// steps as the frame's game time holds.
//
// Ray casts go through a tree of collider boxes. The boxes follow moved and resized colliders at
// the first query of each frame (and at once when colliders are added, removed, enabled or
// disabled); a collider moved later in the same frame is found where it is only after
// SyncTransforms, or always with autoSyncTransforms on (which costs a pass over every collider
// per query).
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest hit among the enabled colliders of active objects in the current world.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // One fixed step of every body and joint now (the frame step calls this).
    static void Simulate(float step);
    // Enabled colliders known to the broad phase.
    static int colliderCount();
    static void SyncTransforms();
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool on);
    // Gravity, step, accumulated time and automatic syncing back to their defaults.
    static void Reset();
};

}  // namespace engine
