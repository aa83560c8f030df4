// Controls drawn with Dear ImGui's item machinery and our own text drawing (labels are shown as
// given: a "##" in a label is text, not an id marker), plus the row and column layout.
#include "engine/imgui/GuiWidgets.hpp"

#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"

namespace engine::gui::detail {

namespace {

// Draws the immediate-mode controls and does the id, scope and layout bookkeeping they rest on.
// BeginScopes starts a pass with the screen scope, windows push and pop further ones, and Scope
// hands the innermost to the rest of the code. Around a laid-out control, BeforeItem places the
// cursor, ResolveLayoutSize settles the size from style, options and the previous pass, and
// AfterItem adds the result to the row's totals. The widgets themselves reserve or submit an ImGui
// item, draw it, and leave a record of it with the recorder.
ImVec4 ToImVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Alpha 0 means "not set", so a style cannot ask for a fully transparent colour this way; it gets
// the ImGui colour. Both branches go through GetColorU32, which applies the current style alpha,
// so disabled controls fade whichever colour is used.
ImU32 StyledColor(const Color& own, ImGuiCol fallback) {
    if (own.a > 0.0f) return ImGui::GetColorU32(ToImVec4(own));
    return ImGui::GetColorU32(fallback);
}

// Picks the state for text colour only: held before hovered before on, and a state counts only if
// its text colour is set. The default skin's "List Item" sets just backgrounds for hover and
// onNormal, so its text falls through to normal and from there to ImGui's text colour.
const GUIStyleState& StateFor(const GUIStyle& style, bool hovered, bool held, bool on) {
    if (held && style.active.textColor.a > 0) return style.active;
    if (hovered && style.hover.textColor.a > 0) return style.hover;
    if (on && style.onNormal.textColor.a > 0) return style.onNormal;
    return style.normal;
}

ImU32 TextColorFor(const GUIStyle& style, bool hovered, bool held, bool on) {
    return StyledColor(StateFor(style, hovered, held, on).textColor, ImGuiCol_Text);
}

Rect ToRect(const ImRect& bb) { return {bb.Min.x, bb.Min.y, bb.GetWidth(), bb.GetHeight()}; }

// Byte length of a UTF-8 character from its first byte: 0xC3 & 0xE0 is 0xC0, so 2. Stray
// continuation bytes and invalid leads count as 1, so a caller stepping through broken text still
// advances. The length may reach past the end of truncated text; callers have to allow for that.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// A view into the text passed to BreakLines, without a terminator. It is valid only while that
// string lives unchanged.
struct TextLine {
    const char* begin;
    const char* end;
};

// Lines of a text, broken at '\n' and, with a wrap width, at word boundaries. The list is
// reused by the next call.
const std::vector<TextLine>& BreakLines(const std::string& text, float wrapWidth) {
    // Static so that its storage is kept from call to call. DrawContent and ContentSize both use
    // it, so neither may hold the list across a call to the other.
    static std::vector<TextLine> lines;
    lines.clear();
    ImFont* font = ImGui::GetFont();
    // CalcWordWrapPositionA wants a scale relative to the font's base size: drawing at 28 with a
    // base of 14 gives 2.
    const float scale = ImGui::GetFontSize() / font->FontSize;
    const char* p = text.data();
    const char* end = p + text.size();
    // One round per paragraph. Empty text still gives one empty line, and "a\n" gives two, "a" and
    // an empty one, so the height includes the line after a final newline.
    while (true) {
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!newline) newline = end;
        if (wrapWidth > 0 && p < newline) {
            while (p < newline) {
                const char* cut = font->CalcWordWrapPositionA(scale, p, newline, wrapWidth);
                // When not even one character fits, the wrap position may not move. Taking one
                // whole character regardless keeps the loop from running forever; min stops it at
                // the end of the paragraph.
                if (cut <= p) cut = std::min(newline, p + Utf8Length(static_cast<unsigned char>(*p)));
                // Blanks at the break are left out of the finished line, so that alignment goes by
                // the visible text, and are skipped again before the next line starts.
                const char* lineEnd = cut;
                while (lineEnd > p && (lineEnd[-1] == ' ' || lineEnd[-1] == '\t')) --lineEnd;
                lines.push_back({p, lineEnd});
                p = cut;
                while (p < newline && (*p == ' ' || *p == '\t')) ++p;
            }
        } else {
            lines.push_back({p, newline});
        }
        if (newline >= end) break;
        p = newline + 1;
    }
    return lines;
}

float LineWidth(const TextLine& line) { return ImGui::CalcTextSize(line.begin, line.end).x; }

// Draws the content inside `bb` less the style's padding.
void DrawContent(const ImRect& bb, const GUIContent& content, const GUIStyle& style, ImU32 textColor, bool wrap,
                 float leftInset = 0) {
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    ImRect inner(bb.Min.x + static_cast<float>(style.padding.left) + leftInset, bb.Min.y + static_cast<float>(style.padding.top),
                 bb.Max.x - static_cast<float>(style.padding.right), bb.Max.y - static_cast<float>(style.padding.bottom));
    // Padding larger than the box would turn the inner rectangle inside out; it collapses to zero
    // size instead.
    if (inner.Max.x < inner.Min.x) inner.Max.x = inner.Min.x;
    if (inner.Max.y < inner.Min.y) inner.Max.y = inner.Min.y;
    const float hFactor = ui::HorizontalFactor(style.alignment);
    const float vFactor = ui::VerticalFactor(style.alignment);
    drawList->PushClipRect(bb.Min, bb.Max, true);

    float imageWidth = 0;
    if (content.image.valid()) {
        float availableW = inner.GetWidth(), availableH = inner.GetHeight();
        // An image is only ever scaled down. Alone, a 64x32 image in a 32x32 space gets min(1,
        // 0.5, 1) = 0.5 and is drawn 32x16. With text beside it only the height counts, so the
        // same image stays 64x32.
        float scale = std::min({1.0f, availableW / content.image.width, availableH / content.image.height});
        if (!content.text.empty()) scale = std::min(1.0f, availableH / content.image.height);
        ImVec2 size(content.image.width * scale, content.image.height * scale);
        float x = content.text.empty() ? inner.Min.x + (availableW - size.x) * hFactor : inner.Min.x;
        float y = inner.Min.y + (availableH - size.y) * vFactor;
        auto texture = static_cast<ImTextureID>(content.image.texture);
        ImU32 tint = ImGui::GetColorU32(ImVec4(1, 1, 1, 1));
        // Engine textures keep row 0 at the bottom; the GUI draws top down.
        drawList->AddImage(texture, ImVec2(x, y), ImVec2(x + size.x, y + size.y), ImVec2(0, 1), ImVec2(1, 0), tint);
        imageWidth = size.x + (content.text.empty() ? 0 : ImGui::GetStyle().ItemInnerSpacing.x);
    }
    if (!content.text.empty()) {
        ImRect textBox(inner.Min.x + imageWidth, inner.Min.y, inner.Max.x, inner.Max.y);
        // Wraps to the width left beside the image, so image and text share the box.
        const std::vector<TextLine>& lines = BreakLines(content.text, wrap ? textBox.GetWidth() : 0);
        const float lineHeight = ImGui::GetTextLineHeight();
        const float total = lineHeight * static_cast<float>(lines.size());
        // The factor is the share of spare height that goes above the text: 40 high with two
        // 14-pixel lines leaves 12, and a factor of 0.5 puts 6 above.
        float y = textBox.Min.y + (textBox.GetHeight() - total) * vFactor;
        for (const TextLine& line : lines) {
            float x = textBox.Min.x + (textBox.GetWidth() - LineWidth(line)) * hFactor;
            // Whole-pixel positions keep the glyphs from being blurred by texture filtering.
            drawList->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(std::floor(x), std::floor(y)), textColor,
                              line.begin, line.end);
            y += lineHeight;
        }
    }
    drawList->PopClipRect();
}

