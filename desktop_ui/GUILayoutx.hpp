// The selectable list of the file browser: one line per entry, a single press selects an entry,
// a double press calls the callback with it. A list drawn disabled still takes clicks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/imgui/GUIContent.hpp"
#include "engine/imgui/GUIStyle.hpp"

class GUILayoutx {
public:
    using DoubleClickCallback = std::function<void(int)>;
    using Label = engine::gui::GUIContent;
    using Style = engine::gui::GUIStyle;

    // Without a style the skin's "List Item" is used.
    static int SelectionList(int selected, const std::vector<Label>& list);
    static int SelectionList(int selected, const std::vector<Label>& list, const Style& elementStyle);
    static int SelectionList(int selected, const std::vector<Label>& list, const DoubleClickCallback& callback);
    static int SelectionList(int selected, const std::vector<Label>& list, const Style& elementStyle,
                             const DoubleClickCallback& callback);
    static int SelectionList(int selected, const std::vector<std::string>& list);
    static int SelectionList(int selected, const std::vector<std::string>& list, const Style& elementStyle);
    static int SelectionList(int selected, const std::vector<std::string>& list, const DoubleClickCallback& callback);
    static int SelectionList(int selected, const std::vector<std::string>& list, const Style& elementStyle,
                             const DoubleClickCallback& callback);
};
