// Text layout over the font's glyph metrics.
#include "engine/ui/TextGenerator.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Decodes the string to code points, splits them into lines, drops lines that do not fit the
// height, then walks a pen along each line and emits a quad per visible glyph. Span and the pen
// loop add advances and kerning in the same way, so the widths used for alignment match where the
// glyphs land. PreferredTextSize runs the same line breaker with wrapping off.
struct Line {
    size_t begin = 0, end = 0;  // code point range, line break excluded
    float width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A tab is measured as four spaces wherever it stands, with no tab stops: a space of 4 makes a tab
// of 16.
float Advance(Font& font, const std::u32string& text, size_t i, int size) {
    char32_t c = text[i] == U'\t' ? U' ' : text[i];
    float advance = font.Glyph(c, size).advance;
    if (text[i] == U'\t') advance *= 4;
    return advance;
}

float Span(Font& font, const std::u32string& text, size_t begin, size_t end, int size) {
    float width = 0;
    for (size_t i = begin; i < end; ++i) {
        width += Advance(font, text, i, size);
        // Kerning applies only between two code points of the range, so a line's last one is not
        // kerned against text beyond the break.
        if (i + 1 < end) width += font.Kerning(text[i], text[i + 1], size);
    }
    return width;
}

// Breaks at '\n' and, when wrapping, at the last blank that keeps the line inside the width;
// a word longer than the width is cut between letters.
std::vector<Line> BreakLines(Font& font, const std::u32string& text, int size, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        size_t paragraphEnd = text.find(U'\n', start);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = text.size();
        size_t lineStart = start;
        if (!wrap || maxWidth <= 0) {
            lines.push_back({lineStart, paragraphEnd, Span(font, text, lineStart, paragraphEnd, size)});
        } else {
            while (true) {
                float width = 0;
                size_t i = lineStart;
                size_t lastBreak = std::u32string::npos;
                while (i < paragraphEnd) {
                    float next = width + Advance(font, text, i, size);
                    // A blank never overflows a line; it may hang past the edge. The test on
                    // lineStart lets a line take at least one code point, without which a glyph
                    // wider than the limit would stall the loop.
                    if (next > maxWidth && i > lineStart && !IsSpace(text[i])) break;
                    if (IsSpace(text[i])) lastBreak = i;
                    width = next;
                    if (i + 1 < paragraphEnd) width += font.Kerning(text[i], text[i + 1], size);
                    ++i;
                }
                if (i >= paragraphEnd) {
                    lines.push_back({lineStart, paragraphEnd, Span(font, text, lineStart, paragraphEnd, size)});
                    break;
                }
                // With advances of 10, no kerning and a limit of 35, "ab cd" stops at 'c' (40);
                // the cut falls on the blank at index 2, giving "ab", and the next line starts at
                // index 3 with "cd".
                size_t cut = (lastBreak != std::u32string::npos && lastBreak > lineStart) ? lastBreak : i;
                size_t lineEnd = cut;
                while (lineEnd > lineStart && IsSpace(text[lineEnd - 1])) --lineEnd;
                // The width is measured after trailing blanks are trimmed, so they do not shift
                // centred or right-aligned lines.
                lines.push_back({lineStart, lineEnd, Span(font, text, lineStart, lineEnd, size)});
                lineStart = cut;
                while (lineStart < paragraphEnd && IsSpace(text[lineStart])) ++lineStart;
                if (lineStart >= paragraphEnd) break;
            }
        }
        // A break at the very end still opens one more, empty line: "a\n" gives two lines.
        if (paragraphEnd >= text.size()) break;
        start = paragraphEnd + 1;
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(const std::string& utf8, const TextSettings& settings, glm::vec2 rectMin, glm::vec2 rectSize) {
    TextLayout layout;
    if (!settings.font || utf8.empty()) return layout;
    Font& font = *settings.font;
    const int size = std::max(settings.fontSize, 1);
    const std::u32string text = DecodeUtf8(utf8);
    const FontMetrics metrics = font.Metrics(size);
    const float lineHeight = metrics.lineHeight * settings.lineSpacing;

    std::vector<Line> lines = BreakLines(font, text, size, settings.horizontalOverflow == HorizontalWrapMode::Wrap,
                                         rectSize.x);
    // The test on lineHeight also guards the division. The 0.01 absorbs rounding: a height of
    // 59.995 with lines of 20 still holds three.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
        // Only lines that fit entirely stay; a rectangle too low for one line shows nothing.
        size_t fit = static_cast<size_t>(std::floor((rectSize.y + 0.01f) / lineHeight));
        if (lines.size() > fit) lines.resize(fit);
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.height = lineHeight * static_cast<float>(lines.size());
    for (const Line& line : lines) layout.width = std::max(layout.width, line.width);

    const float h = HorizontalFactor(settings.alignment);
    const float v = VerticalFactor(settings.alignment);
    // For a rectangle from y 0 to 100 and text 40 high, the top is 100, 70 or 40 for upper, middle
    // or lower alignment.
    const float top = rectMin.y + rectSize.y - (rectSize.y - layout.height) * v;
    const float invW = 1.0f / static_cast<float>(font.atlasWidth());

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // Line start and baseline are rounded to whole units; the advances added afterwards are
        // not.
        float penX = std::round(rectMin.x + (rectSize.x - line.width) * h);
        float baseline = std::round(top - metrics.ascender - lineHeight * static_cast<float>(li));
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = text[i];
            if (!IsSpace(c)) {
                const GlyphInfo& g = font.Glyph(c, size);
                // A glyph without atlas pixels gets no quad, but the pen still moves past it.
                if (g.atlasWidth > 0) {
                    GlyphQuad quad;
                    // g.top is measured up from the baseline: baseline 50, top 10 and height 12
                    // give a quad from 48 to 60.
                    quad.min = {penX + g.left, baseline + g.top - g.height};
                    quad.max = {penX + g.left + g.width, baseline + g.top};
                    quad.uvMin = {static_cast<float>(g.atlasX) * invW, 0};
                    quad.uvMax = {static_cast<float>(g.atlasX + g.atlasWidth) * invW, 0};
                    // v is filled below: the atlas height can still grow while this line is laid out.
                    quad.uvMin.y = static_cast<float>(g.atlasY);
                    quad.uvMax.y = static_cast<float>(g.atlasY + g.atlasHeight);
                    quad.sourceIndex = i;
                    layout.glyphs.push_back(quad);
                }
            }
            penX += Advance(font, text, i, size);
            if (i + 1 < line.end) penX += font.Kerning(c, text[i + 1], size);
        }
    }
    // Read only after all glyphs have been requested. Row 64 is v 0.25 in an atlas 256 high;
    // dividing by an earlier height of 128 would have given 0.5.
    const float invH = 1.0f / static_cast<float>(font.atlasHeight());
    for (GlyphQuad& quad : layout.glyphs) {
        quad.uvMin.y *= invH;
        quad.uvMax.y *= invH;
    }
    return layout;
}

glm::vec2 PreferredTextSize(const std::string& utf8, Font* font, int fontSize, float lineSpacing) {
    if (!font || utf8.empty()) return {0, 0};
    const std::u32string text = DecodeUtf8(utf8);
    const int size = std::max(fontSize, 1);
    std::vector<Line> lines = BreakLines(*font, text, size, false, 0);
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, font->Metrics(size).lineHeight * lineSpacing * static_cast<float>(lines.size())};
}

}  // namespace engine::ui
