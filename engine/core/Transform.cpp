// Transform: local pose, cached world matrices and the ordered child list.
#include "engine/core/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/WorldImpl.hpp"

namespace engine {

namespace {

// Magnitudes below 1e-12 count as zero and give 0 rather than infinity, so a flattened axis does
// not fill the matrices with inf or NaN.
float SafeReciprocal(float value) { return std::abs(value) < 1e-12f ? 0.0f : 1.0f / value; }

Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {a.x * SafeReciprocal(b.x), a.y * SafeReciprocal(b.y), a.z * SafeReciprocal(b.z)};
}

// Inverse of T * R * S as S^-1 * R^-1 * T^-1, with zero scales mapping to zero.
Matrix4x4 InverseTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The conjugate is the inverse only for a unit quaternion, which is why the rotation setters
    // normalise what they store.
    Matrix4x4 inverse = glm::mat4_cast(glm::conjugate(rotation));
    inverse = glm::scale(Matrix4x4(1.0f), Vector3(SafeReciprocal(scale.x), SafeReciprocal(scale.y),
                                                  SafeReciprocal(scale.z))) *
              inverse;
    return inverse * glm::translate(Matrix4x4(1.0f), -position);
}

}  // namespace

Transform::Transform() = default;

// ---- Matrices

void Transform::MarkDirty() {
    // Descendants of a dirty transform are dirty already (a clean one has clean ancestors), and
    // version() cleans before it answers, so nobody can hold the current version of a dirty node.
    if (dirty_) return;
    dirty_ = true;
    // Counts changes from clean to dirty, not calls: three setters in a row with no read between
    // them raise the version by one.
    ++version_;
    // Removed children leave null slots in the list, hence the test.
    for (Transform* child : children_)
        if (child) child->MarkDirty();
}

void Transform::UpdateMatrices() const {
    // Matrices are built on the first read after a change, so moving a transform many times in a
    // frame costs one rebuild.
    if (!dirty_) return;
    Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Cleans the ancestors first. This keeps the rule MarkDirty relies on: a clean transform
        // has only clean ancestors.
        parent_->UpdateMatrices();
        localToWorld_ = parent_->localToWorld_ * local;
        // Normalised again at every level, so rounding errors do not build up down a deep chain.
        worldRotation_ = Normalize(parent_->worldRotation_ * localRotation_);
        // A product per component that ignores rotation, hence only approximate. Under a parent
        // scaled (2, 1, 1), a child turned 90 degrees about z reports (2, 1, 1), although it is
        // its own y axis that is stretched.
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    // The inverse is only marked stale here; worldToLocalMatrix() rebuilds it on request.
    inverseDirty_ = true;
    dirty_ = false;
}

std::uint64_t Transform::version() const {
    UpdateMatrices();
    return version_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateMatrices();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    UpdateMatrices();
    // Allocated on first use, so transforms that are never asked for an inverse do not carry the
    // extra matrix.
    if (!worldToLocal_) worldToLocal_ = std::make_unique<Matrix4x4>(1.0f);
    if (inverseDirty_) {
        // The product of the local inverses down the chain, not an inverted matrix.
        const Matrix4x4 localInverse = InverseTRS(localPosition_, localRotation_, localScale_);
        *worldToLocal_ = parent_ ? localInverse * parent_->worldToLocalMatrix() : localInverse;
        inverseDirty_ = false;
    }
    return *worldToLocal_;
}

// ---- World pose

Vector3 Transform::position() const {
    UpdateMatrices();
    // glm matrices are stored by column, and the fourth column holds the translation.
    return Vector3(localToWorld_[3]);
}

void Transform::SetPosition(const Vector3& position) {
    // Only the parent's matrices are needed, so this transform may stay dirty. Along an axis where
    // the parent's scale is zero, the local coordinate becomes 0 and the requested position cannot
    // be reached.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    UpdateMatrices();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Quaternion world = Normalize(rotation);
    // World rotation is parent * local, so local is the parent's inverse * world.
    localRotation_ = parent_ ? Normalize(Inverse(parent_->rotation()) * world) : world;
    MarkDirty();
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

Vector3 Transform::lossyScale() const {
    UpdateMatrices();
    return lossyScale_;
}

// ---- Local pose

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = Normalize(rotation);
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Neither setter reads what the other writes, and neither cleans this transform, so the pair
    // raises the version at most once.
    SetRotation(rotation);
    SetPosition(position);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = Normalize(rotation);
    MarkDirty();
}