void NoteTooltip(ImmediateGui& gui, const GUIContent& content) {
    // IsItemHovered asks about the item submitted last, so this has to run before another item is
    // added. If several controls qualify in a pass, the last one wins.
    if (!content.tooltip.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        gui.pass().tooltip = content.tooltip;
}

// Notes what the widgets have in common. Values that differ by kind, such as pressed, on or text,
// are set by the widget through LastAdded(), which must follow before another control is recorded.
void Record(ImmediateGui& gui, WidgetKind kind, std::string_view label, std::string_view tooltip, const ImRect& bb) {
    GuiScope& scope = Scope(gui);
    WidgetRecord& record = gui.recorder().Next();
    record.kind = kind;
    record.label = label;
    record.tooltip = tooltip;
    record.windowId = scope.windowId;
    if (scope.windowKey) record.window = *scope.windowKey;
    record.rect = ToRect(bb);
    record.enabled = scope.enabled;
}

void Record(ImmediateGui& gui, WidgetKind kind, const GUIContent& content, const ImRect& bb) {
    Record(gui, kind, content.text, content.tooltip, bb);
}

// Reserves the item's box at the cursor; returns false when it is clipped away.
bool AddItem(ImRect& bb, ImGuiID id, ImVec2 size) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Taken before ItemSize, which moves the cursor on. That happens for clipped items too, so
    // scrolling something out of view does not shift the layout.
    bb = ImRect(window->DC.CursorPos, ImVec2(window->DC.CursorPos.x + size.x, window->DC.CursorPos.y + size.y));
    ImGui::ItemSize(size);
    return ImGui::ItemAdd(bb, id);
}

