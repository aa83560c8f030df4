// The physics state: collider registry and broad phase, ray casts, and the fixed-rate step of
// bodies and spring joints (a plain semi-implicit Euler integrator).
#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/ColliderTree.hpp"
#include "engine/physics/PhysicsAccess.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/system/WorldHook.hpp"

namespace engine {
namespace {

// Keeps the registered colliders, bodies and joints of the current engine context and runs both
// ray queries and motion over them. A query first lets Synchronize refresh the collider boxes,
// then walks the tree and asks each candidate collider for the exact hit. Motion goes the other
// way: FrameStep reads outside moves from the transforms, advances the bodies' own positions in
// fixed steps, and ShowPoses writes the result back to the transforms. The registry slots stored
// in the objects tie them to their list positions and must stay in step with the lists.
void FrameStep();

struct PhysicsState {
    // colliders[i], boxes[i] and tree item i all mean the same collider, so a change to this list
    // makes the tree's indices stale until the next rebuild.
    std::vector<Collider*> colliders;
    std::vector<Bounds> boxes;
    ColliderTree tree;
    bool rebuild = true;
    int refits = 0;
    std::vector<Rigidbody*> bodies;
    std::vector<SpringJoint*> joints;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float fixedDeltaTime = 0.02f;
    // Game time received but not yet spent on fixed steps.
    double accumulator = 0.0;
    bool autoSyncTransforms = false;
    std::int64_t syncedFrame = -1;
    // Before Update, after the pointer events (which may move dragged bodies).
    WorldHook hook{FramePhase::EarlyUpdate, FrameStep, 0};
};

PhysicsState& State() { return EngineContext::Current().Get<PhysicsState>(); }

// A slot of -1 means unregistered; adding an item that already has a slot does nothing.
template <class T>
void AddTo(std::vector<T*>& list, T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, int& slot, int T::*slotMember) {
    if (slot < 0) return;
    std::size_t index = static_cast<std::size_t>(slot);
    // The last item fills the gap, so removal takes constant time but changes the order: removing
    // slot 1 from A B C D leaves A D C, with D's slot now 1.
    list[index] = list.back();
    list[index]->*slotMember = slot;
    list.pop_back();
    // This has to come last: when the removed item is itself the last one, the slot assignment
    // above has just written its old index back into this same field.
    slot = -1;
}

constexpr float kTeleport = 1e-5f;

std::int64_t CurrentFrame() {
    World* world = World::CurrentOrNull();
    return world ? world->time().frameCount : -1;
}

// Brings the broad phase up to date with where the colliders are now: at the first query of a
// frame, after colliders came or went, or on request.
void Synchronize(bool force) {
    auto& s = State();
    std::int64_t frame = CurrentFrame();
    // Without a world the frame is -1, which never counts as already synced, so each query then
    // checks every collider.
    if (!force && !s.rebuild && !s.autoSyncTransforms && frame >= 0 && frame == s.syncedFrame) return;
    s.syncedFrame = frame;
    // Boxes of unchanged colliders are kept from the last pass. That holds only while indices are
    // stable, which is why a pending rebuild recomputes every box below.
    s.boxes.resize(s.colliders.size());
    bool changed = false;
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        Collider* collider = s.colliders[i];
        std::uint64_t version = collider->transform()->version();
        std::uint64_t signature = PhysicsAccess::Signature(collider);
        // The version stands for the transform and the signature for the shape's own fields; both
        // must match for the old box to be still right.
        if (!s.rebuild && version == PhysicsAccess::SeenVersion(collider) &&
            signature == PhysicsAccess::SeenSignature(collider))
            continue;
        PhysicsAccess::Seen(collider, version, signature);
        s.boxes[i] = collider->bounds();
        changed = true;
    }
    // Refitting keeps the tree's shape; rebuild now and then so moved colliders regroup.
    if (s.rebuild || s.refits >= 32) {
        s.tree.Build(s.boxes);
        s.rebuild = false;
        s.refits = 0;
    } else if (changed) {
        s.tree.Refit(s.boxes);
        ++s.refits;
    }
}

void PickUpAll() {
    for (Rigidbody* body : State().bodies) PhysicsAccess::PickUp(body);
}

void FrameStep() {
    auto& s = State();
    World* world = World::CurrentOrNull();
    if (!world) return;
    // Moves made since the last frame (a drag, a placement) count even when no step is due.
    PickUpAll();
    s.accumulator += world->time().deltaTime;
    int steps = 0;
    const double step = s.fixedDeltaTime;
    // The small tolerance keeps rounding error from pushing a full step into the next frame. With
    // a step of 0.02, a frame of 0.05 s runs 2 steps and leaves about 0.01.
    while (s.accumulator + 1e-9 >= step && steps < 16) {
        Physics::Simulate(s.fixedDeltaTime);
        s.accumulator -= step;
        ++steps;
    }
    if (steps == 16) s.accumulator = 0.0;  // far behind: drop the rest rather than spiral
    // The leftover time as a fraction of a step: 0.01 left of 0.02 gives 0.5. The clamp also
    // absorbs the slightly negative remainder that the tolerance above can leave.
    PhysicsAccess::ShowPoses(static_cast<float>(std::clamp(s.accumulator / step, 0.0, 1.0)));
}

}  // namespace

