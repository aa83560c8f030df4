// Windows, enabled state, skin, tooltip and the controls placed at rectangles.
#include "engine/imgui/GUI.hpp"

#include <charconv>
#include <cstdio>
#include <exception>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/imgui/GuiWidgets.hpp"

namespace engine::gui {

using namespace detail;

namespace {

// The window's internal name into `key` (whose storage is reused): the id and the window
// function's identity, its type and its address when it is a plain function.
void WindowKey(int id, const WindowFunction& function, std::string& key) {
    // Room for a 32-bit int: the longest, -2147483648, takes 11 characters. to_chars writes no
    // terminator, so the digits are appended by range.
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, id).ptr;
    key.assign("##window/");
    key.append(number, end);
    key.push_back('/');
    // Lambdas each have a type of their own, so two of them under one id get separate windows,
    // while one lambda expression with different captures keeps the same key. An empty function
    // reports void here, which still gives a usable name.
    key.append(function.target_type().name());
    // Plain functions of one signature share a type, so only the address tells them apart.
    if (auto* pointer = function.target<void (*)(int)>()) {
        char address[32];
        std::snprintf(address, sizeof address, "@%p", reinterpret_cast<void*>(*pointer));
        key.append(address);
    }
}

// At least 1 on each axis, because ImGui takes a window size of 0 as a request to auto-fit that
// axis.
ImVec2 Size(const Rect& rect) { return ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)); }

}  // namespace

Rect GUI::Window(int id, const Rect& rect, const WindowFunction& function, const GUIContent& title, WindowKind kind) {
    ImmediateGui* gui = ActiveGui("GUI::Window");
    if (!gui) return rect;
    return Window(id, rect, function, title, gui->skin().window, kind);
}

