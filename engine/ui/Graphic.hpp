// Base of the drawn UI elements (panels, images, texts): colour, ray-cast target flag, and the
// geometry in the element's local frame. Drawn in hierarchy order by their canvas.
#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UIVertex.hpp"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    // Takes part in pointer ray casts (a transparent image still does).
    bool raycastTarget = true;
    // Colour multiplied in by a Selectable's transitions.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    // The canvas that drew it last (the nearest canvas above it), or nullptr.
    Canvas* canvas() const;
    // Drawing order within its canvas in the last update, -1 when it was not drawn.
    int depth() const { return depth_; }

    virtual std::shared_ptr<Texture> mainTexture() const;
    // The element's triangles in its own frame.
    virtual void PopulateMesh(VertexHelper& helper);
    // Whether a point of its rectangle (local frame) counts as a hit.
    virtual bool IsRaycastLocationValid(const Vector2& localPoint) const;

    Color32 finalColor32() const;

protected:
    Graphic() = default;

private:
    friend class Canvas;
    Ref<Canvas> canvas_;
    int depth_ = -1;
};

}  // namespace engine::ui
