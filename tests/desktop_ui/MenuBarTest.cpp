// The menu bar and the window registry in the running desktop viewer: which entries are enabled,
// what "File" opens and closes, the close buttons, kept rectangles and the camera-stop test.
#include "DesktopFixture.hpp"

#include "desktop_ui/ColorPicker.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/InputDriver.hpp"

namespace desktoptest {
namespace {

// The order carries meaning: the test below compares the nth button of window 1 with the nth label
// here, and the columns of its expected table follow the same order. An entry added or moved has
// to change in both places.
const char* const kEntries[] = {"File",    "Atoms",    "Sec. Structures", "Surface", "Electrostat.", "Display",
                                "Advanced", "Guided Nav.", "Sugar",       "VRPN",    "Pelorin",      "Reset"};

// Draws the bar under the four combinations of the two flags. "File" is enabled in each of them,
// "Electrostat." needs both flags, and the other ten entries follow the molecule flag. The last
// row shows that a grid without a molecule enables nothing more.
TEST_F(DesktopTest, MenuBarShowsTwelveEntriesEnabledByMoleculeAndGrid) {
    OpenViewer();
    struct Case {
        const char* what;
        bool molecule, dx;
        bool expected[12];
    };
    const Case cases[] = {
        {"no molecule", false, false, {true, false, false, false, false, false, false, false, false, false, false, false}},
        {"molecule", true, false, {true, true, true, true, false, true, true, true, true, true, true, true}},
        {"molecule and .dx", true, true, {true, true, true, true, true, true, true, true, true, true, true, true}},
        {"a .dx without molecule", false, true,
         {true, false, false, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        UI::UIData::hasMoleculeDisplay = c.molecule;
        Molecule::Model::MoleculeModel::dxFileExists = c.dx;
        // The flags are set between frames, so the bar has to be drawn again before the recorder
        // can show their effect.
        harness->Step(2);
        const auto bar = recorder().InWindow(1);
        std::vector<const WidgetRecord*> buttons;
        // Window 1 may record widgets that are not buttons. Filtering by kind lets the count of 12
        // and the index into kEntries refer to buttons alone.
        for (const WidgetRecord* record : bar)
            if (record->kind == WidgetKind::Button) buttons.push_back(record);
        // An assertion rather than an expectation, because the loop below indexes twelve buttons
        // and would read past the end of a shorter vector.
        ASSERT_EQ(buttons.size(), 12u) << c.what;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(buttons[i]->label, kEntries[i]) << c.what;
            EXPECT_EQ(buttons[i]->enabled, c.expected[i]) << c.what << ": " << kEntries[i];
        }
    }
}

// Relies on the viewer starting without a molecule, the state in which the table above has "Atoms"
// disabled. Press still aims at the entry, and the flag must stay down.
TEST_F(DesktopTest, DisabledEntryIgnoresAPress) {
    OpenViewer();
    Press("Atoms");
    EXPECT_FALSE(GUIMoleculeController::showAtomMenu);
}

// "File" acts as a toggle on a window that is already open at start, so the first press closes it.
// The second press opens it and also closes a fixed set of other windows, which the flags raised
// in between make visible.
TEST_F(DesktopTest, FirstFilePressClosesTheOpenWindowSecondOpensItAndClosesTheListedWindows) {
    OpenViewer();
    UI::UIData::hasMoleculeDisplay = true;
    ASSERT_TRUE(GUIMoleculeController::showOpenMenu);
    harness->Step();
    ASSERT_NE(recorder().Find("Open a local file"), nullptr);
    Press("File");
    EXPECT_FALSE(GUIMoleculeController::showOpenMenu);
    EXPECT_EQ(recorder().Find("Open a local file"), nullptr);

    // Some windows the second press closes, some it leaves open.
    GUIMoleculeController::showAtomMenu = GUIMoleculeController::showSurfaceMenu = true;
    GUIMoleculeController::showManipulatorMenu = GUIMoleculeController::showSugarChainMenu = true;
    GUIMoleculeController::showSecStructMenu = GUIMoleculeController::showAdvMenu = true;
    GUIMoleculeController::showMetaphorType = true;
    // The picker is an object and not a flag, so it has to be created here. It draws window 60,
    // which is checked before the press so that its absence afterwards means something.
    GUIMoleculeController::CreateColorPicker(std::make_shared<UI::ColorObject>(), "Pick", std::nullopt, "All", "All");
    harness->Step(2);
    ASSERT_NE(recorder().FindWindow(60), nullptr);
    Press("File");
    EXPECT_TRUE(GUIMoleculeController::showOpenMenu);
    EXPECT_FALSE(GUIMoleculeController::showAtomMenu);
    EXPECT_FALSE(GUIMoleculeController::showSurfaceMenu);
    EXPECT_FALSE(GUIMoleculeController::showManipulatorMenu);
    EXPECT_FALSE(GUIMoleculeController::showSugarChainMenu);
    EXPECT_EQ(GUIMoleculeController::m_colorPicker, nullptr);
    // These three flags were raised together with the ones above but survive the press. They pin
    // down that "File" closes a chosen set and not everything that is open.
    EXPECT_TRUE(GUIMoleculeController::showSecStructMenu);
    EXPECT_TRUE(GUIMoleculeController::showAdvMenu);
    EXPECT_TRUE(GUIMoleculeController::showMetaphorType);
    // The press changes flags and drops the picker, but the recorder still describes drawn frames.
    // One more frame is needed before the lookups by window id reflect the new state; 587, the
    // structures window, must still be there.
    harness->Step();
    EXPECT_EQ(recorder().FindWindow(60), nullptr);
    EXPECT_EQ(recorder().FindWindow(10), nullptr);
    EXPECT_NE(recorder().FindWindow(587), nullptr);
}

// The first press opens the atom window and closes the open-file window. The second must take down
// the windows that depend on the atom window too, although the test pressed no button of theirs.
TEST_F(DesktopTest, AtomsPressedAgainClosesTheScalesWindowAndTheStyleWindowsGoWithIt) {
    OpenViewer();
    UI::UIData::hasMoleculeDisplay = true;
    // This bond type makes the atom window raise showTarnelsMenu while drawing; the test never
    // sets that flag itself. With the cube type, used in a later test, the flag stays down.
    UI::UIData::bondtype = UI::UIData::BondType::velloq;
    Press("Atoms");
    ASSERT_TRUE(GUIMoleculeController::showAtomMenu);
    EXPECT_FALSE(GUIMoleculeController::showOpenMenu);
    GUIMoleculeController::showSetAtomScales = GUIMoleculeController::showMetaphorType = true;
    harness->Step(2);
    EXPECT_NE(recorder().FindWindow(10), nullptr);
    EXPECT_NE(recorder().FindWindow(12), nullptr);
    EXPECT_TRUE(GUIMoleculeController::showTarnelsMenu);
    EXPECT_NE(recorder().FindWindow(23), nullptr);
    EXPECT_NE(recorder().FindWindow(41), nullptr);
    Press("Atoms");
    EXPECT_FALSE(GUIMoleculeController::showSetAtomScales);
    EXPECT_FALSE(GUIMoleculeController::showTarnelsMenu);
    // Checks the drawn windows and not just the flags. showMetaphorType is deliberately not among
    // the flags checked after the press; what is required is that its window is gone.
    for (int id : {10, 12, 23, 41}) EXPECT_EQ(recorder().FindWindow(id), nullptr) << id;
}

// Follows one window through drag, close and reopen. The position has to live outside the window,
// in UI::Rectangles::secStructMenuRect, or the reopened window would return to its first place.
TEST_F(DesktopTest, CloseButtonClearsTheFlagAndTheDraggedRectangleSurvivesReopening) {
    OpenViewer();
    UI::UIData::hasMoleculeDisplay = true;
    Press("Sec. Structures");
    ASSERT_TRUE(GUIMoleculeController::showSecStructMenu);
    const WidgetRecord* window = recorder().FindWindow(587);
    ASSERT_NE(window, nullptr);
    // Copied by value, so the comparison after the drag does not depend on a record taken from an
    // earlier frame.
    const engine::Rect before = window->rect;
    // Dragged by an empty spot near its bottom.
    const engine::Vector2 grip{before.x + 20.0f, before.yMax() - 20.0f};
    recorder().Drag(grip, grip + engine::Vector2{300.0f, 100.0f}, 6);
    // The drag plays out over several frames. The test steps until the recorder has finished, with
    // a bound of 30 so that a stuck drag fails instead of hanging.
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 30));
    harness->Step();
    const engine::Rect dragged = UI::Rectangles::secStructMenuRect;
    EXPECT_EQ(dragged.x, before.x + 300.0f);
    EXPECT_EQ(dragged.y, before.y + 100.0f);