// ---- Registration

void PhysicsAccess::Add(Collider* collider) {
    AddTo(State().colliders, collider, collider->registrySlot_);
    State().rebuild = true;
    // A collider alone starts only the pointer events; the physics hook waits for the first body
    // or joint.
    EnsurePointerEvents();
}

void PhysicsAccess::Remove(Collider* collider) {
    // Leaving early keeps a repeated removal from forcing a needless rebuild.
    if (collider->registrySlot_ < 0) return;
    RemoveFrom(State().colliders, collider->registrySlot_, &Collider::registrySlot_);
    State().rebuild = true;
}

void PhysicsAccess::Add(Rigidbody* body) {
    AddTo(State().bodies, body, body->registrySlot_);
    State().hook.Ensure();
}

void PhysicsAccess::Remove(Rigidbody* body) { RemoveFrom(State().bodies, body->registrySlot_, &Rigidbody::registrySlot_); }

void PhysicsAccess::Add(SpringJoint* joint) {
    AddTo(State().joints, joint, joint->registrySlot_);
    State().hook.Ensure();
}

void PhysicsAccess::Remove(SpringJoint* joint) {
    RemoveFrom(State().joints, joint->registrySlot_, &SpringJoint::registrySlot_);
}

void PhysicsAccess::Place(Rigidbody* body) {
    // Setting all three positions alike leaves nothing to interpolate, so the body appears at the
    // new place without sliding there. Its velocity is untouched.
    body->position_ = body->previousPosition_ = body->shown_ = body->transform()->position();
    body->placed_ = true;
}

std::uint64_t PhysicsAccess::Signature(const Collider* collider) { return collider->ShapeSignature(); }
std::uint64_t PhysicsAccess::SeenVersion(const Collider* collider) { return collider->seenVersion_; }
std::uint64_t PhysicsAccess::SeenSignature(const Collider* collider) { return collider->seenSignature_; }
void PhysicsAccess::Seen(Collider* collider, std::uint64_t version, std::uint64_t signature) {
    collider->seenVersion_ = version;
    collider->seenSignature_ = signature;
}

void PhysicsAccess::ShowPoses(float blend) {
    for (Rigidbody* body : State().bodies) {
        // Kinematic bodies are driven by their transform, so nothing is written back to it.
        if (body->isKinematic) continue;
        Vector3 shown = body->interpolation == RigidbodyInterpolation::Interpolate
                            ? glm::mix(body->previousPosition_, body->position_, blend)
                            : body->position_;
        // Remembered so that PickUp can tell this placement from a move made by other code.
        body->shown_ = shown;
        // An unchanged position is not written again, which leaves the transform of a resting body
        // alone.
        if (glm::length(body->transform()->position() - shown) > 0.0f) body->transform()->SetPosition(shown);
    }
}

