// The element row: the repeat buttons step the scale text, unparsable text counts as 0.
#include "desktop_ui/AtomAttribution.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"

namespace UI {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

// The heights are fixed because the repeat buttons are placed by absolute rectangles, outside the
// layout that places the rest of the row. A name not listed, Unknown among them, gets 226.
float RowY(const std::string& name) {
    if (name == "Carbon") return 85;
    if (name == "Nitrogen") return 108;
    if (name == "Oxygen") return 132;
    if (name == "Sulphur") return 156;
    if (name == "Phosphor") return 178;
    if (name == "Hydrogen") return 202;
    return 226;
}

}  // namespace

void AtomAttribution::Display(const std::string& name, std::string& scale, const std::string& color,
                              const std::string& number, bool& displayColors, int& AtomType) {
    const float y = RowY(name);
    subRect = {65, y, 20, 20};
    addRect = {115, y, 20, 20};
    GUILayout::BeginHorizontal();
    GUILayout::Label(GUIContent(name), {GUILayout::MaxWidth(70)});
    // RepeatButton reports true again while held, so the scale keeps falling: 100, 90, 80. Being
    // ahead of the text field, this change is shown in the same pass; that of the plus button
    // shows in the next.
    if (GUI::RepeatButton(subRect, GUIContent("-"))) {
        data = engine::ParseInt(scale).value_or(0) - 10;
        scale = std::to_string(data);
    }
    scale = GUILayout::TextField(scale, 3, {GUILayout::Width(30)});
    if (GUI::RepeatButton(addRect, GUIContent("+"))) {
        data = engine::ParseInt(scale).value_or(0) + 10;
        scale = std::to_string(data);
    }
    GUILayout::Space(20);
    if (GUILayout::Button(GUIContent(color), {GUILayout::Width(60)})) {
        displayColors = true;
        // The codes follow their own order, not that of the rows. A name outside these seven still
        // sets displayColors but leaves AtomType at its former value.
        if (name == "Oxygen") AtomType = 0;
        else if (name == "Sulphur") AtomType = 1;
        else if (name == "Carbon") AtomType = 2;
        else if (name == "Nitrogen") AtomType = 3;
        else if (name == "Phosphor") AtomType = 4;
        else if (name == "Hydrogen") AtomType = 5;
        else if (name == "Unknown") AtomType = 6;
    }
    GUILayout::Space(40);
    GUILayout::Label(GUIContent(number));
    GUILayout::EndHorizontal();
}

}  // namespace UI
