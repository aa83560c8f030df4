// Framebuffer objects behind render textures.
#include "engine/render/RenderTexture.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Keeps the GL texture, framebuffer and optional depth renderbuffer behind a render texture, and
// the one process-wide active target. The GL objects are made lazily: BindAsTarget and Bind both
// call Create when IsCreated is false, so a texture can be constructed before a context exists.
// The active pointer does not own its texture; the destructor clears it. Viewport size is left to
// the caller throughout.
RenderTexture* activeTexture = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth, TextureDimension dimension)
    : depth_(depth), dimension_(dimension) {
    width_ = std::max(width, 1);
    // Cube faces must be square in GL, so a cube takes its height from the width: a request for
    // 256x128 gives faces of 256x256, while a 2-D texture keeps 256x128. Sizes of zero or less
    // become 1.
    height_ = dimension == TextureDimension::Cube ? width_ : std::max(height, 1);
    wrapMode = TextureWrapMode::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, TextureDimension dimension) {
    return std::make_shared<RenderTexture>(width, height, depth, dimension);
}

RenderTexture::~RenderTexture() {
    // Without this, active() would go on returning a pointer to a destroyed texture.
    if (activeTexture == this) activeTexture = nullptr;
    Release();
}

bool RenderTexture::IsCreated() const { return handle_.valid() && framebuffer_.valid(); }

bool RenderTexture::Create() {
    if (!GpuContext::alive()) return false;
    if (IsCreated()) return true;
    uint32_t generation = GpuContext::generation();
    handle_ = {0, generation};
    glGenTextures(1, &handle_.id);
    GLenum target = isCubemap() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glBindTexture(target, handle_.id);
    if (isCubemap()) {
        for (int face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, width_, height_, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // Only mip level 0 has storage, while GL's default minifying filter expects further levels, so
    // sampling is set up as part of creation.
    ApplySampling(target, false);
    framebuffer_ = {0, generation};
    glGenFramebuffers(1, &framebuffer_.id);
    if (depth_ > 0) {
        depthBuffer_ = {0, generation};
        glGenRenderbuffers(1, &depthBuffer_.id);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_.id);
        // The format chosen here must agree with the attachment point in BindAsTarget: a depth of
        // 16 is depth only, 24 carries a stencil part as well.
        glRenderbufferStorage(GL_RENDERBUFFER, depth_ <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8, width_,
                              height_);
    }
    // Creation can be triggered by Bind in the middle of drawing, so the caller's draw framebuffer
    // is remembered and bound again after the completeness check.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    // Both handles must be set before this call, because BindAsTarget calls Create when IsCreated
    // is false.
    bool ok = BindAsTarget(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) Log::Error("RenderTexture: framebuffer incomplete (" + std::to_string(width_) + "x" +
                        std::to_string(height_) + ")");
    return ok;
}

bool RenderTexture::BindAsTarget(int face) {
    if (!GpuContext::alive()) return false;
    if (!IsCreated() && !Create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id);
    // One framebuffer serves all six faces by re-pointing its colour attachment on each call; a
    // face outside 0..5 is clamped, so 7 selects face 5. The depth buffer is shared by the faces
    // and keeps what the previous one left until it is cleared.
    GLenum textureTarget = isCubemap() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::clamp(face, 0, 5))
                                       : GL_TEXTURE_2D;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, textureTarget, handle_.id, 0);
    if (depthBuffer_.valid()) {
        GLenum attachment = depth_ <= 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthBuffer_.id);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTexture::Release() {
    if (framebuffer_.valid()) glDeleteFramebuffers(1, &framebuffer_.id);
    if (depthBuffer_.valid()) glDeleteRenderbuffers(1, &depthBuffer_.id);
    framebuffer_ = {};
    depthBuffer_ = {};
    DeleteGpu();
}

RenderTexture* RenderTexture::active() { return activeTexture; }

void RenderTexture::SetActive(RenderTexture* texture) {
    // Recorded even without a context; only the GL binding is skipped then.
    activeTexture = texture;
    if (!GpuContext::alive()) return;
    if (texture) texture->BindAsTarget(0);
    else glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTexture::Bind(int unit) {
    if (!GpuContext::alive()) return false;
    if (!IsCreated() && !Create()) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GLenum target = isCubemap() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glBindTexture(target, handle_.id);
    ApplySampling(target, false);
    return true;
}

}  // namespace engine
