// The one SDL window with its OpenGL 3.3 core context; offscreen when there is no display.
#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Brimvale";
    int width = 1280;
    int height = 720;
    bool visible = true;   // hidden windows still render (tests, thumbnails)
    bool resizable = true;
    bool vsync = false;
};

class Window {
public:
    // Opens the window and makes its context current; returns nullptr (and logs) on failure.
    // Without a usable display the offscreen video driver is tried before giving up.
    static Window* Open(const WindowSettings& settings = {});
    // The open window, or nullptr.
    static Window* Current();
    // Closes the current window and its context (GPU resources of the old context are dropped).
    static void Close();

    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    void SwapBuffers();
    void SetTitle(const std::string& title);
    void SetSize(int width, int height);
    // Called by the event pump when the window changes size.
    void OnResized(int width, int height);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

private:
    Window() = default;
    static Window* TryOpen(const WindowSettings& settings);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
};

}  // namespace engine
