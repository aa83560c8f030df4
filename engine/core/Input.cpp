// Input: events fed by the platform collect here and are latched once per frame.
#include "engine/core/Input.hpp"

#include <array>
#include <map>
#include <set>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr float kMouseAxisScale = 0.1f;  // pixels (or notches) to axis units

struct Finger {
    Vector2 position{0.0f};
    Vector2 latched{0.0f};
    bool down = false;
    bool pressed = false;
};

struct Pending {
    Vector2 mouse{0.0f};
    std::array<bool, kButtons> held{}, pressed{}, released{};
    Vector2 scroll{0.0f};
    std::array<bool, kKeys> keyHeld{}, keyPressed{}, keyReleased{};
    std::string text;
    std::map<int, Finger> fingers;
};

struct Latched {
    Vector2 mouse{0.0f};
    Vector2 mouseDelta{0.0f};
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 scroll{0.0f};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<Touch> touches;
};

struct InputState {
    Pending pending;
    Latched frame;
    bool mousePresent = true;
    bool touchSupported = false;
    bool gyroscope = false;
    std::set<std::string, std::less<>> reportedAxes;
};

InputState& State() { return EngineContext::Current().Get<InputState>(); }

int KeyIndex(KeyCode key) {
    int index = static_cast<int>(key);
    return index > 0 && index < kKeys ? index : 0;
}

bool ValidButton(int button) { return button >= 0 && button < kButtons; }

float KeyAxis(const Latched& f, KeyCode negative, KeyCode positive, KeyCode negative2, KeyCode positive2) {
    float value = 0.0f;
    if (f.keyHeld[KeyIndex(negative)] || f.keyHeld[KeyIndex(negative2)]) value -= 1.0f;
    if (f.keyHeld[KeyIndex(positive)] || f.keyHeld[KeyIndex(positive2)]) value += 1.0f;
    return value;
}

// Which mouse button and key make up a virtual button.
struct VirtualButton {
    std::string_view name;
    int mouse;
    KeyCode key;
};

constexpr VirtualButton kVirtualButtons[] = {
    {"Fire1", 0, KeyCode::LeftControl}, {"Fire2", 1, KeyCode::LeftAlt}, {"Fire3", 2, KeyCode::LeftShift},
    {"Jump", -1, KeyCode::Space},       {"Submit", -1, KeyCode::Return}, {"Cancel", -1, KeyCode::Escape},
};

const VirtualButton* FindButton(std::string_view name) {
    for (auto& button : kVirtualButtons)
        if (button.name == name) return &button;
    return nullptr;
}

void ReportUnknown(std::string_view kind, std::string_view name) {
    auto& reported = State().reportedAxes;
    std::string key = std::string(kind) + ":" + std::string(name);
    if (reported.count(key)) return;
    reported.insert(key);
    Log::Error("Unknown input " + std::string(kind) + " \"" + std::string(name) + "\"");
}

}  // namespace

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().frame.held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().frame.down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().frame.up[button]; }
Vector3 Input::mousePosition() { return Vector3(State().frame.mouse, 0.0f); }
Vector2 Input::mouseScrollDelta() { return State().frame.scroll; }
bool Input::mousePresent() { return State().mousePresent; }

float Input::GetAxisRaw(std::string_view name) {
    const Latched& f = State().frame;
    if (name == "Mouse X") return f.mouseDelta.x * kMouseAxisScale;
    if (name == "Mouse Y") return f.mouseDelta.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return f.scroll.y * kMouseAxisScale;
    if (name == "Horizontal") return KeyAxis(f, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D);
    if (name == "Vertical") return KeyAxis(f, KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W);
    ReportUnknown("axis", name);
    return 0.0f;
}

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

bool Input::GetButton(std::string_view name) {
    const VirtualButton* button = FindButton(name);
    if (!button) {
        ReportUnknown("button", name);
        return false;
    }
    return (button->mouse >= 0 && GetMouseButton(button->mouse)) || GetKey(button->key);
}

bool Input::GetButtonDown(std::string_view name) {
    const VirtualButton* button = FindButton(name);
    if (!button) {
        ReportUnknown("button", name);
        return false;
    }
    return (button->mouse >= 0 && GetMouseButtonDown(button->mouse)) || GetKeyDown(button->key);
}

bool Input::GetButtonUp(std::string_view name) {
    const VirtualButton* button = FindButton(name);
    if (!button) {
        ReportUnknown("button", name);
        return false;
    }
    return (button->mouse >= 0 && GetMouseButtonUp(button->mouse)) || GetKeyUp(button->key);
}