// Finds the window's memory by key, places it if needed, runs the function between Begin and End,
// and returns the rectangle ImGui ended up with. Callers pass that result back on the next pass,
// which is how a dragged window keeps its place. Without an active GUI the rectangle comes back
// unchanged.
Rect GUI::Window(int id, const Rect& rect, const WindowFunction& function, const GUIContent& title,
                 const GUIStyle& style, WindowKind kind) {
    ImmediateGui* gui = ActiveGui("GUI::Window");
    if (!gui) return rect;
    GuiPassState& pass = gui->pass();
    WindowKey(id, function, pass.windowKeyBuffer);
    auto found = pass.windows.find(pass.windowKeyBuffer);
    if (found == pass.windows.end()) found = pass.windows.emplace(pass.windowKeyBuffer, WindowMemory{}).first;
    // Taken from the map entry, not from windowKeyBuffer: a window opened inside the window
    // function rewrites the buffer.
    const std::string& key = found->first;
    WindowMemory& memory = found->second;
    // The insert runs only for a repeated draw and succeeds once per key, so the warning does not
    // recur while the key stays in the set.
    if (memory.drawnInPass == gui->passIndex() && pass.warned.insert(key).second)
        Log::Warning("GUI::Window: window " + std::to_string(id) + " drawn twice in one pass; its contents merge");
    memory.drawnInPass = gui->passIndex();

    CloseScreenLayout(*gui);
    // True on the first draw and after a gap: last drawn in pass 7, a window continues in pass 8
    // but appears anew in pass 10.
    const bool appearing = memory.lastPass == 0 || memory.lastPass + 1 != gui->passIndex();
    // Compares with the rectangle handed out last time. After a drag to x = 120, a caller passing
    // 120 leaves the window alone; one passing a constant 100 puts it back at 100.
    const bool changedByCode = !(rect == memory.returned);
    if (appearing || changedByCode) {
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
        ImGui::SetNextWindowSize(Size(rect), ImGuiCond_Always);
    }
    // ImGui's own title bar is off; the title is drawn below as a label inside the window.
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoScrollWithMouse;
    if (kind == WindowKind::Fixed) {
        flags |= ImGuiWindowFlags_NoResize;
    } else {
        flags |= ImGuiWindowFlags_AlwaysAutoResize;
        // The rectangle is the minimum and the contents may grow the window beyond it. A caller
        // passing the result back makes the size reached the next minimum.
        ImGui::SetNextWindowSizeConstraints(Size(rect), ImVec2(FLT_MAX, FLT_MAX));
    }

    int colors = 0;
    if (style.normal.background.a > 0) {
        const Color& c = style.normal.background;
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(c.r, c.g, c.b, c.a));
        ++colors;
    }
    // ImGui has one horizontal and one vertical padding, so left and top also apply to the right
    // and bottom edges.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                        ImVec2(static_cast<float>(style.padding.left), static_cast<float>(style.padding.top)));
    ImGui::Begin(key.c_str(), nullptr, flags);
    // Begin has already used the padding and background, so both are popped here to keep them from
    // windows opened by the contents.
    ImGui::PopStyleVar();
    if (colors) ImGui::PopStyleColor(colors);

    PushWindowScope(*gui, id, key);
    {
        WidgetRecord& record = gui->recorder().Next();
        record.kind = WidgetKind::Window;
        record.label = title.text;
        record.windowId = id;
        record.window = key;
        ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        record.rect = {pos.x, pos.y, size.x, size.y};
    }
    if (!title.text.empty()) {
        FontScope font(*gui, style);
        GUIStyle titleStyle = style;
        // The style's padding already went into the window padding; kept here, it would count
        // twice.
        titleStyle.padding = {};
        ImVec2 natural = ContentSize(title, titleStyle, 0);
        // Widened to the row: a title 60 wide in a 200 wide content region takes 200.
        natural.x = std::max(natural.x, ImGui::GetContentRegionAvail().x);
        LabelWidget(*gui, title, titleStyle, natural);
    }
    // An exception must not pass this point, or the scope pop and ImGui's End would be skipped and
    // their stacks left unbalanced.
    try {
        if (function) function(id);
    } catch (const std::exception& error) {
        Log::Error("GUI::Window " + std::to_string(id) + ": exception in the window function: " + error.what());
    } catch (...) {
        Log::Error("GUI::Window " + std::to_string(id) + ": exception in the window function");
    }
    PopWindowScope(*gui);

    // Read before End, while this window is still ImGui's current one.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    Rect result{pos.x, pos.y, size.x, size.y};
    ImGui::End();
    memory.returned = result;
    memory.lastPass = gui->passIndex();
    return result;
}

void GUI::SetEnabled(bool enabled) {
    if (ImmediateGui* gui = ActiveGui("GUI::SetEnabled")) Scope(*gui).enabled = enabled;
}

bool GUI::IsEnabled() {
    ImmediateGui* gui = ImmediateGui::Current();
    // Outside a pass there is no scope to ask, so controls count as enabled.
    if (!gui || !gui->inPass()) return true;
    return Scope(*gui).enabled;
}

const std::string& GUI::tooltip() {
    static const std::string none;
    ImmediateGui* gui = ImmediateGui::Current();
    if (!gui) return none;
    const GuiPassState& pass = gui->pass();
    // Until a tooltip is set in the running pass, the previous one is returned. The reference
    // points into the pass state, so copy the text to keep it.
    return pass.tooltip.empty() ? pass.lastTooltip : pass.tooltip;
}

GUISkin& GUI::skin() {
    if (ImmediateGui* gui = ImmediateGui::Current()) return gui->skin();
    struct FallbackSkin {
        GUISkin skin = GUISkin::Default();
    };
    // Changes made through this reference without a GUI go to the fallback, not to the skin of a
    // GUI made current later.
    return EngineContext::Current().Get<FallbackSkin>().skin;
}

void GUI::SetSkin(const GUISkin& skin) {
    if (ImmediateGui* gui = ImmediateGui::Current()) gui->SetSkin(skin);
}

void GUI::Label(const Rect& rect, const GUIContent& content) {
    if (ImmediateGui* gui = ActiveGui("GUI::Label")) Label(rect, content, gui->skin().label);
}

