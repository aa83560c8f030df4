// The immediate-mode GUI facade run headless: windows, enabled state, controls and the recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/imgui/ImmediateGui.hpp"

using namespace engine;
using namespace engine::gui;

namespace {

constexpr Vector2 kScreen{800.0f, 600.0f};
// Each pass is told that a sixtieth of a second went by, however long it really took, so the tests
// do not depend on the speed of the machine.
constexpr float kStep = 1.0f / 60.0f;

// Holds a GUI of its own for each test and runs it without an engine or a window. A pass calls the
// drawing function once from start to end, so state that must last, such as rectangles and values,
// lives in the test's variables and is captured by reference.
class ImmediateGuiTest : public ::testing::Test {
protected:
    void Pass(const std::function<void()>& onGui) { gui.RunPass(kScreen, kStep, onGui); }
    // Runs passes until the recorder's script is used up, then one more.
    void RunScript(const std::function<void()>& onGui) {
        // Scripted input is used up over several passes. The guard stops after 100 so that a
        // script which never finishes fails the test instead of hanging it, and the extra pass
        // lets values and records settle after the last input.
        for (int guard = 0; gui.recorder().busy() && guard < 100; ++guard) Pass(onGui);
        Pass(onGui);
    }
    ImmediateGui gui;
};

void TitleOnly(int) { GUILayout::Label("Title"); }
// Has the same body and label as WindowB, so the two windows that share id 9 differ by their
// function alone.
void WindowA(int) { GUILayout::Button("Press"); }
void WindowB(int) { GUILayout::Button("Press"); }

}  // namespace

TEST_F(ImmediateGuiTest, DraggedWindowKeepsItsRectangle) {
    Rect rect{100, 100, 200, 150};
    // The rectangle makes a round trip: it is passed in, the GUI applies any dragging, and the
    // result is stored for the next pass. Dropping the return value would lose the move.
    auto onGui = [&] { rect = GUI::Window(1, rect, TitleOnly, ""); };
    Pass(onGui);
    Pass(onGui);
    EXPECT_EQ(rect, (Rect{100, 100, 200, 150}));

    // Grab an empty spot of the window and move it by (100, 50).
    gui.recorder().Drag({180, 200}, {280, 250}, 5);
    RunScript(onGui);
    // The drag covers (100, 50), so the corner goes from (100, 100) to (200, 150) and the size is
    // untouched.
    EXPECT_FLOAT_EQ(rect.x, 200.0f);
    EXPECT_FLOAT_EQ(rect.y, 150.0f);
    EXPECT_FLOAT_EQ(rect.width, 200.0f);
    EXPECT_FLOAT_EQ(rect.height, 150.0f);

    // Stored back and passed again, the dragged rectangle stays.
    for (int i = 0; i < 5; ++i) Pass(onGui);
    // The finished drag must not be added again: if it were, x would have gone past 200 in these
    // passes.
    EXPECT_FLOAT_EQ(rect.x, 200.0f);
    EXPECT_FLOAT_EQ(rect.y, 150.0f);

    // A rectangle changed by code is applied.
    rect = {10, 20, 200, 150};
    // The GUI tells this rectangle from the one it returned last, so the caller's new values win
    // over the position it remembers.
    Pass(onGui);
    EXPECT_EQ(rect, (Rect{10, 20, 200, 150}));
}

TEST_F(ImmediateGuiTest, ReopenedWindowStartsAtItsRectangle) {
    Rect rect{50, 50, 200, 100};
    bool show = true;
    auto onGui = [&] {
        if (show) rect = GUI::Window(3, rect, TitleOnly, "");
    };
    Pass(onGui);
    // Moves the window by (50, 50), which takes x from 50 to 100 and gives the GUI a remembered
    // place that differs from the first one.
    gui.recorder().Drag({100, 120}, {150, 170}, 3);
    RunScript(onGui);
    EXPECT_FLOAT_EQ(rect.x, 100.0f);
    show = false;
    // There is no call to close a window. A pass in which it is not declared is what closes it.
    Pass(onGui);
    rect = {300, 300, 200, 100};  // the caller resets it while closed
    show = true;
    // On reopening, the rectangle passed in must count, not the place the window was dragged to
    // before it closed.
    Pass(onGui);
    EXPECT_EQ(rect, (Rect{300, 300, 200, 100}));
}