namespace {
int MouseOf(KeyCode key) {
    if (key == KeyCode::Mouse0) return 0;
    if (key == KeyCode::Mouse1) return 1;
    if (key == KeyCode::Mouse2) return 2;
    return -1;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    if (int mouse = MouseOf(key); mouse >= 0) return GetMouseButton(mouse);
    int index = KeyIndex(key);
    return index && State().frame.keyHeld[index];
}

bool Input::GetKeyDown(KeyCode key) {
    if (int mouse = MouseOf(key); mouse >= 0) return GetMouseButtonDown(mouse);
    int index = KeyIndex(key);
    return index && State().frame.keyDown[index];
}

bool Input::GetKeyUp(KeyCode key) {
    if (int mouse = MouseOf(key); mouse >= 0) return GetMouseButtonUp(mouse);
    int index = KeyIndex(key);
    return index && State().frame.keyUp[index];
}

bool Input::GetKey(std::string_view keyName) {
    auto key = KeyCodeFromName(keyName);
    if (!key) ReportUnknown("key", keyName);
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view keyName) {
    auto key = KeyCodeFromName(keyName);
    if (!key) ReportUnknown("key", keyName);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view keyName) {
    auto key = KeyCodeFromName(keyName);
    if (!key) ReportUnknown("key", keyName);
    return key && GetKeyUp(*key);
}

bool Input::anyKey() {
    const Latched& f = State().frame;
    for (bool held : f.keyHeld)
        if (held) return true;
    for (bool held : f.held)
        if (held) return true;
    return false;
}

bool Input::anyKeyDown() {
    const Latched& f = State().frame;
    for (bool down : f.keyDown)
        if (down) return true;
    for (bool down : f.down)
        if (down) return true;
    return false;
}

const std::string& Input::inputString() { return State().frame.text; }

int Input::touchCount() { return static_cast<int>(State().frame.touches.size()); }

Touch Input::GetTouch(int index) {
    auto& touches = State().frame.touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[index];
}

const std::vector<Touch>& Input::touches() { return State().frame.touches; }
bool Input::touchSupported() { return State().touchSupported; }
bool Input::gyroscopePresent() { return State().gyroscope; }

// ---- Feeding

void Input::FeedMousePosition(const Vector2& position) { State().pending.mouse = position; }

void Input::FeedMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    auto& p = State().pending;
    if (down && !p.held[button]) p.pressed[button] = true;
    if (!down && p.held[button]) p.released[button] = true;
    p.held[button] = down;
}

void Input::FeedScroll(const Vector2& notches) { State().pending.scroll += notches; }

void Input::FeedKey(KeyCode key, bool down) {
    if (int mouse = MouseOf(key); mouse >= 0) {
        FeedMouseButton(mouse, down);
        return;
    }
    int index = KeyIndex(key);
    if (!index) return;
    auto& p = State().pending;
    if (down && !p.keyHeld[index]) p.keyPressed[index] = true;
    if (!down && p.keyHeld[index]) p.keyReleased[index] = true;
    p.keyHeld[index] = down;
}

void Input::FeedText(std::string_view utf8) { State().pending.text.append(utf8); }

void Input::FeedTouch(int fingerId, const Vector2& position, bool down) {
    auto& fingers = State().pending.fingers;
    auto it = fingers.find(fingerId);
    if (it == fingers.end()) {
        if (!down) return;
        Finger finger;
        finger.position = finger.latched = position;
        finger.down = true;
        finger.pressed = true;
        fingers.emplace(fingerId, finger);
        return;
    }
    it->second.position = position;
    it->second.down = down;
}

void Input::SetMousePresent(bool present) { State().mousePresent = present; }
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }
void Input::SetGyroscopePresent(bool present) { State().gyroscope = present; }

void Input::LatchFrame(float deltaTime) {
    auto& state = State();
    auto& p = state.pending;
    auto& f = state.frame;
    f.mouseDelta = p.mouse - f.mouse;
    f.mouse = p.mouse;
    f.held = p.held;
    f.down = p.pressed;
    f.up = p.released;
    p.pressed = {};
    p.released = {};
    f.scroll = p.scroll;
    p.scroll = Vector2(0.0f);
    f.keyHeld = p.keyHeld;
    f.keyDown = p.keyPressed;
    f.keyUp = p.keyReleased;
    p.keyPressed = {};
    p.keyReleased = {};
    f.text = std::move(p.text);
    p.text.clear();

    f.touches.clear();
    if (!p.fingers.empty()) {
        for (auto it = p.fingers.begin(); it != p.fingers.end();) {
            Finger& finger = it->second;
            Touch touch;
            touch.fingerId = it->first;
            touch.position = finger.position;
            touch.deltaTime = deltaTime;
            bool remove = false;
            if (finger.pressed) {
                touch.phase = TouchPhase::Began;
                finger.pressed = false;
            } else if (!finger.down) {
                touch.phase = TouchPhase::Ended;
                touch.deltaPosition = finger.position - finger.latched;
                remove = true;
            } else {
                touch.deltaPosition = finger.position - finger.latched;
                touch.phase = touch.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            finger.latched = finger.position;
            f.touches.push_back(touch);
            it = remove ? p.fingers.erase(it) : std::next(it);
        }
    } else if (f.down[0] || f.held[0] || f.up[0]) {
        // One touch emulated by the left mouse button.
        Touch touch;
        touch.position = f.mouse;
        touch.deltaTime = deltaTime;
        if (f.down[0]) {
            touch.phase = TouchPhase::Began;
        } else if (f.held[0]) {
            touch.deltaPosition = f.mouseDelta;
            touch.phase = f.mouseDelta == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        } else {
            touch.deltaPosition = f.mouseDelta;
            touch.phase = TouchPhase::Ended;
        }
        f.touches.push_back(touch);
    }
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
