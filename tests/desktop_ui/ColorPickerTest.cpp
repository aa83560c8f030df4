// The colour picker: parsing and clamping of the channel fields, picking on a chart, and what
// it writes while it is open.
#include <gtest/gtest.h>

#include "desktop_ui/ColorPicker.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/render/Texture2D.hpp"

namespace {

// Parsing does not clamp: 300 and -5 come back as they are, and the range is applied later in a
// drawing pass. Blanks around a number and a leading sign are accepted. Empty text, letters, a
// number with trailing letters and a number too large for an int all give 0.
TEST(ColorPickerTest, ChannelTextParses) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"300", 300}, {"-5", -5}, {"", 0}, {"abc", 0}, {" 42 ", 42},
                          {"+7", 7},    {"12x", 0}, {"99999999999", 0}};
    for (const Case& c : cases) EXPECT_EQ(ColorPicker::ParseChannel(c.text), c.value) << '"' << c.text << '"';
}

class ColorPickerPassTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<engine::TestHarness>(); }
    // Runs one GUI pass on an 800 by 600 screen with the picker as its whole content, since the
    // clamping and the write to the colour object happen while it draws.
    void Pass(ColorPicker& picker) {
        gui.RunPass({800.0f, 600.0f}, 0.016f, [&] { picker.Draw(); });
    }
    std::unique_ptr<engine::TestHarness> harness;
    engine::gui::ImmediateGui gui;
};

TEST_F(ColorPickerPassTest, ChannelsAreClampedAndTheColourWrittenWithFullAlpha) {
    auto colour = std::make_shared<UI::ColorObject>(engine::Color(0.5f, 0.25f, 1.0f, 0.2f));
    // The fields start from the colour, cut down to whole numbers: 0.5 * 255 = 127.5 gives 127,
    // and 0.25 * 255 = 63.75 gives 63.
    ColorPicker picker(engine::Rect{10, 10, 238, 284}, colour, std::nullopt, "All", "All", "Colour", -1);
    EXPECT_EQ(picker.m_r_value, 127);
    EXPECT_EQ(picker.m_g_value, 63);
    EXPECT_EQ(picker.m_b_value, 255);
    picker.m_r_value = 300;
    picker.m_g_value = -5;
    // In this one pass 300 becomes 255 and -5 becomes 0, both in the fields and in the written
    // colour. The starting alpha of 0.2 is replaced by 1.
    Pass(picker);
    EXPECT_EQ(picker.m_r_value, 255);
    EXPECT_EQ(picker.m_g_value, 0);
    EXPECT_EQ(colour->color, engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(ColorPickerPassTest, ADisabledPickerChangesNothing) {
    // The alpha of 0.5 is the marker: an enabled picker would write 1 there, so an unchanged alpha
    // proves that nothing was written.
    auto colour = std::make_shared<UI::ColorObject>(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    ColorPicker picker(10, 10, 238, 284, colour, std::nullopt, "All", "All", "Colour", -1);
    picker.SwitchEnable(-1);
    EXPECT_FALSE(picker.enabled());
    picker.m_r_value = 200;
    Pass(picker);
    EXPECT_EQ(colour->color.a, 0.5f);
    // Another number does not turn the picker back on.
    picker.SwitchEnable(7);
    EXPECT_FALSE(picker.enabled());
}

TEST(ColorPickerChartTest, TopRowOfTheAreaReadsTheChartsBottomRow) {
    // Four rows of distinct colours; row 0 is the bottom row.
    auto chart = engine::Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false);
    const engine::Color rows[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) chart->SetPixel(x, y, rows[y]);
    // Forty pixels over four chart rows make ten pixels a row. A y of 211 lies 11 pixels down, so
    // k = 1, and 239 lies 39 down, so k = 3. The row read is (4 - k) modulo 4, that is rows 0, 3
    // and 1 for the three cases.
    const engine::Rect area{100, 200, 40, 40};
    struct Case {
        float y;
        int r, g, b;
    };
    // k = 0 reads the bottom row, k = 1 the top row, k = 3 the second row.
    const Case cases[] = {{200.0f, 255, 0, 0}, {211.0f, 255, 255, 255}, {239.0f, 0, 255, 0}};
    for (const Case& c : cases) {
        // Starting at -1, which is no channel value, makes a channel that was never written show
        // up. The x of 105 stays in the first column, and the columns are alike, so y alone
        // decides the result.
        int r = -1, g = -1, b = -1;
        ColorPicker::ChartChannels(*chart, area, {105.0f, c.y}, r, g, b);
        EXPECT_EQ(r, c.r) << c.y;
        EXPECT_EQ(g, c.g) << c.y;
        EXPECT_EQ(b, c.b) << c.y;
    }
}

}  // namespace
