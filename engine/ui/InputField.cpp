// Keyboard editing of input fields.
#include "engine/ui/InputField.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ui {

namespace {
// Holds the text of a field and edits it at the end only, from the characters typed each frame.
// Clicking or selecting gives it the keyboard; a line break, deselection or disabling ends the
// edit. Changes are stored and shown before listeners hear of them.
std::string Limit(const std::string& text, int limit) {
    if (limit <= 0) return text;
    // The limit counts code points, not bytes, so a multi-byte character is never cut.
    std::u32string points = DecodeUtf8(text);
    if (static_cast<int>(points.size()) <= limit) return text;
    std::string out;
    for (int i = 0; i < limit; ++i) out += EncodeUtf8(points[static_cast<size_t>(i)]);
    return out;
}
}  // namespace

void InputField::Start() { Refresh(); }

void InputField::SetText(const std::string& text) {
    std::string limited = Limit(text, characterLimit);
    if (limited == text_) {
        // Reached even for equal text, so the shown text and the hint are brought back in line
        // without notifying listeners.
        Refresh();
        return;
    }
    text_ = std::move(limited);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (Graphic* hint = placeholder.get()) hint->gameObject()->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    // What was typed in the frame of the click belongs to whatever had the keyboard before.
    activatedFrame_ = Time::frameCount();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field again does not trigger
    // a second end of edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTyping(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    std::u32string points = DecodeUtf8(text_);
    bool changed = false;
    bool submit = false;
    for (char32_t c : DecodeUtf8(typed)) {
        if (c == U'\b') {
            if (!points.empty()) {
                points.pop_back();
                changed = true;
            }
        } else if (c == U'\n' || c == U'\r') {
            submit = true;
            // What follows the line break is dropped: typing "ab", backspace, "c", Enter, "d" into
            // an empty field leaves "ac".
            break;
        } else if (c >= 0x20 && c != 0x7F) {
            // Skips just this character, so a later backspace or Enter in the same input still
            // counts.
            if (characterLimit > 0 && static_cast<int>(points.size()) >= characterLimit) continue;
            points.push_back(c);
            changed = true;
        }
    }
    if (changed) {
        std::string next;
        for (char32_t c : points) next += EncodeUtf8(c);
        text_ = std::move(next);
        Refresh();
        onValueChanged.Invoke(text_);
    }
    // Comes last so that listeners get the new value before the end of the edit.
    if (submit) DeactivateInputField();
}

void InputField::Update() {
    if (!focused_ || activatedFrame_ == Time::frameCount()) return;
    ProcessTyping(Input::inputString());
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

}  // namespace engine::ui