ImGuiID HashId(const IdText& id) {
    const std::string_view text = id.view();
    // GetID is seeded with the window's id stack, so equal texts in different ImGui windows give
    // different ids.
    return ImGui::GetCurrentWindow()->GetID(text.data(), text.data() + text.size());
}

// Folds a value into a running hash. The order matters, so a label and its extra text do not
// cancel out or swap places as they would with a plain xor.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

// ---- Scopes

ImmediateGui* ActiveGui(const char* caller) {
    ImmediateGui* gui = ImmediateGui::Current();
    if (gui && gui->inPass()) return gui;
    struct Warned {
        std::unordered_set<std::string> callers;
    };
    // insert reports true only the first time a name goes in, so a misplaced call repeated every
    // frame is logged once per caller.
    if (EngineContext::Current().Get<Warned>().callers.insert(caller).second)
        Log::Warning(std::string("GUI: ") + caller + " called outside a GUI pass; ignored");
    return nullptr;
}

// Needs at least one open scope, as set up by BeginScopes; at depth 0 the index would wrap around.
// The reference is invalidated when opening a window scope makes the vector grow, so fetch it
// again afterwards.
GuiScope& Scope(ImmediateGui& gui) {
    GuiPassState& pass = gui.pass();
    return pass.scopes[pass.depth - 1];
}

namespace {

// The next scope slot, emptied; its lists keep their storage.
GuiScope& OpenScope(GuiPassState& pass) {
    if (pass.depth == pass.scopes.size()) pass.scopes.emplace_back();
    // A slot still holds what its last user left, hence the field-by-field reset. A field added to
    // GuiScope needs a line here too, or its value leaks into the next window using the slot.
    GuiScope& scope = pass.scopes[pass.depth++];
    scope.screen = false;
    scope.windowId = -1;
    scope.windowKey = nullptr;
    scope.windowHash = 0;
    scope.enabled = true;
    scope.containers.clear();
    scope.groupCounter = 0;
    scope.lastLabel.clear();
    return scope;
}

}  // namespace

// Starts from depth 0 whatever the last pass left behind, without closing anything in ImGui. The
// screen scope at index 0 stays open for the whole pass.
void BeginScopes(ImmediateGui& gui) {
    GuiPassState& pass = gui.pass();
    pass.depth = 0;
    OpenScope(pass).screen = true;
}

// Only the address of the key is kept, so the string must outlive the scope. Keys of an
// unordered_map do, since rehashing does not move its elements.
void PushWindowScope(ImmediateGui& gui, int windowId, const std::string& key) {
    GuiScope& scope = OpenScope(gui.pass());
    scope.windowId = windowId;
    scope.windowKey = &key;
    scope.windowHash = std::hash<std::string>()(key);
}

void PopWindowScope(ImmediateGui& gui) {
    GuiPassState& pass = gui.pass();
    // Depth 1 is the screen scope, which must not be popped; a surplus call does nothing.
    if (pass.depth <= 1) return;
    // Has to happen before the depth drops, because the containers are looked up in the innermost
    // scope.
    CloseContainersDownTo(gui, 0);
    --pass.depth;
}