    std::vector<const WidgetRecord*> closers;
    for (const WidgetRecord* record : recorder().InWindow(587))
        if (record->label == "X") closers.push_back(record);
    // Exactly one "X" in the window makes the click below unambiguous, and makes closers[0] valid
    // to read.
    ASSERT_EQ(closers.size(), 1u);
    EXPECT_EQ(closers[0]->tooltip, "Close window");
    recorder().ClickAt(closers[0]->rect.center());
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
    EXPECT_FALSE(GUIMoleculeController::showSecStructMenu);
    harness->Step();
    EXPECT_EQ(recorder().FindWindow(587), nullptr);

    Press("Sec. Structures");
    const WidgetRecord* reopened = recorder().FindWindow(587);
    ASSERT_NE(reopened, nullptr);
    // Compares the position and leaves the size out, since the promise being tested is where the
    // window comes back.
    EXPECT_EQ(reopened->rect.position(), dragged.position());
}

// Both submenu flags are results of drawing and not inputs. The cube type with the atom window
// open raises the cube/line flag; opening the bond type window, id 11, lowers it again while the
// bond type itself is unchanged.
TEST_F(DesktopTest, TarnelAndBondWidthFlagsFollowWhatWasDrawn) {
    OpenViewer();
    GUIMoleculeController::showAtomMenu = true;
    UI::UIData::bondtype = UI::UIData::BondType::cube;
    harness->Step(2);
    EXPECT_TRUE(GUIMoleculeController::showCubeLineBondMenu);
    EXPECT_FALSE(GUIMoleculeController::showTarnelsMenu);
    GUIMoleculeController::showBondType = true;
    harness->Step(2);
    EXPECT_FALSE(GUIMoleculeController::showCubeLineBondMenu);
    EXPECT_NE(recorder().FindWindow(11), nullptr);
}

TEST_F(DesktopTest, ResetRecentresTheCamera) {
    OpenViewer();
    UI::UIData::hasMoleculeDisplay = true;
    engine::GameObject* box = GUIMoleculeController::scenecontroller.get();
    ASSERT_NE(box, nullptr);
    // Starts from a rotation that is not the identity, since otherwise the final check would hold
    // even if "Reset" did nothing.
    box->transform()->SetRotation(engine::Euler(10.0f, 20.0f, 0.0f));
    Press("Reset");
    EXPECT_EQ(box->transform()->rotation(), engine::QuaternionIdentity());
}

// The switch acts on its change and not on its value. Turning it off disables the orbit component
// and moves the controller to NA_SCCPOS once; turning it on enables the component and leaves the
// position alone.
TEST_F(DesktopTest, OrbitSwitchDisablesOnceAndPlacesTheControllerThenEnablesWithoutMoving) {
    OpenViewer();
    engine::GameObject* box = GUIMoleculeController::scenecontroller.get();
    ASSERT_NE(box, nullptr);
    auto* orbit = box->GetComponent<maxCamera>();
    ASSERT_NE(orbit, nullptr);
    GUIMoleculeController::toggle_NA_MAXCAM = false;
    harness->Step();
    EXPECT_FALSE(orbit->enabled());
    EXPECT_EQ(box->transform()->position(), GUIMoleculeController::NA_SCCPOS);
    // Moved while the switch is still off. If the placement ran on each frame and not just on the
    // change, the next step would pull the controller back to NA_SCCPOS.
    box->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    harness->Step();
    EXPECT_EQ(box->transform()->position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    GUIMoleculeController::toggle_NA_MAXCAM = true;
    harness->Step();
    EXPECT_TRUE(orbit->enabled());
    EXPECT_EQ(box->transform()->position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
}

// Calls CameraStop directly for each reason to hold the camera. Several cases come in pairs with
// the same pointer, one with the window open and one without, so that the window and not the place
// decides.
TEST_F(DesktopTest, CameraStopConditions) {
    UI::GUIDisplay::guiScale = 0.74f;
    // The viewer is not opened in this test, so the rectangles are computed here before they are
    // read below.
    UI::Rectangles::Compute(kWidth, kHeight);
    const engine::Rect picker = UI::Rectangles::colorPickerRect;
    const engine::Rect back = UI::Rectangles::backTypeRect;
    const engine::Rect plane = UI::Rectangles::movePlaneRect;
    // Engine pointer positions count from the bottom.
    auto engineAt = [](const engine::Rect& r) {
        // Window rectangles count y from the top, so y is flipped: on a screen 1080 high, a centre
        // at y = 100 becomes a pointer at y = 980. x is unchanged.
        return engine::Vector2{r.center().x, static_cast<float>(kHeight) - r.center().y};
    };
    const engine::Vector2 middle{960.0f, 540.0f};
    struct Case {
        const char* what;
        engine::Vector2 pointer;
        std::function<void()> arrange;
        bool stopped;
    };
    const Case cases[] = {
        {"free pointer in the middle", middle, [] {}, false},
        {"pointer left of the screen", {-5.0f, 540.0f}, [] {}, true},
        {"pointer above the screen", {960.0f, 1085.0f}, [] {}, true},
        {"camera lock", middle, [] { GUIMoleculeController::toggle_NA_CAMLOCK = true; }, true},
        {"outside request", middle, [] { UI::UIData::cameraStop = true; }, true},
        {"over an open picker", engineAt(picker),
         [] { GUIMoleculeController::CreateColorPicker(std::make_shared<UI::ColorObject>(), "P", std::nullopt, "All", "All"); },
         true},
        {"over a disabled picker", engineAt(picker),
         [] {
             GUIMoleculeController::CreateColorPicker(std::make_shared<UI::ColorObject>(), "P", std::nullopt, "All", "All");
             // The picker still exists but is disabled, so a test for its mere existence would
             // wrongly hold the camera here.
             GUIMoleculeController::m_colorPicker->set_enabled(false);
         },
         false},
        {"over the picker's place without a picker", engineAt(picker), [] {}, false},
        {"over the background window", engineAt(back), [] { GUIMoleculeController::showBackgroundType = true; }, true},
        {"over the background place, window closed", engineAt(back), [] {}, false},
        {"over the cut-plane mover", engineAt(plane),
         [] { GUIMoleculeController::showSurfaceMenu = GUIMoleculeController::showSurfaceCut = true; }, true},
        {"over the mover's place without the surface window", engineAt(plane),
         [] { GUIMoleculeController::showSurfaceCut = true; }, false},
    };
    for (const Case& c : cases) {
        // Puts the inputs back before each case, so a case depends on its own arrange step and not
        // on the one before it. The two result flags are left as they were: a false case after a
        // true one shows that CameraStop also clears them.
        GUIMoleculeController::toggle_NA_CAMLOCK = false;
        GUIMoleculeController::showBackgroundType = GUIMoleculeController::showSurfaceMenu = false;
        GUIMoleculeController::showSurfaceCut = false;
        GUIMoleculeController::m_colorPicker.reset();
        UI::UIData::cameraStop = false;
        c.arrange();
        harness->input().MoveMouse(c.pointer);
        harness->Step();
        GUIMoleculeController::CameraStop();
        // UIData::cameraStop is an input, the outside request, while maxCamera::cameraStop and
        // cameraStop2 are the outputs. Both outputs must agree in each case.
        EXPECT_EQ(maxCamera::cameraStop, c.stopped) << c.what;
        EXPECT_EQ(UI::UIData::cameraStop2, c.stopped) << c.what;
    }
}

TEST_F(DesktopTest, HelpButtonFlipsTheBoxAndLeavesTheVersionStripOn) {
    OpenViewer();
    // Lowered first so that the press has to raise it. The second press flips the help box back
    // but must leave this flag up, which a plain toggle of both would not do.
    GUIMoleculeController::toggle_VE_COPYR = false;
    Press("?");
    EXPECT_TRUE(GUIMoleculeController::toggle_HELP);
    EXPECT_TRUE(GUIMoleculeController::toggle_VE_COPYR);
    EXPECT_NE(recorder().Find("Close quelmar help window"), nullptr);
    Press("?");
    EXPECT_FALSE(GUIMoleculeController::toggle_HELP);
    EXPECT_TRUE(GUIMoleculeController::toggle_VE_COPYR);
    EXPECT_EQ(recorder().Find("Close quelmar help window"), nullptr);
}

TEST_F(DesktopTest, HelpParagraphsScrollInsideTheirBoxAboveTheCloseButton) {
    OpenViewer();
    Press("?");
    // The same layout rules are checked at three screen sizes with the help box left open, so the
    // box has to be laid out again after each change of size.
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1024, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        harness->Step(2);
        const WidgetRecord* box = recorder().Find("QUELMAR QUICK HELP", WidgetKind::Box);
        const WidgetRecord* close = recorder().Find("Close quelmar help window", WidgetKind::Button);
        const WidgetRecord* view = nullptr;
        for (const WidgetRecord& record : recorder().controls())
            if (record.kind == WidgetKind::ScrollView) view = &record;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(close, nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_GE(view->rect.x, box->rect.x);
        EXPECT_LE(view->rect.xMax(), box->rect.xMax());
        EXPECT_GT(view->rect.y, box->rect.y);
        // y grows downwards here, so this says the scroll view ends at or above the top of the
        // close button. The button in turn has to end inside the box.
        EXPECT_LE(view->rect.yMax(), close->rect.y);
        EXPECT_LE(close->rect.yMax(), box->rect.yMax());
        const WidgetRecord* first = nullptr;
        for (const WidgetRecord& record : recorder().controls())
            if (!first && record.kind == WidgetKind::Label && record.label.starts_with("Welcome to Quelmar"))
                first = &record;
        ASSERT_NE(first, nullptr);
        // The label is checked against the top and the two sides of the view but not against its
        // bottom, because scrolled text may run on below it.
        EXPECT_GE(first->rect.y, view->rect.y);
        EXPECT_GE(first->rect.x, view->rect.x);
        EXPECT_LE(first->rect.xMax(), view->rect.xMax());
    }
}

TEST_F(DesktopTest, InfoLabelCountsAndCornerButtonsBesideTheMenuBar) {
    OpenViewer();
    bool found = false;
    for (const WidgetRecord& record : recorder().controls())
        if (record.kind == WidgetKind::Label && record.label.find("Atom count : 0") != std::string::npos &&
            record.label.find("Bond count : 0") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
    const WidgetRecord* exit = Control("EXIT");
    const WidgetRecord* help = Control("?");
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(help, nullptr);
    // The corner buttons are chained edge to edge: "?" begins where the menu bar ends and "EXIT"
    // begins where "?" ends. A change to the bar's width therefore moves both.
    EXPECT_EQ(help->rect.x, UI::Rectangles::mainRect.xMax());
    EXPECT_EQ(exit->rect.x, help->rect.xMax());
    EXPECT_EQ(exit->tooltip, "Exit the Quelmar program");
}

// Checks the quit request, a flag that can be read afterwards, so the test process itself goes on
// running.
TEST_F(DesktopTest, ExitQuitsTheApplication) {
    OpenViewer();
    Press("EXIT");
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace desktoptest
