// Rows, columns, areas, scroll views and the laid-out controls.
#include "engine/imgui/GUILayout.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/imgui/GuiWidgets.hpp"

namespace engine::gui {

using namespace detail;

namespace {

// Closes containers down to the nearest one of the type; false (and a warning) when none is open.
bool CloseTo(ImmediateGui& gui, LayoutContainer::Type type, const char* caller) {
    GuiScope& scope = Scope(gui);
    // The search runs from the innermost container outwards, so with nested rows the end call
    // pairs with the row opened last.
    for (size_t i = scope.containers.size(); i-- > 0;) {
        if (scope.containers[i].type == type) {
            // Passing i + 1 closes what was opened inside the match but leaves the match itself on
            // top of the stack, where EndGroup reads it. With [row, column, scroll view] open,
            // ending the row finds i = 0, closes the two inner containers and keeps the row.
            CloseContainersDownTo(gui, i + 1);
            return true;
        }
    }
    // The insert succeeds just once while the name stays in the set, so an unbalanced call
    // repeated in every pass does not flood the log.
    if (gui.pass().warned.insert(caller).second)
        Log::Warning(std::string("GUILayout: ") + caller + " without a matching begin; ignored");
    return false;
}

// The id is built from the kind and a running number, such as "##row0" and then "##column1", and
// hashed with ImGui's current id stack. It is the key under which a row's measurements and a
// scroll view's position are found again, so groups must open in the same order from pass to pass.
// A group that is skipped in one pass shifts the numbers of those after it, which then miss their
// own memory or pick up a neighbour's.
std::uint32_t NextGroupId(GuiScope& scope, const char* kind) {
    const IdText name("##%s%d", kind, scope.groupCounter++);
    return ImGui::GetID(name.c_str());
}

// The first option of the type wins: {Width(100), Width(200)} gives 100. A value of 0 given by the
// caller is returned as it is and does not lead to the fallback.
float OptionValue(LayoutOptions options, GUILayoutOption::Type type, float fallback) {
    for (const GUILayoutOption& option : options)
        if (option.type == type) return option.value;
    return fallback;
}

// Opens a row or column as one item of the container around it. BeforeItem therefore runs while
// the parent is still on top of the stack, and the new container is pushed at the very end. The
// available width is read after BeforeItem because it depends on where the cursor stands.
void BeginGroup(ImmediateGui& gui, LayoutContainer::Type type, LayoutOptions options) {
    BeforeItem(gui);
    GuiScope& scope = Scope(gui);
    LayoutContainer container;
    container.type = type;
    container.id = NextGroupId(scope, type == LayoutContainer::Type::Horizontal ? "row" : "column");
    const float width = OptionValue(options, GUILayoutOption::Type::Width, 0);
    const float available = width > 0 ? width : ImGui::GetContentRegionAvail().x;
    RowMemory& memory = gui.pass().rows[container.id];
    // The spare width comes from what EndGroup stored for this id in an earlier pass. With 400
    // available, a fixed extent of 250 and 2 flexible items, each gets (400 - 250) / 2 = 75; a
    // fixed extent of 450 gives 0, not a negative width. The check on the count also avoids a
    // division by zero.
    if (memory.flexCount > 0)
        container.extraPerFlex = std::max(0.0f, (available - memory.fixedExtent) / static_cast<float>(memory.flexCount));
    memory.available = available;
    ImGui::BeginGroup();
    if (width > 0) ImGui::Dummy(ImVec2(width, 0));  // holds the row at least that wide
    scope.containers.push_back(container);
}

// Closes the group and stores its totals for the next pass, since the final extent and the number
// of flexible items are known only once the content has been placed.
void EndGroup(ImmediateGui& gui, LayoutContainer::Type type, const char* caller) {
    // Without a matching begin, nothing may be popped and ImGui::EndGroup must not run, because
    // ImGui requires its group calls to balance.
    if (!CloseTo(gui, type, caller)) return;
    GuiScope& scope = Scope(gui);
    // A copy, because pop_back destroys the stack entry while its totals are still needed below.
    LayoutContainer container = scope.containers.back();
    scope.containers.pop_back();
    RowMemory& memory = gui.pass().rows[container.id];
    memory.fixedExtent = container.fixedExtent;
    memory.flexCount = container.flexCount;
    ImGui::EndGroup();
    ImVec2 size = ImGui::GetItemRectSize();
    // The container is already off the stack here, so the finished group is reported to its parent
    // as a single item with a fixed size.
    AfterItem(gui, size, size, false);
}

// The common path of the laid-out controls: place, resolve the size, draw, report. AfterItem
// receives both the drawn size and the natural one, so that stretching can be told apart from what
// the content itself needs. The draw function must return a value, which is why the label and box
// lambdas return 0. The caller keeps its FontScope alive around the whole call, so measuring and
// drawing use the same font.
template <class Draw>
auto LaidOut(ImmediateGui& gui, ImVec2 natural, const GUIStyle& style, LayoutOptions options, bool stretchable,
             Draw draw) {
    BeforeItem(gui);
    LayoutResult layout = ResolveLayoutSize(gui, natural, style, options, stretchable);
    auto result = draw(layout.size);
    AfterItem(gui, layout.size, natural, layout.flexible);
    return result;
}

// Measures once without a width limit and, for a wrapping style that does not fit, again at the
// width left inside the padding. With 200 available, 5 pixels of padding on each side and a
// natural width of 320, the second measurement wraps at 190 and yields the taller height.
ImVec2 LabelNaturalSize(const GUIContent& content, const GUIStyle& style) {
    ImVec2 natural = ContentSize(content, style, 0);
    if (style.wordWrap) {
        const float available = ImGui::GetContentRegionAvail().x;
        if (available > 0 && natural.x > available)
            natural = ContentSize(content, style, available - static_cast<float>(style.padding.horizontal()));
        // Caps the width at the available room, with 1 as the smallest cap so that a full or
        // negative region does not produce a zero or negative size.
        natural.x = std::min(natural.x, std::max(available, 1.0f));
    }
    return natural;
}

// Uses the font current at the time of the call, so callers must open the style's FontScope first.
float LineHeight(const GUIStyle& style) {
    return ImGui::GetTextLineHeight() + static_cast<float>(style.padding.vertical());
}

}  // namespace

void GUILayout::BeginHorizontal(LayoutOptions options) {
    if (ImmediateGui* gui = ActiveGui("GUILayout::BeginHorizontal"))
        BeginGroup(*gui, LayoutContainer::Type::Horizontal, options);
}

void GUILayout::EndHorizontal() {
    if (ImmediateGui* gui = ActiveGui("GUILayout::EndHorizontal"))
        EndGroup(*gui, LayoutContainer::Type::Horizontal, "EndHorizontal");
}

void GUILayout::BeginVertical(LayoutOptions options) {
    if (ImmediateGui* gui = ActiveGui("GUILayout::BeginVertical"))
        BeginGroup(*gui, LayoutContainer::Type::Vertical, options);
}

void GUILayout::EndVertical() {
    if (ImmediateGui* gui = ActiveGui("GUILayout::EndVertical"))
        EndGroup(*gui, LayoutContainer::Type::Vertical, "EndVertical");
}

void GUILayout::FlexibleSpace() {
    ImmediateGui* gui = ActiveGui("GUILayout::FlexibleSpace");
    if (!gui) return;
    GuiScope& scope = Scope(*gui);
    // Only the innermost container counts: inside a column that is itself in a row, flexible space
    // does nothing.
    const bool inRow = !scope.containers.empty() && scope.containers.back().type == LayoutContainer::Type::Horizontal;
    if (!inRow) return;  // only rows share their spare room
    BeforeItem(*gui);
    float extra = scope.containers.back().extraPerFlex;
    ImGui::Dummy(ImVec2(std::max(extra, 0.0f), 1.0f));
    // The natural width is given as 0 and the item as flexible, so the width handed out in this
    // pass is not presented as room the row needs. Otherwise the gap would reduce its own share in
    // the next pass.
    AfterItem(*gui, ImVec2(extra, 1.0f), ImVec2(0, 1.0f), true);
}

void GUILayout::Space(float pixels) {
    ImmediateGui* gui = ActiveGui("GUILayout::Space");
    if (!gui) return;
    GuiScope& scope = Scope(*gui);
    const bool inRow = !scope.containers.empty() && scope.containers.back().type == LayoutContainer::Type::Horizontal;
    BeforeItem(*gui);
    // The gap runs along the direction of the innermost container: sideways in a row, downwards
    // anywhere else. The other axis gets 1 pixel, and a negative amount counts as 0.
    ImVec2 size = inRow ? ImVec2(std::max(pixels, 0.0f), 1.0f) : ImVec2(1.0f, std::max(pixels, 0.0f));
    ImGui::Dummy(size);
    AfterItem(*gui, size, size, false);
}

void GUILayout::BeginArea(const Rect& rect) { BeginArea(rect, GUIContent(), GUIStyle()); }

// Opens an area as a top-level ImGui window or as a child window, depending on where it is called.
// An area has a fixed place and takes no part in the surrounding flow, so neither BeforeItem nor
// AfterItem is called for it.
void GUILayout::BeginArea(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    ImmediateGui* gui = ActiveGui("GUILayout::BeginArea");
    if (!gui) return;
    GuiScope& scope = Scope(*gui);
    LayoutContainer container;
    // At least 1 pixel each way, because ImGui gives a size of 0 a special meaning: fit to content
    // for a window, use the remaining room for a child.
    const ImVec2 size(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f));
    const bool background = style.normal.background.a > 0;
    if (background) {
        const Color& c = style.normal.background;
        // Both colours are set because a window is filled with WindowBg and a child with ChildBg,
        // and the choice between them is made further down.
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(c.r, c.g, c.b, c.a));
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(c.r, c.g, c.b, c.a));
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                        ImVec2(static_cast<float>(style.padding.left), static_cast<float>(style.padding.top)));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollWithMouse | (background ? 0 : ImGuiWindowFlags_NoBackground);
    const IdText name("##area/%s", ControlId(*gui, "area", content.text).c_str());
    // Only an area opened on the screen with no container around it becomes a window of its own,
    // placed in screen pixels. Inside a window, or inside another container, it becomes a child
    // and the rectangle is relative to the enclosing ImGui window.
    if (scope.screen && scope.containers.empty()) {
        CloseScreenLayout(*gui);
        // Position and size apply to the next Begin, so they must be set before it. Setting them
        // in every pass makes the area follow the caller's rectangle.
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
        ImGui::SetNextWindowSize(size);
        ImGui::Begin(name.c_str(), nullptr,
                     flags | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus);
        container.type = LayoutContainer::Type::ScreenArea;
    } else {
        // The cursor is about to jump to the area's corner; the place where the flow stood is kept
        // with the container.
        ImVec2 saved = ImGui::GetCursorPos();
        container.savedCursor = {saved.x, saved.y};
        ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
        ImGui::BeginChild(name.c_str(), size, false, flags);
        container.type = LayoutContainer::Type::Area;
    }
    // The padding and colours are read when the window begins; popping them right after keeps them
    // from reaching windows opened inside the area.
    ImGui::PopStyleVar();
    if (background) ImGui::PopStyleColor(2);
    {
        WidgetRecord& record = gui->recorder().Next();
        record.kind = WidgetKind::Area;
        record.label = content.text;
        record.windowId = scope.windowId;
        if (scope.windowKey) record.window = *scope.windowKey;
        // The area is the current ImGui window by now, so this is its own position on the screen,
        // even when the caller's rectangle was relative to a parent.
        record.rect = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, size.x, size.y};
    }
    scope.containers.push_back(container);
    if (!content.text.empty()) {
        FontScope font(*gui, style);
        GUIStyle titleStyle = style;
        // The style's padding serves as the inset of the area, so it is cleared here to keep the
        // title from being inset a second time.
        titleStyle.padding = {};
        titleStyle.alignment = TextAnchor::UpperCenter;
        ImVec2 natural = ContentSize(content, titleStyle, 0);
        // Widened to the full content width, since centring a text in a box of its own width would
        // leave it at the left. A 60 pixel title in a 200 pixel area gets a 200 pixel box.
        natural.x = std::max(natural.x, ImGui::GetContentRegionAvail().x);
        LabelWidget(*gui, content, titleStyle, natural);
    }
}