// Closes from the innermost outwards, as ImGui demands of its Begin and End pairs. With a vertical
// group holding a scroll view, depth 1 ends just the scroll view, while depth 0 ends it and then
// the group.
void CloseContainersDownTo(ImmediateGui& gui, size_t depth) {
    GuiScope& scope = Scope(gui);
    while (scope.containers.size() > depth) {
        // Copied, since pop_back destroys the element that is still needed below.
        LayoutContainer container = scope.containers.back();
        scope.containers.pop_back();
        switch (container.type) {
            case LayoutContainer::Type::Horizontal:
            case LayoutContainer::Type::Vertical:
                ImGui::EndGroup();
                break;
            case LayoutContainer::Type::ScrollView:
                ImGui::EndChild();
                break;
            case LayoutContainer::Type::Area:
                ImGui::EndChild();
                ImGui::SetCursorPos(ImVec2(container.savedCursor.x, container.savedCursor.y));
                break;
            case LayoutContainer::Type::ScreenArea:
                ImGui::End();
                break;
        }
    }
}

IdText::IdText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(text_, sizeof text_, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the full text would have had. For a 100-byte array and a
    // 130-character text that is 130, but 99 were stored. An encoding error gives length 0.
    length_ = written < 0 ? 0 : std::min(static_cast<std::size_t>(written), sizeof text_ - 1);
}

// Makes an id from kind, label hash and a running number, so two equal "OK" buttons in one scope
// end in /0 and /1. Call it once per control and pass: an extra call uses up a number and shifts
// the ids of later equal controls, which would lose their active state.
IdText ControlId(ImmediateGui& gui, const char* kind, std::string_view label, std::string_view more) {
    const std::uint64_t labelHash = Mix(std::hash<std::string_view>()(label), std::hash<std::string_view>()(more));
    const std::uint64_t key =
        Mix(Mix(Scope(gui).windowHash, std::hash<std::string_view>()(kind)), labelHash);
    // Keys that collide only share a counter: the ids stay distinct.
    ControlOccurrence& occurrence = gui.pass().occurrences[key];
    // The first use in a new pass restarts the count, which gives the same controls the same ids
    // again.
    if (occurrence.pass != gui.passIndex()) occurrence = {gui.passIndex(), 0};
    return IdText("%s/%llx/%d", kind, static_cast<unsigned long long>(labelHash), occurrence.count++);
}

// Sweeps every 600th pass. At pass 1200 an entry last drawn in 599 goes (599 + 600 < 1200) and one
// from 600 stays. Adding to the entry's side avoids an unsigned wrap when now is small. Dropping
// an entry changes no id, since its count would restart anyway.
void ForgetOldControls(ImmediateGui& gui) {
    constexpr std::uint64_t kPasses = 600;
    const std::uint64_t now = gui.passIndex();
    if (now % kPasses != 0) return;
    std::erase_if(gui.pass().occurrences, [&](const auto& entry) { return entry.second.pass + kPasses < now; });
}

// Text measuring reads the current font, so the scope has to be open while sizes are computed as
// well as during drawing. If there is no font for the size, the current one stays and nothing is
// popped later.
FontScope::FontScope(ImmediateGui& gui, const GUIStyle& style) {
    int size = style.fontSize > 0 ? style.fontSize : gui.skin().fontSize;
    if (ImFont* font = gui.FontFor(size)) {
        ImGui::PushFont(font);
        pushed_ = true;
    }
}

FontScope::~FontScope() {
    if (pushed_) ImGui::PopFont();
}

