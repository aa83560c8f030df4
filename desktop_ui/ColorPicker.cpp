// The colour picker's construction, per-pass pick and apply, and its window content.
#include "desktop_ui/ColorPicker.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/GUIMoleculeController.hpp"
#include "tools/ClickAtom.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/GenericManager.hpp"

using engine::gui::GUI;
using engine::gui::GUIContent;

ColorPicker::ColorPicker(int xstart, int ystart, int width, int height, std::shared_ptr<UI::ColorObject> colorObj,
                         std::optional<std::vector<std::string>> atoms, const std::string& residue,
                         const std::string& chain, const std::string& title, int caller)
    : ColorPicker(engine::Rect{static_cast<float>(xstart), static_cast<float>(ystart), static_cast<float>(width),
                               static_cast<float>(height)},
                  std::move(colorObj), std::move(atoms), residue, chain, title, caller) {}

// A null colour object is replaced by a new one, so Draw can write through m_colorObj without a
// test. The channels start from its colour, cut down to whole numbers: 0.5 becomes 127.
ColorPicker::ColorPicker(const engine::Rect& r, std::shared_ptr<UI::ColorObject> colorObj,
                         std::optional<std::vector<std::string>> atoms, const std::string& residue,
                         const std::string& chain, const std::string& title, int caller)
    : m_chain(chain), m_colorObj(colorObj ? std::move(colorObj) : std::make_shared<UI::ColorObject>()) {
    m_atoms = std::move(atoms);
    m_residue = residue;
    const engine::Color& c = m_colorObj->color;
    m_r_value = static_cast<int>(c.r * 255.0f);
    m_g_value = static_cast<int>(c.g * 255.0f);
    m_b_value = static_cast<int>(c.b * 255.0f);
    m_rect = r;
    m_aTexture = engine::TextureLibrary::LoadTexture("ImprovedColorPicker");
    m_enabled = true;
    m_title = title;
    // Draw compares the pointer in screen coordinates, while m_text_area is relative to the
    // window. With the window at x 100 and the chart at x 10, the active area starts at 110. It is
    // computed once, so it must be renewed if m_rect ever changes.
    m_activeArea = {m_rect.x + m_text_area.x, m_rect.y + m_text_area.y, m_text_area.width, m_text_area.height};
    callId = caller;
}

int ColorPicker::ParseChannel(const std::string& text) { return engine::ParseInt(text).value_or(0); }

// Maps a point in the area to a chart texel in proportion to its position. An empty chart or area
// leaves the three channels as they were, which also avoids dividing by zero.
void ColorPicker::ChartChannels(const engine::Texture2D& chart, const engine::Rect& area, engine::Vector2 point,
                                int& r, int& g, int& b) {
    const int W = chart.width(), H = chart.height();
    if (W <= 0 || H <= 0 || area.width <= 0 || area.height <= 0) return;
    const int column = static_cast<int>(static_cast<float>(W) * (point.x - area.x) / area.width);
    const int k = static_cast<int>(static_cast<float>(H) * (point.y - area.y) / area.height);
    // Row -k with wrap-around: the top edge of the area reads the chart's bottom row.
    const int row = ((H - k) % H + H) % H;
    // With a chart height of 100, a point one fifth of the way down gives k = 20 and row 80. The
    // column has no wrap-around, so it is clamped: a point on the right edge would otherwise give
    // W, one past the last texel.
    const engine::Color texel = chart.GetPixel(std::clamp(column, 0, W - 1), row);
    r = static_cast<int>(texel.r * 255.0f);
    g = static_cast<int>(texel.g * 255.0f);
    b = static_cast<int>(texel.b * 255.0f);
}

void ColorPicker::Draw() {
    if (!m_enabled) return;
    GUI::Window(60, m_rect, [this](int id) { loadColor(id); }, GUIContent(m_title));

    const engine::Vector3 pointer = engine::Input::mousePosition();
    // The mouse position counts up from the bottom of the screen, the GUI down from the top. On a
    // screen 600 high, a pointer y of 500 becomes 100.
    const engine::Vector2 point{pointer.x, static_cast<float>(engine::Screen::height()) - pointer.y};
    // The hot control test keeps a drag that began on another control from picking a colour when
    // it passes over the chart.
    if (m_aTexture && m_activeArea.Contains(point) && engine::Input::GetMouseButton(0) && GUI::hotControl() == 0)
        ChartChannels(*m_aTexture, m_activeArea, point, m_r_value, m_g_value, m_b_value);

    // Typed numbers are not limited when they are parsed, so a 300 in a field is brought down to
    // 255 here before it reaches the colour.
    m_r_value = std::clamp(m_r_value, 0, 255);
    m_g_value = std::clamp(m_g_value, 0, 255);
    m_b_value = std::clamp(m_b_value, 0, 255);
    m_colorObj->color = engine::Color(static_cast<float>(m_r_value) / 255.0f, static_cast<float>(m_g_value) / 255.0f,
                                      static_cast<float>(m_b_value) / 255.0f, 1.0f);

    // Without an atom list the picker only edits its colour object, and no manager is called. An
    // empty list is different: it still goes on to the managers.
    if (!m_atoms) return;
    const std::vector<Molecule::View::GenericManager*> managers = Molecule::View::DisplayMolecule::GetManagers();
    if (managers.empty() || !managers.front()) return;
    // Picked atoms take the place of the filters in selection mode.
    if (UI::GUIMoleculeController::toggle_NA_CLICK) {
        for (int number : ClickAtom::SelectedAtoms()) managers.front()->SetColor(m_colorObj->color, number);
        return;
    }
    managers.front()->SetColor(m_colorObj->color, *m_atoms, m_residue, m_chain);
}

void ColorPicker::loadColor(int) {
    static const GUIContent close("Close");
    if (GUI::Button(m_close_area, close)) UI::GUIMoleculeController::m_colorPicker.reset();
    // The field texts are parsed back in every pass; what does not parse is 0.
    m_r_value = ParseChannel(GUI::TextField(m_r_area, std::to_string(m_r_value)));
    m_g_value = ParseChannel(GUI::TextField(m_g_area, std::to_string(m_g_value)));
    m_b_value = ParseChannel(GUI::TextField(m_b_area, std::to_string(m_b_value)));
    if (m_aTexture) {
        // The smaller ratio keeps the chart's proportions and fits it inside the area. A 200 by
        // 100 chart in a 100 by 100 area gets scale 0.5, is drawn 100 by 50 and sits 25 below the
        // top.
        const float scale = std::min(m_text_area.width / static_cast<float>(m_aTexture->width()),
                                     m_text_area.height / static_cast<float>(m_aTexture->height()));
        const float w = static_cast<float>(m_aTexture->width()) * scale;
        const float h = static_cast<float>(m_aTexture->height()) * scale;
        const engine::Rect fitted{m_text_area.x + (m_text_area.width - w) * 0.5f,
                                  m_text_area.y + (m_text_area.height - h) * 0.5f, w, h};
        GUI::Label(fitted, GUIContent(engine::gui::GUIImage(m_aTexture.get(), w, h)));
    }
    Molecule::Model::MoleculeModel::newtooltip = GUI::tooltip();
}

// Only the caller whose id was given at construction can show or hide this picker; a call with
// another id has no effect.
void ColorPicker::SwitchEnable(int caller) {
    if (caller == callId) m_enabled = !m_enabled;
}
