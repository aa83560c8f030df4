// Drawing and layout helpers behind GUI and GUILayout; internal to engine/imgui.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/imgui/GUIContent.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/imgui/GUIStyle.hpp"
#include "engine/imgui/GuiPassState.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/imgui/WidgetRecorder.hpp"

namespace engine::gui::detail {

// The host in a pass, or nullptr (a warning once per caller) outside one.
ImmediateGui* ActiveGui(const char* caller);
GuiScope& Scope(ImmediateGui& gui);
// The screen's scope, first in every pass.
void BeginScopes(ImmediateGui& gui);
// `key` must outlive the pass (a key of GuiPassState::windows).
void PushWindowScope(ImmediateGui& gui, int windowId, const std::string& key);
// Closes whatever the window function left open and drops the scope.
void PopWindowScope(ImmediateGui& gui);
void CloseContainersDownTo(ImmediateGui& gui, size_t depth);

// Text of an id or a window name, kept on the stack.
class IdText {
public:
    IdText() = default;
    // printf-style; cut at the buffer's size.
    [[gnu::format(printf, 2, 3)]] explicit IdText(const char* format, ...);
    const char* c_str() const { return text_; }
    std::string_view view() const { return {text_, length_}; }

private:
    char text_[96] = {};
    std::size_t length_ = 0;
};

// A stable control id: kind, label and how often that pair was drawn before in this scope.
IdText ControlId(ImmediateGui& gui, const char* kind, std::string_view label, std::string_view more = {});
// Drops the occurrence counts of controls not drawn for a while (once in many passes).
void ForgetOldControls(ImmediateGui& gui);

class FontScope {
public:
    FontScope(ImmediateGui& gui, const GUIStyle& style);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    bool pushed_ = false;
};

class DisabledScope {
public:
    explicit DisabledScope(bool disabled) : disabled_(disabled) {
        if (disabled_) ImGui::BeginDisabled();
    }
    ~DisabledScope() {
        if (disabled_) ImGui::EndDisabled();
    }
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;

private:
    bool disabled_;
};

// Layout outside windows happens in a content-sized window at the screen's top left.
void EnsureScreenLayout(ImmediateGui& gui);
void CloseScreenLayout(ImmediateGui& gui);

// Before and after a control in automatic layout.
void BeforeItem(ImmediateGui& gui);
void AfterItem(ImmediateGui& gui, ImVec2 size, ImVec2 natural, bool flexible);
// The size a control gets in the current row or column.
struct LayoutResult {
    ImVec2 size;
    bool flexible = false;
};
LayoutResult ResolveLayoutSize(ImmediateGui& gui, ImVec2 natural, const GUIStyle& style, LayoutOptions options,
                               bool stretchable);

// Places the cursor for a control at a rectangle (a small window of its own outside windows).
class AbsolutePlacement {
public:
    AbsolutePlacement(ImmediateGui& gui, const Rect& rect, const IdText& id);
    ~AbsolutePlacement();
    AbsolutePlacement(const AbsolutePlacement&) = delete;
    AbsolutePlacement& operator=(const AbsolutePlacement&) = delete;

private:
    bool ownWindow_ = false;
    ImVec2 savedCursor_{0, 0};
};

// Natural size of a content drawn with a style; wrapWidth > 0 wraps the text at that width.
ImVec2 ContentSize(const GUIContent& content, const GUIStyle& style, float wrapWidth);

enum class TextBox { Single, Multi };

bool ButtonWidget(ImmediateGui& gui, const IdText& id, const GUIContent& content, const GUIStyle& style,
                  ImVec2 size, WidgetKind kind, bool repeat);
bool ToggleWidget(ImmediateGui& gui, const IdText& id, bool value, const GUIContent& content,
                  const GUIStyle& style, ImVec2 size);
void LabelWidget(ImmediateGui& gui, const GUIContent& content, const GUIStyle& style, ImVec2 size);
void BoxWidget(ImmediateGui& gui, const GUIContent& content, const GUIStyle& style, ImVec2 size);
float SliderWidget(ImmediateGui& gui, const IdText& id, float value, float left, float right,
                   const GUIStyle& style, ImVec2 size);
std::string TextFieldWidget(ImmediateGui& gui, const IdText& id, const std::string& text, int maxLength,
                            const GUIStyle& style, ImVec2 size, TextBox box);
int ListItemWidget(ImmediateGui& gui, const IdText& id, const GUIContent& content, bool on,
                   const GUIStyle& style, ImVec2 size);

// Natural sizes of the controls that have no content-driven size.
float ToggleBoxSize(const GUIStyle& style);

}  // namespace engine::gui::detail
