// A one-line text field: focused by a click, typed into from the keyboard (backspace deletes,
// return ends the edit), shown through its child text; a placeholder shows while it is empty.
#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Most characters (code points) the field takes; 0 for no limit.
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; the shown text follows.
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Applies typed text as the keyboard would (also what Update does with the frame's input).
    void ProcessTyping(const std::string& typed);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
    int activatedFrame_ = -1;
};

}  // namespace engine::ui