// An id alone does not identify a window here; the function drawing it counts too. Two lambdas
// share id 7 and two plain functions share id 9, so both kinds of callable are covered.
TEST_F(ImmediateGuiTest, WindowsWithOneIdButDifferentFunctionsStayApart) {
    Rect a{0, 0, 200, 100}, b{400, 0, 200, 100};
    int pressedA = 0, pressedB = 0;
    auto lambdaA = [&](int) {
        if (GUILayout::Button("Go")) ++pressedA;
    };
    auto lambdaB = [&](int) {
        if (GUILayout::Button("Go")) ++pressedB;
    };
    Rect c{0, 300, 200, 100}, d{400, 300, 200, 100};
    auto onGui = [&] {
        a = GUI::Window(7, a, lambdaA, "");
        b = GUI::Window(7, b, lambdaB, "");
        c = GUI::Window(9, c, WindowA, "");
        d = GUI::Window(9, d, WindowB, "");
    };
    Pass(onGui);
    Pass(onGui);
    // Each window kept its own place.
    EXPECT_FLOAT_EQ(a.x, 0.0f);
    EXPECT_FLOAT_EQ(b.x, 400.0f);
    EXPECT_FLOAT_EQ(c.y, 300.0f);
    EXPECT_FLOAT_EQ(d.x, 400.0f);

    // Matches come in drawing order, so index 0 belongs to window a and index 1 to window b. Their
    // rectangles are in screen coordinates, which is why the second starts at 400 or beyond.
    auto buttons = gui.recorder().FindAll("Go", WidgetKind::Button);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NE(buttons[0]->window, buttons[1]->window);
    EXPECT_LT(buttons[0]->rect.x, 200.0f);
    EXPECT_GE(buttons[1]->rect.x, 400.0f);
    auto plain = gui.recorder().FindAll("Press", WidgetKind::Button);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NE(plain[0]->window, plain[1]->window);

    // A click reaches the window under the pointer only.
    gui.recorder().ClickAt(buttons[1]->rect.center());
    RunScript(onGui);
    EXPECT_EQ(pressedA, 0);
    EXPECT_EQ(pressedB, 1);
}

// Each window body starts enabled, whatever the screen or the window before it left behind, and
// the screen gets its own state back after the windows.
TEST_F(ImmediateGuiTest, EnabledStateLeftOffDoesNotLeakIntoTheNextWindow) {
    Rect first{0, 0, 200, 100}, second{300, 0, 200, 100};
    bool outsideAfterWindows = false;
    int nextPressed = 0;
    auto onGui = [&] {
        GUI::SetEnabled(false);  // the screen's own state, left off before the windows
        first = GUI::Window(1, first, [](int) {
            GUILayout::Button("Before");
            GUI::SetEnabled(false);
            GUILayout::Button("Off");
        }, "");
        second = GUI::Window(2, second, [&](int) {
            if (GUILayout::Button("Next")) ++nextPressed;
        }, "");
        // Read after both windows have run, this shows whether their bodies changed the screen's
        // state.
        outsideAfterWindows = GUI::IsEnabled();
        GUI::SetEnabled(true);
    };
    Pass(onGui);
    Pass(onGui);
    const WidgetRecorder& recorder = gui.recorder();
    ASSERT_NE(recorder.Find("Before"), nullptr);
    // "Before" is drawn while the screen is disabled and "Next" after a body that ended disabled,
    // yet both are enabled; only "Off" follows a call in its own window.
    EXPECT_TRUE(recorder.Find("Before")->enabled);
    EXPECT_FALSE(recorder.Find("Off")->enabled);
    EXPECT_TRUE(recorder.Find("Next")->enabled);
    EXPECT_FALSE(outsideAfterWindows);  // the screen's state is its own and was left off

    // The recorded flag is not enough on its own: the click shows that the button really reacts.
    ASSERT_TRUE(gui.recorder().Click("Next"));
    RunScript(onGui);
    EXPECT_EQ(nextPressed, 1);
}

