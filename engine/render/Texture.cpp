// Shared texture bookkeeping.
#include "engine/render/Texture.hpp"

namespace engine {

namespace {
// Gives each texture an id from a process-wide counter, deletes its GL object on destruction and
// turns the filter and wrap settings into GL parameters for the bound texture.
std::uint64_t nextTextureId = 1;
}

Texture::Texture() : id_(nextTextureId++) {}

Texture::~Texture() { DeleteGpu(); }

void Texture::DeleteGpu() {
    if (handle_.valid()) glDeleteTextures(1, &handle_.id);
    handle_ = {};
}

void Texture::ApplySampling(GLenum target, bool hasMipmaps) const {
    GLint mag = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // A mipmap filter on a texture without its mip levels would leave it incomplete in GL, so
    // those filters need hasMipmaps.
    if (hasMipmaps) min = filterMode == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST
                          : filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                               : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
    // Cube maps clamp whatever wrapMode says.
    GLint wrap = wrapMode == TextureWrapMode::Repeat && target == GL_TEXTURE_2D ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    if (target == GL_TEXTURE_CUBE_MAP) glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
}

}  // namespace engine
