// The layout table: its numbers at 1920 x 1080 with scale 0.74, and what Scale keeps or resets.
#include <gtest/gtest.h>

#include "desktop_ui/Rectangles.hpp"
#include "engine/core/Screen.hpp"
#include "model/GUIDisplay.hpp"

namespace {

using engine::Rect;
using UI::Rectangles;

// The scale, the screen size and the rectangles are static state. The scale is set before Compute,
// because the computed layout depends on it and Compute receives only the screen size.
class RectanglesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UI::GUIDisplay::guiScale = 0.74f;
        engine::Screen::SetSize(1920, 1080);
        Rectangles::Compute(1920, 1080);
    }
    void TearDown() override {
        // Static values outlive the fixture, so the scale and the table are put back before
        // another test in the same process reads them.
        UI::GUIDisplay::guiScale = 1.0f;
        Rectangles::Reset();
    }
};

TEST_F(RectanglesTest, TableAt1920x1080WithScale074) {
    // The fraction is dropped, not rounded: 1920 * 0.74 = 1420.8 gives 1420, and 1080 * 0.74 =
    // 799.2 gives 799.
    EXPECT_EQ(Rectangles::sWidth, 1420);
    EXPECT_EQ(Rectangles::sHeight, 799);
    struct Case {
        const char* name;
        const Rect& rect;
        Rect expected;
    };
    // Many entries lean on each other, which helps when one number changes. The help button starts
    // where the menu bar ends (3 + 1136 = 1139) and exit follows it (1139 + 28 = 1167). The
    // right-hand column ends at the screen edge (1447 + 473 = 1920), and the manipulator ends at
    // the bottom (841 + 239 = 1080).
    const Case cases[] = {
        {"main", Rectangles::mainRect, {3, 3, 1136, 39}},
        {"help", Rectangles::helpRect, {1139, 3, 28, 39}},
        {"exit", Rectangles::exitRect, {1167, 3, 118, 39}},
        {"colorPicker", Rectangles::colorPickerRect, {1209, 3, 238, 284}},
        {"atomScales", Rectangles::atomScalesRect, {1447, 3, 473, 399}},
        {"panelsMenu", Rectangles::panelsMenuRect, {1447, 540, 473, 133}},
        {"fileBrowser", Rectangles::fileBrowserRect, {1447, 42, 473, 479}},
        {"open", Rectangles::openRect, {3, 42, 355, 399}},
        {"atomMenu", Rectangles::atomMenuRect, {3, 42, 198, 383}},
        {"atomStyle", Rectangles::atomStyleRect, {3, 425, 198, 133}},
        {"secStructMenu", Rectangles::secStructMenuRect, {201, 42, 326, 639}},
        {"surfaceMenu", Rectangles::surfaceMenuRect, {527, 42, 177, 199}},
        {"hydroMenu", Rectangles::hydroMenuRect, {704, 361, 207, 199}},
        {"movePlane", Rectangles::movePlaneRect, {1665, 3, 255, 255}},
        {"manipulator", Rectangles::manipulatorRect, {1684, 841, 236, 239}},
        {"manipulatorMove", Rectangles::manipulatorMoveRect, {1684, 905, 236, 175}},
        {"backType", Rectangles::backTypeRect, {1684, 642, 236, 199}},
        {"SugarRibbonsTune", Rectangles::SugarRibbonsTuneRect, {201, 241, 252, 551}},
        {"webHelp", Rectangles::webHelpRect, {0, 1026, 142, 54}},
        {"fpsInfos", Rectangles::fpsInfosRect, {0, 972, 142, 54}},
        {"residuesMenu", Rectangles::residuesMenuRect, {1220, 199, 227, 99}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rect, c.expected) << c.name;
    EXPECT_EQ(Rectangles::atomButtonWidth, 89);
    // These two menus share the place and size of the residues menu, so the table lists that
    // rectangle once.
    EXPECT_EQ(Rectangles::atomsExtendedMenuRect, Rectangles::residuesMenuRect);
    EXPECT_EQ(Rectangles::chainsMenuRect, Rectangles::residuesMenuRect);
}

TEST_F(RectanglesTest, PanelsMenuSitsAtHalfTheUnscaledHeightWhateverTheScale) {
    for (float scale : {1.0f, 0.8f, 0.66f}) {
        UI::GUIDisplay::guiScale = scale;
        Rectangles::Compute(1920, 1080);
        // 1080 / 2 = 540 for each scale. Had the scaled height been used, 0.8 would give 432.
        EXPECT_EQ(Rectangles::panelsMenuRect.y, 540.0f) << scale;
    }
}

TEST_F(RectanglesTest, FontSizeFollowsWidthAndScale) {
    // 20 * 0.74 = 14.8 is expected as 14, so the font size is cut down to a whole number as well.
    EXPECT_EQ(Rectangles::FontSizeFor(1920), 14);
    // Compute isn't called again after this change: FontSizeFor has to take the scale in force at
    // the time of the call.
    UI::GUIDisplay::guiScale = 1.0f;
    EXPECT_EQ(Rectangles::FontSizeFor(1920), 20);
    EXPECT_EQ(Rectangles::FontSizeFor(960), 10);
}

TEST_F(RectanglesTest, ScaleKeepsDraggedWindowsAndResetsAtomScalesAndBondType) {
    // Where the user dragged them.
    Rectangles::atomMenuRect.x = 400;
    Rectangles::atomMenuRect.y = 300;
    Rectangles::atomScalesRect.x = 50;
    Rectangles::atomScalesRect.y = 60;
    Rectangles::bondTypeRect.x = 70;
    Rectangles::colorPickerRect.x = 20;
    UI::GUIDisplay::guiScale = 1.0f;
    Rectangles::Scale(1920, 1080);

    // Position and size are treated apart: x and y stay at the dragged 400 and 300, while width
    // and height grow from 198 x 383 to 268 x 475.
    EXPECT_EQ(Rectangles::atomMenuRect, (Rect{400, 300, 268, 475}));
    EXPECT_EQ(Rectangles::colorPickerRect, (Rect{20, 3, 238, 308}));
    // These two lose the dragged position. The atom scales return to 1447, 3 and the bond type
    // window to 3, 425, the corner that the atom style window has in the table above.
    EXPECT_EQ(Rectangles::atomScalesRect, (Rect{1447, 3, 640, 788}));
    EXPECT_EQ(Rectangles::bondTypeRect, (Rect{3, 425, 268, 180}));
    // The menu bar is rebuilt at half the scaled width, the corner buttons follow it.
    EXPECT_EQ(Rectangles::mainRect, (Rect{3, 3, 960, 54}));
    EXPECT_EQ(Rectangles::helpRect, (Rect{963, 3, 38, 54}));
    EXPECT_EQ(Rectangles::exitRect, (Rect{1001, 3, 160, 54}));
    // Groups Scale leaves alone.
    EXPECT_EQ(Rectangles::residuesMenuRect, (Rect{1220, 199, 227, 99}));
}

}  // namespace
