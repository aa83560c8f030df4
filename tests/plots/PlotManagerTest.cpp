// The charts of the plot manager: their ranges, ring buffers, lines drawn into the texture, zero
// lines, children, names, the GUI pass and the sample feeder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/render/Texture2D.hpp"
#include "tools/PlotManager.hpp"
#include "tools/TestPlotter.hpp"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using Plotter = PlotManager::Plotter;
using Pixel = std::pair<int, int>;

// Painted counts a pixel as drawn only when it differs from this colour, so a chart or line drawn
// in exactly this colour would go unseen by the tests.
const Color32 kBackground(10, 20, 30, 255);
const Color32 kGreen = Color::green().ToColor32();
const Color32 kRed = Color::red().ToColor32();
const Color32 kYellow = Color32(255, 235, 4, 255);

// Gives an opaque, uniformly filled texture that charts take as their empty picture. The tests
// choose small sizes so that every expected pixel can be listed by hand.
std::shared_ptr<Texture2D> Blank(int width, int height) {
    auto blank = Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
    blank->SetPixels32(std::vector<Color32>(static_cast<size_t>(width * height), kBackground));
    return blank;
}

// Every pixel that differs from the background, with its colour.
std::vector<std::pair<Pixel, Color32>> Painted(const Texture2D& texture) {
    // The scan goes row by row from y = 0, and GetPixel32 and the expected pixels share the same
    // x, y order.
    std::vector<std::pair<Pixel, Color32>> painted;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            if (!(texture.GetPixel32(x, y) == kBackground)) painted.push_back({{x, y}, texture.GetPixel32(x, y)});
    return painted;
}

// Matches the colour exactly, so a blended or rounded shade is left out. Tests therefore also
// compare the size of Painted with the expected set, which shows up stray pixels of another
// colour.
std::set<Pixel> PaintedIn(const Texture2D& texture, const Color32& color) {
    std::set<Pixel> pixels;
    for (const auto& [pixel, c] : Painted(texture))
        if (c == color) pixels.insert(pixel);
    return pixels;
}

// The constructor derives three values from the range and the blank's height. The top is the
// height plus 0.17 of it, rounded; the scale is the value span per row, (max - min) / top; the
// zero line is the row where the value 0 falls, cut to a whole number.
TEST(PlotterRange, RowsAboveTheTextureScaleAndZeroLine) {
    struct Case {
        int height;
        float min, max;
        int top;
        float scale;
        // -1 stands for no zero line. Zero has to lie strictly between min and max: a range that
        // starts or ends at 0 gets -1 as well.
        int zeroLine;
    };
    // First case traced: 0.17 x 262 = 44.54, rounded to 45, so the top is 262 + 45 = 307; zero
    // lies 50 / (450 / 307) = 34.1 rows up, cut to 34. The half-way cases are 8.5, which goes to 8
    // (50 + 8 = 58), and 25.5, which goes to 26 (150 + 26 = 176).
    const Case cases[] = {
        // The expected blank: 45 extra rows, a divisor of 307.
        {262, -50.0f, 400.0f, 307, 450.0f / 307.0f, 34},
        {262, -10.0f, 400.0f, 307, 410.0f / 307.0f, 7},
        {262, 0.0f, 10.0f, 307, 10.0f / 307.0f, -1},
        {262, -10.0f, 0.0f, 307, 10.0f / 307.0f, -1},
        // 0.17 x height exactly half-way: to the even neighbour.
        {50, -1.0f, 57.0f, 58, 1.0f, 1},
        {150, 0.0f, 176.0f, 176, 1.0f, -1},
        {10, -6.0f, 6.0f, 12, 1.0f, 6},
    };
    for (const Case& c : cases) {
        auto blank = Blank(4, c.height);
        // The width of 4 plays no part in the top, scale or zero line; it only has to come back as
        // gridWidth.
        Plotter chart("c", c.min, c.max, Color::green(), 0, 0, *blank);
        EXPECT_EQ(chart.top, c.top) << c.height << " " << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(chart.scale, c.scale) << c.height << " " << c.min << ".." << c.max;
        EXPECT_EQ(chart.zeroLine, c.zeroLine) << c.height << " " << c.min << ".." << c.max;
        EXPECT_EQ(chart.floor, 0);
        EXPECT_EQ(chart.gridWidth, 4);
        EXPECT_EQ(chart.gridHeight, c.height);
    }
}

