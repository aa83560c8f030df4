// Transform: an object's place in the hierarchy and its local and world pose.
// Euler angles are degrees composed about z, then x, then y.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform();

    // ---- World pose
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // Product of the local scales up the chain (rotation skew is ignored).
    Vector3 lossyScale() const;

    // ---- Local pose
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World axes of this transform.
    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    // Turns the transform so its forward points along the direction (up as in LookRotation).
    void SetForward(const Vector3& direction);

    // ---- Hierarchy
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    // Children in order, including ones whose end-of-frame destroy is pending.
    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    std::vector<Transform*> children() const;
    // Direct child of that name; "a/b" walks down the path.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    void DetachChildren();

    // ---- Movement
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = kUp);
    void LookAt(const Transform* target, const Vector3& worldUp = kUp);

    // ---- Conversions
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    const Matrix4x4& localToWorldMatrix() const;
    // Never NaN: a zero scale maps to zero along that axis.
    const Matrix4x4& worldToLocalMatrix() const;

    // Bumped whenever this transform's world pose may have changed (own or an ancestor's edit).
    std::uint64_t version() const;

private:
    friend class GameObject;
    friend class World;

    void MarkDirty();
    void UpdateMatrices() const;
    void RemoveChild(Transform* child);
    // Removes holes (and, when forced, the empty head) from children_.
    void CompactChildren(bool force = false) const;
    void AttachTo(Transform* parent);

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::size_t siblingSlot_ = 0;  // index in the parent's children_
    // Children are children_[childHead_..]; removing the first or last child is O(1), other
    // removals leave a nullptr hole that the next read compacts.
    mutable std::vector<Transform*> children_;
    mutable std::size_t childHead_ = 0;
    mutable int deadChildren_ = 0;

    mutable bool dirty_ = true;
    // The inverse is made on first use: most transforms (atoms, path nodes) are never asked.
    mutable bool inverseDirty_ = true;
    mutable Matrix4x4 localToWorld_{1.0f};
    mutable std::unique_ptr<Matrix4x4> worldToLocal_;
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 lossyScale_{1.0f};
    std::uint64_t version_ = 0;
};

}  // namespace engine
