// Presses of GUI controls by label for headless runs and tests: "LABEL" or "WINDOW TITLE/LABEL"
// (the title a window shows in its title row); an image button without text goes by its tooltip. Each press clicks the first visible, enabled
// control with that label in the first pass where it exists, in order, one at a time, once the
// scene is ready; a press whose control does not appear within the limit fails the script.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

namespace engine::gui {
class WidgetRecorder;
struct WidgetRecord;
}  // namespace engine::gui

class ScriptedPresses {
public:
    static constexpr int kFrameLimit = 300;

    void Add(std::string press) { pending_.push_back(std::move(press)); }
    bool done() const { return pending_.empty(); }
    bool failed() const { return !failure_.empty(); }
    // Why the script stopped ("" while it goes on).
    const std::string& failure() const { return failure_; }
    const std::string& lastPressed() const { return lastPressed_; }

    // Presses wait while this answers false (a molecule is still on its way).
    void SetReady(std::function<bool()> ready) { ready_ = std::move(ready); }
    // A press "@X,Y" clicks the scene at that screen point (GUI coordinates, from the top left)
    // through this; without it such a press fails.
    void SetPointClicker(std::function<void(const engine::Vector2&)> clicker) { clicker_ = std::move(clicker); }
    // The point of a press "@X,Y", or false for any other press.
    static bool ParsePoint(const std::string& press, engine::Vector2& point);

    // Once per frame, after the frame's GUI pass. False once a press has failed.
    bool Step(engine::gui::WidgetRecorder& recorder);

    // The control a press names in the recorder's last pass, or nullptr.
    static const engine::gui::WidgetRecord* Find(const engine::gui::WidgetRecorder& recorder, const std::string& press);

private:
    std::deque<std::string> pending_;
    std::function<bool()> ready_;
    std::function<void(const engine::Vector2&)> clicker_;
    int settle_ = 0;
    int sincePress_ = 2;
    std::string failure_;
    std::string lastPressed_;
    int waited_ = 0;
    bool seen_ = false;
    engine::Rect seenAt_;
};