// Built from the rotation and not from the matrix columns, so scale does not change the length of
// the axes.
Vector3 Transform::right() const { return engine::Rotate(rotation(), kRight); }
Vector3 Transform::up() const { return engine::Rotate(rotation(), kUp); }
Vector3 Transform::forward() const { return engine::Rotate(rotation(), kForward); }

void Transform::SetForward(const Vector3& direction) {
    // A direction without length defines no rotation, so the current one is kept.
    if (Magnitude(direction) <= kZeroLength) return;
    SetRotation(LookRotation(direction, kUp));
}

// ---- Hierarchy

void Transform::CompactChildren(bool force) const {
    // Slots before childHead_ are null and were freed from the front; deadChildren_ counts the
    // null slots after it. Without force, only the latter are a reason to work, since callers can
    // start at childHead_. With force the front run goes too, so that slot equals index: [null, A,
    // null, B] with head 1 and one dead slot becomes [A, B].
    if (deadChildren_ == 0 && (childHead_ == 0 || !force)) return;
    std::size_t out = 0;
    for (std::size_t i = childHead_; i < children_.size(); ++i) {
        Transform* child = children_[i];
        if (!child) continue;
        // Each child stores its own slot, so it has to be updated whenever the child moves in the
        // list.
        child->siblingSlot_ = out;
        children_[out++] = child;
    }
    children_.resize(out);
    childHead_ = 0;
    deadChildren_ = 0;
}

void Transform::RemoveChild(Transform* child) {
    std::size_t slot = child->siblingSlot_;
    // The stored slot makes removal fast, but it is verified before use; on a mismatch the list is
    // searched.
    if (slot >= children_.size() || children_[slot] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;
        slot = static_cast<std::size_t>(it - children_.begin());
    }
    child->parent_ = nullptr;
    // Leaves a hole instead of erasing, so the siblings' stored slots stay right and nothing is
    // shifted.
    children_[slot] = nullptr;
    if (slot == childHead_) {
        // Removing the first child moves the head past it and past any holes that follow. Those
        // were counted as dead and now belong to the front run, so the count drops for each.
        // Removing children from first to last therefore never triggers a compaction.
        ++childHead_;
        while (childHead_ < children_.size() && !children_[childHead_]) {
            ++childHead_;
            --deadChildren_;
        }
    } else if (slot + 1 == children_.size()) {
        // Removing the last child also drops the holes just before it, so the list always ends in
        // a live child.
        children_.pop_back();
        while (children_.size() > childHead_ && !children_.back()) {
            children_.pop_back();
            --deadChildren_;
        }
    } else {
        ++deadChildren_;
    }
    // The last live child is gone: start over, so the next child gets slot 0.
    if (childHead_ >= children_.size()) {
        children_.clear();
        childHead_ = 0;
        deadChildren_ = 0;
    }
}

void Transform::AttachTo(Transform* parent) {
    // Bounds the growth of a list that gains children at the back and loses them at the front.
    // With 33 free front slots out of 60 it compacts (66 > 60), with 40 out of 100 it does not (80
    // < 100), so the cost of moving entries is spread over many removals.
    if (parent->childHead_ > 32 && parent->childHead_ * 2 > parent->children_.size()) parent->CompactChildren(true);
    parent_ = parent;
    // Read before push_back, when the size is still the index this child is about to get.
    siblingSlot_ = parent->children_.size();
    parent->children_.push_back(this);
    MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* object = gameObject();
    // With the same parent nothing changes, not even the place among the siblings.
    if (parent == parent_) return;
    if (!object || destroyed_ || object->destroyed_) return;
    if (parent && (parent->destroyed_ || parent->gameObject()->destroyed_)) {
        Log::Error("SetParent: the new parent of \"" + object->name() + "\" is destroyed");
        return;
    }
    // IsChildOf also holds for the transform itself, so this rejects self-parenting too. A cycle
    // would make UpdateMatrices and root() run without end.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + object->name() + "\" cannot become a child of its own descendant");
        return;
    }
    Vector3 worldPosition{}, worldScale{};
    Quaternion worldRotation{};
    // The world pose must be read before the unlinking, because it is computed through the old
    // parent.
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    auto& m = object->world()->impl();
    // An object is listed either in its parent's children or among the world's roots, so each move
    // takes it out of one list before putting it into the other.
    if (parent_) parent_->RemoveChild(this);
    else m.SetRoot(object, false);
    if (parent) AttachTo(parent);
    else m.SetRoot(object, true);

    // Without worldPositionStays the local pose is left as it is, and the object moves to wherever
    // that pose lies under the new parent.
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPosition);
            localRotation_ = Normalize(Inverse(parent->rotation()) * worldRotation);
            // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5. Where the
            // parent's scale is zero the result is 0.
            localScale_ = SafeDivide(worldScale, parent->lossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Needed when the object becomes a root, as that path does not go through AttachTo. Otherwise
    // the transform is still dirty and this returns at once.
    MarkDirty();
    object->RefreshActive();
}

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->parent_) at = at->parent_;
    return const_cast<Transform*>(at);
}

