// Collision shapes as components (sphere, box, capsule, mesh): what ray casts and pointer events hit.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
};

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Base of every shape. Sizes are public fields in the object's local frame and may be changed at
// any time; ray casts see the new values in the next frame (or after Physics::SyncTransforms).
// A collider takes part in ray casts and pointer events while it is enabled and its object is active.
class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule, Mesh };

    ~Collider() override;

    virtual Shape shape() const = 0;
    // This shape alone, in world space, whatever the enabled flag says.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds bounds() const = 0;

    // The rigid body on the same object, if any.
    Rigidbody* attachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    Shape shape() const override { return Shape::Sphere; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Shape shape() const override { return Shape::Box; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;
};

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z

    Shape shape() const override { return Shape::Capsule; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;
};

// Triangles in the object's local frame (three indices per triangle).
class MeshCollider : public Collider {
public:
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    Shape shape() const override { return Shape::Mesh; }
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    glm::vec3 localMin_{0.0f};
    glm::vec3 localMax_{0.0f};
};

}  // namespace engine
