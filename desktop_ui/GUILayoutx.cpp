// Selectable lists on the immediate-mode layout.
#include "desktop_ui/GUILayoutx.hpp"

#include "engine/imgui/GUILayout.hpp"

using engine::gui::GUILayout;

// Each overload forwards to the one layout function and fills in what its caller left out: an
// empty callback for no double press, a null pointer for no style of its own.
int GUILayoutx::SelectionList(int selected, const std::vector<Label>& list) {
    return GUILayout::SelectionList(selected, list, {}, nullptr);
}
// The style is passed on as the address of the caller's object, without a copy made here.
int GUILayoutx::SelectionList(int selected, const std::vector<Label>& list, const Style& elementStyle) {
    return GUILayout::SelectionList(selected, list, {}, &elementStyle);
}
int GUILayoutx::SelectionList(int selected, const std::vector<Label>& list, const DoubleClickCallback& callback) {
    return GUILayout::SelectionList(selected, list, callback, nullptr);
}
// Mind the order: the style comes before the callback here but after it in the layout call.
int GUILayoutx::SelectionList(int selected, const std::vector<Label>& list, const Style& elementStyle,
                              const DoubleClickCallback& callback) {
    return GUILayout::SelectionList(selected, list, callback, &elementStyle);
}
// Plain strings follow the same four combinations as the labels; they are passed on unconverted.
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list) {
    return GUILayout::SelectionList(selected, list, {}, nullptr);
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list, const Style& elementStyle) {
    return GUILayout::SelectionList(selected, list, {}, &elementStyle);
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list,
                              const DoubleClickCallback& callback) {
    return GUILayout::SelectionList(selected, list, callback, nullptr);
}
int GUILayoutx::SelectionList(int selected, const std::vector<std::string>& list, const Style& elementStyle,
                              const DoubleClickCallback& callback) {
    return GUILayout::SelectionList(selected, list, callback, &elementStyle);
}