void GUILayout::EndArea() {
    ImmediateGui* gui = ActiveGui("GUILayout::EndArea");
    if (!gui) return;
    GuiScope& scope = Scope(*gui);
    for (size_t i = scope.containers.size(); i-- > 0;) {
        auto type = scope.containers[i].type;
        if (type == LayoutContainer::Type::Area || type == LayoutContainer::Type::ScreenArea) {
            // Passing i, not i + 1 as in CloseTo, closes the area itself along with everything
            // still open inside it.
            CloseContainersDownTo(*gui, i);
            return;
        }
    }
    if (gui->pass().warned.insert("EndArea").second) Log::Warning("GUILayout: EndArea without BeginArea; ignored");
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, LayoutOptions options) {
    return BeginScrollView(scrollPosition, false, false, nullptr, options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const GUIStyle* background, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::BeginScrollView");
    if (!gui) return scrollPosition;
    BeforeItem(*gui);
    GuiScope& scope = Scope(*gui);
    const ImVec2 available = ImGui::GetContentRegionAvail();
    // Without options the view takes the remaining room. If 20 pixels of height or less are left,
    // it is 100 high: 300 left gives 300, 15 left gives 100. Maximum sizes and the expand options
    // are not looked at here.
    ImVec2 size(OptionValue(options, GUILayoutOption::Type::Width, std::max(available.x, 1.0f)),
                OptionValue(options, GUILayoutOption::Type::Height, available.y > 20.0f ? available.y : 100.0f));
    size.x = std::max(size.x, OptionValue(options, GUILayoutOption::Type::MinWidth, 0));
    size.y = std::max(size.y, OptionValue(options, GUILayoutOption::Type::MinHeight, 0));
    LayoutContainer container;
    container.type = LayoutContainer::Type::ScrollView;
    // Taken before BeginChild, because ImGui::GetID depends on the current window and the id must
    // come from the parent.
    container.id = NextGroupId(scope, "scroll");
    auto remembered = gui->pass().scrolls.find(container.id);
    // The position is forced only when the view is new or the caller's value differs from the one
    // returned last time. If (0, 40) was returned and comes back, the user's scrolling stands; if
    // the caller passes (0, 0) instead, the view jumps to the top. Forcing it in every pass would
    // undo the mouse wheel, and callers must store the returned value for the comparison to work.
    const bool changedByCode = remembered == gui->pass().scrolls.end() || remembered->second != scrollPosition;
    if (changedByCode) ImGui::SetNextWindowScroll(ImVec2(scrollPosition.x, scrollPosition.y));
    ImGuiWindowFlags flags = ImGuiWindowFlags_HorizontalScrollbar;
    if (alwaysShowHorizontal) flags |= ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    if (alwaysShowVertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;
    const bool hasBackground = background && background->normal.background.a > 0;
    if (hasBackground) {
        const Color& c = background->normal.background;
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(c.r, c.g, c.b, c.a));
    }
    const IdText name("##scrollview%u", static_cast<unsigned>(container.id));
    // The third argument asks for a border, so a view with a visible background also gets a frame.
    ImGui::BeginChild(name.c_str(), size, hasBackground, flags);
    if (hasBackground) ImGui::PopStyleColor();
    // Read back after BeginChild, since ImGui limits the scroll to the content and the result can
    // differ from what was requested.
    Vector2 current{ImGui::GetScrollX(), ImGui::GetScrollY()};
    gui->pass().scrolls[container.id] = current;
    {
        WidgetRecord& record = gui->recorder().Next();
        record.kind = WidgetKind::ScrollView;
        record.windowId = scope.windowId;
        if (scope.windowKey) record.window = *scope.windowKey;
        record.rect = {ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, size.x, size.y};
        record.value = current.y;
    }
    scope.containers.push_back(container);
    return current;
}

void GUILayout::EndScrollView() {
    ImmediateGui* gui = ActiveGui("GUILayout::EndScrollView");
    if (!gui) return;
    GuiScope& scope = Scope(*gui);
    for (size_t i = scope.containers.size(); i-- > 0;) {
        if (scope.containers[i].type == LayoutContainer::Type::ScrollView) {
            CloseContainersDownTo(*gui, i);
            // The child has just ended and is ImGui's last item, so this is the outer size of the
            // view, not that of its content. The view is then reported to the parent, as a
            // flexible item, unlike a row or column.
            ImVec2 size = ImGui::GetItemRectSize();
            AfterItem(*gui, size, size, true);
            return;
        }
    }
    if (gui->pass().warned.insert("EndScrollView").second)
        Log::Warning("GUILayout: EndScrollView without BeginScrollView; ignored");
}

void GUILayout::Label(const GUIContent& content, LayoutOptions options) {
    if (ImmediateGui* gui = ActiveGui("GUILayout::Label")) Label(content, gui->skin().label, options);
}

void GUILayout::Label(const GUIContent& content, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::Label");
    if (!gui) return;
    FontScope font(*gui, style);
    LaidOut(*gui, LabelNaturalSize(content, style), style, options, true, [&](ImVec2 size) {
        LabelWidget(*gui, content, style, size);
        return 0;
    });
}

void GUILayout::Box(const GUIContent& content, LayoutOptions options) {
    if (ImmediateGui* gui = ActiveGui("GUILayout::Box")) Box(content, gui->skin().box, options);
}

void GUILayout::Box(const GUIContent& content, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::Box");
    if (!gui) return;
    FontScope font(*gui, style);
    // Measured without a width limit even for a wrapping style; the second, wrapped measurement is
    // made for labels alone.
    LaidOut(*gui, ContentSize(content, style, 0), style, options, true, [&](ImVec2 size) {
        BoxWidget(*gui, content, style, size);
        return 0;
    });
}

bool GUILayout::Button(const GUIContent& content, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::Button");
    return gui ? Button(content, gui->skin().button, options) : false;
}

bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::Button");
    if (!gui) return false;
    FontScope font(*gui, style);
    const IdText id = ControlId(*gui, "button", content.text);
    // A button whose content has a texture with a positive size is handed on as an image button,
    // even though it was made through Button.
    WidgetKind kind = content.image.valid() ? WidgetKind::ImageButton : WidgetKind::Button;
    return LaidOut(*gui, ContentSize(content, style, 0), style, options, true,
                   [&](ImVec2 size) { return ButtonWidget(*gui, id, content, style, size, kind, false); });
}

