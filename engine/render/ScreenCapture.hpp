// Reading back what was drawn: the screen (or the active render texture) as a texture or a
// PNG / JPG file. Reads the frame as it stands, so call it after rendering and before the swap
// (a routine waiting for the end of the frame is the place).
#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class Texture2D;

class ScreenCapture {
public:
    // nullptr without a context.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // PNG, or JPG for a ".jpg"/".jpeg" name (quality 1..100); false (logged) when it cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& path, int jpgQuality = 95);
};

}  // namespace engine