TEST_F(ImmediateGuiTest, DisabledButtonIgnoresClicks) {
    Rect rect{0, 0, 200, 100};
    int pressed = 0;
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            GUI::SetEnabled(false);
            if (GUILayout::Button("Greyed")) ++pressed;
        }, "");
    };
    Pass(onGui);
    // Click succeeds because the widget is found, disabled or not. It is the button that then
    // ignores the press.
    ASSERT_TRUE(gui.recorder().Click("Greyed"));
    RunScript(onGui);
    EXPECT_EQ(pressed, 0);
}

TEST_F(ImmediateGuiTest, SliderWorksWithReversedRange) {
    Rect rect{0, 0, 300, 100};
    float reversed = 10.0f;  // left end 10, right end 0
    float normal = 0.0f;
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            GUILayout::Label("Reversed");
            // The slider has no text of its own; the recorder finds it by the label drawn just
            // before it.
            reversed = GUILayout::HorizontalSlider(reversed, 10.0f, 0.0f);
            GUILayout::Label("Normal");
            normal = GUILayout::HorizontalSlider(normal, 0.0f, 10.0f);
        }, "");
    };
    Pass(onGui);
    EXPECT_FLOAT_EQ(reversed, 10.0f);  // drawing alone changes nothing

    // The second argument is a place along the track from left to right, not a value. In the
    // reversed slider 1.0 therefore gives 0, 0.0 gives 10 and 0.5 gives about 5, accepted within
    // 0.6.
    ASSERT_TRUE(gui.recorder().SetSlider("Reversed", 1.0f));
    RunScript(onGui);
    EXPECT_FLOAT_EQ(reversed, 0.0f);
    ASSERT_TRUE(gui.recorder().SetSlider("Reversed", 0.0f));
    RunScript(onGui);
    EXPECT_FLOAT_EQ(reversed, 10.0f);
    ASSERT_TRUE(gui.recorder().SetSlider("Reversed", 0.5f));
    RunScript(onGui);
    EXPECT_NEAR(reversed, 5.0f, 0.6f);
    // The record holds the value after the change, the same one the call returned.
    EXPECT_FLOAT_EQ(gui.recorder().Find("Reversed", WidgetKind::HorizontalSlider)->value, reversed);

    ASSERT_TRUE(gui.recorder().SetSlider("Normal", 1.0f));
    RunScript(onGui);
    EXPECT_FLOAT_EQ(normal, 10.0f);
}

TEST_F(ImmediateGuiTest, SliderClampsValueOutsideItsRange) {
    float value = -3.0f;
    Rect rect{0, 0, 300, 100};
    // The range runs from 5 down to 1, so its lower bound is the second number. -3 lies below both
    // and comes back as 1 in a single pass, without any input.
    Pass([&] { rect = GUI::Window(1, rect, [&](int) { value = GUILayout::HorizontalSlider(value, 5.0f, 1.0f); }, ""); });
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(ImmediateGuiTest, SelectionListTakesSingleAndDoubleClicks) {
    Rect rect{0, 0, 200, 200};
    // -1 stands for no selection, as entries are numbered from 0.
    int selected = -1;
    std::vector<int> doubleClicked;
    const std::vector<std::string> entries{"alpha", "beta", "gamma"};
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            GUI::SetEnabled(false);  // the list takes clicks even drawn disabled
            // The selection is returned and must be stored, while a double click is reported
            // through the callback with the index of the entry.
            selected = GUILayout::SelectionList(selected, entries, [&](int i) { doubleClicked.push_back(i); });
        }, "");
    };
    Pass(onGui);
    ASSERT_TRUE(gui.recorder().Click("beta", WidgetKind::ListItem));
    RunScript(onGui);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(doubleClicked.empty());
    EXPECT_TRUE(gui.recorder().Find("beta", WidgetKind::ListItem)->on);

    // The first press of the pair selects entry 2 and the second one calls the callback, which
    // must happen exactly once.
    ASSERT_TRUE(gui.recorder().DoubleClick("gamma", WidgetKind::ListItem));
    RunScript(onGui);
    EXPECT_EQ(selected, 2);  // the first press selected it
    EXPECT_EQ(doubleClicked, std::vector<int>{2});
    EXPECT_FLOAT_EQ(rect.x, 0.0f);  // pressing entries does not drag the window
}

