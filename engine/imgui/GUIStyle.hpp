// The look of one kind of immediate-mode control: font size, padding, alignment, colours.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine::gui {

using ui::TextAnchor;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Colours of a control in one state; alpha 0 background means "the GUI's own colour".
struct GUIStyleState {
    Color textColor{0, 0, 0, 0};
    Color background{0, 0, 0, 0};
};

struct GUIStyle {
    std::string name;
    int fontSize = 0;  // 0: the skin's font size
    RectOffset padding{4, 4, 3, 3};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    float fixedWidth = 0;   // 0: sized by content or layout
    float fixedHeight = 0;
    bool stretchWidth = false;  // takes the spare width of its row or column
    GUIStyleState normal, hover, active, onNormal;

    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}
};

}  // namespace engine::gui
