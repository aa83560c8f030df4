// A set of immediate-mode styles: one per built-in control kind plus named custom styles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/imgui/GUIStyle.hpp"

namespace engine::gui {

struct GUISkin {
    std::string name = "Default";
    int fontSize = 14;  // size of every style whose own font size is 0
    GUIStyle box{"box"};
    GUIStyle button{"button"};
    GUIStyle toggle{"toggle"};
    GUIStyle label{"label"};
    GUIStyle textField{"textfield"};
    GUIStyle textArea{"textarea"};
    GUIStyle horizontalSlider{"horizontalslider"};
    GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
    GUIStyle window{"window"};
    GUIStyle scrollView{"scrollview"};
    std::vector<GUIStyle> customStyles;

    // The default look; carries the custom style "List Item" used by selectable lists.
    static GUISkin Default();

    // Built-in or custom style by name (case-insensitive); nullptr when there is none.
    const GUIStyle* FindStyle(std::string_view styleName) const;
    GUIStyle* FindStyle(std::string_view styleName);
    // As FindStyle, but logs a warning and gives the label style when the name is unknown.
    const GUIStyle& GetStyle(std::string_view styleName) const;
};

}  // namespace engine::gui