bool GUILayout::RepeatButton(const GUIContent& content, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::RepeatButton");
    return gui ? RepeatButton(content, gui->skin().button, options) : false;
}

bool GUILayout::RepeatButton(const GUIContent& content, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::RepeatButton");
    if (!gui) return false;
    FontScope font(*gui, style);
    const IdText id = ControlId(*gui, "repeat", content.text);
    return LaidOut(*gui, ContentSize(content, style, 0), style, options, true, [&](ImVec2 size) {
        // The last argument is what separates this from Button, which passes false and otherwise
        // takes the same path.
        return ButtonWidget(*gui, id, content, style, size, WidgetKind::RepeatButton, true);
    });
}

bool GUILayout::ImageButton(const GUIContent& content, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::ImageButton");
    if (!gui) return false;
    const GUIStyle& style = gui->skin().button;
    FontScope font(*gui, style);
    // The tooltip is part of the id because image buttons often have no text that could tell them
    // apart.
    const IdText id = ControlId(*gui, "image", content.text, content.tooltip);
    // Not stretchable, unlike the other controls here, so an image button does not ask for a share
    // of the row's spare width.
    return LaidOut(*gui, ContentSize(content, style, 0), style, options, false, [&](ImVec2 size) {
        return ButtonWidget(*gui, id, content, style, size, WidgetKind::ImageButton, false);
    });
}