void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    ImmediateGui* gui = ActiveGui("GUI::Label");
    if (!gui) return;
    // The placement and font scopes must be named locals: they last until the widget is drawn,
    // then end in reverse order.
    AbsolutePlacement place(*gui, rect, ControlId(*gui, "label", content.text));
    FontScope font(*gui, style);
    LabelWidget(*gui, content, style, Size(rect));
}

void GUI::Box(const Rect& rect, const GUIContent& content) {
    if (ImmediateGui* gui = ActiveGui("GUI::Box")) Box(rect, content, gui->skin().box);
}

void GUI::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    ImmediateGui* gui = ActiveGui("GUI::Box");
    if (!gui) return;
    AbsolutePlacement place(*gui, rect, ControlId(*gui, "box", content.text));
    FontScope font(*gui, style);
    BoxWidget(*gui, content, style, Size(rect));
}

bool GUI::Button(const Rect& rect, const GUIContent& content) {
    ImmediateGui* gui = ActiveGui("GUI::Button");
    return gui ? Button(rect, content, gui->skin().button) : false;
}

bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    ImmediateGui* gui = ActiveGui("GUI::Button");
    if (!gui) return false;
    const IdText id = ControlId(*gui, "button", content.text);
    AbsolutePlacement place(*gui, rect, id);
    FontScope font(*gui, style);
    return ButtonWidget(*gui, id, content, style, Size(rect),
                        content.image.valid() ? WidgetKind::ImageButton : WidgetKind::Button, false);
}

bool GUI::RepeatButton(const Rect& rect, const GUIContent& content) {
    ImmediateGui* gui = ActiveGui("GUI::RepeatButton");
    if (!gui) return false;
    const IdText id = ControlId(*gui, "repeat", content.text);
    AbsolutePlacement place(*gui, rect, id);
    FontScope font(*gui, gui->skin().button);
    // The same widget as Button, but with the last argument true and the skin's button style.
    return ButtonWidget(*gui, id, content, gui->skin().button, Size(rect), WidgetKind::RepeatButton, true);
}

bool GUI::Toggle(const Rect& rect, bool value, const GUIContent& content) {
    ImmediateGui* gui = ActiveGui("GUI::Toggle");
    if (!gui) return value;
    const IdText id = ControlId(*gui, "toggle", content.text);
    AbsolutePlacement place(*gui, rect, id);
    FontScope font(*gui, gui->skin().toggle);
    return ToggleWidget(*gui, id, value, content, gui->skin().toggle, Size(rect));
}

float GUI::HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue) {
    ImmediateGui* gui = ActiveGui("GUI::HorizontalSlider");
    if (!gui) return value;
    const IdText id = ControlId(*gui, "slider", "");
    AbsolutePlacement place(*gui, rect, id);
    FontScope font(*gui, gui->skin().horizontalSlider);
    return SliderWidget(*gui, id, value, leftValue, rightValue, gui->skin().horizontalSlider, Size(rect));
}

std::string GUI::TextField(const Rect& rect, const std::string& text, int maxLength) {
    ImmediateGui* gui = ActiveGui("GUI::TextField");
    if (!gui) return text;
    // The id leaves out the current text, which changes while typing; ImGui ties keyboard focus to
    // the id.
    const IdText id = ControlId(*gui, "textfield", "");
    AbsolutePlacement place(*gui, rect, id);
    FontScope font(*gui, gui->skin().textField);
    return TextFieldWidget(*gui, id, text, maxLength, gui->skin().textField, Size(rect), TextBox::Single);
}

std::uint32_t GUI::hotControl() {
    ImmediateGui* gui = ImmediateGui::Current();
    return gui ? gui->hotControl() : 0;
}

bool GUI::IsMovingWindow() {
    // Asks Current without checking for a pass, so it also answers between passes.
    ImmediateGui* gui = ImmediateGui::Current();
    return gui && gui->movingWindow();
}

bool GUI::IsUsingPointer() {
    ImmediateGui* gui = ImmediateGui::Current();
    return gui && gui->usingPointer();
}

}  // namespace engine::gui
