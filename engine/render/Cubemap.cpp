// Cube textures with per-face pixels.
#include "engine/render/Cubemap.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Holds six square faces in CPU memory and copies them into an OpenGL cube texture when Bind()
// runs with a live context. SetPixel() changes only the CPU copy; Apply() sets dirty_, and the
// next Bind() then uploads all six faces again. A size below 1 becomes 1, so GetPixel() has a
// texel to clamp to.
Cubemap::Cubemap(int size) {
    width_ = height_ = std::max(size, 1);
    wrapMode = TextureWrapMode::Clamp;
    for (auto& face : faces_) face.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 is stored as 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    faces_[static_cast<int>(face)][static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
        Color32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const {
    // Reads outside the face give the nearest edge pixel, whereas SetPixel() drops such writes.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return faces_[static_cast<int>(face)][static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                          static_cast<size_t>(x)]
        .ToColor();
}

bool Cubemap::Bind(int unit) {
    if (!GpuContext::alive()) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!handle_.valid()) {
        handle_ = {0, GpuContext::generation()};
        glGenTextures(1, &handle_.id);
        // A new texture name has no storage, so the faces must be sent again even if they were
        // uploaded in an earlier context.
        dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, handle_.id);
    if (dirty_) {
        dirty_ = false;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, width_, height_, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, faces_[face].data());
    }
    ApplySampling(GL_TEXTURE_CUBE_MAP, false);
    return true;
}

}  // namespace engine
