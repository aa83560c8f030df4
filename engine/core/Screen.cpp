// Screen size as the platform layer reports it.
#include "engine/core/Screen.hpp"

#include <algorithm>

#include "engine/core/EngineContext.hpp"

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
};
ScreenState& State() { return EngineContext::Current().Get<ScreenState>(); }
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int width, int height) {
    // A size of 0 or less, as a minimised window may give, becomes 1, so an aspect ratio never
    // divides by zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values fail this test and leave the last dpi in place.
    if (dpi > 0.0f) State().dpi = dpi;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
