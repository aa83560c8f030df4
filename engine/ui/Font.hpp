// A TrueType font rasterised through FreeType into one growing glyph atlas (8-bit coverage).
// The atlas lives in memory; the UI renderer uploads it whenever its version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

struct GlyphInfo {
    bool valid = false;
    // Bitmap placement relative to the pen on the baseline, y up, in pixels.
    float left = 0, top = 0, width = 0, height = 0;
    float advance = 0;
    // Atlas rectangle in pixels (origin top left of the atlas image).
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
};

struct FontMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, negative
    float lineHeight = 0;
};

class Font {
public:
    // The UI's font: DejaVu Sans. Loaded once; nullptr (and an error logged) if it is missing.
    static Font* Default();
    static std::unique_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    FontMetrics Metrics(int pixelSize);
    // Rasterises on first use; a code point the font lacks gives its missing-glyph box.
    const GlyphInfo& Glyph(char32_t codePoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    // Grows whenever glyphs are added; the atlas size (and so every UV) changes only when it grows.
    uint64_t version() const { return version_; }
    uint64_t layoutGeneration() const { return layoutGeneration_; }

private:
    Font() = default;
    void SetSize(int pixelSize);
    bool Reserve(int width, int height, int& x, int& y);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<int, FontMetrics> metrics_;
    int currentSize_ = 0;
    std::vector<uint8_t> atlas_;
    int atlasWidth_ = 512, atlasHeight_ = 512;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    uint64_t version_ = 1;
    uint64_t layoutGeneration_ = 1;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(char32_t codePoint);

}  // namespace engine::ui
