// Lets the user drag a screen-UI panel by its title bar: the component sits on the title bar,
// dragContent is the panel, which moves inside its parent's rectangle by the pointer's motion.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine::ui {
class RectTransform;
class PointerEventData;
}  // namespace engine::ui

class DragTitleBar : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Vector2 originalLocalPointerPosition{0.0f};
    engine::Vector3 originalPanelLocalPosition{0.0f};
    engine::Ref<engine::ui::RectTransform> panelRectTransform;
    engine::Ref<engine::ui::RectTransform> parentRectTransform;
    engine::Ref<engine::GameObject> dragContent;

    void Start() override;
    // The drag lasts while the pressing button is held; each frame that moves the pointer is
    // one drag step.
    void Update() override;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data);
    // Keeps the panel inside its parent.
    void ClampToWindow();

    // The screen point in the rectangle's local coordinates (its plane, seen by the canvas's
    // camera); false when the point's ray misses that plane.
    static bool ScreenPointToLocalPoint(const engine::ui::RectTransform& rect, engine::Vector2 screen,
                                        engine::Vector2& local);

private:
    void FindRectangles();
    bool dragging_ = false;
    int button_ = 0;
    engine::Vector2 lastPointer_{0.0f};
};
