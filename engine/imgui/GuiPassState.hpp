// Bookkeeping of one immediate-mode pass: open windows and layout groups, remembered window
// rectangles and row widths. Internal to engine/imgui. Everything here keeps its storage from
// pass to pass, so that a pass drawing the same controls as the last one allocates nothing.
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
    const std::string* windowKey = nullptr;  // the key in GuiPassState::windows; none for the screen
    std::uint64_t windowHash = 0;
    bool enabled = true;
    std::vector<LayoutContainer> containers;
    int groupCounter = 0;
    // Sliders and text fields have no label of their own; the recorder names them after this.
    std::string lastLabel;
};

struct WindowMemory {
    Rect returned;
    std::uint64_t lastPass = 0;
    std::uint64_t drawnInPass = 0;
};

// How often a control of one kind and label was drawn in a scope in the pass `pass`.
struct ControlOccurrence {
    std::uint64_t pass = 0;
    int count = 0;
};

struct GuiPassState {
    // scopes[0, depth) are open; the ones above are kept for their storage.
    std::vector<GuiScope> scopes;
    std::size_t depth = 0;
    std::unordered_map<std::string, WindowMemory> windows;
    std::string windowKeyBuffer;
    // By scope, kind and label; entries not drawn for a while are dropped.
    std::unordered_map<std::uint64_t, ControlOccurrence> occurrences;
    std::unordered_map<std::uint32_t, RowMemory> rows;
    std::unordered_map<std::uint32_t, Vector2> scrolls;
    std::unordered_set<std::string> warned;
    std::string tooltip;      // set by the control under the pointer in this pass
    std::string lastTooltip;  // the previous pass's
    bool screenLayoutOpen = false;
    int screenControlCount = 0;
};

}  // namespace engine::gui
