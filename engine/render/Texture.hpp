// Base of every texture the shaders sample: size, filtering, wrapping and the GL object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/GpuContext.hpp"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
enum class TextureDimension { Tex2D, Cube };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    virtual TextureDimension dimension() const { return TextureDimension::Tex2D; }
    // Unique for the process run; draws compare textures by it.
    std::uint64_t id() const { return id_; }

    // Binds to the texture unit, uploading pending pixels first; false without a context.
    virtual bool Bind(int unit) = 0;

protected:
    Texture();
    void ApplySampling(GLenum target, bool hasMipmaps) const;
    void DeleteGpu();

    int width_ = 0;
    int height_ = 0;
    GpuHandle handle_;

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
