// InputDriver: scripted input for tests.
#include "engine/core/InputDriver.hpp"

namespace engine {

// Forwards scripted mouse, key, text and touch events to the shared Input feed, and queues later
// steps as callbacks. The feeding calls act at once, while At files an action under a frame
// number. BeginFrame has to run before Input latches a frame, so that due actions still reach that
// frame.
void InputDriver::MoveMouse(const Vector2& position) { Input::FeedMousePosition(position); }
void InputDriver::PressMouse(int button) { Input::FeedMouseButton(button, true); }
void InputDriver::ReleaseMouse(int button) { Input::FeedMouseButton(button, false); }
void InputDriver::Scroll(float notches) { Input::FeedScroll(Vector2(0.0f, notches)); }
void InputDriver::PressKey(KeyCode key) { Input::FeedKey(key, true); }
void InputDriver::ReleaseKey(KeyCode key) { Input::FeedKey(key, false); }
void InputDriver::Type(std::string_view text) { Input::FeedText(text); }
void InputDriver::TouchDown(int fingerId, const Vector2& position) {
    fingers_[fingerId] = position;
    Input::FeedTouch(fingerId, position, true);
}

void InputDriver::TouchMove(int fingerId, const Vector2& position) {
    fingers_[fingerId] = position;
    Input::FeedTouch(fingerId, position, true);
}

void InputDriver::TouchUp(int fingerId) {
    auto it = fingers_.find(fingerId);
    // A finger with no recorded position is released at (0, 0).
    Vector2 position = it == fingers_.end() ? Vector2(0.0f) : it->second;
    if (it != fingers_.end()) fingers_.erase(it);
    Input::FeedTouch(fingerId, position, false);
}

void InputDriver::At(int framesAhead, std::function<void(InputDriver&)> action) {
    actions_.push_back({frame_ + std::max(0, framesAhead), std::move(action)});
}

void InputDriver::Click(int button) {
    PressMouse(button);
    At(1, [button](InputDriver& driver) { driver.ReleaseMouse(button); });
}

void InputDriver::ClickAt(const Vector2& position, int button) {
    MoveMouse(position);
    Click(button);
}

void InputDriver::TapKey(KeyCode key) {
    PressKey(key);
    At(1, [key](InputDriver& driver) { driver.ReleaseKey(key); });
}

void InputDriver::BeginFrame() {
    // Due actions leave actions_ before one runs, because an action may call At and grow that
    // vector mid-loop. They run in the order they were queued.
    std::vector<Action> due;
    std::vector<Action> later;
    for (auto& action : actions_) (action.frame <= frame_ ? due : later).push_back(std::move(action));
    actions_ = std::move(later);
    for (auto& action : due) action.run(*this);
    // Counting up last means At(1), called by an action while frame_ is 5, files under 6 and runs
    // in the next BeginFrame.
    ++frame_;
}

}  // namespace engine
