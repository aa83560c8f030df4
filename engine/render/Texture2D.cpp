// CPU pixels, deferred upload and image encoding of 2-D textures.
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/ImageCodec.hpp"

namespace engine {

namespace {

// Keeps the pixels of a 2-D texture in a CPU vector and uploads them when Bind finds the dirty
// flag set. The pixel setters and ReadPixels change only the vector, so Apply must follow them,
// while Resize and LoadImage set the flag themselves. Reads outside the texture are wrapped or
// clamped through Index; SetPixel32 drops writes outside it.
std::uint8_t ToByte(float value) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128, where a plain cast would cut it to
    // 127.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::shared_ptr<Texture2D> SolidTexture(Color32 color, const char* name) {
    auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    texture->SetPixel32(0, 0, color);
    texture->name = name;
    texture->Apply();
    return texture;
}

int Wrap(int value, int size, bool repeat) {
    if (size <= 0) return 0;
    if (repeat) {
        // The remainder keeps the sign of value, so a negative one is shifted up: -1 with size 4
        // gives -1, then 3. Clamping would give 0.
        int m = value % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(value, 0, size - 1);
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    // Negative sizes become 0, which leaves the pixel vector empty; reads then return transparent
    // black.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Built on the first call and shared by all callers, so writing to its pixels changes it for
    // everyone.
    static auto texture = SolidTexture({255, 255, 255, 255}, "white");
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static auto texture = SolidTexture({0, 0, 0, 255}, "black");
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::grayTexture() {
    static auto texture = SolidTexture({128, 128, 128, 255}, "gray");
    return texture;
}

size_t Texture2D::Index(int x, int y) const {
    bool repeat = wrapMode == TextureWrapMode::Repeat;
    return static_cast<size_t>(Wrap(y, height_, repeat)) * static_cast<size_t>(width_) +
           static_cast<size_t>(Wrap(x, width_, repeat));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return {0, 0, 0, 0};
    return pixels_[Index(x, y)];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Converting an infinite or NaN coordinate to int below would be undefined behaviour.
    if (pixels_.empty() || !std::isfinite(u) || !std::isfinite(v)) return {0, 0, 0, 0};
    // Texel centres lie at half steps, hence the shift by 0.5. With width 4, u = 0.5 gives fx =
    // 1.5, so texels 1 and 2 mix equally. At u = 0, fx is -0.5 and x0 is -1: repeat mode blends
    // texels 3 and 0, clamp mode reads texel 0 twice.
    float fx = u * static_cast<float>(width_) - 0.5f;
    float fy = v * static_cast<float>(height_) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel32(int x, int y, const Color32& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, ToColor32(color)); }

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(pixels_.size());
    for (const auto& p : pixels_) colors.push_back(p.ToColor());
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(colors.size()) + " colours for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = ToColor32(colors[i]);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    // The copy lets the moving overload do the size check and the storing.
    std::vector<Color32> copy = colors;
    SetPixels32(std::move(copy));
}

void Texture2D::SetPixels32(std::vector<Color32>&& colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels32: " + std::to_string(colors.size()) + " colours for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    pixels_ = std::move(colors);
}

void Texture2D::SetRawData(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size() * 4) {
        Log::Error("Texture2D::SetRawData: " + std::to_string(rgba.size()) + " bytes for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    for (size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
}

void Texture2D::Apply(bool updateMipmaps) {
    (void)updateMipmaps;
    // The mipmap argument has no effect; Bind rebuilds the levels on each upload if the texture
    // was created with a mip chain.
    dirty_ = true;
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
    dirty_ = true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    std::string error;
    auto image = DecodeImage(bytes, &error);
    // Returns before any member is touched, so a failed decode leaves the old size and pixels in
    // place.
    if (!image) {
        Log::Warning("Texture2D::LoadImage: " + error);
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    dirty_ = true;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return EncodePNG(width_, height_, pixels_); }

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return EncodeJPG(width_, height_, pixels_, quality);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    if (!GpuContext::alive()) {
        Log::Warning("Texture2D::ReadPixels: no graphics context");
        return;
    }
    int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    // Trims the block at the right and top edges of this texture: width 256 with destX 200 leaves
    // 56 columns of a requested 100. A negative destination is refused outright rather than
    // trimmed.
    int w = std::min(static_cast<int>(source.width), width_ - destX);
    int h = std::min(static_cast<int>(source.height), height_ - destY);
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) return;
    std::vector<Color32> block(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Rows in block follow each other without padding. A larger alignment left set elsewhere, such
    // as 8, would pad rows of odd width and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(sx, sy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    // Copied row by row because rows are w pixels apart in block but width_ apart in the texture.
    for (int y = 0; y < h; ++y)
        std::copy_n(block.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w,
                    pixels_.data() + static_cast<size_t>(destY + y) * static_cast<size_t>(width_) +
                        static_cast<size_t>(destX));
}

bool Texture2D::Bind(int unit) {
    if (!GpuContext::alive()) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!handle_.valid()) {
        // The handle records the context generation it was made in. A new GL name has no storage
        // yet, so the pixels are marked dirty and the GPU size is zeroed, which forces the
        // allocating upload below.
        handle_ = {0, GpuContext::generation()};
        glGenTextures(1, &handle_.id);
        dirty_ = true;
        gpuWidth_ = gpuHeight_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, handle_.id);
    if (dirty_) {
        dirty_ = false;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (width_ > 0 && height_ > 0) {
            // An unchanged size reuses the existing storage; any other size allocates it anew with
            // glTexImage2D.
            if (gpuWidth_ == width_ && gpuHeight_ == height_)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
            else
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             pixels_.data());
            gpuWidth_ = width_;
            gpuHeight_ = height_;
            // A 1x1 texture has no smaller level to generate. The flag outlives the upload because
            // later binds need it to pick the minification filter.
            gpuHasMipmaps_ = mipChain_ && (width_ > 1 || height_ > 1);
            if (gpuHasMipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    // Set on every bind, not just after an upload, so changes to filterMode or wrapMode take
    // effect without Apply.
    ApplySampling(GL_TEXTURE_2D, gpuHasMipmaps_);
    return true;
}

}  // namespace engine
