// Input state of the current frame: mouse, keys, touches, axes and buttons.
//
// The platform layer (or a test's InputDriver) feeds events through the Feed* calls at any
// time; World::Step latches them at the start of each frame, so every component sees the same
// state for the whole frame. Positions are pixels with the origin at the bottom left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KeyCode.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- Reading (during a frame)
    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);  // went down since the previous frame
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();              // (x, y, 0)
    static Vector2 mouseScrollDelta();           // wheel notches this frame
    static bool mousePresent();

    // "Mouse X" / "Mouse Y": pointer motion this frame in pixels times 0.1; "Mouse ScrollWheel":
    // wheel notches times 0.1; "Horizontal" / "Vertical": arrows or WASD, -1..1. Unknown
    // names read 0 and log an error once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // "Fire1" (left mouse or left control), "Fire2" (right mouse or left alt), "Fire3" (middle
    // mouse or left shift), "Jump" (space), "Submit" (return), "Cancel" (escape).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8), with '\b' for backspace and '\n' for return.
    static const std::string& inputString();

    // Real touches when the platform feeds any; otherwise one touch emulated by the left mouse
    // button (Began on the press frame, Moved/Stationary while held, Ended on the release frame).
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range
    static const std::vector<Touch>& touches();
    static bool touchSupported();

    static bool gyroscopePresent();

    // ---- Feeding (platform layer and test drivers); applied at the next frame start
    static void FeedMousePosition(const Vector2& position);
    static void FeedMouseButton(int button, bool down);
    static void FeedScroll(const Vector2& notches);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(std::string_view utf8);
    static void FeedTouch(int fingerId, const Vector2& position, bool down);
    static void SetMousePresent(bool present);
    static void SetTouchSupported(bool supported);
    static void SetGyroscopePresent(bool present);

    // Called by World::Step at the frame start.
    static void LatchFrame(float deltaTime);
    // Everything released and cleared (tests, world change).
    static void Reset();
};

}  // namespace engine