void EnsureScreenLayout(ImmediateGui& gui) {
    GuiPassState& pass = gui.pass();
    GuiScope& scope = Scope(gui);
    // Only controls laid out directly on the screen need this window; inside a window or container
    // ImGui already has a place for them. The flag keeps a second Begin from being issued without
    // its End.
    if (!scope.screen || !scope.containers.empty() || pass.screenLayoutOpen) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("##screen/layout", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    pass.screenLayoutOpen = true;
}

// May be called when nothing is open. A later automatic control opens the window again by the same
// name, and ImGui then continues in it.
void CloseScreenLayout(ImmediateGui& gui) {
    GuiPassState& pass = gui.pass();
    if (!pass.screenLayoutOpen) return;
    ImGui::End();
    pass.screenLayoutOpen = false;
}

// ---- Layout

void BeforeItem(ImmediateGui& gui) {
    EnsureScreenLayout(gui);
    GuiScope& scope = Scope(gui);
    if (scope.containers.empty()) return;
    LayoutContainer& container = scope.containers.back();
    // ImGui starts a new line after each item. Staying on the line is thus needed from the second
    // item on, while vertical groups need nothing.
    if (container.type == LayoutContainer::Type::Horizontal && container.items > 0) ImGui::SameLine();
}

// Collects what the next pass needs to share out a row. A flexible item counts with its natural
// width, not the stretched one; otherwise its share would be taken for fixed width. Items of 50
// and a flexible 30 drawn at 80, with spacing 8, give 50 + 8 + 30 = 88 and one flexible item.
void AfterItem(ImmediateGui& gui, ImVec2 size, ImVec2 natural, bool flexible) {
    GuiScope& scope = Scope(gui);
    if (scope.containers.empty()) return;
    LayoutContainer& container = scope.containers.back();
    if (container.type == LayoutContainer::Type::Horizontal) {
        if (container.items > 0) container.fixedExtent += ImGui::GetStyle().ItemSpacing.x;
        container.fixedExtent += flexible ? natural.x : size.x;
        if (flexible) ++container.flexCount;
    }
    ++container.items;
}

// Later steps override earlier ones: natural size, the style's fixed size, the options in their
// order, stretching, and the limits last. An explicit width rules out stretching, whether it comes
// from the style or an option.
LayoutResult ResolveLayoutSize(ImmediateGui& gui, ImVec2 natural, const GUIStyle& style, LayoutOptions options,
                               bool stretchable) {
    GuiScope& scope = Scope(gui);
    const bool inRow = !scope.containers.empty() && scope.containers.back().type == LayoutContainer::Type::Horizontal;
    LayoutResult result;
    ImVec2 size = natural;
    if (style.fixedWidth > 0) size.x = style.fixedWidth;
    if (style.fixedHeight > 0) size.y = style.fixedHeight;
    bool explicitWidth = style.fixedWidth > 0;
    bool stretch = stretchable && style.stretchWidth;
    float minW = 0, maxW = FLT_MAX, minH = 0, maxH = FLT_MAX;
    for (const GUILayoutOption& option : options) {
        switch (option.type) {
            case GUILayoutOption::Type::Width:
                size.x = option.value;
                explicitWidth = true;
                break;
            case GUILayoutOption::Type::Height: size.y = option.value; break;
            case GUILayoutOption::Type::MinWidth: minW = option.value; break;
            case GUILayoutOption::Type::MaxWidth: maxW = option.value; break;
            case GUILayoutOption::Type::MinHeight: minH = option.value; break;
            case GUILayoutOption::Type::MaxHeight: maxH = option.value; break;
            // Overrides the style both ways: 0 stops a stretching style, and another value
            // stretches even a control that is not stretchable by default.
            case GUILayoutOption::Type::ExpandWidth: stretch = option.value != 0; break;
            case GUILayoutOption::Type::ExpandHeight: break;
        }
    }
    if (stretch && !explicitWidth) {
        result.flexible = true;
        if (inRow) {
            // The share was worked out from the previous pass, because the widths of later items
            // in the row are not known yet. A row seen for the first time therefore shows natural
            // widths for one pass.
            size.x += scope.containers.back().extraPerFlex;
        } else {
            size.x = std::max(size.x, ImGui::GetContentRegionAvail().x);
        }
    }
    // std::clamp requires low <= high, so the minimum wins over a smaller maximum: min 100 with
    // max 50 gives 100.
    size.x = std::clamp(size.x, minW, std::max(minW, maxW));
    size.y = std::clamp(size.y, minH, std::max(minH, maxH));
    result.size = ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
    return result;
}

// Puts the next control at a rectangle. Directly on the screen it needs a window of its own, named
// after the control's id; in a window or container the cursor is moved, and the rectangle is
// relative to that window.
AbsolutePlacement::AbsolutePlacement(ImmediateGui& gui, const Rect& rect, const IdText& id) {
    GuiScope& scope = Scope(gui);
    if (scope.screen && scope.containers.empty()) {
        // Ends the automatic layout window first, so that the new one is not begun inside it and
        // the single End in the destructor matches.
        CloseScreenLayout(gui);
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
        ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
        // With ImGui's default padding the control would sit off the rectangle's corner, and the
        // default minimum size would enlarge small rectangles.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
        const IdText name("##screen/%s", id.c_str());
        ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing |
                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
        // Begin has taken the values over by now. Popping at once keeps them from affecting
        // windows opened while this one is current.
        ImGui::PopStyleVar(3);
        ownWindow_ = true;
        return;
    }
    savedCursor_ = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
}

AbsolutePlacement::~AbsolutePlacement() {
    if (ownWindow_) {
        ImGui::End();
    } else {
        // Controls at a rectangle do not move the automatic layout.
        ImGui::SetCursorPos(savedCursor_);
    }
}

// ---- Sizes

ImVec2 ContentSize(const GUIContent& content, const GUIStyle& style, float wrapWidth) {
    float width = 0, height = 0;
    if (!content.text.empty()) {
        const std::vector<TextLine>& lines = BreakLines(content.text, wrapWidth);
        for (const TextLine& line : lines) width = std::max(width, LineWidth(line));
        height = ImGui::GetTextLineHeight() * static_cast<float>(lines.size());
    } else {
        // Without text a line's height is still reserved, so an empty control stays as tall as its
        // neighbours.
        height = ImGui::GetTextLineHeight();
    }
    if (content.image.valid()) {
        // Must agree with the offset DrawContent puts between image and text, or the text would be
        // cut off or wrap early.
        width += content.image.width + (content.text.empty() ? 0 : ImGui::GetStyle().ItemInnerSpacing.x);
        height = std::max(height, content.image.height);
    }
    // Rounded up before padding is added, so the box is never narrower than its text: 40.2 with
    // padding 4 + 4 gives 49.
    return ImVec2(std::ceil(width) + static_cast<float>(style.padding.horizontal()),
                  std::ceil(height) + static_cast<float>(style.padding.vertical()));
}

float ToggleBoxSize(const GUIStyle&) { return ImGui::GetFontSize(); }

// ---- Controls

bool ButtonWidget(ImmediateGui& gui, const IdText& idText, const GUIContent& content, const GUIStyle& style,
                  ImVec2 size, WidgetKind kind, bool repeat) {
    DisabledScope disabled(!Scope(gui).enabled);
    ImGuiID id = HashId(idText);
    ImRect bb;
    bool hovered = false, held = false, pressed = false;
    if (AddItem(bb, id, size)) {
        // With no flags, ButtonBehavior reports a press when the mouse button is released over the
        // item it went down on. A clipped item skips this and stays unpressed.
        pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held, 0);
        ImGuiCol fallback = held && hovered ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
        const GUIStyleState& state = held && hovered ? style.active : hovered ? style.hover : style.normal;
        ImGui::RenderFrame(bb.Min, bb.Max, StyledColor(state.background, fallback), true, ImGui::GetStyle().FrameRounding);
        DrawContent(bb, content, style, TextColorFor(style, hovered, held, false), style.wordWrap);
    }
    NoteTooltip(gui, content);
    // A repeat button is true in every pass it is held with the pointer on it; a normal one only
    // in the pass of the release.
    bool result = repeat ? (held && hovered) : pressed;
    Record(gui, kind, content, bb);
    gui.recorder().LastAdded()->pressed = result;
    return result;
}