// The body's transform was moved from outside since the step last placed it: the body goes there.
void PhysicsAccess::PickUp(Rigidbody* body) {
    Vector3 now = body->transform()->position();
    // The comparison is with shown_, not position_: an interpolated body is displayed behind its
    // simulated position, and that gap must not pass for an outside move.
    if (!body->placed_ || body->isKinematic || glm::length(now - body->shown_) > kTeleport) {
        body->position_ = body->previousPosition_ = body->shown_ = now;
        body->placed_ = true;
    }
}

void PhysicsAccess::Step(float step) {
    auto& s = State();
    // Repeated here because Simulate can be called directly, without FrameStep having picked up
    // the moves.
    PickUpAll();
    for (Rigidbody* body : s.bodies) body->previousPosition_ = body->position_;

    // Stiff springs get smaller sub-steps so the explicit integrator stays stable.
    int substeps = 1;
    for (SpringJoint* joint : s.joints) {
        Rigidbody* body = joint->body();
        if (!body) continue;
        float mass = std::max(body->mass, 1e-6f);
        // The spring's natural frequency times the step, in radians, with at most 0.25 wanted per
        // sub-step. Spring 10000, mass 1 and step 0.02 give 100 * 0.02 = 2, hence 8 sub-steps; the
        // count is capped at 64.
        float omega = std::sqrt(std::max(joint->spring, 0.0f) / mass) * step;
        substeps = std::max(substeps, std::min(64, static_cast<int>(std::ceil(omega / 0.25f))));
    }
    const float h = step / static_cast<float>(substeps);

    std::vector<Vector3> forces;
    for (int sub = 0; sub < substeps; ++sub) {
        forces.assign(s.bodies.size(), Vector3(0.0f));
        // Forces gathered in force_ act unchanged through all sub-steps and are cleared only after
        // the last one.
        for (std::size_t i = 0; i < s.bodies.size(); ++i) forces[i] = s.bodies[i]->force_;
        for (SpringJoint* joint : s.joints) {
            Rigidbody* body = joint->body();
            // The slot indexes forces below, so an unregistered body has no entry to receive a
            // force.
            if (!body || body->registrySlot_ < 0) continue;
            Rigidbody* other = joint->connectedBody();
            if (other && other->registrySlot_ < 0) other = nullptr;
            // Built on position_, since the transforms do not move until ShowPoses runs after the
            // step.
            Vector3 from = body->position_ + body->transform()->TransformVector(joint->anchor);
            // With no registered other body, connectedAnchor is taken as a fixed point in world
            // space.
            Vector3 to = other ? other->position_ + other->transform()->TransformVector(joint->connectedAnchor)
                               : joint->connectedAnchor;
            Vector3 delta = from - to;
            float distance = glm::length(delta);
            // Anchors that coincide give no direction, and dividing by the distance would yield
            // invalid numbers.
            if (distance < 1e-6f) continue;
            Vector3 direction = delta / distance;
            // Signed distance outside the allowed range. With limits 1 and 3, a distance of 5
            // gives 2 and pulls together, 0.5 gives -0.5 and pushes apart, and anything between
            // leaves spring and damper both idle.
            float excess = 0.0f;
            if (distance > joint->maxDistance) excess = distance - joint->maxDistance;
            else if (distance < joint->minDistance) excess = distance - joint->minDistance;
            if (excess == 0.0f) continue;
            Vector3 relative = body->velocity - (other ? other->velocity : Vector3(0.0f));
            // Positive while the anchored bodies move apart, so the damper then adds to the pull
            // and resists the motion.
            float closing = glm::dot(relative, direction);
            Vector3 force = -(joint->spring * excess + joint->damper * closing) * direction;
            forces[static_cast<std::size_t>(body->registrySlot_)] += force;
            if (other) forces[static_cast<std::size_t>(other->registrySlot_)] -= force;
        }
        for (std::size_t i = 0; i < s.bodies.size(); ++i) {
            Rigidbody* body = s.bodies[i];
            if (body->isKinematic) continue;
            float mass = std::max(body->mass, 1e-6f);
            Vector3 acceleration = forces[i] / mass + (body->useGravity ? s.gravity : Vector3(0.0f));
            // Velocity is updated before position, and the position uses the new velocity;
            // swapping the two would turn this into explicit Euler, which makes springs gain
            // energy.
            body->velocity += acceleration * h;
            // Dividing rather than subtracting means that even a huge drag only brings the
            // velocity towards zero and cannot reverse it. Drag 1 with h 0.02 divides by 1.02.
            body->velocity /= 1.0f + std::max(body->drag, 0.0f) * h;
            body->position_ += body->velocity * h;
        }
    }
    for (Rigidbody* body : s.bodies) body->force_ = Vector3(0.0f);
}