TEST(PlotterAdd, ValuesBecomeRowsAndNonFiniteValuesAreDropped) {
    auto blank = Blank(354, 262);
    // A height of 262 gives a top of 307, so a range of 0 to 307 makes one unit exactly one row
    // and the expected rows can be read straight from the values.
    Plotter chart("c", 0.0f, 307.0f, Color::green(), 0, 0, *blank);
    ASSERT_FLOAT_EQ(chart.scale, 1.0f);
    // Fractions are cut, not rounded: 10.9 is row 10. Row 262 is already outside the texture,
    // whose rows are 0 to 261, yet it is stored as it is; clipping is left to the drawing.
    struct Case {
        float value;
        int row;
    };
    // Values above the range go to the row above the texture, below it to the floor.
    const Case cases[] = {{10.0f, 10}, {10.9f, 10}, {0.0f, 0}, {307.0f, 307}, {400.0f, 307}, {-5.0f, 0},
                          {261.5f, 261}, {262.0f, 262}};
    int index = -1;
    for (const Case& c : cases) {
        chart.Add(c.value);
        ++index;
        // The blank is 354 wide, so these eight values never wrap and the slot number equals the
        // count of values added so far. It is an ASSERT because the next line uses that index to
        // read the buffer.
        ASSERT_EQ(chart.dataIndex, index);
        EXPECT_EQ(chart.data[static_cast<size_t>(index)], c.row) << c.value;
    }
    // Infinity is not clamped to the top or the floor as 400 and -5 are. The value is dropped
    // whole, so the index stays put and no gap appears in the chart.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        chart.Add(bad);
        EXPECT_EQ(chart.dataIndex, index) << bad;
    }
}

TEST(PlotterAdd, AnEmptyRangePutsEveryValueInsideItOnTheFloor) {
    auto blank = Blank(4, 10);
    // With min equal to max the scale is 0, and dividing 5 - 5 by it would give NaN, which has no
    // defined conversion to int. Values outside the range still go to their ends: 6 to the top, 4
    // to the floor.
    Plotter chart("c", 5.0f, 5.0f, Color::green(), 0, 0, *blank);
    chart.Add(5.0f);
    chart.Add(6.0f);
    chart.Add(4.0f);
    EXPECT_EQ(chart.data[0], 0);
    EXPECT_EQ(chart.data[1], chart.top);
    EXPECT_EQ(chart.data[2], 0);
}

// The buffer has one slot per column of the blank. Its index names the slot written last, so it
// starts at -1, before the first value.
TEST(PlotterAdd, TheRingBufferWrapsAfterAWidthOfValues) {
    auto blank = Blank(4, 10);
    // Height 10 gives a top of 12, so a range of 12 makes the scale 1 and the stored rows equal
    // the values.
    Plotter chart("c", 0.0f, 12.0f, Color::green(), 0, 0, *blank);
    EXPECT_EQ(chart.dataIndex, -1);
    for (int i = 0; i < 4; ++i) chart.Add(static_cast<float>(i + 1));
    EXPECT_EQ(chart.dataIndex, 3);
    // All four slots hold a value here, but the flag turns true only when the next value wraps
    // round to slot 0.
    EXPECT_FALSE(chart.dataFull);
    EXPECT_EQ(chart.data, (std::vector<int>{1, 2, 3, 4}));
    // Overwrites the oldest value, 1, in slot 0. From now on the vector is not in time order: the
    // oldest value sits just after dataIndex, here the 2 in slot 1.
    chart.Add(9.0f);
    EXPECT_EQ(chart.dataIndex, 0);
    EXPECT_TRUE(chart.dataFull);
    EXPECT_EQ(chart.data, (std::vector<int>{9, 2, 3, 4}));
}

