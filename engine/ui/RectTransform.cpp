// Anchor arithmetic of UI rectangles.
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine::ui {

namespace {
// Derives a rectangle's size and local position from its parent's rectangle. Sizes are not cached:
// rect() asks the parent's rect(), and so on up, until an object with a given root size or without
// a RectTransform parent ends the recursion. UpdateLayout writes the position and remembers it, so
// that the next pass can tell a move made by other code from its own.
RectTransform* ParentRectTransform(const Component& component) {
    Transform* parent = component.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void RectTransform::SetRootRect(Vector2 rootSize) {
    hasRootSize_ = true;
    rootSize_ = rootSize;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* parent = ParentRectTransform(*this)) return parent->rect();
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (hasRootSize_) {
        size = rootSize_;
    } else if (ParentRectTransform(*this)) {
        Rect parent = ParentRect();
        // Stretched anchors add their share of the parent: anchors 0 and 1 in a parent 200 wide
        // with sizeDelta.x -20 give 180.
        size += (anchorMax - anchorMin) * Vector2(parent.width, parent.height);
    }
    // The pivot is the local origin: width 100 with pivot 0.25 spans x from -25 to 75.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    return low + (high - low) * pivot;
}

void RectTransform::UpdateLayout() {
    if (hasRootSize_ || !ParentRectTransform(*this)) return;  // roots are placed by their owner
    Transform* t = transform();
    Vector3 local = t->localPosition();
    Vector2 reference = AnchorReference(ParentRect());
    // If both the Transform and anchoredPosition changed since the last pass, the Transform wins.
    // If only the parent was resized, local still equals lastWritten_, so the offset is kept and
    // the element follows its anchors.
    if (wrote_ && local != lastWritten_) {
        // Code moved the object: its new place becomes the anchored position.
        anchoredPosition = Vector2(local.x, local.y) - reference;
    } else if (!wrote_ && (local.x != 0.0f || local.y != 0.0f)) {
        // On the first pass a non-zero x or y counts as a placement made by code; at zero the
        // configured anchoredPosition applies.
        anchoredPosition = Vector2(local.x, local.y) - reference;
    }
    Vector3 desired{reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z};
    if (desired != local) t->SetLocalPosition(desired);
    lastWritten_ = desired;
    wrote_ = true;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = transform()->TransformPoint(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float value) {
    Vector2 parentSize{0.0f};
    if (ParentRectTransform(*this)) {
        Rect parent = ParentRect();
        parentSize = {parent.width, parent.height};
    }
    int axis = horizontal ? 0 : 1;
    // Inverse of the sum in rect(): a value of 150 with anchors 0 and 1 in a parent of 200 stores
    // -50.
    sizeDelta[axis] = value - (anchorMax[axis] - anchorMin[axis]) * parentSize[axis];
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace engine::ui
