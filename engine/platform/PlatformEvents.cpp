// SDL events translated into the core's input state.
#include "engine/platform/PlatformEvents.hpp"

#include <SDL.h>

#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/EngineContext.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/KeyCode.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/HeadTracking.hpp"

namespace engine {

namespace {

// Drains SDL's queue on each Pump and turns the events it knows into calls on Input, Screen,
// Window, HeadTracking or Application. Listeners held in the current EngineContext see an event
// first, in the order they were added, and the first to return true ends its handling. Mouse and
// touch positions become drawable pixels counted from the bottom left. The gyroscope is looked for
// once, on the first Pump that finds an open window.
struct Listener {
    int id;
    std::function<bool(const SDL_Event&)> call;
};

struct ListenerList {
    std::vector<Listener> list;
};

// Looked up in the current EngineContext on each call, so adding, removing and dispatching must
// run under the same context to meet the same listeners.
std::vector<Listener>& listeners() { return EngineContext::Current().Get<ListenerList>().list; }

// Counts up across all contexts and is not reset, so a removed listener's id is not handed out
// again.
int nextListenerId = 1;
SDL_Sensor* gyro = nullptr;
bool sensorsChecked = false;

// Maps by key symbol, not physical position, so the result follows the keyboard layout. Letters,
// digits, F-keys and keypad 1 to 9 are mapped by offset, which needs KeyCode to keep the same runs
// as SDL: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2.
KeyCode Translate(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        // Zero comes after nine in SDL's keypad codes, so the offset mapping above cannot cover
        // it.
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LGUI: return KeyCode::LeftCommand;
        case SDLK_RGUI: return KeyCode::RightCommand;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_PLUS: return KeyCode::Plus;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        default: return KeyCode::None;
    }
}

// SDL numbers middle 2 and right 3, while Input gets right as 1 and middle as 2; -1 marks extra
// buttons, which Handle does not feed.
int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Window pixels (top-left origin, window units) to drawable pixels from the bottom left.
Vector2 ToScreen(Window& window, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    float sx = w > 0 ? static_cast<float>(window.width()) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(window.height()) / static_cast<float>(h) : 1.0f;
    // The extra 1 puts the top row on the last pixel index: with an 800x600 window drawn at
    // 1600x1200, (10, 0) becomes (20, 1199).
    return {static_cast<float>(x) * sx, static_cast<float>(window.height()) - 1.0f - static_cast<float>(y) * sy};
}

void OpenGyroscope() {
    // Set before anything can fail, so a machine without sensors is not probed again on every
    // Pump.
    sensorsChecked = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
            gyro = SDL_SensorOpen(i);
            break;
        }
    if (gyro) Input::SetGyroscopePresent(true);
}

void Handle(Window& window, const SDL_Event& event) {
    // A consumed event skips everything below, quit and resize included.
    for (const auto& listener : listeners())
        if (listener.call(event)) return;
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                window.OnResized(event.window.data1, event.window.data2);
                Screen::SetSize(window.width(), window.height());
            }
            break;
        case SDL_MOUSEMOTION: Input::FeedMousePosition(ToScreen(window, event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also make up mouse buttons from touches; these are dropped because the
            // finger cases report the touch itself.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            int button = MouseButton(event.button.button);
            // The position goes in before the button, so a press lands where it happened even
            // without a motion event first.
            Input::FeedMousePosition(ToScreen(window, event.button.x, event.button.y));
            if (button >= 0) Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::FeedScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key feeds one press, and holding Backspace
            // feeds one "\b".
            if (event.key.repeat) break;
            KeyCode key = Translate(event.key.keysym.sym);
            if (key != KeyCode::None) Input::FeedKey(key, event.type == SDL_KEYDOWN);
            if (event.type == SDL_KEYDOWN) {
                // SDL_TEXTINPUT does not deliver these control keys, so they are fed as text here.
                if (key == KeyCode::Backspace) Input::FeedText("\b");
                if (key == KeyCode::Return || key == KeyCode::KeypadEnter) Input::FeedText("\n");
            }
            break;
        }
        case SDL_TEXTINPUT: Input::FeedText(event.text.text); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates run from 0 to 1 with y pointing down: (0.5, 0.25) on 1280x720
            // becomes (640, 540).
            Vector2 position(event.tfinger.x * static_cast<float>(window.width()),
                             (1.0f - event.tfinger.y) * static_cast<float>(window.height()));
            Input::FeedTouch(static_cast<int>(event.tfinger.fingerId), position, event.type != SDL_FINGERUP);
            break;
        }
        case SDL_SENSORUPDATE:
            // Updates from other sensors are ignored, as is everything when no gyroscope was
            // opened.
            if (gyro && event.sensor.which == SDL_SensorGetInstanceID(gyro))
                HeadTracking::FeedAngularVelocity(Vector3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]),
                                                  event.sensor.timestamp_us);
            break;
        default: break;
    }
}

}  // namespace

void PlatformEvents::Pump() {
    Window* window = Window::Current();
    if (!window) return;
    if (!sensorsChecked) OpenGyroscope();
    // Window::SetSize updates the window's size but not Screen's, so the two are matched here
    // before any event is handled.
    if (Screen::width() != window->width() || Screen::height() != window->height())
        Screen::SetSize(window->width(), window->height());
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(*window, event);
}

int PlatformEvents::AddListener(std::function<bool(const SDL_Event&)> listener) {
    int id = nextListenerId++;
    listeners().push_back({id, std::move(listener)});
    return id;
}

void PlatformEvents::RemoveListener(int id) {
    auto& list = listeners();
    std::erase_if(list, [id](const Listener& l) { return l.id == id; });
}

}  // namespace engine