int Transform::childCount() const {
    // Closes the inner holes, after which every slot from childHead_ on is a live child. GetChild,
    // children and Find depend on the same step.
    CompactChildren();
    return static_cast<int>(children_.size() - childHead_);
}

Transform* Transform::GetChild(int index) const {
    CompactChildren();
    if (index < 0 || index >= static_cast<int>(children_.size() - childHead_)) return nullptr;
    return children_[childHead_ + static_cast<std::size_t>(index)];
}

std::vector<Transform*> Transform::children() const {
    CompactChildren();
    // Returns a copy, so the caller may reparent children while looping over it.
    return std::vector<Transform*>(children_.begin() + static_cast<std::ptrdiff_t>(childHead_), children_.end());
}

Transform* Transform::Find(std::string_view name) const {
    // "Arm/Hand" splits into first "Arm" and rest "Hand". Only direct children are compared with
    // first; deeper levels are reached through the path alone.
    std::string_view first = name, rest;
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        first = name.substr(0, slash);
        rest = name.substr(slash + 1);
    }
    CompactChildren();
    for (std::size_t i = childHead_; i < children_.size(); ++i) {
        Transform* child = children_[i];
        if (child->gameObject()->name() != first) continue;
        if (rest.empty()) return child;
        // Does not stop at the first match: if one "Arm" has no "Hand" below it, the next sibling
        // named "Arm" is tried.
        if (Transform* found = child->Find(rest)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        parent_->CompactChildren();
        return static_cast<int>(siblingSlot_ - parent_->childHead_);
    }
    // Roots have no slot of their own, so their index is found by walking the world's root list.
    int index = 0;
    for (GameObject* root : gameObject()->world()->rootObjects()) {
        if (root == gameObject()) return index;
        ++index;
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    // Roots are not reordered.
    if (!parent_) return;
    auto& list = parent_->children_;
    // Forced, because the code below uses slots as plain indices and list.size() as the number of
    // children.
    parent_->CompactChildren(true);
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // The index is the final position, counted after the removal: moving A to 1 in [A, B, C] gives
    // [B, C] and then [B, A, C].
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(siblingSlot_));
    list.insert(list.begin() + index, this);
    // Both the erase and the insert shift neighbours, so the stored slots are renumbered. Sibling
    // order does not enter the matrices, so nothing is marked dirty.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->siblingSlot_ = i;
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // Loops over the copy from children(), since every SetParent call changes children_ itself.
    for (Transform* child : children()) child->SetParent(nullptr, true);
}

// ---- Movement

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space the step is turned by the rotation but not scaled, so its length stays in
    // world units.
    if (relativeTo == Space::Self) SetPosition(position() + TransformDirection(translation));
    else SetPosition(position() + translation);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion turn = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, multiplying the world rotation
    // on the left turns about the world's axes.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
    else SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion turn = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
    else SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = AngleAxis(degrees, axis);
    // The offset is taken before the move. Half a turn about the y axis through the origin takes
    // (1, 0, 0) to (-1, 0, 0), and the object itself turns by the same half turn.
    Vector3 offset = position() - point;
    SetPosition(point + engine::Rotate(turn, offset));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (Magnitude(direction) <= kZeroLength) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// ---- Conversions

Vector3 Transform::TransformPoint(const Vector3& point) const { return MultiplyPoint3x4(localToWorldMatrix(), point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // A parent or own scale of zero makes that coordinate 0 instead of infinite, through
    // InverseTRS.
    return MultiplyPoint3x4(worldToLocalMatrix(), point);
}

// Applies rotation only and so keeps the length, whereas TransformVector goes through the matrix
// and picks up the scale.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return engine::Rotate(rotation(), direction); }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return engine::Rotate(Inverse(rotation()), direction);
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return MultiplyVector(localToWorldMatrix(), vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return MultiplyVector(worldToLocalMatrix(), vector);
}

}  // namespace engine
