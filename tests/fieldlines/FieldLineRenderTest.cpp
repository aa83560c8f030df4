// The drawn field lines on the screen: white lines whose brightness runs along them over time.
#include "render/RenderFixture.hpp"

#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "surfaces/FieldLineStyle.hpp"

namespace {

using Molecule::Model::MoleculeModel;

class FieldLineRenderTest : public rendertest::RenderTest {
protected:
    void TearDown() override {
        MoleculeModel::Reset();
        rendertest::RenderTest::TearDown();
    }
};

// Brightness of the screen row through the line's middle, one value per column.
std::vector<int> Row(const engine::Texture2D& image) {
    std::vector<int> row;
    for (int x = 0; x < image.width(); ++x) {
        engine::Color32 c = image.GetPixel32(x, image.height() / 2);
        row.push_back(std::max({c.r, c.g, c.b}));
    }
    return row;
}

TEST_F(FieldLineRenderTest, ALineIsDrawnAcrossTheScreenAndItsPulseMoves) {
    engine::Log::SetEcho(false);
    MoleculeModel::Reset();
    engine::GameObject::Create("FieldLineManager");
    MakeCamera(5.0f);
    MoleculeModel::FieldLineList = {{{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}};
    MoleculeModel::fieldLineFileExists = true;
    Molecule::View::FieldLineStyle::DisplayFieldLine();

    auto first = Frame();
    Save(first, "fieldline_pulse_a");
    std::vector<int> a = Row(*first);
    int lit = 0;
    for (int value : a) lit += value > 40;
    // 4 units at 5 in front of a 60 degree camera span about 55 % of the width.
    EXPECT_GT(lit, width() / 3);
    EXPECT_LT(lit, width() * 3 / 4);
    EXPECT_LT(a[2], 10);  // background at the edge
    // The brightness varies along the line, not only over time.
    int low = 255, high = 0;
    for (int value : a)
        if (value > 40) low = std::min(low, value), high = std::max(high, value);
    EXPECT_GT(high - low, 40);

    harness->StepSeconds(0.25);
    auto later = Frame();
    Save(later, "fieldline_pulse_b");
    std::vector<int> b = Row(*later);
    int changed = 0;
    for (int x = 0; x < width(); ++x) changed += std::abs(a[x] - b[x]) > 20;
    EXPECT_GT(changed, 5);
}

}  // namespace