// The line steps one pixel at a time along its longer axis and sets the start but not the end.
// Joined segments therefore leave each shared point to the segment that starts there.
TEST(PlotterDrawLine, BresenhamStepsStopShortOfTheEndAndClipToTheTexture) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<Pixel> pixels;
    };
    // In the first case the exact height at x = 1 is 0.5 and at x = 3 it is 1.5; a tie moves on in
    // the direction of travel, giving rows 1 and 2. A line of no length still sets its single
    // point.
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {2, 5, 2, 1, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {5, 5, 4, 5, {{5, 5}}},
        {3, 3, 3, 3, {{3, 3}}},
        {4, 0, 0, 3, {{4, 0}, {3, 1}, {2, 2}, {1, 2}}},
        {1, 1, 3, 8, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 7}}},
        // Rows above the top and below the bottom are not written.
        {8, 8, 8, 14, {{8, 8}, {8, 9}}},
        {1, -3, 1, 2, {{1, 0}, {1, 1}}},
        {12, 3, 20, 3, {}},
    };
    for (const Case& c : cases) {
        // A fresh texture for each case, since pixels left by an earlier line would be counted
        // with the next.
        auto texture = Blank(10, 10);
        Plotter::DrawLine(*texture, c.x0, c.y0, c.x1, c.y1, Color::red());
        EXPECT_EQ(PaintedIn(*texture, kRed), c.pixels) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        // The set above sees only pure red; the total count also catches pixels written in any
        // other colour.
        EXPECT_EQ(Painted(*texture).size(), c.pixels.size());
    }
}

// Draw walks back from the newest value, one column to the left per value, and joins neighbours
// with DrawLine. Because that leaves out the end of a segment, the oldest point is never set by
// its own.
TEST(PlotterDraw, NewestValueInTheLastColumnAndTheOldestPointLeftUnset) {
    auto blank = Blank(8, 10);
    Plotter chart("c", 0.0f, 12.0f, Color::green(), 0, 0, *blank);
    chart.Draw();
    EXPECT_TRUE(Painted(*chart.grid).empty());
    chart.Add(2.0f);
    chart.Draw();
    EXPECT_TRUE(Painted(*chart.grid).empty()) << "one value makes no segment";
    chart.Add(5.0f);
    chart.Draw();
    // The segment runs from (7,5) back to (6,2). It has three steps in y for one in x: rows 5 and
    // 4 stay in column 7, row 3 falls in column 6, and the end at row 2 is left out.
    EXPECT_EQ(PaintedIn(*chart.grid, kGreen), (std::set<Pixel>{{7, 5}, {7, 4}, {6, 3}}));
    EXPECT_EQ(Painted(*chart.grid).size(), 3u);
    // Each draw starts again from the blank.
    chart.Add(5.0f);
    chart.Draw();
    // The rows are now 2, 5, 5, so the slope has moved one column left. Pixel (7,4) of the
    // previous picture must be gone.
    EXPECT_EQ(PaintedIn(*chart.grid, kGreen), (std::set<Pixel>{{7, 5}, {6, 5}, {6, 4}, {5, 3}}));
}

TEST(PlotterDraw, AFullRingSpansEveryColumnFromNewestToOldest) {
    auto blank = Blank(8, 12);
    Plotter chart("c", 0.0f, 14.0f, Color::green(), 0, 0, *blank);
    ASSERT_FLOAT_EQ(chart.scale, 1.0f);
    // Ten values in eight slots: 8 and 9 overwrite 0 and 1, so the newest is in slot 1 and the
    // oldest, 2, in slot 2. Drawing has to step back across the start of the buffer.
    for (int i = 0; i < 10; ++i) chart.Add(static_cast<float>(i));
    ASSERT_TRUE(chart.dataFull);
    ASSERT_EQ(chart.dataIndex, 1);
    chart.Draw();
    // Values 9 .. 2 in columns 7 .. 0; each diagonal step sets only its start.
    std::set<Pixel> expected;
    // Column 0 is missing on purpose: it holds the oldest value, which is only the end of the last
    // segment. Column 7 holds 9, hence row x + 2.
    for (int x = 7; x >= 1; --x) expected.insert({x, x + 2});
    EXPECT_EQ(PaintedIn(*chart.grid, kGreen), expected);
    EXPECT_EQ(Painted(*chart.grid).size(), expected.size());
}

