// Ray tests and world boxes of the collider shapes.
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsAccess.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {
namespace {

// Answers ray queries and computes world boxes for sphere, box, capsule and mesh colliders, and
// registers colliders with the physics side as they are enabled and disabled. Spheres and capsules
// are tested in world space with a scaled radius; boxes and meshes move the ray into local space
// instead, where their shape is axis-aligned or stored. Each Raycast fills the hit only when it
// returns true. The queries rely on a ray direction of length 1, so that the ray parameter is a
// distance. Signatures condense a shape's own fields into one number for comparison.
std::uint64_t Mix(std::uint64_t hash, float value) {
    std::uint32_t bits;
    // Copying the bits avoids an aliasing violation; it also means 0.0 and -0.0 hash differently.
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

// The result depends on the order of the values, so swapping two different sizes normally changes
// it.
std::uint64_t Signature(std::initializer_list<float> values) {
    std::uint64_t hash = 14695981039346656037ull;
    for (float v : values) hash = Mix(hash, v);
    return hash | 1;  // never 0, the "not seen yet" mark
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Nearest t >= 0 where the ray meets the sphere; false when it misses or starts inside.
bool RaySphere(const Ray& ray, const Vector3& center, float radius, float& t) {
    Vector3 offset = ray.origin - center;
    float b = glm::dot(offset, ray.direction);
    // c is negative when the origin is inside the sphere. The quadratic has no leading factor
    // because the direction has length 1. From (0,0,-5) along +z to a unit sphere at the origin, b
    // is -5, c is 24 and the discriminant 1, so t is 5 - 1 = 4.
    float c = glm::dot(offset, offset) - radius * radius;
    if (c < 0.0f) return false;
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = -b - std::sqrt(discriminant);
    // A negative t means the sphere lies behind the origin.
    return t >= 0.0f;
}

// A ray in a local frame: the direction keeps world length units, so distances carry over.
struct LocalRay {
    Vector3 origin;
    Vector3 direction;
};

LocalRay ToLocal(const Transform* transform, const Ray& ray) {
    const Matrix4x4& toLocal = transform->worldToLocalMatrix();
    // The w of 1 applies the translation to the origin, the w of 0 leaves it out of the direction.
    // The direction must not be normalized: under a scale of 2 its local length is 0.5, and t
    // still counts world units.
    return {Vector3(toLocal * Vector4(ray.origin, 1.0f)), Vector3(toLocal * Vector4(ray.direction, 0.0f))};
}

Vector3 NormalToWorld(const Transform* transform, const Vector3& localNormal) {
    glm::mat3 toLocal(transform->worldToLocalMatrix());
    // Normals need the inverse transpose of the local-to-world matrix, which is the transpose of
    // this one. Rotating them like directions would tilt them off the surface under uneven scale.
    return Normalize(glm::transpose(toLocal) * localNormal);
}

// Slab test against a local box; the entry face's axis and side come back in `face`.
bool RayBox(const LocalRay& ray, const Vector3& low, const Vector3& high, float maxDistance, float& t, Vector3& face) {
    float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSide = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces cannot be divided by d. It misses when outside the
        // pair; otherwise this axis sets no limit.
        if (std::fabs(d) < 1e-12f) {
            if (o < low[axis] || o > high[axis]) return false;
            continue;
        }
        float a = (low[axis] - o) / d, b = (high[axis] - o) / d;
        // Moving towards + enters by the low face, whose normal is -1; when a > b the ray moves
        // towards - and enters by the high face. For a box from -1 to 1 and a ray from z = -5
        // along +z, near is 4, far is 6 and the face is (0,0,-1).
        float side = -1.0f;
        if (a > b) {
            std::swap(a, b);
            side = 1.0f;
        }
        // On a tie, as at an exact edge, the earlier axis keeps the face.
        if (a > near) {
            near = a;
            nearAxis = axis;
            nearSide = side;
        }
        far = std::min(far, b);
        // The ray has left one pair of faces before entering another, so it passes the box by.
        if (near > far) return false;
    }
    if (nearAxis < 0 || near < 0.0f || near > maxDistance) return false;  // inside, behind or too far
    t = near;
    face = Vector3(0.0f);
    face[nearAxis] = nearSide;
    return true;
}

Bounds TransformBox(const Transform* transform, const Vector3& low, const Vector3& high) {
    const Matrix4x4& toWorld = transform->localToWorldMatrix();
    // Starting inverted lets the first corner set both ends.
    Bounds out{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the counter picks low or high on one axis: corner 5 (binary 101) is high x,
        // low y, high z. All eight are needed because rotation can make any corner the extreme
        // one.
        Vector3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        Vector3 world(toWorld * Vector4(local, 1.0f));
        out.min = glm::min(out.min, world);
        out.max = glm::max(out.max, world);
    }
    return out;
}

struct CapsuleShape {
    Vector3 a, b;  // ends of the inner segment
    float radius;
};

CapsuleShape WorldCapsule(const CapsuleCollider& capsule) {
    const Transform* transform = capsule.transform();
    int axis = std::clamp(capsule.direction, 0, 2);
    Vector3 scale = transform->lossyScale();
    float other = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) other = std::max(other, std::fabs(scale[i]));
    float radius = capsule.radius * other;
    // The height includes both round ends: height 2 and radius 0.5 leave a half segment of 0.5. A
    // height below the diameter gives 0, and the capsule becomes a sphere.
    float half = std::max(0.0f, capsule.height * std::fabs(scale[axis]) * 0.5f - radius);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    Vector3 direction = Normalize(transform->rotation() * localAxis);
    Vector3 center = transform->TransformPoint(capsule.center);
    return {center - direction * half, center + direction * half, radius};
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// Removing here too keeps a destroyed collider from staying registered when no disable call came
// first. Remove can therefore run several times for one collider.
Collider::~Collider() { PhysicsAccess::Remove(this); }

void Collider::OnEnable() { PhysicsAccess::Add(this); }
void Collider::OnDisable() { PhysicsAccess::Remove(this); }
void Collider::OnDestroy() { PhysicsAccess::Remove(this); }

Rigidbody* Collider::attachedRigidbody() const {
    // Looked up on each call rather than stored, so a changed parent is taken into account.
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

// ---- Sphere

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    Vector3 worldCenter = t->TransformPoint(center);
    // A sphere stays round under uneven scale by using the largest axis: radius 0.5 with scale
    // (1,2,3) becomes 1.5. bounds() must use the same rule to enclose what rays can hit.
    float worldRadius = radius * MaxAbs(t->lossyScale());
    float distance = 0.0f;
    if (!RaySphere(ray, worldCenter, worldRadius, distance) || distance > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = Normalize(hit.point - worldCenter);
    return true;
}

Bounds SphereCollider::bounds() const {
    const Transform* t = transform();
    Vector3 worldCenter = t->TransformPoint(center);
    Vector3 reach(radius * MaxAbs(t->lossyScale()));
    return {worldCenter - reach, worldCenter + reach};
}

// Only the collider's own fields are included, not the transform; a new shape field has to be
// added here to affect the signature.
std::uint64_t SphereCollider::ShapeSignature() const { return Signature({center.x, center.y, center.z, radius}); }

// ---- Box

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    LocalRay local = ToLocal(t, ray);
    // The absolute value keeps the low corner below the high one when a size is negative, as
    // RayBox expects.
    Vector3 half = glm::abs(size) * 0.5f;
    float distance = 0.0f;
    Vector3 face;
    if (!RayBox(local, center - half, center + half, maxDistance, distance, face)) return false;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = distance;
    // The local distance is valid on the world ray because ToLocal keeps its units.
    hit.point = ray.GetPoint(distance);
    hit.normal = NormalToWorld(t, face);
    return true;
}

Bounds BoxCollider::bounds() const {
    Vector3 half = glm::abs(size) * 0.5f;
    return TransformBox(transform(), center - half, center + half);
}

std::uint64_t BoxCollider::ShapeSignature() const {
    return Signature({center.x, center.y, center.z, size.x, size.y, size.z});
}

// ---- Capsule

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    CapsuleShape shape = WorldCapsule(*this);
    const float r = shape.radius;
    // A ray starting inside does not hit.
    Vector3 axis = shape.b - shape.a;
    float axisLength2 = glm::dot(axis, axis);
    // Gives the nearest point of the inner segment, used for the inside test and for the normal. A
    // zero-length segment returns its one point instead of dividing by zero.
    auto closestOnAxis = [&](const Vector3& p) {
        if (axisLength2 <= 0.0f) return shape.a;
        float s = std::clamp(glm::dot(p - shape.a, axis) / axisLength2, 0.0f, 1.0f);
        return shape.a + axis * s;
    };
    if (glm::length(ray.origin - closestOnAxis(ray.origin)) < r) return false;

    float best = std::numeric_limits<float>::infinity();
    if (axisLength2 > 1e-12f) {
        Vector3 fromA = ray.origin - shape.a;
        float axisDir = glm::dot(axis, ray.direction);
        float axisFrom = glm::dot(axis, fromA);
        // Solves for the endless cylinder around the axis, with every term multiplied by the
        // squared axis length so that the axis needs no normalizing. With a at (0,-1,0), b at
        // (0,1,0), r 0.5 and a ray from (0,0,-5) along +z, a is 4, b is -20, c is 99 and h is 4,
        // so t = (20 - 2) / 4 = 4.5.
        float a = axisLength2 - axisDir * axisDir;
        float b = axisLength2 * glm::dot(fromA, ray.direction) - axisFrom * axisDir;
        float c = axisLength2 * glm::dot(fromA, fromA) - axisFrom * axisFrom - r * r * axisLength2;
        float h = b * b - a * c;
        // a near 0 means the ray runs along the axis, where only the end spheres can be hit.
        if (a > 1e-12f && h >= 0.0f) {
            float t = (-b - std::sqrt(h)) / a;
            float along = axisFrom + t * axisDir;
            // along is scaled by the axis length, so the segment spans 0 to axisLength2; hits
            // beyond it belong to the endless cylinder, not the capsule.
            if (t >= 0.0f && along > 0.0f && along < axisLength2) best = t;
        }
    }
    // The inner half of each end sphere lies within the cylinder part, so taking the smallest
    // distance gives the outer surface.
    for (const Vector3& end : {shape.a, shape.b}) {
        float t = 0.0f;
        if (RaySphere(ray, end, r, t)) best = std::min(best, t);
    }
    if (!std::isfinite(best) || best > maxDistance) return false;
    hit.collider = const_cast<CapsuleCollider*>(this);
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = Normalize(hit.point - closestOnAxis(hit.point));
    return true;
}

Bounds CapsuleCollider::bounds() const {
    CapsuleShape shape = WorldCapsule(*this);
    Vector3 reach(shape.radius);
    return {glm::min(shape.a, shape.b) - reach, glm::max(shape.a, shape.b) + reach};
}

std::uint64_t CapsuleCollider::ShapeSignature() const {
    return Signature({center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
}

// ---- Mesh

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // Drop triangles that point outside the vertex list rather than read past it.
    std::size_t kept = 0;
    // Kept triangles move forward in place, which works because kept never passes i. One or two
    // leftover indices at the end are dropped by the resize.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int v = triangles_[i + static_cast<std::size_t>(k)];
            valid = valid && v >= 0 && static_cast<std::size_t>(v) < vertices_.size();
        }
        if (!valid) continue;
        for (int k = 0; k < 3; ++k) triangles_[kept++] = triangles_[i + static_cast<std::size_t>(k)];
    }
    triangles_.resize(kept);
    localMin_ = Vector3(0.0f);
    localMax_ = Vector3(0.0f);
    if (!vertices_.empty()) {
        // The box covers all vertices, including those no triangle uses; without vertices it stays
        // a zero-size box at the local origin.
        localMin_ = localMax_ = vertices_[0];
        for (auto& v : vertices_) {
            localMin_ = glm::min(localMin_, v);
            localMax_ = glm::max(localMax_, v);
        }
    }
    // Counts every call, even one that sets the same data again.
    ++meshVersion_;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (triangles_.empty()) return false;
    const Transform* t = transform();
    LocalRay local = ToLocal(t, ray);
    float entry = 0.0f;
    Vector3 face;
    // Quick reject on the local box (a ray from inside the box still goes on to the triangles).
    Vector3 pad(1e-4f);
    bool insideBox = glm::all(glm::greaterThanEqual(local.origin, localMin_ - pad)) &&
                     glm::all(glm::lessThanEqual(local.origin, localMax_ + pad));
    // RayBox reports false for a ray starting inside, hence the separate test. entry and face are
    // not used further.
    if (!insideBox && !RayBox(local, localMin_ - pad, localMax_ + pad, maxDistance, entry, face)) return false;

    // Starting at the limit lets the comparison below enforce the range too; a hit at exactly
    // maxDistance counts.
    float best = maxDistance;
    int bestTriangle = -1;
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3& a = vertices_[static_cast<std::size_t>(triangles_[i])];
        const Vector3& b = vertices_[static_cast<std::size_t>(triangles_[i + 1])];
        const Vector3& c = vertices_[static_cast<std::size_t>(triangles_[i + 2])];
        Vector3 e1 = b - a, e2 = c - a;
        Vector3 p = glm::cross(local.direction, e2);
        float det = glm::dot(e1, p);
        // Near 0 the ray is parallel to the triangle or the triangle has no area. The sign is not
        // tested, so both sides can be hit.
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 s = local.origin - a;
        float u = glm::dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        Vector3 q = glm::cross(s, e1);
        float v = glm::dot(local.direction, q) * inv;
        // u and v are the weights of b and c, and the point is inside while neither is negative
        // and their sum is at most 1. For corners (0,0,0), (1,0,0), (0,1,0) and a ray from
        // (0.25,0.25,-2) along +z, u and v are 0.25 and the distance is 2.
        if (v < 0.0f || u + v > 1.0f) continue;
        float distance = glm::dot(e2, q) * inv;
        // Of two triangles at the same distance, the later one wins.
        if (distance >= 0.0f && distance <= best) {
            best = distance;
            bestTriangle = static_cast<int>(i);
        }
    }
    if (bestTriangle < 0) return false;
    const Vector3& a = vertices_[static_cast<std::size_t>(triangles_[static_cast<std::size_t>(bestTriangle)])];
    const Vector3& b = vertices_[static_cast<std::size_t>(triangles_[static_cast<std::size_t>(bestTriangle) + 1])];
    const Vector3& c = vertices_[static_cast<std::size_t>(triangles_[static_cast<std::size_t>(bestTriangle) + 2])];
    // The normal is worked out once, for the nearest triangle only; its sign follows the vertex
    // order until the next line.
    Vector3 normal = NormalToWorld(t, glm::cross(b - a, c - a));
    if (glm::dot(normal, ray.direction) > 0.0f) normal = -normal;  // face the ray
    hit.collider = const_cast<MeshCollider*>(this);
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = normal;
    return true;
}

// Encloses the transformed local box rather than each vertex, so it can be larger than a rotated
// mesh needs.
Bounds MeshCollider::bounds() const { return TransformBox(transform(), localMin_, localMax_); }

}  // namespace engine
