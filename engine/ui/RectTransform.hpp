// The rectangle of a UI element in its parent's rectangle: anchors, pivot, size and position.
//
// The object's Transform holds the pose; this component works out its local position from the
// anchors and keeps the two in step: when code moves the Transform (a card placed on a ring),
// the anchored position follows it instead of being overwritten.
#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine::ui {

class RectTransform final : public Component {
public:
    // Fractions of the parent's rectangle where the corners are anchored.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Fraction of this rectangle that sits at the anchored position (and that it turns about).
    Vector2 pivot{0.5f, 0.5f};
    // Size added to the distance between the anchors (the size itself for joined anchors).
    Vector2 sizeDelta{100.0f, 100.0f};
    // Pivot position relative to the anchor reference point.
    Vector2 anchoredPosition{0.0f, 0.0f};

    // The rectangle in this object's local frame (x, y is its lower left corner, y up).
    Rect rect() const;
    Vector2 size() const { return {rect().width, rect().height}; }
    // Lower left, upper left, upper right, lower right; world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Sets the size keeping the anchors (sizeDelta follows).
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Stretches over the whole parent rectangle.
    void StretchToParent();
    // Places a fixed-size rectangle: anchors and pivot joined at `anchor`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // Recomputes the rectangle from the parent's and writes the local position (canvas update).
    void UpdateLayout();
    // The root of a canvas has no parent rectangle: its size is given (screen size for overlays).
    void SetRootRect(Vector2 rootSize);

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    bool hasRootSize_ = false;
    Vector2 rootSize_{0.0f};
    bool wrote_ = false;
    Vector3 lastWritten_{0.0f};
};

}  // namespace engine::ui
