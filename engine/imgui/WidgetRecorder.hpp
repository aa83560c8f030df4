// Records every control of the last immediate-mode GUI pass and scripts pointer input, so tests
// can find a control by its label, read its state and operate it without a display.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/imgui/GuiInput.hpp"

namespace engine::gui {

enum class WidgetKind {
    Any, Window, Area, Button, RepeatButton, ImageButton, Toggle, Label, Box, HorizontalSlider, TextField,
    ListItem, ScrollView
};

struct WidgetRecord {
    WidgetKind kind = WidgetKind::Any;
    std::string label;
    std::string tooltip;
    int windowId = -1;   // -1 outside windows
    std::string window;  // internal name of the window it is in ("" outside windows)
    Rect rect;           // on screen, GUI coordinates (origin top left)
    bool enabled = true;
    bool on = false;       // toggle value, selected list entry
    float value = 0;       // slider value
    std::string text;      // text field content
    bool pressed = false;  // the control reported a press in this pass
};

class WidgetRecorder {
public:
    // Controls of the last complete pass, in drawing order.
    const std::vector<WidgetRecord>& controls() const { return last_; }
    const WidgetRecord* Find(std::string_view label, WidgetKind kind = WidgetKind::Any) const;
    std::vector<const WidgetRecord*> FindAll(std::string_view label, WidgetKind kind = WidgetKind::Any) const;
    // Controls of the window last drawn with that id.
    std::vector<const WidgetRecord*> InWindow(int windowId) const;
    const WidgetRecord* FindWindow(int windowId) const;

    // Scripted pointer input, consumed one step per pass; while any is queued it replaces the real input.
    // The control operations return false when no such control was drawn in the last pass.
    bool Click(std::string_view label, WidgetKind kind = WidgetKind::Any, int button = 0);
    bool DoubleClick(std::string_view label, WidgetKind kind = WidgetKind::Any);
    // Presses the control and keeps it held for the given passes.
    bool Hold(std::string_view label, int passes, WidgetKind kind = WidgetKind::Any);
    // Clicks a slider at the fraction of its width (0 left end, 1 right end).
    bool SetSlider(std::string_view label, float fraction);
    void ClickAt(Vector2 point, int button = 0);
    void DoubleClickAt(Vector2 point);
    // Press at `from`, move in steps, release at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 4);
    void MoveTo(Vector2 point);
    // Types after the queued steps (focus a field first with Click).
    void Type(std::string_view text);
    void PressKey(GuiKey key);
    bool busy() const { return !queue_.empty(); }
    // Where the script leaves the pointer (negative before any script).
    Vector2 pointer() const { return pointer_; }
    void ClearScript() { queue_.clear(); }

    // Used by the GUI host. The records of a pass reuse the storage of the pass before the last.
    void BeginPass() { count_ = 0; }
    // A cleared record to fill in.
    WidgetRecord& Next();
    void Add(WidgetRecord record) { Next() = std::move(record); }
    void EndPass() {
        current_.resize(count_);
        last_.swap(current_);
        count_ = 0;
    }
    WidgetRecord* LastAdded() { return count_ == 0 ? nullptr : &current_[count_ - 1]; }
    bool NextScriptedInput(GuiInput& input);

private:
    void Queue(GuiInput step) { queue_.push_back(std::move(step)); }
    GuiInput Step(Vector2 point, bool down, int button = 0) const;

    std::vector<WidgetRecord> last_, current_;
    std::size_t count_ = 0;  // records of the pass in current_
    std::deque<GuiInput> queue_;
    Vector2 pointer_{-1.0f, -1.0f};
};

}  // namespace engine::gui
