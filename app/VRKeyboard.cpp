// The gaze keyboard.
#include "app/VRKeyboard.hpp"

#include <cstring>

#include "app/VRKey.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"

// Builds one key object per character and collects what the keys type. Start splits kKeys,
// instantiates the template under this transform, where VRKey looks for its keyboard, and gives
// each key its character; AddKeyTo then appends each typed one.
std::vector<std::string> VRKeyboard::KeyCharacters() {
    std::vector<std::string> keys;
    const std::string all = kKeys;
    for (std::size_t i = 0; i < all.size();) {
        // A UTF-8 lead byte tells how many continuation bytes follow.
        const auto lead = static_cast<unsigned char>(all[i]);
        // The 0xC3 that begins Ñ shifted right by 5 is 6, so two bytes stay together as one key.
        // The 38 bytes of kKeys thus give 37 entries.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        keys.push_back(all.substr(i, length));
        i += length;
    }
    return keys;
}

void VRKeyboard::Start() {
    TextInputKeyboard.clear();
    const std::vector<std::string> characters = KeyCharacters();
    NumKeys = static_cast<int>(characters.size());
    // Sized up front so that index i matches characters[i]; a key that could not be created leaves
    // an empty reference in its slot.
    ListKeys.assign(characters.size(), {});
    if (!KeyPref.valid()) {
        engine::Log::Error("VRKeyboard: no key template; the keyboard has no keys");
        return;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        engine::GameObject* key = engine::Instantiate(KeyPref, engine::kZero, engine::QuaternionIdentity(), transform());
        if (!key) continue;
        // The keyboard object's layout places the keys.
        key->transform()->SetLocalPosition(engine::kZero);
        if (key->transform()->childCount() > 0)
            if (auto* label = key->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>())
                label->text = characters[i];
        if (auto* vrKey = key->GetComponent<VRKey>()) vrKey->miKey = characters[i];
        ListKeys[i] = key;
    }
}

void VRKeyboard::AddKeyTo(const std::string& keyRec) {
    TextInputKeyboard += keyRec;
    if (engine::ui::Text* label = ShowTextInput.get()) label->text = TextInputKeyboard;
}

void VRKeyboard::DeleteText() { TextInputKeyboard.clear(); }
