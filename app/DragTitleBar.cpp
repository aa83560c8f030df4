// Dragging a panel by its title bar.
#include "app/DragTitleBar.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventData.hpp"
#include "engine/ui/RectTransform.hpp"

using engine::ui::RectTransform;

void DragTitleBar::Start() { FindRectangles(); }

// Either reference ends up null when the panel, its parent or a RectTransform is missing; the drag
// methods check both before use.
void DragTitleBar::FindRectangles() {
    engine::GameObject* panel = dragContent.get();
    panelRectTransform = panel ? panel->GetComponent<RectTransform>() : nullptr;
    engine::Transform* parent = panel ? panel->transform()->parent() : nullptr;
    parentRectTransform = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool DragTitleBar::ScreenPointToLocalPoint(const RectTransform& rect, engine::Vector2 screen, engine::Vector2& local) {
    const engine::Transform* t = rect.transform();
    auto* canvas = rect.GetComponentInParent<engine::ui::Canvas>();
    engine::Vector3 world(screen.x, screen.y, 0.0f);
    // On an overlay canvas, or with no canvas at all, the screen pixel itself serves as the world
    // point. Other modes need a ray from the camera to the rectangle's plane.
    if (canvas && canvas->effectiveRenderMode() != engine::ui::RenderMode::ScreenSpaceOverlay) {
        engine::Camera* camera = canvas->rootCanvas()->eventCamera();
        if (!camera) camera = engine::Camera::main();
        if (!camera) return false;
        const engine::Ray ray = camera->ScreenPointToRay(world);
        const engine::Vector3 normal = t->forward();
        const float facing = engine::Dot(ray.direction, normal);
        // A ray parallel to the plane never meets it, and the division below would blow up.
        if (std::fabs(facing) < 1e-6f) return false;
        // Distance along the ray to the plane: from origin (0, 0, 0) in direction (0, 0, 1), a
        // plane at z = 5 facing (0, 0, 1) gives 5 / 1 = 5. A negative result means the plane lies
        // behind the ray's start.
        const float along = engine::Dot(t->position() - ray.origin, normal) / facing;
        if (along < 0.0f) return false;
        world = ray.origin + along * ray.direction;
    }
    const engine::Vector3 p = t->InverseTransformPoint(world);
    local = engine::Vector2(p.x, p.y);
    return true;
}

void DragTitleBar::OnPointerDown(engine::ui::PointerEventData& data) {
    // Looks again at the press, so a dragContent assigned after Start still works.
    if (!panelRectTransform || !parentRectTransform) FindRectangles();
    RectTransform* panel = panelRectTransform.get();
    RectTransform* parent = parentRectTransform.get();
    if (!panel || !parent) return;
    // The panel and pointer positions are taken once per press, and every drag step is measured
    // from them, so rounding does not build up over a long drag.
    originalPanelLocalPosition = panel->transform()->localPosition();
    // Measured in the parent's space, which stays still while the panel moves; the panel's own
    // space would shift with each step.
    ScreenPointToLocalPoint(*parent, data.position, originalLocalPointerPosition);
    dragging_ = true;
    button_ = static_cast<int>(data.button);
    // Without this, the first Update would count as motion even if the pointer had not moved.
    lastPointer_ = data.position;
}

void DragTitleBar::OnDrag(engine::ui::PointerEventData& data) {
    RectTransform* panel = panelRectTransform.get();
    RectTransform* parent = parentRectTransform.get();
    if (!panel || !parent) return;
    engine::Vector2 local;
    if (!ScreenPointToLocalPoint(*parent, data.position, local)) return;
    const engine::Vector2 offset = local - originalLocalPointerPosition;
    // With the press at (10, 20), the pointer now at (35, 15) and the panel first at (100, 50, 0),
    // the offset (25, -5) puts the panel at (125, 45, 0). Depth is unchanged.
    panel->transform()->SetLocalPosition(originalPanelLocalPosition + engine::Vector3(offset.x, offset.y, 0.0f));
}

void DragTitleBar::Update() {
    if (!dragging_) return;
    // The button is polled, so the drag ends wherever the pointer is when it is released.
    if (!engine::Input::GetMouseButton(button_)) {
        dragging_ = false;
        return;
    }
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (pointer == lastPointer_) return;
    lastPointer_ = pointer;
    engine::ui::PointerEventData data;
    // The position is all that OnDrag reads from the event.
    data.position = pointer;
    OnDrag(data);
}

void DragTitleBar::ClampToWindow() {
    RectTransform* panel = panelRectTransform.get();
    RectTransform* parent = parentRectTransform.get();
    if (!panel || !parent) return;
    engine::Transform* t = panel->transform();
    engine::Vector3 p = t->localPosition();
    const engine::Rect panelRect = panel->rect(), parentRect = parent->rect();
    // Both rectangles are relative to their own pivots, so the limits are differences of edges: a
    // parent from -400 to 400 and a panel from -100 to 100 allow x from -300 to 300.
    p.x = engine::Clamp(p.x, parentRect.xMin() - panelRect.xMin(), parentRect.xMax() - panelRect.xMax());
    p.y = engine::Clamp(p.y, parentRect.yMin() - panelRect.yMin(), parentRect.yMax() - panelRect.yMax());
    t->SetLocalPosition(p);
}
