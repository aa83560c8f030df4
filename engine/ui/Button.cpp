// Button clicks.
#include "engine/ui/Button.hpp"

namespace engine::ui {

// The mouse button is checked here and interactability in Press, which calls from code reach too.
void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