TEST(PlotterDraw, TheZeroLineIsYellowUpToTheLastColumnButOne) {
    auto blank = Blank(8, 10);
    // Zero lies 6 / (12 / 12) = 6 rows up. The line is drawn without any values in the chart, and
    // column 7 stays free because the end of a line is not set.
    Plotter chart("c", -6.0f, 6.0f, Color::green(), 0, 0, *blank);
    ASSERT_EQ(chart.zeroLine, 6);
    chart.Draw();
    std::set<Pixel> row;
    for (int x = 0; x <= 6; ++x) row.insert({x, 6});
    EXPECT_EQ(PaintedIn(*chart.grid, kYellow), row);
    EXPECT_EQ(Painted(*chart.grid).size(), row.size());

    // A zero line on row 0 is not drawn.
    Plotter low("low", -0.1f, 1000.0f, Color::green(), 0, 0, *blank);
    ASSERT_EQ(low.zeroLine, 0);
    low.Draw();
    EXPECT_TRUE(Painted(*low.grid).empty());
}

TEST(PlotterDraw, ValuesOffTheTopAreClippedNotWrittenElsewhere) {
    auto blank = Blank(8, 10);
    Plotter chart("c", 0.0f, 12.0f, Color::green(), 0, 0, *blank);
    chart.Add(1.0f);
    chart.Add(1000.0f);  // row 12, above the 10 rows
    chart.Add(1.0f);
    chart.Draw();
    // From (7,1) up to (6,12) and from (6,12) down to (5,1): only the rows inside are written.
    for (const auto& [pixel, color] : Painted(*chart.grid)) {
        EXPECT_LT(pixel.second, 10);
        EXPECT_EQ(color, kGreen);
    }
    EXPECT_TRUE(PaintedIn(*chart.grid, kGreen).count({7, 1}));
    // The rise from (7,1) to (6,12) changes column half-way, at row 7, so column 6 is visible from
    // row 7 up to row 9, the last row of the texture.
    EXPECT_TRUE(PaintedIn(*chart.grid, kGreen).count({6, 9}));
}

TEST(PlotManagerCharts, ChildrenDrawTheirOwnRangeAndColourIntoTheParent) {
    engine::TestHarness harness;
    auto* manager = engine::GameObject::Create("Plots")->AddComponent<PlotManager>();
    // Has to be set before the first PlotCreate, because charts take their size from it; without
    // it the manager supplies its own 354 x 262 blank.
    manager->grid = Blank(8, 10);
    manager->PlotCreate("Energy", 0.0f, 12.0f, Color::green(), 20.0f, 30.0f);
    manager->PlotCreate("Kinetic", 0.0f, 24.0f, Color::red(), "Energy");
    // This overload has no range of its own and takes over the parent's, 0 to 12.
    manager->PlotCreate("Same", Color::blue(), "Energy");
    Plotter* parent = manager->Find("Energy");
    Plotter* kinetic = manager->Find("Kinetic");
    Plotter* same = manager->Find("Same");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(kinetic, nullptr);
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(kinetic->child);
    EXPECT_EQ(kinetic->Parent, parent);
    // A child owns no texture and is drawn into its parent's grid. It still needs the grid's size
    // for its buffer and scale: 24 / 12 = 2 units a row.
    EXPECT_EQ(kinetic->grid, nullptr);
    EXPECT_EQ(kinetic->gridWidth, 8);
    EXPECT_FLOAT_EQ(kinetic->scale, 2.0f);
    EXPECT_FLOAT_EQ(same->minValue, 0.0f);
    EXPECT_FLOAT_EQ(same->maxValue, 12.0f);
    EXPECT_EQ(parent->children, (std::vector<Plotter*>{kinetic, same}));
    EXPECT_EQ(parent->gridRect, (engine::Rect{20.0f, 30.0f, 8.0f, 10.0f}));

    // Children without values leave the parent's picture as it is.
    manager->PlotAdd("Energy", 2.0f);
    manager->PlotAdd("Energy", 5.0f);
    manager->DrawAll();
    const std::set<Pixel> parentLine{{7, 5}, {7, 4}, {6, 3}};
    EXPECT_EQ(PaintedIn(*parent->grid, kGreen), parentLine);
    EXPECT_EQ(Painted(*parent->grid).size(), 3u);

    // The child's values 4 and 10 are rows 2 and 5 at its scale, drawn over the parent's.
    manager->PlotAdd("Kinetic", 4.0f);
    manager->PlotAdd("Kinetic", 10.0f);
    manager->DrawAll();
    // Children are drawn after the parent. Here both lines have the same rows, so red has to
    // replace every green pixel and not just join them.
    EXPECT_EQ(PaintedIn(*parent->grid, kRed), parentLine);
    EXPECT_TRUE(PaintedIn(*parent->grid, kGreen).empty());
    // Each chart keeps its own ring: the two values of one leave the index of the other alone.
    EXPECT_EQ(kinetic->dataIndex, 1);
    EXPECT_EQ(parent->dataIndex, 1);
}

