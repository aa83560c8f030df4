// Key names for string look-ups of keys.
#include "engine/core/KeyCode.hpp"

#include <array>
#include <string>

#include "engine/core/Numbers.hpp"

namespace engine {

namespace {

// Translates between key codes and their text names in both directions. A hand-written list holds
// the irregular names and aliases, and a table indexed by key code, built once on first use, adds
// letters, digits, keypad digits and function keys. Name look-ups search the list first and then
// the table; code look-ups read the table alone.
struct KeyEntry {
    KeyCode key;
    std::string_view name;
};

// Names must be in lower case, since look-ups lower the input before comparing. Where a key has
// two names, the first is the one KeyName returns: Return gives "return", though "enter" is also
// accepted.
constexpr KeyEntry kNamed[] = {
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"}, {KeyCode::Return, "return"},
    {KeyCode::Return, "enter"}, {KeyCode::Escape, "escape"}, {KeyCode::Space, "space"},
    {KeyCode::Delete, "delete"}, {KeyCode::Insert, "insert"}, {KeyCode::Home, "home"}, {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"}, {KeyCode::PageDown, "page down"}, {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"}, {KeyCode::RightArrow, "right"}, {KeyCode::LeftArrow, "left"},
    {KeyCode::KeypadPeriod, "[.]"}, {KeyCode::KeypadDivide, "[/]"}, {KeyCode::KeypadMultiply, "[*]"},
    {KeyCode::KeypadMinus, "[-]"}, {KeyCode::KeypadPlus, "[+]"}, {KeyCode::KeypadEnter, "[enter]"},
    {KeyCode::KeypadEquals, "[=]"}, {KeyCode::LeftShift, "left shift"}, {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"}, {KeyCode::RightControl, "right ctrl"}, {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightAlt, "right alt"}, {KeyCode::LeftCommand, "left cmd"}, {KeyCode::RightCommand, "right cmd"},
    {KeyCode::Minus, "-"}, {KeyCode::Equals, "="}, {KeyCode::Plus, "+"}, {KeyCode::Comma, ","},
    {KeyCode::Period, "."}, {KeyCode::Slash, "/"}, {KeyCode::Backslash, "\\"}, {KeyCode::Semicolon, ";"},
    {KeyCode::Quote, "'"}, {KeyCode::LeftBracket, "["}, {KeyCode::RightBracket, "]"}, {KeyCode::BackQuote, "`"},
    {KeyCode::Mouse0, "mouse 0"}, {KeyCode::Mouse1, "mouse 1"}, {KeyCode::Mouse2, "mouse 2"},
};

// Relies on the codes for letters, digits, keypad digits and function keys each being consecutive:
// A + 2 must be the key for "c".
std::array<std::string, static_cast<int>(KeyCode::Count)> BuildNames() {
    std::array<std::string, static_cast<int>(KeyCode::Count)> names;
    for (int i = 0; i < 26; ++i)
        names[static_cast<int>(KeyCode::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i) {
        names[static_cast<int>(KeyCode::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
        names[static_cast<int>(KeyCode::Keypad0) + i] = "[" + std::string(1, static_cast<char>('0' + i)) + "]";
    }
    for (int i = 0; i < 12; ++i) names[static_cast<int>(KeyCode::F1) + i] = "f" + std::to_string(i + 1);
    // Only empty slots are filled, which keeps the first alias of a key.
    for (auto& entry : kNamed)
        if (names[static_cast<int>(entry.key)].empty()) names[static_cast<int>(entry.key)] = std::string(entry.name);
    return names;
}

const std::array<std::string, static_cast<int>(KeyCode::Count)>& Names() {
    static const auto names = BuildNames();
    return names;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string lower = ToLower(Trim(name));
    for (auto& entry : kNamed)
        if (entry.name == lower) return entry.key;
    auto& names = Names();
    // Starts at 1 because KeyName treats index 0 as "none".
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (names[i] == lower) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    int index = static_cast<int>(key);
    if (index <= 0 || index >= static_cast<int>(KeyCode::Count)) return "none";
    // The view points into the static table, so it stays valid after the call.
    return Names()[index];
}

}  // namespace engine
