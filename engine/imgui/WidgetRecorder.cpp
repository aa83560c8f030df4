// Control look-up and the scripted pointer of the widget recorder.
#include "engine/imgui/WidgetRecorder.hpp"

#include <algorithm>

namespace engine::gui {

namespace {
// Answers look-ups on the records of the last finished pass and turns control operations into
// queued input steps. Next fills current_ during a pass, and EndPass swaps it into last_, which
// the look-ups read. Click, Hold and SetSlider take a position from last_ and queue steps, which
// NextScriptedInput hands out one at a time, so an effect shows only after later passes have run.
// Pointers returned by the look-ups aim into last_ and are good only until the next EndPass.
bool Matches(const WidgetRecord& record, std::string_view label, WidgetKind kind) {
    return record.label == label && (kind == WidgetKind::Any || record.kind == kind) &&
           record.kind != WidgetKind::Window;
}
}  // namespace

// Hands out the next slot of current_ and appends only when the old slots are used up: with five
// slots left over, the sixth call grows the vector. Growing may move the records, so use the
// reference before calling Next again.
WidgetRecord& WidgetRecorder::Next() {
    if (count_ == current_.size()) {
        ++count_;
        return current_.emplace_back();
    }
    // A reused slot still holds an old record, so each field is reset by hand; a field added to
    // WidgetRecord needs a line here too.
    WidgetRecord& record = current_[count_++];
    record.kind = WidgetKind::Any;
    record.label.clear();
    record.tooltip.clear();
    record.windowId = -1;
    record.window.clear();
    record.rect = {};
    record.enabled = true;
    record.on = false;
    record.value = 0;
    record.text.clear();
    record.pressed = false;
    return record;
}

// Takes the first match in drawing order, disabled controls included. Use FindAll when a label
// occurs more than once.
const WidgetRecord* WidgetRecorder::Find(std::string_view label, WidgetKind kind) const {
    for (const WidgetRecord& record : last_) {
        if (Matches(record, label, kind)) return &record;
    }
    return nullptr;
}

std::vector<const WidgetRecord*> WidgetRecorder::FindAll(std::string_view label, WidgetKind kind) const {
    std::vector<const WidgetRecord*> found;
    for (const WidgetRecord& record : last_) {
        if (Matches(record, label, kind)) found.push_back(&record);
    }
    return found;
}

std::vector<const WidgetRecord*> WidgetRecorder::InWindow(int windowId) const {
    std::vector<const WidgetRecord*> found;
    for (const WidgetRecord& record : last_) {
        if (record.windowId == windowId && record.kind != WidgetKind::Window) found.push_back(&record);
    }
    return found;
}

const WidgetRecord* WidgetRecorder::FindWindow(int windowId) const {
    for (const WidgetRecord& record : last_) {
        if (record.kind == WidgetKind::Window && record.windowId == windowId) return &record;
    }
    return nullptr;
}

// Starts from a fresh GuiInput, so nothing carries over from the step before. The range check
// keeps a button outside 0 to 2 from indexing past the three used here.
GuiInput WidgetRecorder::Step(Vector2 point, bool down, int button) const {
    GuiInput step;
    step.mousePosition = point;
    if (button >= 0 && button < 3) step.mouseDown[button] = down;
    return step;
}

void WidgetRecorder::MoveTo(Vector2 point) {
    Queue(Step(point, false));
    pointer_ = point;
}

void WidgetRecorder::ClickAt(Vector2 point, int button) {
    // Hover first, so the press lands on a control the GUI already knows is under the pointer.
    Queue(Step(point, false, button));
    Queue(Step(point, true, button));
    Queue(Step(point, false, button));
    pointer_ = point;
}

void WidgetRecorder::DoubleClickAt(Vector2 point) {
    Queue(Step(point, false));
    Queue(Step(point, true));
    Queue(Step(point, false));
    Queue(Step(point, true));
    Queue(Step(point, false));
    pointer_ = point;
}

void WidgetRecorder::Drag(Vector2 from, Vector2 to, int steps) {
    steps = std::max(steps, 1);
    Queue(Step(from, false));
    Queue(Step(from, true));
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps, t runs 0.25, 0.5, 0.75, 1, so the last held step is exactly at the target
        // before the release there.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Queue(Step(from + (to - from) * t, true));
    }
    Queue(Step(to, false));
    pointer_ = to;
}

bool WidgetRecorder::Click(std::string_view label, WidgetKind kind, int button) {
    const WidgetRecord* record = Find(label, kind);
    if (!record) return false;
    ClickAt(record->rect.center(), button);
    return true;
}

bool WidgetRecorder::DoubleClick(std::string_view label, WidgetKind kind) {
    const WidgetRecord* record = Find(label, kind);
    if (!record) return false;
    DoubleClickAt(record->rect.center());
    return true;
}

bool WidgetRecorder::Hold(std::string_view label, int passes, WidgetKind kind) {
    const WidgetRecord* record = Find(label, kind);
    if (!record) return false;
    Vector2 point = record->rect.center();
    Queue(Step(point, false));
    // At least one held step is queued, even for zero or negative passes. With the hover and the
    // release, a hold of 3 takes 5 passes.
    for (int i = 0; i < std::max(passes, 1); ++i) Queue(Step(point, true));
    Queue(Step(point, false));
    pointer_ = point;
    return true;
}

bool WidgetRecorder::SetSlider(std::string_view label, float fraction) {
    const WidgetRecord* record = Find(label, WidgetKind::HorizontalSlider);
    if (!record) return false;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // The grab has a width; aiming a little inside the ends reaches the exact limits anyway.
    Vector2 point{record->rect.x + record->rect.width * fraction, record->rect.center().y};
    point.x = std::clamp(point.x, record->rect.x + 1.0f, record->rect.xMax() - 1.0f);
    // For a slider from x 100 to 300, fraction 0.25 aims at 150, 0 at 50 and 1 at 350, past the
    // ends.
    if (fraction <= 0.0f) point.x = record->rect.x - 50.0f;
    if (fraction >= 1.0f) point.x = record->rect.xMax() + 50.0f;
    // The press must land on the slider to grab it, so it starts within the ends (101 for fraction
    // 0) and only then moves to the point outside.
    Vector2 inside{std::clamp(point.x, record->rect.x + 1.0f, record->rect.xMax() - 1.0f), point.y};
    Queue(Step(inside, false));
    Queue(Step(inside, true));
    Queue(Step(point, true));
    Queue(Step(point, true));
    Queue(Step(point, false));
    pointer_ = point;
    return true;
}

void WidgetRecorder::Type(std::string_view text) {
    GuiInput step;
    // Keeps the pointer where the last script step left it, so typing does not move it off the
    // field.
    step.mousePosition = pointer_;
    step.text = std::string(text);
    Queue(step);
}

void WidgetRecorder::PressKey(GuiKey key) {
    GuiInput down;
    down.mousePosition = pointer_;
    down.keysDown.push_back(key);
    Queue(down);
    // A second step without the key releases it; otherwise a following PressKey of the same key
    // could not be told from holding it.
    GuiInput up;
    up.mousePosition = pointer_;
    Queue(up);
}

bool WidgetRecorder::NextScriptedInput(GuiInput& input) {
    // With an empty queue the argument stays untouched, so the caller's own input remains in
    // place.
    if (queue_.empty()) return false;
    input = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

}  // namespace engine::gui
