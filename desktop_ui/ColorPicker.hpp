// A small window (id 60) for choosing one colour: red, green and blue fields and a colour chart
// picked by holding the left button. The colour goes into a shared ColorObject and, with an atom
// target, to those atoms through the current atom manager, in every pass while the picker is open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/ColorObject.hpp"

namespace engine {
class Texture2D;
}

class ColorPicker {
public:
    ColorPicker(int xstart, int ystart, int width, int height, std::shared_ptr<UI::ColorObject> colorObj,
                std::optional<std::vector<std::string>> atoms, const std::string& residue, const std::string& chain,
                const std::string& title, int caller);
    ColorPicker(const engine::Rect& r, std::shared_ptr<UI::ColorObject> colorObj,
                std::optional<std::vector<std::string>> atoms, const std::string& residue, const std::string& chain,
                const std::string& title, int caller);

    // Once in every GUI pass while the picker exists.
    void Draw();
    // The window's content (the GUI calls it when it lays out window 60).
    void loadColor(int a);
    void SwitchEnable(int caller);

    bool enabled() const { return m_enabled; }
    void set_enabled(bool value) { m_enabled = value; }
    const std::shared_ptr<UI::ColorObject>& color() const { return m_colorObj; }
    void set_color(std::shared_ptr<UI::ColorObject> value) { m_colorObj = std::move(value); }

    // A channel field's text as a number: optional sign and white space around it; 0 otherwise.
    static int ParseChannel(const std::string& text);
    // The chart texel under a point of the active area (GUI coordinates), as channels 0..255.
    static void ChartChannels(const engine::Texture2D& chart, const engine::Rect& area, engine::Vector2 point, int& r,
                              int& g, int& b);

    std::shared_ptr<engine::Texture2D> m_aTexture;
    engine::Rect m_text_area{5, 45, 228, 228};
    engine::Rect m_close_area{5, 20, 50, 20};
    engine::Rect m_r_area{60, 20, 50, 20}, m_g_area{115, 20, 50, 20}, m_b_area{170, 20, 50, 20};
    int m_r_value = 255, m_g_value = 255, m_b_value = 255;
    engine::Rect m_activeArea;
    engine::Rect m_rect;
    std::string m_title;
    bool m_enabled = true;
    int callId = -1;
    std::optional<std::vector<std::string>> m_atoms;
    std::string m_residue = "All";
    std::string m_chain = "All";
    std::shared_ptr<UI::ColorObject> m_colorObj;
};
