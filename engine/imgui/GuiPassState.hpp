// Bookkeeping of one immediate-mode pass: open windows and layout groups, remembered window
// rectangles and row widths. Internal to engine/imgui.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::gui {

// A layout group, scroll view or area opened inside a scope.
struct LayoutContainer {
    enum class Type { Horizontal, Vertical, ScrollView, Area, ScreenArea };
    Type type = Type::Vertical;
    std::uint32_t id = 0;
    int items = 0;
    // This pass: widths (heights in vertical groups) of everything but the flexible share.
    float fixedExtent = 0;
    int flexCount = 0;
    // From the previous pass: what each flexible element gets beyond its natural size.
    float extraPerFlex = 0;
    // Areas inside windows put the window's layout cursor back where it was.
    Vector2 savedCursor{0.0f, 0.0f};
};

// What a row measured in the previous pass.
struct RowMemory {
    float fixedExtent = 0;
    int flexCount = 0;
    float available = 0;
};

// One window, or the screen outside every window.
struct GuiScope {
    bool screen = false;
    int windowId = -1;
    std::string windowKey;
    bool enabled = true;
    std::vector<LayoutContainer> containers;
    std::unordered_map<std::string, int> labelCounts;
    int groupCounter = 0;
    // Sliders and text fields have no label of their own; the recorder names them after this.
    std::string lastLabel;
};

struct WindowMemory {
    Rect returned;
    std::uint64_t lastPass = 0;
};

struct GuiPassState {
    std::vector<GuiScope> scopes;
    std::unordered_map<std::string, WindowMemory> windows;
    std::unordered_map<std::uint32_t, RowMemory> rows;
    std::unordered_map<std::uint32_t, Vector2> scrolls;
    std::unordered_set<std::string> windowsThisPass;
    std::unordered_set<std::string> warned;
    std::string tooltip;      // set by the control under the pointer in this pass
    std::string lastTooltip;  // the previous pass's
    bool screenLayoutOpen = false;
    int screenControlCount = 0;
};

}  // namespace engine::gui