TEST(PlotManagerCharts, ExistingNamesAndMissingParentsChangeNothing) {
    engine::TestHarness harness;
    auto* manager = engine::GameObject::Create("Plots")->AddComponent<PlotManager>();
    ASSERT_EQ(PlotManager::Instance(), manager);
    manager->grid = Blank(8, 10);
    manager->PlotCreate("A", 0.0f, 12.0f, Color::green(), 0.0f, 0.0f);
    manager->PlotCreate("B", Color::red(), "A");

    // Names are unique across root charts and children alike, so each overload is tried against
    // both kinds. Giving "A" itself as parent is refused too, since the name is taken; otherwise a
    // chart could become its own child.
    manager->PlotCreate("A", -5.0f, 5.0f, Color::red(), 10.0f, 10.0f);
    manager->PlotCreate("A", -5.0f, 5.0f, Color::red(), "A");
    manager->PlotCreate("B", -5.0f, 5.0f, Color::blue(), 10.0f, 10.0f);
    manager->PlotCreate("B", Color::blue(), "A");
    manager->PlotCreate("C", Color::blue(), "Missing");
    manager->PlotCreate("C", -1.0f, 1.0f, Color::blue(), "Missing");
    ASSERT_EQ(manager->plots().size(), 2u);
    const Plotter* a = manager->Find("A");
    const Plotter* b = manager->Find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a->minValue, 0.0f);
    EXPECT_FLOAT_EQ(a->maxValue, 12.0f);
    EXPECT_EQ(a->plotColor, Color::green());
    EXPECT_EQ(a->gridRect.x, 0.0f);
    EXPECT_FALSE(a->child);
    EXPECT_EQ(b->plotColor, Color::red());
    EXPECT_TRUE(b->child);
    // The repeated "B" must not be listed a second time under its parent, or it would be drawn
    // twice.
    EXPECT_EQ(a->children.size(), 1u);
    EXPECT_EQ(manager->Find("C"), nullptr);

    manager->PlotAdd("C", 1.0f);  // ignored
    manager->PlotAdd("B", 3.0f);
    EXPECT_EQ(b->dataIndex, 0);
    EXPECT_EQ(a->dataIndex, -1);
}

TEST(PlotManagerCharts, TheDefaultBlankIsTheExpectedSizeAndTheGuiPassShowsEachRootChart) {
    engine::TestHarness harness;
    engine::Log::SetEcho(false);
    auto* manager = engine::GameObject::Create("Plots")->AddComponent<PlotManager>();
    manager->PlotCreate("Energy", -100.0f, 500.0f, Color::green(), 40.0f, 50.0f);
    manager->PlotCreate("Bonds", 0.0f, 50.0f, Color::cyan(), 500.0f, 50.0f);
    // As a child it shows up only inside the picture of "Energy", so the GUI pass below yields two
    // labels for three charts.
    manager->PlotCreate("Potential", Color::red(), "Energy");
    ASSERT_NE(manager->grid, nullptr);
    EXPECT_EQ(manager->grid->width(), 354);
    EXPECT_EQ(manager->grid->height(), 262);

    engine::gui::ImmediateGui gui;
    // Nothing needs to be painted: the recorder still lists the controls with their rectangles,
    // which is all that is checked.
    gui.SetRenderEnabled(false);
    gui.RunPass({1280, 720}, 1.0f / 60.0f, [&] { manager->OnGUI(); });
    std::vector<engine::Rect> shown;
    for (const auto& record : gui.recorder().controls())
        if (record.kind == engine::gui::WidgetKind::Label) shown.push_back(record.rect);
    EXPECT_EQ(shown, (std::vector<engine::Rect>{{40.0f, 50.0f, 354.0f, 262.0f}, {500.0f, 50.0f, 354.0f, 262.0f}}));
}

