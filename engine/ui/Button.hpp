// A button: click listeners added at run time, called when an interactable button is clicked.
#pragma once

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (as the pointer would): nothing when it is not interactable.
    void Press();
};

}  // namespace engine::ui
