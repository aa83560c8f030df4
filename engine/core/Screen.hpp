// The size of the screen (window or offscreen surface) in pixels; set by the platform layer.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // 1280 x 720 at 96 dpi.
    static void Reset();
};

}  // namespace engine
