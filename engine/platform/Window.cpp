// SDL window and GL context creation, with the offscreen driver as the fallback.
#include "engine/platform/Window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/render/GpuContext.hpp"

namespace engine {

namespace {

// Opens a single SDL window with its GL context and keeps it in this pointer, which Open, Current
// and Close share. Open tries the display first; if video starts there but no window or context
// can be made, it restarts video on the offscreen driver and tries again. GpuContext is told once
// the new context is current, and again before it is deleted. Width and height are drawable
// pixels, re-read from SDL when the size changes.
Window* openWindow = nullptr;

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied now because the second init attempt can replace SDL's error text.
    std::string error = SDL_GetError();
    // No display: the offscreen driver renders through Mesa just the same.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        Log::Info("Window: no display (" + error + "); rendering offscreen");
        return true;
    }
    Log::Error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
    return false;
}

// Has to run before SDL_CreateWindow, since SDL picks the pixel format and context version from
// these values.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

bool UsingOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

Window* Window::Open(const WindowSettings& settings) {
    // An open window is returned as it is; the new settings are ignored.
    if (openWindow) return openWindow;
    if (Window* window = TryOpen(settings)) return window;
    // No second try when video did not start, as InitVideo has already tried offscreen, or when
    // offscreen is what just failed.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || UsingOffscreenDriver()) return nullptr;
    // A display without a usable GL (a remote X server, say): render offscreen instead.
    Log::Info("Window: no OpenGL 3.3 on this display; trying offscreen");
    // SDL picks the driver when video starts, so the hint needs a shutdown first to take effect.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return TryOpen(settings);
}

Window* Window::TryOpen(const WindowSettings& settings) {
    if (!InitVideo()) return nullptr;
    // Keeps the GL driver loaded after the last window closes: reopening is quicker, and the
    // driver's own start-up allocations stay attributable for the leak checker.
    static bool driverPinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverPinned;
    SetContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, settings.width,
                                             settings.height, flags);
    if (!sdlWindow) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        Log::Error(std::string("Window: cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        // No Window object owns the SDL window yet, so it is destroyed by hand.
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    SDL_GL_MakeCurrent(sdlWindow, context);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);

    auto* window = new Window();
    window->window_ = sdlWindow;
    window->context_ = context;
    window->offscreen_ = UsingOffscreenDriver();
    SDL_GL_GetDrawableSize(sdlWindow, &window->width_, &window->height_);
    // Set before OnCreated, so Window::Current() already returns this window during that call.
    openWindow = window;
    GpuContext::OnCreated();
    Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              (window->offscreen_ ? " (offscreen)" : ""));
    return window;
}

Window* Window::Current() { return openWindow; }

void Window::Close() {
    // With no open window this deletes nullptr, which does nothing.
    delete openWindow;
    openWindow = nullptr;
}

Window::~Window() {
    // Told while the context still exists; the context then goes before the window it was made
    // for.
    GpuContext::OnDestroyed();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

// The arguments are ignored because the event gives window units, while width_ and height_ hold
// drawable pixels.
void Window::OnResized(int width, int height) {
    (void)width;
    (void)height;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

}  // namespace engine
