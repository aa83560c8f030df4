// State tracking and colour transitions of selectable controls.
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

// Pointer, selection and interactable changes each update a flag and then call RefreshTint, which
// derives the tint afresh from all the flags. A left press does not set the selected flag itself:
// it asks the event system to select this object, and the flag changes only in OnSelect and
// OnDeselect.
void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        EventSystem* events = EventSystem::current();
        if (events && events->currentSelectedGameObject() == gameObject()) events->SetSelectedGameObject(nullptr);
    }
    RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    Color tint = colors.normalColor;
    // The order sets the priority: disabled, pressed, highlighted, selected. A press dragged off
    // the control loses the pressed colour but regains it on return, because pointerDown_ stays
    // set until the button is released.
    if (!interactable_) {
        tint = colors.disabledColor;
    } else if (pointerDown_ && pointerInside_) {
        tint = colors.pressedColor;
    } else if (pointerInside_) {
        tint = colors.highlightedColor;
    } else if (selected_) {
        tint = colors.selectedColor;
    }
    graphic->tint = tint * colors.colorMultiplier;
    // A multiplier above 1 can push alpha past 1. Only alpha is capped, so the other channels keep
    // the product.
    graphic->tint.a = std::min(graphic->tint.a, 1.0f);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject(), &eventData);
    }
    pointerDown_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    RefreshTint();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    RefreshTint();
}

}  // namespace engine::ui