// ---- Public

namespace {

// Unit length (a caller may have set the direction by hand).
Ray Normalized(const Ray& ray) {
    float length = glm::length(ray.direction);
    if (std::fabs(length - 1.0f) < 1e-6f) return ray;
    return Ray(ray.origin, ray.direction);
}

}  // namespace

bool Physics::Raycast(const Ray& input, RaycastHit& hit, float maxDistance) {
    Ray ray = Normalized(input);
    if (glm::length(ray.direction) == 0.0f) return false;
    Synchronize(false);
    auto& s = State();
    World* world = World::CurrentOrNull();
    bool found = false;
    // Each accepted hit becomes the new limit, so Traverse skips boxes that begin farther away.
    // After a hit at 4, a box entered at 6 is no longer opened. The caller's hit stays untouched
    // when nothing is found.
    s.tree.Traverse(ray, maxDistance, [&](int item, float limit) {
        Collider* collider = s.colliders[static_cast<std::size_t>(item)];
        // The registry belongs to the engine context, so colliders of another world are filtered
        // out here.
        if (collider->world() != world) return limit;
        RaycastHit candidate;
        if (!collider->Raycast(ray, limit, candidate) || candidate.distance > limit) return limit;
        hit = candidate;
        found = true;
        return candidate.distance;
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& input, float maxDistance) {
    std::vector<RaycastHit> hits;
    Ray ray = Normalized(input);
    if (glm::length(ray.direction) == 0.0f) return hits;
    Synchronize(false);
    auto& s = State();
    World* world = World::CurrentOrNull();
    s.tree.Traverse(ray, maxDistance, [&](int item, float limit) {
        Collider* collider = s.colliders[static_cast<std::size_t>(item)];
        RaycastHit candidate;
        if (collider->world() == world && collider->Raycast(ray, limit, candidate)) hits.push_back(candidate);
        // The limit is returned unchanged so that no hit hides the ones behind it.
        return limit;
    });
    // Traversal order follows the boxes, not the exact hits, so sorting is still needed. Hits at
    // equal distance come in no particular order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

Vector3 Physics::gravity() { return State().gravity; }
void Physics::SetGravity(const Vector3& gravity) { State().gravity = gravity; }
float Physics::fixedDeltaTime() { return State().fixedDeltaTime; }
// The lower bound keeps the step positive, which FrameStep needs both to finish its loop and to
// divide by it.
void Physics::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(seconds, 1e-4f); }

void Physics::Simulate(float step) {
    if (step <= 0.0f) return;
    PhysicsAccess::Step(step);
    // A blend of 1 shows the end of the step, so direct callers see the result at once; FrameStep
    // shows the blended pose afterwards.
    PhysicsAccess::ShowPoses(1.0f);
}

int Physics::colliderCount() { return static_cast<int>(State().colliders.size()); }

void Physics::SyncTransforms() { Synchronize(true); }
bool Physics::autoSyncTransforms() { return State().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool on) { State().autoSyncTransforms = on; }

// Registered colliders, bodies and joints stay in place. Clearing syncedFrame makes the next query
// check the boxes again, even within the same frame.
void Physics::Reset() {
    auto& s = State();
    s.gravity = Vector3(0.0f, -9.81f, 0.0f);
    s.fixedDeltaTime = 0.02f;
    s.accumulator = 0.0;
    s.autoSyncTransforms = false;
    s.syncedFrame = -1;
}

}  // namespace engine
