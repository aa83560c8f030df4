// Framebuffer read-back and encoding.
#include "engine/render/ScreenCapture.hpp"

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/GpuContext.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

// Copies the current target into a texture and optionally encodes it to a file. The active render
// texture wins over the window, and whichever is chosen is bound first, since the pixels are read
// from the framebuffer; it stays bound afterwards.
std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    if (!GpuContext::alive()) {
        Log::Warning("ScreenCapture: no graphics context");
        return nullptr;
    }
    int width = 0, height = 0;
    if (RenderTexture* active = RenderTexture::active()) {
        width = active->width();
        height = active->height();
        // For a cube this selects face 0, so that is the only face captured.
        active->BindAsTarget(0);
    } else if (Window* window = Window::Current()) {
        width = window->width();
        height = window->height();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Also reached with neither an active texture nor a window, when both sizes are still 0.
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = Texture2D::Create(width, height, TextureFormat::RGBA32, false);
    texture->ReadPixels(Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    texture->Apply();
    return texture;
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int jpgQuality) {
    auto texture = CaptureScreenshotAsTexture();
    if (!texture) return false;
    std::string extension = ToLower(path.extension().string());
    // The extension is lower-cased, so "shot.JPG" is a JPG; any other or missing extension gets
    // PNG data under the name as given.
    bool jpg = extension == ".jpg" || extension == ".jpeg";
    auto bytes = jpg ? texture->EncodeToJPG(jpgQuality) : texture->EncodeToPNG();
    if (bytes.empty() || !Files::WriteAllBytes(path, bytes)) {
        Log::Error("ScreenCapture: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
