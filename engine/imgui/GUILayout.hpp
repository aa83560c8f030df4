// Automatic layout for the immediate-mode GUI: rows and columns, flexible space, scroll views,
// areas and the controls placed one after the other. In a row, flexible space and stretching
// controls share the width the row has left (measured in the previous pass).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/imgui/GUI.hpp"

namespace engine::gui {

using LayoutOptions = std::initializer_list<GUILayoutOption>;

class GUILayout {
public:
    static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::Width, width}; }
    static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::Height, height}; }
    static GUILayoutOption MinWidth(float width) { return {GUILayoutOption::Type::MinWidth, width}; }
    static GUILayoutOption MaxWidth(float width) { return {GUILayoutOption::Type::MaxWidth, width}; }
    static GUILayoutOption MinHeight(float height) { return {GUILayoutOption::Type::MinHeight, height}; }
    static GUILayoutOption MaxHeight(float height) { return {GUILayoutOption::Type::MaxHeight, height}; }
    static GUILayoutOption ExpandWidth(bool expand) { return {GUILayoutOption::Type::ExpandWidth, expand ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool expand) { return {GUILayoutOption::Type::ExpandHeight, expand ? 1.0f : 0.0f}; }

    // A layout window: the rectangle is its position and least size; it grows to its content.
    static Rect Window(int id, const Rect& rect, const WindowFunction& function, const GUIContent& title) {
        return GUI::Window(id, rect, function, title, WindowKind::Layout);
    }

    static void BeginHorizontal(LayoutOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(LayoutOptions options = {});
    static void EndVertical();
    static void FlexibleSpace();
    static void Space(float pixels);

    // An area at a rectangle (screen pixels outside windows); `style` draws its background, `content` its title.
    static void BeginArea(const Rect& rect);
    static void BeginArea(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static void EndArea();

    static Vector2 BeginScrollView(Vector2 scrollPosition, LayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const GUIStyle* background = nullptr, LayoutOptions options = {});
    static void EndScrollView();

    static void Label(const GUIContent& content, LayoutOptions options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, LayoutOptions options = {});
    static void Box(const GUIContent& content, LayoutOptions options = {});
    static void Box(const GUIContent& content, const GUIStyle& style, LayoutOptions options = {});
    static bool Button(const GUIContent& content, LayoutOptions options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, LayoutOptions options = {});
    // True in every pass while the button is held down with the pointer on it.
    static bool RepeatButton(const GUIContent& content, LayoutOptions options = {});
    static bool RepeatButton(const GUIContent& content, const GUIStyle& style, LayoutOptions options = {});
    // A button showing the content's image (and its text, when it has one).
    static bool ImageButton(const GUIContent& content, LayoutOptions options = {});
    static bool Toggle(bool value, const GUIContent& content, LayoutOptions options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUIStyle& style, LayoutOptions options = {});
    // leftValue may be larger than rightValue: the range is then reversed.
    static float HorizontalSlider(float value, float leftValue, float rightValue, LayoutOptions options = {});
    static float HorizontalSlider(float value, float leftValue, float rightValue, const GUIStyle& slider,
                                  const GUIStyle& thumb, LayoutOptions options = {});
    // Typing stops at maxLength characters (code points); -1 for no limit.
    static std::string TextField(const std::string& text, int maxLength = -1, LayoutOptions options = {});
    static std::string TextField(const std::string& text, int maxLength, const GUIStyle& style, LayoutOptions options = {});
    static std::string TextArea(const std::string& text, int maxLength = -1, LayoutOptions options = {});

    // One entry of a selectable list: returns the click count of a press on it in this pass (0 none,
    // 1 single, 2 double); any mouse button counts, and the enabled state does not stop it.
    static int ListItem(const GUIContent& content, bool on, const GUIStyle& style, LayoutOptions options = {});
    // A list of entries: a single press selects an entry, a double press calls onDoubleClick with it
    // (the first press of a double click has already selected it). Returns the selection.
    static int SelectionList(int selected, const std::vector<GUIContent>& entries,
                             const std::function<void(int)>& onDoubleClick = {}, const GUIStyle* style = nullptr);
    static int SelectionList(int selected, const std::vector<std::string>& entries,
                             const std::function<void(int)>& onDoubleClick = {}, const GUIStyle* style = nullptr);
};

}  // namespace engine::gui