TEST_F(ImmediateGuiTest, TextFieldStopsAtItsMaximumLength) {
    Rect rect{0, 0, 300, 100};
    std::string code = "AB";
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            GUILayout::Label("Code");
            // The limit of 4 counts characters. "AB" leaves two places, so of the typed "cdéfg"
            // only c and d go in and the rest is dropped.
            code = GUILayout::TextField(code, 4);
        }, "");
    };
    Pass(onGui);
    // The field is found by the label before it. The click gives it focus with the caret at the
    // end, so typed text follows "AB".
    ASSERT_TRUE(gui.recorder().Click("Code", WidgetKind::TextField));
    gui.recorder().Type("cdéfg");
    RunScript(onGui);
    EXPECT_EQ(code, "ABcd");
    EXPECT_EQ(gui.recorder().Find("Code", WidgetKind::TextField)->text, "ABcd");

    // The field still has focus from the first script. Backspace removes d, and "é" takes the free
    // place: the text is then four characters long but five bytes in UTF-8, so a limit on bytes
    // would refuse it.
    gui.recorder().PressKey(GuiKey::Backspace);
    gui.recorder().Type("é");
    RunScript(onGui);
    EXPECT_EQ(code, "ABcé");
}

TEST_F(ImmediateGuiTest, ToggleAndRepeatButton) {
    Rect rect{0, 0, 300, 150};
    bool toggle = false;
    int repeats = 0;
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            // The call returns the new state, so it must be stored back or the toggle would fall
            // back on the next pass.
            toggle = GUILayout::Toggle(toggle, GUIContent("Auto", "Turn automatically"));
            if (GUILayout::RepeatButton("Zoom")) ++repeats;
        }, "");
    };
    Pass(onGui);
    ASSERT_TRUE(gui.recorder().Click("Auto"));
    RunScript(onGui);
    EXPECT_TRUE(toggle);
    EXPECT_TRUE(gui.recorder().Find("Auto")->on);

    // A repeat button returns true in each pass while it is held, unlike a button, which counts
    // one click. Of the six passes at most one may go uncounted, and the pass after the script
    // must add none.
    ASSERT_TRUE(gui.recorder().Hold("Zoom", 6));
    RunScript(onGui);
    EXPECT_GE(repeats, 5);
    EXPECT_LE(repeats, 6);
}

TEST_F(ImmediateGuiTest, TooltipOfTheHoveredControl) {
    Rect rect{0, 0, 300, 150};
    std::string seen;
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            GUILayout::Button(GUIContent("Reset", "Resets the molecule"));
            GUILayout::Button(GUIContent("Other", "Something else"));
            // Read inside the window after both controls, so it shows the text of the hovered one
            // and not of the control drawn last.
            seen = GUI::tooltip();
        }, "");
    };
    Pass(onGui);
    gui.recorder().MoveTo(gui.recorder().Find("Reset")->rect.center());
    RunScript(onGui);
    Pass(onGui);
    EXPECT_EQ(seen, "Resets the molecule");
    // The tooltip can still be read after the pass has ended.
    EXPECT_EQ(GUI::tooltip(), "Resets the molecule");
}

TEST_F(ImmediateGuiTest, PointerOverAWindowIsReported) {
    Rect rect{100, 100, 200, 100};
    auto onGui = [&] { rect = GUI::Window(1, rect, TitleOnly, ""); };
    Pass(onGui);
    gui.recorder().MoveTo({150, 150});
    RunScript(onGui);
    EXPECT_TRUE(GUI::IsUsingPointer());
    // The window covers 100 to 300 across and 100 to 200 down, so this point is well outside it.
    gui.recorder().MoveTo({600, 500});
    RunScript(onGui);
    EXPECT_FALSE(GUI::IsUsingPointer());
}