bool GUILayout::Toggle(bool value, const GUIContent& content, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::Toggle");
    return gui ? Toggle(value, content, gui->skin().toggle, options) : value;
}

bool GUILayout::Toggle(bool value, const GUIContent& content, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::Toggle");
    if (!gui) return value;
    FontScope font(*gui, style);
    const IdText id = ControlId(*gui, "toggle", content.text);
    ImVec2 natural = ContentSize(content, style, 0);
    // The content size covers the text alone, so the box and the gap beside it are added. Content
    // of 60 by 18 with a box of 16, a gap of 4 and vertical padding of 4 gives 80 wide and max(18,
    // 16 + 4) = 20 high.
    natural.x += ToggleBoxSize(style) + ImGui::GetStyle().ItemInnerSpacing.x;
    natural.y = std::max(natural.y, ToggleBoxSize(style) + static_cast<float>(style.padding.vertical()));
    return LaidOut(*gui, natural, style, options, true,
                   [&](ImVec2 size) { return ToggleWidget(*gui, id, value, content, style, size); });
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::HorizontalSlider");
    if (!gui) return value;
    return HorizontalSlider(value, leftValue, rightValue, gui->skin().horizontalSlider,
                            gui->skin().horizontalSliderThumb, options);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, const GUIStyle& slider,
                                  const GUIStyle&, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::HorizontalSlider");
    if (!gui) return value;
    FontScope font(*gui, slider);
    const IdText id = ControlId(*gui, "slider", "");
    // A slider has no content to measure, so 100 pixels is its starting width, which options or
    // stretching can change. The text controls below do the same.
    return LaidOut(*gui, ImVec2(100.0f, LineHeight(slider)), slider, options, true, [&](ImVec2 size) {
        return SliderWidget(*gui, id, value, leftValue, rightValue, slider, size);
    });
}

