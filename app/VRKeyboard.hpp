// The gaze keyboard: creates one key per character and holds the typed entry code.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
}

class VRKeyboard : public engine::Component {
public:
    // The key characters in order (UTF-8): digits, A to N, Ñ, O to Z.
    static constexpr const char* kKeys = "1234567890ABCDEFGHIJKLMN\xC3\x91OPQRSTUVWXYZ";

    // One key: a text label as child 0 and a VRKey.
    engine::ObjectTemplate KeyPref;
    int NumKeys = 20;
    std::vector<engine::Ref<engine::GameObject>> ListKeys;
    engine::Ref<engine::ui::Text> ShowTextInput;
    std::string TextInputKeyboard;

    void Start() override;

    void AddKeyTo(const std::string& keyRec);
    // Empties the typed text; the label keeps showing it until the controller clears it.
    void DeleteText();
    void SetKeyFocus(bool) {}

    // The key characters one by one.
    static std::vector<std::string> KeyCharacters();
};
