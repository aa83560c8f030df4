// Scripted input for tests: feeds the input state now, or at the start of a later frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.hpp"

namespace engine {

class InputDriver {
public:
    // Changes seen from the next frame on.
    void MoveMouse(const Vector2& position);
    void PressMouse(int button = 0);
    void ReleaseMouse(int button = 0);
    void Scroll(float notches);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void Type(std::string_view text);
    void TouchDown(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchUp(int fingerId);

    // Runs the action at the start of the frame `framesAhead` frames from now (0 = the next
    // frame), before input is latched.
    void At(int framesAhead, std::function<void(InputDriver&)> action);
    // Press in the next frame, release in the one after (at the position when given).
    void Click(int button = 0);
    void ClickAt(const Vector2& position, int button = 0);
    // A key down in the next frame and up in the one after.
    void TapKey(KeyCode key);

    // Called by the harness at every frame start; runs the actions that are due.
    void BeginFrame();
    int pendingActions() const { return static_cast<int>(actions_.size()); }

private:
    struct Action {
        long long frame;
        std::function<void(InputDriver&)> run;
    };
    long long frame_ = 0;  // frames begun through BeginFrame
    std::vector<Action> actions_;
    std::map<int, Vector2> fingers_;  // last position fed per finger
};

}  // namespace engine