std::string GUILayout::TextField(const std::string& text, int maxLength, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::TextField");
    return gui ? TextField(text, maxLength, gui->skin().textField, options) : text;
}

std::string GUILayout::TextField(const std::string& text, int maxLength, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::TextField");
    if (!gui) return text;
    FontScope font(*gui, style);
    const IdText id = ControlId(*gui, "textfield", "");
    return LaidOut(*gui, ImVec2(100.0f, LineHeight(style)), style, options, true, [&](ImVec2 size) {
        return TextFieldWidget(*gui, id, text, maxLength, style, size, TextBox::Single);
    });
}

std::string GUILayout::TextArea(const std::string& text, int maxLength, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::TextArea");
    if (!gui) return text;
    const GUIStyle& style = gui->skin().textArea;
    FontScope font(*gui, style);
    const IdText id = ControlId(*gui, "textarea", "");
    // Three times the padded line height: a 16 pixel line with 4 pixels of vertical padding gives
    // 60.
    return LaidOut(*gui, ImVec2(100.0f, LineHeight(style) * 3.0f), style, options, true, [&](ImVec2 size) {
        return TextFieldWidget(*gui, id, text, maxLength, style, size, TextBox::Multi);
    });
}

int GUILayout::ListItem(const GUIContent& content, bool on, const GUIStyle& style, LayoutOptions options) {
    ImmediateGui* gui = ActiveGui("GUILayout::ListItem");
    if (!gui) return 0;
    FontScope font(*gui, style);
    const IdText id = ControlId(*gui, "item", content.text);
    return LaidOut(*gui, ContentSize(content, style, 0), style, options, true,
                   [&](ImVec2 size) { return ListItemWidget(*gui, id, content, on, style, size); });
}

