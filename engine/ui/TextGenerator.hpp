// Lays a UTF-8 string out in a rectangle: line breaks, word wrap, alignment, line spacing.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Font.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

// One glyph's quad in the rectangle's frame (y up) and its atlas UVs (v down the atlas image).
struct GlyphQuad {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{0};
    size_t sourceIndex = 0;  // index of the code point in the decoded string
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    int lineCount = 0;
    float width = 0;   // widest line
    float height = 0;  // lines times line height
};

// `rectMin`/`rectSize`: the rectangle in its own frame, y up, rectMin the lower left corner.
TextLayout LayoutText(const std::string& text, const TextSettings& settings, glm::vec2 rectMin, glm::vec2 rectSize);
// Size of the text laid out without a width limit.
glm::vec2 PreferredTextSize(const std::string& text, Font* font, int fontSize, float lineSpacing = 1.0f);

}  // namespace engine::ui