TEST_F(ImmediateGuiTest, FlexibleSpaceCentresATitle) {
    Rect rect{0, 0, 400, 100};
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [](int) {
            GUILayout::BeginHorizontal();
            // The two spaces share the spare width equally, which puts the label's middle near 400
            // / 2 = 200.
            GUILayout::FlexibleSpace();
            GUILayout::Label("Centred", GUIStyle("plain"));
            GUILayout::FlexibleSpace();
            GUILayout::EndHorizontal();
        }, "");
    };
    Pass(onGui);
    Pass(onGui);  // the row knows its spare width from the pass before
    const WidgetRecord* label = gui.recorder().Find("Centred");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->rect.center().x, 200.0f, 6.0f);
}

TEST_F(ImmediateGuiTest, LayoutWindowGrowsToItsContent) {
    Rect rect{0, 0, 100, 40};
    auto onGui = [&] {
        // Unlike GUI::Window, the layout version treats the rectangle as a starting size. The
        // grown one is returned and passed in again, so a few passes let it settle.
        rect = GUILayout::Window(5, rect, [](int) {
            for (int i = 0; i < 8; ++i) GUILayout::Button("Row " + std::to_string(i), {GUILayout::Width(150)});
        }, "");
    };
    for (int i = 0; i < 3; ++i) Pass(onGui);
    // The rows ask for a width of 150 in a window that starts at 100 by 40, so both sides have to
    // grow; eight rows need more than 120 in height.
    EXPECT_GE(rect.width, 150.0f);
    EXPECT_GT(rect.height, 8 * 15.0f);
}

// A font size not seen before is noted during the pass and built before the next one. The first
// pass thus draws with another size, and the label gets taller in the second.
TEST_F(ImmediateGuiTest, FontSizeIsBuiltBetweenPasses) {
    GUIStyle big("big");
    big.fontSize = 23;
    Rect rect{0, 0, 300, 100};
    auto onGui = [&] { rect = GUI::Window(1, rect, [&](int) { GUILayout::Label("Large", big); }, ""); };
    Pass(onGui);
    EXPECT_FALSE(gui.HasFontSize(23));  // requested in the pass, not built inside it
    // Taken after the first pass, so the next pass must raise it by exactly one and the third must
    // leave it alone.
    const int builds = gui.rebuildCount();
    const float firstHeight = gui.recorder().Find("Large")->rect.height;
    Pass(onGui);
    EXPECT_TRUE(gui.HasFontSize(23));
    EXPECT_EQ(gui.rebuildCount(), builds + 1);
    EXPECT_GT(gui.recorder().Find("Large")->rect.height, firstHeight);
    Pass(onGui);
    EXPECT_EQ(gui.rebuildCount(), builds + 1);  // no rebuild once the size exists
}

TEST_F(ImmediateGuiTest, ScreenLevelControlsAndBoxes) {
    int pressed = 0;
    auto onGui = [&] {
        GUI::Box(Rect{200, 150, 400, 300}, "QUICK HELP");
        if (GUI::Button(Rect{700, 10, 80, 30}, GUIContent("EXIT", "Exit the program"))) ++pressed;
    };
    Pass(onGui);
    const WidgetRecord* exit = gui.recorder().Find("EXIT");
    ASSERT_NE(exit, nullptr);
    // A control placed by hand keeps the exact rectangle it was given, with no layout applied.
    EXPECT_EQ(exit->rect, (Rect{700, 10, 80, 30}));
    // Controls drawn outside any window are recorded with -1 as their window.
    EXPECT_EQ(exit->windowId, -1);
    ASSERT_TRUE(gui.recorder().Click("EXIT"));
    RunScript(onGui);
    EXPECT_EQ(pressed, 1);
}

