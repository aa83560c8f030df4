// FreeType glyph rasterising and shelf packing into the font's atlas.
#include "engine/ui/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine::ui {

namespace {
// Turns code points into bitmaps in a shared coverage atlas and converts text between UTF-8 and
// code points. A glyph is looked up by code point and size; on a miss FreeType renders it, Reserve
// finds a place on the current shelf and the pixels are copied in. The face holds one pixel size
// at a time, so whatever reads size-dependent data from it goes through SetSize first. Two
// counters tell users what went stale: one for new pixels, the other for a changed height or a
// restarted atlas, which invalidates stored texture coordinates.
constexpr int kMaxAtlasSide = 4096;
constexpr int kPadding = 1;
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Puts the size in the high 32 bits and the code point in the low 32, so pairs cannot collide:
// size 16 with U+0041 gives 0x1000000041.
uint64_t GlyphKey(char32_t codePoint, int pixelSize) {
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codePoint);
}
}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it must be released first. Either may still be null when
    // loading stopped halfway.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font* Font::Default() {
    // The result of the first call is kept for good, including a null one, so a failed load is not
    // tried again.
    static std::unique_ptr<Font> font = Load(kDefaultFontPath);
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::unique_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    font->path_ = path;
    if (FT_Init_FreeType(&font->impl_->library) != 0) {
        Log::Error("Font::Load: FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(font->impl_->library, path.c_str(), 0, &font->impl_->face) != 0) {
        Log::Error("Font::Load: cannot read the font file '" + path + "'");
        return nullptr;
    }
    font->atlas_.assign(static_cast<size_t>(font->atlasWidth_) * font->atlasHeight_, 0);
    return font;
}

Font::~Font() = default;

// Skips the FreeType call when the size is already set. Callers raise the size to at least 1
// beforehand, so the initial 0 never matches and the first request always reaches the face.
void Font::SetSize(int pixelSize) {
    if (pixelSize == currentSize_) return;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto it = metrics_.find(pixelSize);
    if (it != metrics_.end()) return it->second;
    SetSize(pixelSize);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    FontMetrics result;
    // FreeType gives these in 26.6 fixed point, 64 units to a pixel: 928 becomes 14.5.
    result.ascender = static_cast<float>(m.ascender) / 64.0f;
    result.descender = static_cast<float>(m.descender) / 64.0f;
    result.lineHeight = static_cast<float>(m.height) / 64.0f;
    metrics_[pixelSize] = result;
    return result;
}

// Places a box left to right on the current shelf and opens a new shelf below the tallest box when
// the row is full. With padding 1, a box 10 wide at x = 1 covers columns 1 to 10 and the next
// starts at 12, so neighbours do not touch. The width is fixed, so a box too wide for it is
// refused before the shelf moves.
bool Font::Reserve(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > atlasWidth_) return false;
    if (shelfX_ + width + kPadding > atlasWidth_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height + kPadding > atlasHeight_) {
        if (atlasHeight_ >= kMaxAtlasSide) return false;
        // Doubling the height keeps every pixel where it is; only the normalised UVs change.
        atlasHeight_ *= 2;
        atlas_.resize(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
        ++layoutGeneration_;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Returns a reference into the cache. It stays valid while other glyphs are added, but not past a
// restart of the atlas, which clears the map; copy the values if more glyphs will be requested.
const GlyphInfo& Font::Glyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    uint64_t key = GlyphKey(codePoint, pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    SetSize(pixelSize);
    GlyphInfo info;
    FT_UInt index = FT_Get_Char_Index(impl_->face, codePoint);
    // A failed load leaves the entry invalid and is cached too, so it is not attempted on each
    // request.
    if (FT_Load_Glyph(impl_->face, index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = impl_->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        info.valid = true;
        info.advance = static_cast<float>(slot->advance.x) / 64.0f;
        info.left = static_cast<float>(slot->bitmap_left);
        info.top = static_cast<float>(slot->bitmap_top);
        info.width = static_cast<float>(bitmap.width);
        info.height = static_cast<float>(bitmap.rows);
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        // A blank glyph such as a space has no bitmap: it takes no atlas room and leaves the
        // version alone, but still carries its advance.
        if (w > 0 && h > 0) {
            int x = 0, y = 0;
            if (!Reserve(w, h, x, y)) {
                // Full atlas: start over; texts lay themselves out again on the new generation.
                glyphs_.clear();
                std::fill(atlas_.begin(), atlas_.end(), 0);
                shelfX_ = shelfY_ = kPadding;
                shelfHeight_ = 0;
                ++layoutGeneration_;
                Reserve(w, h, x, y);
            }
            for (int row = 0; row < h; ++row) {
                // Rows in the FreeType buffer are pitch bytes apart, which can exceed the width,
                // so each row is copied separately.
                const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                std::memcpy(&atlas_[static_cast<size_t>(y + row) * atlasWidth_ + x], source,
                            static_cast<size_t>(w));
            }
            info.atlasX = x;
            info.atlasY = y;
            info.atlasWidth = w;
            info.atlasHeight = h;
            // Signals that the pixels changed and the atlas needs uploading again.
            ++version_;
        }
    }
    return glyphs_[key] = info;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(impl_->face)) return 0;
    SetSize(std::max(pixelSize, 1));
    FT_Vector delta{};
    FT_UInt a = FT_Get_Char_Index(impl_->face, left);
    FT_UInt b = FT_Get_Char_Index(impl_->face, right);
    // The default mode returns the distance scaled and fitted to the grid for the current size,
    // again in 64ths of a pixel.
    if (FT_Get_Kerning(impl_->face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<float>(delta.x) / 64.0f;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow, and each adds six bits. E2 82 AC
        // starts with 2, becomes 0x82 and ends as U+20AC.
        int extra = 0;
        char32_t cp = 0;
        if (byte < 0x80) {
            cp = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            cp = byte & 0x1F;
            extra = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            cp = byte & 0x0F;
            extra = 2;
        } else if ((byte & 0xF8) == 0xF0) {
            cp = byte & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is replaced, and decoding resumes at the byte after it, so E2 41
            // yields U+FFFD and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Smallest value that needs each sequence length; anything lower is an overlong form. C0
        // 80 decodes to 0, below 0x80, so the pair becomes one U+FFFD. Surrogates and values above
        // 0x10FFFF are replaced likewise.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Splits the value into six-bit groups behind a lead byte that marks the length: U+00E9 becomes C3
// A9. It does not check the value; what DecodeUtf8 returns is always encodable.
std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

}  // namespace engine::ui