// A chart of a damped oscillation with a child, written as a PNG to look at.
TEST(PlotManagerCharts, AChartDumpedAsPngReadsBackPixelForPixel) {
    engine::TestHarness harness;
    auto* manager = engine::GameObject::Create("Plots")->AddComponent<PlotManager>();
    manager->PlotCreate("Total", -300.0f, 300.0f, Color::green(), 0.0f, 0.0f);
    manager->PlotCreate("Kinetic", 0.0f, 400.0f, Color::red(), "Total");
    // More values than the 354 columns, so the ring has wrapped and the picture shows only the
    // latest 354 samples, numbers 146 to 499.
    for (int i = 0; i < 500; ++i) {
        const float t = static_cast<float>(i) * 0.05f;
        manager->PlotAdd("Total", 240.0f * std::exp(-0.05f * t) * std::sin(t));
        manager->PlotAdd("Kinetic", 120.0f + 100.0f * std::cos(0.5f * t));
    }
    manager->DrawAll();
    const Texture2D& chart = *manager->Find("Total")->grid;
    const std::vector<std::uint8_t> png = chart.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
    const std::filesystem::path file = std::filesystem::path(BRIMVALE_TEST_OUTPUT_DIR) / "plot-total-energy.png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    // The 1 x 1 size is only a start; LoadImage gives the texture the size of the decoded picture.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    ASSERT_EQ(back.width(), 354);
    ASSERT_EQ(back.height(), 262);
    // PNG is lossless, so the comparison can ask for equal pixels without a tolerance.
    EXPECT_EQ(back.GetPixels32(), chart.GetPixels32());
    EXPECT_FALSE(PaintedIn(chart, kRed).empty());
    EXPECT_FALSE(PaintedIn(chart, kGreen).empty());
    // The yellow comes from the range of "Total": zero lies 300 / (600 / 307) = 153.5 rows up, cut
    // to row 153.
    EXPECT_FALSE(PaintedIn(chart, kYellow).empty());
}

TEST(TestPlotterFeed, ThePointerPositionFeedsMouseXAndItsChildMouseY) {
    engine::TestHarness harness;
    auto* manager = engine::GameObject::Create("Plots")->AddComponent<PlotManager>();
    engine::GameObject::Create("Feeder")->AddComponent<TestPlotter>();
    // The pointer is placed before the first step, so the samples taken during the steps already
    // see this position.
    harness.input().MoveMouse({614.0f, 307.0f});
    harness.Step(3);
    Plotter* x = manager->Find("MouseX");
    Plotter* y = manager->Find("MouseY");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->gridRect.x, 100.0f);
    EXPECT_EQ(x->gridRect.y, 100.0f);
    EXPECT_EQ(x->plotColor, Color::green());
    EXPECT_EQ(y->plotColor, Color::red());
    EXPECT_EQ(y->Parent, x);
    EXPECT_FLOAT_EQ(y->maxValue, 2000.0f);
    // An index of -1, meaning no value yet, would turn into a huge number in the size_t cast
    // below, so the test stops here.
    ASSERT_GE(x->dataIndex, 0);
    ASSERT_GE(y->dataIndex, 0);
    // 2000 over 307 rows.
    EXPECT_EQ(x->data[static_cast<size_t>(x->dataIndex)], static_cast<int>(614.0f / (2000.0f / 307.0f)));
    // One row is 2000 / 307 = 6.51 units, so 307 gives 47.1 and is stored as row 47; 614 for
    // MouseX gives 94.
    EXPECT_EQ(y->data[static_cast<size_t>(y->dataIndex)], static_cast<int>(307.0f / (2000.0f / 307.0f)));
}

}  // namespace
