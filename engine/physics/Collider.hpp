// Collision shapes as components (sphere, box, capsule, mesh): what ray casts and pointer events hit.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Bounds.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
};

// Base of every shape. Sizes are public fields in the object's local frame and may be changed at
// any time. A collider takes part in ray casts and pointer events while it is enabled and its
// object is active. A ray that starts inside a shape does not hit that shape.
class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule, Mesh };

    ~Collider() override;

    virtual Shape shape() const = 0;
    // This shape alone, in world space, whatever the enabled flag says.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds bounds() const = 0;

    // The rigid body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Changes whenever a field that shapes the collider changes (for the broad phase).
    virtual std::uint64_t ShapeSignature() const = 0;

private:
    friend struct PhysicsAccess;
    int registrySlot_ = -1;
    std::uint64_t seenVersion_ = 0;
    std::uint64_t seenSignature_ = 0;
};

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    Shape shape() const override { return Shape::Sphere; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;

protected:
    std::uint64_t ShapeSignature() const override;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    Shape shape() const override { return Shape::Box; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;

protected:
    std::uint64_t ShapeSignature() const override;
};

// A cylinder with half-sphere caps. The height scales with the object's scale along the axis,
// the radius with the larger of the two other axes.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z

    Shape shape() const override { return Shape::Capsule; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;

protected:
    std::uint64_t ShapeSignature() const override;
};

// Triangles in the object's local frame (three indices per triangle); hit from both sides.
class MeshCollider : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    Shape shape() const override { return Shape::Mesh; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;

protected:
    std::uint64_t ShapeSignature() const override { return meshVersion_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    Vector3 localMin_{0.0f};
    Vector3 localMax_{0.0f};
    std::uint64_t meshVersion_ = 1;
};

}  // namespace engine
