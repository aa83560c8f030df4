// Finding a control by its label (and its window's title row) and clicking it.
#include "desktop_ui/ScriptedPresses.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/WidgetRecorder.hpp"

using engine::gui::WidgetKind;
using engine::gui::WidgetRecord;
using engine::gui::WidgetRecorder;

namespace {

bool Pressable(const WidgetRecord& record) {
    if (record.kind == WidgetKind::Window || record.kind == WidgetKind::Area || record.kind == WidgetKind::Label ||
        record.kind == WidgetKind::Box || record.kind == WidgetKind::ScrollView)
        return false;
    if (!record.enabled || record.rect.width <= 0 || record.rect.height <= 0) return false;
    const engine::Vector2 centre = record.rect.center();
    return engine::Rect{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}
        .Contains(centre);
}

const WidgetRecord* FindIn(const WidgetRecorder& recorder, const std::string& label, const std::string* window,
                           const engine::Rect* area = nullptr) {
    for (const WidgetRecord& record : recorder.controls()) {
        // An image button without text is known by its tooltip.
        const bool named = record.label == label || (record.label.empty() && record.tooltip == label);
        if (!named || !Pressable(record)) continue;
        if (window && record.window != *window) continue;
        if (area && !area->Contains(record.rect.center())) continue;
        return &record;
    }
    return nullptr;
}

}  // namespace

const WidgetRecord* ScriptedPresses::Find(const WidgetRecorder& recorder, const std::string& press) {
    if (const WidgetRecord* plain = FindIn(recorder, press, nullptr)) return plain;
    const std::size_t slash = press.find('/');
    if (slash == std::string::npos) return nullptr;
    const std::string title = press.substr(0, slash), label = press.substr(slash + 1);
    // A window is known by the title it shows: its title row's label, or the GUI title it was given;
    // an area (the file browser) by its title, and its controls by lying inside it.
    for (const WidgetRecord& record : recorder.controls()) {
        if (record.label != title) continue;
        const WidgetRecord* found = nullptr;
        if (record.kind == WidgetKind::Window || (record.kind == WidgetKind::Label && !record.window.empty()))
            found = FindIn(recorder, label, &record.window);
        else if (record.kind == WidgetKind::Area)
            found = FindIn(recorder, label, nullptr, &record.rect);
        if (found) return found;
    }
    return nullptr;
}

bool ScriptedPresses::ParsePoint(const std::string& press, engine::Vector2& point) {
    if (press.size() < 4 || press[0] != '@') return false;
    const std::size_t comma = press.find(',');
    if (comma == std::string::npos) return false;
    const std::optional<float> x = engine::ParseFloat(std::string_view(press).substr(1, comma - 1));
    const std::optional<float> y = engine::ParseFloat(std::string_view(press).substr(comma + 1));
    if (!x || !y) return false;
    point = {*x, *y};
    return true;
}

bool ScriptedPresses::Step(WidgetRecorder& recorder) {
    if (failed()) return false;
    if (pending_.empty() || recorder.busy()) return true;
    if (ready_ && !ready_()) return true;
    // A scene click takes a few frames (move, press, release); the next press waits for it.
    if (settle_ > 0) {
        --settle_;
        return true;
    }
    if (engine::Vector2 point; ParsePoint(pending_.front(), point)) {
        // The GUI lets go of the pointer of a control's click a pass after it.
        if (sincePress_ < 2) {
            ++sincePress_;
            return true;
        }
        if (!clicker_) {
            failure_ = "no scene to click at \"" + pending_.front() + "\"";
            return false;
        }
        clicker_(point);
        lastPressed_ = pending_.front();
        pending_.pop_front();
        settle_ = 4;
        return true;
    }
    if (const WidgetRecord* control = Find(recorder, pending_.front())) {
        // Flexible space settles on widths measured in the pass before: a control that has just
        // appeared may still move, so it is clicked once it stays where it was.
        if (seen_ && control->rect == seenAt_) {
            recorder.ClickAt(control->rect.center());
            sincePress_ = 0;
            lastPressed_ = pending_.front();
            pending_.pop_front();
            waited_ = 0;
            seen_ = false;
            return true;
        }
        seen_ = true;
        seenAt_ = control->rect;
    } else {
        seen_ = false;
    }
    if (++waited_ > kFrameLimit) {
        seen_ = false;
        failure_ = "no control \"" + pending_.front() + "\" appeared within " + std::to_string(kFrameLimit) + " frames";
        return false;
    }
    return true;
}