TEST_F(ImmediateGuiTest, ScrollViewKeepsItsPositionAndListsScroll) {
    Rect rect{0, 0, 200, 200};
    Vector2 scroll{0, 0};
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [&](int) {
            scroll = GUILayout::BeginScrollView(scroll, false, true, nullptr, {GUILayout::Height(100)});
            for (int i = 0; i < 30; ++i) GUILayout::Label("Line " + std::to_string(i));
            GUILayout::EndScrollView();
        }, "");
    };
    Pass(onGui);
    // The position is changed by code between passes. It has to be applied and then come back
    // unchanged from the two passes that follow.
    scroll = {0, 40};
    Pass(onGui);
    Pass(onGui);
    EXPECT_FLOAT_EQ(scroll.y, 40.0f);
    const WidgetRecord* line0 = gui.recorder().Find("Line 0");
    const WidgetRecord* view = nullptr;
    // The scroll view has no label to search for, so it is found by its kind; just one is drawn.
    for (const WidgetRecord& record : gui.recorder().controls())
        if (record.kind == WidgetKind::ScrollView) view = &record;
    ASSERT_NE(line0, nullptr);
    ASSERT_NE(view, nullptr);
    // A line that has scrolled out is still recorded, with its shifted place: at an offset of 40
    // its top lies above the view's.
    EXPECT_LT(line0->rect.y, view->rect.y);  // scrolled out above the view
}

TEST_F(ImmediateGuiTest, UnbalancedCallsAreClosedWithoutCrashing) {
    Rect rect{0, 0, 200, 100};
    LogCapture log;
    // The second pass matters here. A row or scroll view left open by the first would upset it, so
    // both must have been closed when the window function returned.
    auto onGui = [&] {
        GUILayout::EndHorizontal();  // nothing open
        rect = GUI::Window(1, rect, [](int) {
            GUILayout::BeginHorizontal();
            GUILayout::BeginScrollView({0, 0});
            GUILayout::Button("Inside");
            // left open on purpose
        }, "");
    };
    Pass(onGui);
    Pass(onGui);
    EXPECT_NE(gui.recorder().Find("Inside"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "EndHorizontal without a matching begin"));
}

TEST_F(ImmediateGuiTest, ExceptionInAWindowFunctionIsLogged) {
    Rect rect{0, 0, 200, 100}, other{300, 0, 200, 100};
    LogCapture log;
    auto onGui = [&] {
        rect = GUI::Window(1, rect, [](int) {
            GUILayout::BeginHorizontal();
            // Thrown while a row is open, so the GUI must close that row as well as log the error
            // before the next window can be drawn. The exception must not leave the pass either,
            // or the test would fail.
            throw std::runtime_error("broken window");
        }, "");
        other = GUI::Window(2, other, [](int) { GUILayout::Button("Still here"); }, "");
    };
    Pass(onGui);
    Pass(onGui);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken window"));
    EXPECT_NE(gui.recorder().Find("Still here"), nullptr);
}

// Uses no fixture, so no pass is running. The calls then return neutral results, false for the
// button and the unchanged 3 for the slider, so a caller that stores them loses nothing.
TEST(ImmediateGuiOutsidePass, CallsDoNothing) {
    LogCapture log;
    EXPECT_FALSE(GUILayout::Button("Nowhere"));
    EXPECT_FLOAT_EQ(GUILayout::HorizontalSlider(3.0f, 0.0f, 10.0f), 3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "called outside a GUI pass"));
}

TEST_F(ImmediateGuiTest, AreaOnTheScreenLaysOutWrappedLabels) {
    int closed = 0;
    const std::string longText =
        "Welcome. Most functions show a tooltip in the bottom left corner to provide some assistance.";
    auto onGui = [&] {
        // The area is the layout's frame on the bare screen: x runs from 200 to 500, and text
        // wider than that must wrap instead of running out.
        GUILayout::BeginArea(Rect{200, 150, 300, 200});
        GUILayout::Label(longText);
        GUILayout::Label("Keyboard Controls");
        if (GUILayout::Button("Close help")) ++closed;
        GUILayout::EndArea();
    };
    Pass(onGui);
    Pass(onGui);
    // A label is found by its whole text, even when it is drawn on several lines.
    const WidgetRecord* first = gui.recorder().Find(longText);
    const WidgetRecord* second = gui.recorder().Find("Keyboard Controls");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(first->rect.x, 200.0f);
    EXPECT_LE(first->rect.xMax(), 500.0f);
    EXPECT_GT(first->rect.height, 30.0f);  // wrapped onto several lines
    // The next label starts below the full wrapped height, not just one line further down.
    EXPECT_GE(second->rect.y, first->rect.yMax());
    ASSERT_TRUE(gui.recorder().Click("Close help"));
    RunScript(onGui);
    EXPECT_EQ(closed, 1);
}
