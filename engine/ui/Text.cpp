// Text geometry from the cached layout, and the font atlas textures.
#include "engine/ui/Text.hpp"

#include <span>
#include <unordered_map>

#include "engine/render/Texture2D.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

// Text geometry is laid out only when something it depends on has changed: Refresh compares a key
// of the inputs with the one from the last layout, and both layout() and PopulateMesh go through
// it. Glyph pixels come from FontTexture, which keeps one texture per font for all labels and
// uploads it again when the font's version moves on.
Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

// Measured anew on each call, apart from the cached layout, which may be wrapped or truncated.
float Text::preferredWidth() const { return PreferredTextSize(text, activeFont(), fontSize, lineSpacing).x; }
float Text::preferredHeight() const { return PreferredTextSize(text, activeFont(), fontSize, lineSpacing).y; }

void Text::Refresh() {
    Font* f = activeFont();
    RectTransform* rt = rectTransform();
    // The values must follow the field order of Key. The rectangle catches resizing, and the
    // generation catches atlas changes that make stored UVs stale.
    Key key{text, f, fontSize, alignment, lineSpacing, horizontalOverflow, verticalOverflow,
            rt ? rt->rect() : Rect{}, f ? f->layoutGeneration() : 0};
    // laidOut_ keeps the default key from passing for a finished layout before the first one.
    if (laidOut_ && key == key_) return;
    TextSettings settings;
    settings.font = f;
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    settings.lineSpacing = lineSpacing;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    layout_ = LayoutText(text, settings, {key.rect.x, key.rect.y}, {key.rect.width, key.rect.height});
    // Laying out may have grown the atlas; remember the generation the UVs belong to.
    key.generation = f ? f->layoutGeneration() : 0;
    key_ = std::move(key);
    laidOut_ = true;
}

const TextLayout& Text::layout() {
    Refresh();
    return layout_;
}

std::shared_ptr<Texture> Text::mainTexture() const { return FontTexture(activeFont()); }

void Text::PopulateMesh(VertexHelper& helper) {
    Refresh();
    const Color32 c = finalColor32();
    for (const GlyphQuad& glyph : layout_.glyphs) {
        // Atlas rows run top down: the glyph's top edge has the smaller v.
        const Vector2 corners[4] = {{glyph.min.x, glyph.min.y}, {glyph.min.x, glyph.max.y},
                                    {glyph.max.x, glyph.max.y}, {glyph.max.x, glyph.min.y}};
        // Corners run lower left, upper left, upper right, lower right, so the two lower ones take
        // uvMax.y.
        const Vector2 uvs[4] = {{glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMin.x, glyph.uvMin.y},
                                {glyph.uvMax.x, glyph.uvMin.y}, {glyph.uvMax.x, glyph.uvMax.y}};
        helper.AddQuad(corners, uvs, c);
    }
}

std::shared_ptr<Texture2D> Text::FontTexture(Font* font) {
    struct Entry {
        std::shared_ptr<Texture2D> texture;
        std::uint64_t version = 0;
    };
    static std::unordered_map<Font*, Entry> textures;
    if (!font) return Texture2D::whiteTexture();
    // The first request for a font creates an empty entry; its null texture forces the upload
    // whatever the font's version is.
    Entry& entry = textures[font];
    if (!entry.texture || entry.version != font->version()) {
        const int w = font->atlasWidth(), h = font->atlasHeight();
        if (!entry.texture) {
            entry.texture = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
            entry.texture->name = "UI glyph atlas";
            entry.texture->wrapMode = TextureWrapMode::Clamp;
        } else if (entry.texture->width() != w || entry.texture->height() != h) {
            entry.texture->Resize(w, h);  // the same texture object: batches built earlier see it too
        }
        const std::vector<std::uint8_t>& coverage = font->atlasPixels();
        // Each coverage byte becomes a white texel with that coverage as alpha, 128 giving 255,
        // 255, 255, 128, so the vertex colour alone decides the hue.
        std::vector<std::uint8_t> rgba(coverage.size() * 4);
        for (size_t i = 0; i < coverage.size(); ++i) {
            rgba[i * 4 + 0] = 255;
            rgba[i * 4 + 1] = 255;
            rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = coverage[i];
        }
        // Atlas row 0 becomes texture row 0 (v = 0), as the layout's UVs assume.
        entry.texture->SetRawData(std::span<const std::uint8_t>(rgba));
        entry.texture->Apply(false);
        entry.version = font->version();
    }
    return entry.texture;
}

}  // namespace engine::ui