// Draws the entries in order and works out the new selection on the way; an index outside the
// list, such as -1, highlights nothing.
int GUILayout::SelectionList(int selected, const std::vector<GUIContent>& entries,
                             const std::function<void(int)>& onDoubleClick, const GUIStyle* style) {
    ImmediateGui* gui = ActiveGui("GUILayout::SelectionList");
    if (!gui) return selected;
    const GUIStyle& itemStyle = style ? *style : gui->skin().GetStyle("List Item");
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        // The comparison uses the selection as changed so far in this loop. With 3 selected and a
        // press on 1, entry 1 was still passed as off and entry 3 is now off too; the highlight
        // appears in the next pass, once the caller has stored the result.
        int clicks = ListItem(entries[i], index == selected, itemStyle);
        if (clicks == 1) {
            selected = index;
        } else if (clicks >= 2 && onDoubleClick) {
            // Runs in the middle of the loop, before this function has returned, so the callback
            // should rely on the index it is given and not on the selection the caller has stored.
            onDoubleClick(index);
        }
    }
    return selected;
}

int GUILayout::SelectionList(int selected, const std::vector<std::string>& entries,
                             const std::function<void(int)>& onDoubleClick, const GUIStyle* style) {
    ImmediateGui* gui = ActiveGui("GUILayout::SelectionList");
    if (!gui) return selected;
    const GUIStyle& itemStyle = style ? *style : gui->skin().GetStyle("List Item");
    // One content for every entry, its text storage reused.
    static GUIContent content;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        // The content is shared by all calls, so its text is valid just until the next entry
        // overwrites it. Image and tooltip are left unset.
        content.text = entries[i];
        int clicks = ListItem(content, index == selected, itemStyle);
        if (clicks == 1) {
            selected = index;
        } else if (clicks >= 2 && onDoubleClick) {
            onDoubleClick(index);
        }
    }
    return selected;
}

}  // namespace engine::gui