bool ToggleWidget(ImmediateGui& gui, const IdText& idText, bool value, const GUIContent& content,
                  const GUIStyle& style, ImVec2 size) {
    DisabledScope disabled(!Scope(gui).enabled);
    ImGuiID id = HashId(idText);
    ImRect bb;
    bool hovered = false, held = false, pressed = false;
    if (AddItem(bb, id, size)) {
        pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held, 0);
        // Flipped before drawing, so the box and check mark show the new state in the same pass.
        // The caller has to store the returned value and pass it in next time.
        if (pressed) value = !value;
        const float box = ToggleBoxSize(style);
        const float top = bb.Min.y + (bb.GetHeight() - box) * 0.5f;
        ImVec2 boxMin(bb.Min.x + static_cast<float>(style.padding.left), top);
        ImVec2 boxMax(boxMin.x + box, top + box);
        ImGuiCol fallback = held && hovered ? ImGuiCol_FrameBgActive : hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg;
        const GUIStyleState& state = value ? style.onNormal : style.normal;
        ImGui::RenderFrame(boxMin, boxMax, StyledColor(state.background, fallback), true, ImGui::GetStyle().FrameRounding);
        if (value) {
            // The margin grows with the box: 14 gives floor(2.33) = 2 and a check mark of 10.
            const float pad = std::max(1.0f, std::floor(box / 6.0f));
            ImGui::RenderCheckMark(ImGui::GetWindowDrawList(), ImVec2(boxMin.x + pad, boxMin.y + pad),
                                   ImGui::GetColorU32(ImGuiCol_CheckMark), box - pad * 2.0f);
        }
        DrawContent(bb, content, style, TextColorFor(style, hovered, held, value), false,
                    box + ImGui::GetStyle().ItemInnerSpacing.x);
    }
    NoteTooltip(gui, content);
    Record(gui, WidgetKind::Toggle, content, bb);
    gui.recorder().LastAdded()->on = value;
    gui.recorder().LastAdded()->pressed = pressed;
    return value;
}

