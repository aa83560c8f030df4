// A text label: UTF-8 string, font size, colour, alignment, line spacing and wrapping, drawn from
// the font's glyph atlas.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextGenerator.hpp"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Text : public Graphic {
public:
    Text();

    std::string text;
    Font* font = nullptr;  // DejaVu Sans when unset
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    Font* activeFont() const { return font ? font : Font::Default(); }
    // Size of the text without a width limit.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout of the last drawing (glyph quads in the element's frame).
    const TextLayout& layout();

    std::shared_ptr<Texture> mainTexture() const override;
    void PopulateMesh(VertexHelper& helper) override;

    // The atlas of a font as a texture, uploaded again whenever glyphs were added.
    static std::shared_ptr<Texture2D> FontTexture(Font* font);

private:
    void Refresh();

    struct Key {
        std::string text;
        Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        Rect rect;
        std::uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool laidOut_ = false;
    TextLayout layout_;
};

}  // namespace engine::ui
