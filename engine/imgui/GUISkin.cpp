// Default skin and style look-up.
#include "engine/imgui/GUISkin.hpp"

#include <cctype>

#include "engine/core/Log.hpp"

namespace engine::gui {

namespace {
// Builds the default skin and looks styles up in it by name. The look-ups all end in FindStyle,
// which compares names with SameName, byte by byte and without regard to case; GetStyle adds a
// fallback so that its callers have a style to draw with even for an unknown name.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, and char may be signed, so bytes above 127 go
        // through unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace

GUISkin GUISkin::Default() {
    GUISkin skin;
    skin.box.alignment = TextAnchor::UpperCenter;
    skin.box.normal.background = {0.1f, 0.1f, 0.1f, 0.6f};
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.button.stretchWidth = true;
    skin.toggle.alignment = TextAnchor::MiddleLeft;
    skin.label.wordWrap = true;
    skin.textField.stretchWidth = true;
    skin.textArea.stretchWidth = true;
    skin.textArea.wordWrap = true;
    skin.horizontalSlider.stretchWidth = true;
    skin.window.padding = {6, 6, 6, 6};
    skin.window.alignment = TextAnchor::UpperCenter;
    skin.scrollView.stretchWidth = true;

    GUIStyle listItem("List Item");
    listItem.alignment = TextAnchor::MiddleLeft;
    listItem.padding = {4, 4, 2, 2};
    listItem.stretchWidth = true;
    listItem.hover.background = {0.3f, 0.45f, 0.7f, 0.5f};
    listItem.onNormal.background = {0.26f, 0.59f, 0.98f, 0.8f};
    skin.customStyles.push_back(listItem);
    return skin;
}

// Built-in styles are tried first, so while box keeps its name a custom style called "Box" cannot
// be reached here. The pointer aims into this skin; one to a custom style holds only until
// customStyles reallocates.
GUIStyle* GUISkin::FindStyle(std::string_view styleName) {
    for (GUIStyle* style : {&box, &button, &toggle, &label, &textField, &textArea, &horizontalSlider,
                            &horizontalSliderThumb, &window, &scrollView}) {
        if (SameName(style->name, styleName)) return style;
    }
    for (GUIStyle& style : customStyles) {
        if (SameName(style.name, styleName)) return &style;
    }
    return nullptr;
}

const GUIStyle* GUISkin::FindStyle(std::string_view styleName) const {
    // The other overload only reads the skin, so casting const away modifies nothing.
    return const_cast<GUISkin*>(this)->FindStyle(styleName);
}

const GUIStyle& GUISkin::GetStyle(std::string_view styleName) const {
    if (const GUIStyle* style = FindStyle(styleName)) return *style;
    Log::Warning("GUISkin: no style named '" + std::string(styleName) + "' in skin '" + name + "'");
    return label;
}

}  // namespace engine::gui
