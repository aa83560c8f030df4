// Immediate-mode GUI: windows at caller-kept rectangles, controls at fixed rectangles, the enabled
// state, the skin and the tooltip. Called from OnGUI (or between ImmediateGui::BeginPass/EndPass);
// outside a pass every call logs a warning once and changes nothing.
//
// Windows: the caller keeps the rectangle and stores back what Window returns. The rectangle is
// applied when the window appears (it was not drawn in the previous pass) or when the caller's
// rectangle differs from the one returned last time; otherwise the GUI keeps the window where the
// user dragged it. The internal name joins the id with the window function, so two windows with the
// same id but different functions stay apart.
//
// Enabled state: each window starts enabled and its state ends with it; the screen outside windows
// has its own state for the pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/imgui/GUIContent.hpp"
#include "engine/imgui/GUISkin.hpp"
#include "engine/imgui/GUIStyle.hpp"

namespace engine::gui {

using WindowFunction = std::function<void(int)>;

enum class WindowKind {
    Fixed,   // keeps the rectangle's size; the content is laid out inside it
    Layout,  // takes the rectangle as position and least size and grows to fit its content
};

class GUI {
public:
    static Rect Window(int id, const Rect& rect, const WindowFunction& function, const GUIContent& title,
                       WindowKind kind = WindowKind::Fixed);
    static Rect Window(int id, const Rect& rect, const WindowFunction& function, const GUIContent& title,
                       const GUIStyle& style, WindowKind kind = WindowKind::Fixed);
    // Windows can be dragged by any empty spot; kept for window functions that end with it.
    static void DragWindow() {}
    static void DragWindow(const Rect&) {}

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Tooltip of the control under the pointer (this pass once found, else the previous pass's).
    static const std::string& tooltip();

    static GUISkin& skin();
    static void SetSkin(const GUISkin& skin);

    // Controls at a rectangle: window-relative inside a window or area, screen pixels outside.
    static void Label(const Rect& rect, const GUIContent& content);
    static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& rect, const GUIContent& content);
    static void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static bool Button(const Rect& rect, const GUIContent& content);
    static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static bool RepeatButton(const Rect& rect, const GUIContent& content);
    static bool Toggle(const Rect& rect, bool value, const GUIContent& content);
    static float HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue);
    static std::string TextField(const Rect& rect, const std::string& text, int maxLength = -1);

    // The id of the control being operated (pressed and not yet released), 0 when none.
    static std::uint32_t hotControl();
    // The operated control is a window moved by a press on its background, not a control in it.
    static bool IsMovingWindow();
    // True while the pointer is over a GUI window or control or a control is being operated;
    // a camera stops reacting to the pointer then.
    static bool IsUsingPointer();
};

}  // namespace engine::gui
