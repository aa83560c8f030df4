// Small pieces of the desktop toolkit: the entry-code record, the element row's stepping and the
// local-file load request.
#include <gtest/gtest.h>

#include <stdexcept>

#include "desktop_ui/AtomAttribution.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "model/GUIDisplay.hpp"
#include "model/InputURL.hpp"
#include "model/UIData.hpp"

namespace {

// The tests here share no fixture. The first works on a plain object, while the other two create a
// harness for the engine, and the last one puts back the static interface state it changes so that
// later tests start from the defaults.
TEST(InputURLTest, AddressIsThePrefixAndTheCode) {
    UI::InputURL input;
    EXPECT_NE(input.s.find("/pdb/download/downloadFile.do?fileFormat=pdb&compression=NO&structureId="),
              std::string::npos);
    input.SetURL("1KX2");
    EXPECT_EQ(input.GetURL(), input.s + "1KX2");
    input.ClearURL("anything");
    // The argument of ClearURL plays no part in the result, and the prefix is dropped along with
    // the code.
    EXPECT_TRUE(input.GetURL().empty());
    input.SetCarbonScale("1.5");
    EXPECT_EQ(input.GetCarbonScale(), 1.5f);
    EXPECT_THROW(input.SetOxygenScale("abc"), std::invalid_argument);
    // The failed conversion threw before anything was stored, so the scale keeps its initial 0.
    EXPECT_EQ(input.GetOxygenScale(), 0.0f);
}

TEST(AtomAttributionTest, MinusOnTextThatIsNoNumberGivesMinusTenAndHeldPlusKeepsAdding) {
    engine::TestHarness harness;
    engine::gui::ImmediateGui gui;
    UI::AtomAttribution row;
    std::string scale = "abc";
    bool colours = false;
    int type = -1;
    auto pass = [&] {
        gui.RunPass({400.0f, 400.0f}, 0.016f, [&] { row.Display("Oxygen", scale, "Red", "12", colours, type); });
    };
    pass();
    pass();
    EXPECT_EQ(row.subRect, (engine::Rect{65, 132, 20, 20}));
    ASSERT_TRUE(gui.recorder().Click("-"));
    for (int i = 0; i < 4; ++i) pass();
    // Text that is no number counts as 0, and one press takes off 10.
    EXPECT_EQ(scale, "-10");
    ASSERT_TRUE(gui.recorder().Hold("+", 3));
    for (int i = 0; i < 6; ++i) pass();
    // The held button adds 10 three times: -10, 0, 10, 20.
    EXPECT_EQ(scale, "20");
    ASSERT_TRUE(gui.recorder().Click("Red"));
    for (int i = 0; i < 4; ++i) pass();
    EXPECT_TRUE(colours);
    EXPECT_EQ(type, 0);
}

TEST(GUIDisplayDesktopTest, LocalLoadRequestDoesNotAskTheServer) {
    engine::TestHarness harness;
    // Set beforehand so that the later check shows the load request clearing it.
    UI::UIData::fetchPDBFile = true;
    UI::GUIDisplay display;
    display.LoadPDBfromDisk("mine");
    EXPECT_EQ(display.id, "mine");
    EXPECT_FALSE(UI::UIData::fetchPDBFile);
    EXPECT_TRUE(UI::UIData::isOpenFile);
    EXPECT_EQ(UI::GUIDisplay::file_extension, "pdb");
    EXPECT_FALSE(UI::GUIMoleculeController::showOpenMenu);
    display.ClearScene();
    EXPECT_TRUE(display.id.empty());
    EXPECT_TRUE(UI::UIData::isclear);
    EXPECT_FALSE(UI::UIData::hasMoleculeDisplay);
    UI::UIData::ResetToDefaults();
    UI::GUIDisplay::Reset();
    UI::GUIMoleculeController::Reset();
}

}  // namespace
