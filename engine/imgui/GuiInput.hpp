// The pointer and keyboard state one immediate-mode GUI pass sees (GUI coordinates: origin top left).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::gui {

enum class GuiKey { Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Home, End, Delete, Backspace, Enter, Escape, A, C, V, X, Y, Z };

struct GuiInput {
    // Negative: no pointer (outside the window).
    Vector2 mousePosition{-1.0f, -1.0f};
    bool mouseDown[3] = {false, false, false};
    float wheel = 0;
    std::string text;  // characters typed since the last pass, UTF-8
    std::vector<GuiKey> keysDown;
    bool ctrl = false, shift = false, alt = false;
};

}  // namespace engine::gui