void LabelWidget(ImmediateGui& gui, const GUIContent& content, const GUIStyle& style, ImVec2 size) {
    DisabledScope disabled(!Scope(gui).enabled);
    ImRect bb;
    if (AddItem(bb, 0, size)) DrawContent(bb, content, style, TextColorFor(style, false, false, false), style.wordWrap);
    NoteTooltip(gui, content);
    Record(gui, WidgetKind::Label, content, bb);
    // Remembered for the slider or text field that follows, which is recorded under this name.
    Scope(gui).lastLabel = content.text;
}

void BoxWidget(ImmediateGui& gui, const GUIContent& content, const GUIStyle& style, ImVec2 size) {
    DisabledScope disabled(!Scope(gui).enabled);
    ImRect bb;
    if (AddItem(bb, 0, size)) {
        ImGui::RenderFrame(bb.Min, bb.Max, StyledColor(style.normal.background, ImGuiCol_FrameBg), true,
                           ImGui::GetStyle().FrameRounding);
        DrawContent(bb, content, style, TextColorFor(style, false, false, false), style.wordWrap);
    }
    NoteTooltip(gui, content);
    Record(gui, WidgetKind::Box, content, bb);
}

float SliderWidget(ImmediateGui& gui, const IdText& idText, float value, float left, float right,
                   const GUIStyle& style, ImVec2 size) {
    DisabledScope disabled(!Scope(gui).enabled);
    // The ends may come in either order, but std::clamp needs them sorted.
    const float low = std::min(left, right), high = std::max(left, right);
    value = std::clamp(value, low, high);
    // The slider runs over the fraction of the way from left to right, which also serves a
    // reversed range (left > right).
    float fraction = right != left ? (value - left) / (right - left) : 0.0f;
    // The value with two decimals, as ImGui's format text (which holds no '%' for a number).
    char format[64];
    // to_chars ignores the locale and writes no terminator, so one byte is held back for it.
    const auto written = std::to_chars(format, format + sizeof format - 1, static_cast<double>(value),
                                       std::chars_format::fixed, 2);
    *(written.ec == std::errc() ? written.ptr : format) = '\0';
    // ImGui makes a frame as tall as the font plus twice the padding. For height 30 and font size
    // 14 the padding is 8, as 14 + 16 = 30.
    const float framePaddingY = std::max(0.0f, (size.y - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, framePaddingY));
    const bool tinted = style.normal.background.a > 0;
    if (tinted) ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImVec4(style.normal.background));
    ImGui::SetNextItemWidth(size.x);
    const IdText label("##%s", idText.c_str());
    // The slider edits the fraction while the format shows the real value, so rounding to the
    // format is switched off, as is typed input, which would be read as a fraction.
    bool changed = ImGui::SliderFloat(label.c_str(), &fraction, 0.0f, 1.0f, format,
                                      ImGuiSliderFlags_NoRoundToFormat | ImGuiSliderFlags_AlwaysClamp |
                                          ImGuiSliderFlags_NoInput);
    if (tinted) ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    // Converted back only after a change, so an untouched slider returns its clamped input without
    // rounding drift. From 10 to 0, a fraction of 0.25 gives 10 - 2.5 = 7.5.
    if (changed) value = std::clamp(left + fraction * (right - left), low, high);
    ImRect bb(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    Record(gui, WidgetKind::HorizontalSlider, Scope(gui).lastLabel, {}, bb);
    gui.recorder().LastAdded()->value = value;
    gui.recorder().LastAdded()->pressed = changed;
    return value;
}

