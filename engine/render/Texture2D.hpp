// A 2-D RGBA8 texture with its pixels on the CPU: read and write them, Apply, and the upload
// happens when the texture is first drawn with a live context. Row 0 is the bottom row.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// Every format is held as RGBA8; the others are accepted for the callers' sake.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true);

    // 1x1 textures that shaders get for an unset texture property.
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();
    static std::shared_ptr<Texture2D> grayTexture();

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipChain_; }

    // Coordinates outside the texture are clamped (or wrapped, with the repeat mode).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, const Color32& color);
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Sizes other than width x height are refused (logged).
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels32(const std::vector<Color32>& colors);
    void SetPixels32(std::vector<Color32>&& colors);
    // Raw bytes, width x height x 4 (RGBA, bottom row first); used for glyph atlases.
    void SetRawData(std::span<const std::uint8_t> rgba);
    // Marks the pixels for upload.
    void Apply(bool updateMipmaps = true);
    // New size; the pixels become transparent black.
    void Resize(int width, int height);

    // Replaces size and pixels with a PNG or JPG image; false (and the old contents) when unreadable.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    // Copies a rectangle of the framebuffer being read (the screen or the active render texture)
    // into the pixels at (destX, destY); call Apply to upload.
    void ReadPixels(const Rect& source, int destX, int destY);

    bool Bind(int unit) override;

private:
    size_t Index(int x, int y) const;

    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
    bool dirty_ = true;
    bool gpuHasMipmaps_ = false;
    int gpuWidth_ = 0, gpuHeight_ = 0;
};

}  // namespace engine