namespace {
// Counts characters, not bytes, and cuts the rest on a character boundary. With a limit of 2,
// "aéb" takes 1 + 2 bytes for its first two characters, so the one byte from offset 3 is deleted.
// A limit of 0 empties the field.
int LimitLength(ImGuiInputTextCallbackData* data) {
    const int maxLength = *static_cast<const int*>(data->UserData);
    int count = 0;
    int i = 0;
    while (i < data->BufTextLen) {
        if (count == maxLength) {
            data->DeleteChars(i, data->BufTextLen - i);
            break;
        }
        i += static_cast<int>(Utf8Length(static_cast<unsigned char>(data->Buf[i])));
        ++count;
    }
    return 0;
}
}  // namespace

std::string TextFieldWidget(ImmediateGui& gui, const IdText& idText, const std::string& text, int maxLength,
                            const GUIStyle& style, ImVec2 size, TextBox box) {
    DisabledScope disabled(!Scope(gui).enabled);
    std::string buffer = text;
    const IdText label("##%s", idText.c_str());
    // A negative maxLength means no limit. The callback runs on edits only, so text that is
    // already too long is shown whole until the user changes it.
    ImGuiInputTextFlags flags = maxLength >= 0 ? ImGuiInputTextFlags_CallbackEdit : 0;
    // The callback gets the address of this local, which is fine because it runs inside the
    // InputText call.
    int limit = maxLength;
    ImGuiInputTextCallback callback = maxLength >= 0 ? LimitLength : nullptr;
    bool changed = false;
    const float framePaddingY = std::max(0.0f, (size.y - ImGui::GetFontSize()) * 0.5f);
    if (box == TextBox::Single) {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(static_cast<float>(style.padding.left), framePaddingY));
        ImGui::SetNextItemWidth(size.x);
        changed = ImGui::InputText(label.c_str(), &buffer, flags, callback, &limit);
        ImGui::PopStyleVar();
    } else {
        // The multiline box takes its height directly, so the computed frame padding serves the
        // single-line case only.
        changed = ImGui::InputTextMultiline(label.c_str(), &buffer, size, flags, callback, &limit);
    }
    ImRect bb(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    Record(gui, WidgetKind::TextField, Scope(gui).lastLabel, {}, bb);
    gui.recorder().LastAdded()->text = buffer;
    gui.recorder().LastAdded()->pressed = changed;
    return buffer;
}

int ListItemWidget(ImmediateGui& gui, const IdText& idText, const GUIContent& content, bool on,
                   const GUIStyle& style, ImVec2 size) {
    // Drawn faded when disabled but still taking clicks: the hit test is our own.
    DisabledScope disabled(!Scope(gui).enabled);
    ImGuiID id = HashId(idText);
    ImRect bb;
    int clicks = 0;
    bool visible = AddItem(bb, id, size);
    // The flag lets an entry react while another item, such as a text field, is active. Reporting
    // happens on the press, not on the release as with buttons.
    bool hovered = visible && ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                   ImGui::IsMouseHoveringRect(bb.Min, bb.Max);
    if (hovered) {
        // Keeps a press on the entry from starting a window drag.
        ImGui::SetHoveredID(id);
        for (int button = 0; button < 3; ++button) {
            if (ImGui::IsMouseClicked(button)) {
                // The count is 1 for a single click and 2 for a double click; if several buttons
                // go down in one pass, the highest counts.
                clicks = std::max(clicks, ImGui::GetMouseClickedCount(button));
            }
        }
    }
    if (visible) {
        const GUIStyleState& state = on ? style.onNormal : hovered ? style.hover : style.normal;
        // An entry that is neither on nor hovered and has no colour of its own gets no fill, so
        // the window shows through. On wins over hovered for both the state and the fallback
        // colour.
        if (state.background.a > 0 || on || hovered) {
            ImGuiCol fallback = on ? ImGuiCol_Header : ImGuiCol_HeaderHovered;
            ImGui::GetWindowDrawList()->AddRectFilled(bb.Min, bb.Max, StyledColor(state.background, fallback));
        }
        DrawContent(bb, content, style, TextColorFor(style, hovered, false, on), style.wordWrap);
    }
    NoteTooltip(gui, content);
    Record(gui, WidgetKind::ListItem, content, bb);
    gui.recorder().LastAdded()->on = on;
    gui.recorder().LastAdded()->pressed = clicks > 0;
    return clicks;
}

}  // namespace engine::gui::detail
