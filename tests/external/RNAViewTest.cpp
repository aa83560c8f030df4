// The base-pair search on hand-placed beads: a G-C pair whose energy is worked out by hand, the
// 15 cut-off, both orders of a pair, no self pair, residues the model does not describe.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "tools/RNAView.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

// Scale entries the search reads: 9 energy, 11 exponent, 12 distance width, 13 plane width,
// 14 plane scale.
std::vector<float> Scale() {
    std::vector<float> scale(15, 0.0f);
    scale[9] = 2.0f;
    scale[11] = 2.0f;
    scale[12] = 1.5f;
    scale[13] = 2.0f;
    scale[14] = 3.0f;
    return scale;
}

// Residue 1: a guanine (beads "P", "G1", "G2"), residue 2: a cytosine ("P", "CY", "C1"), all
// in the plane z = 0: the base beads `distance` apart on the x axis, the angle at the G2 bead
// `alpa` and at the C1 bead `alpb`.
RNAView::Model GuanineCytosine(float distance, float alpa = 2.76f, float alpb = 2.17f) {
    RNAView::Model model;
    const engine::Vector3 g2(0, 0, 0), c1(distance, 0, 0);
    model.positions = {
        {-1.0f, -1.0f, 0.0f}, {std::cos(alpa), std::sin(alpa), 0.0f}, g2,
        {distance + 1.0f, -1.0f, 0.0f}, c1 + engine::Vector3(-std::cos(alpb), std::sin(alpb), 0.0f), c1};
    model.names = {"P", "G1", "G2", "P", "CY", "C1"};
    model.residues = {{1, {0, 1, 2}}, {2, {3, 4, 5}}};
    model.baseIdx = {2, 5};
    model.scale = Scale();
    return model;
}

}  // namespace

TEST(RNAViewSearch, AGuanineCytosinePairHasTheEnergyWorkedOutByHandAndIsFoundInBothOrders) {
    const auto model = GuanineCytosine(4.8f);
    // Every bead lies in one plane: each of the six plane terms is 3 / 6, the product 1.5 x 1.5.
    // G-C records: (4.8, 2.76, 2.17, 3) meets its references exactly; (7.4, 1.28, 2.89, 1).
    const float second = 2.0f * std::exp(-std::pow((4.8f - 7.4f) / 1.5f, 2.0f)) *
                         std::pow(std::cos(2.76f - 1.28f) * std::cos(2.17f - 2.89f), 2.0f);
    const float expected = 2.25f * (-3.0f * 2.0f - second);
    EXPECT_NEAR(RNAView::computeEnergyForBasePair(model, 1, 2), expected, 1e-3f);
    EXPECT_NEAR(expected, -13.5010f, 1e-3f);

    const auto pairs = RNAView::findHbonds(model);
    EXPECT_EQ(pairs, (std::vector<std::array<int, 2>>{{1, 2}, {2, 1}}));
}

TEST(RNAViewSearch, BaseBeadsFifteenApartAreScoredAndFurtherAreNot) {
    const float at15 = RNAView::computeEnergyForBasePair(GuanineCytosine(15.0f), 1, 2);
    EXPECT_LT(at15, 0.0f);
    EXPECT_TRUE(std::isfinite(at15));
    EXPECT_EQ(RNAView::computeEnergyForBasePair(GuanineCytosine(15.01f), 1, 2), 0.0f);
    EXPECT_TRUE(RNAView::findHbonds(GuanineCytosine(15.01f)).empty());
}

TEST(RNAViewSearch, NoSelfPairAndNothingFromResiduesTheModelDoesNotDescribe) {
    auto model = GuanineCytosine(4.8f);
    EXPECT_TRUE(std::isnan(RNAView::computeEnergyForBasePair(model, 1, 1)));

    // An opposed angle makes the cosine product negative: a non-integer power of it is not a
    // number, and the pair is not reported.
    auto opposed = GuanineCytosine(4.8f, 2.76f - kPi / 2.0f - 0.3f);
    opposed.scale[11] = 1.5f;
    EXPECT_TRUE(std::isnan(RNAView::computeEnergyForBasePair(opposed, 1, 2)));
    EXPECT_TRUE(RNAView::findHbonds(opposed).empty());

    // A residue ending in no base bead, an adenine far from the others, a uracil bead without a
    // position and a residue number outside baseIdx: the G-C pair is still the only one.
    model.names.insert(model.names.end(), {"P", "X", "A2", "U1"});
    model.positions.insert(model.positions.end(), {{50, 0, 0}, {51, 0, 0}, {52, 0, 0}});
    model.residues.push_back({3, {6, 7}});    // ends with "X"
    model.residues.push_back({4, {8}});       // "A2", 50 away
    model.residues.push_back({5, {9}});       // "U1" without a position
    model.residues.push_back({0, {0, 1, 2}}); // number 0 is outside baseIdx
    model.baseIdx.insert(model.baseIdx.end(), {7, 8, 9});
    const auto pairs = RNAView::findHbonds(model);
    EXPECT_EQ(pairs, (std::vector<std::array<int, 2>>{{1, 2}, {2, 1}}));
    EXPECT_EQ(RNAView::computeEnergyForBasePair(model, 1, 9), 0.0f);
}

TEST(RNAViewSearch, AShortScaleTableSearchesNothingAndSaysSo) {
    auto model = GuanineCytosine(4.8f);
    model.scale.resize(14);
    engine::LogCapture capture;
    EXPECT_TRUE(RNAView::findHbonds(model).empty());
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, engine::LogLevel::Error);
}

TEST(RNAViewSearch, TheParameterTableIsSharedBetweenBothOrders) {
    const auto& table = RNAView::hb_params();
    std::size_t records = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            ASSERT_EQ(table[i][j].size(), table[j][i].size()) << i << "," << j;
            for (std::size_t k = 0; k < table[i][j].size(); ++k) EXPECT_EQ(table[i][j][k].dref, table[j][i][k].dref);
            if (i <= j) records += table[i][j].size();
        }
    }
    EXPECT_EQ(records, 23u);
    EXPECT_EQ(RNAView::bases().at("G2"), 0);
    EXPECT_EQ(RNAView::bases().at("U1"), 3);
    const auto& gc = table[0][2];
    ASSERT_EQ(gc.size(), 2u);
    EXPECT_FLOAT_EQ(gc[0].dref, 4.8f);
    EXPECT_EQ(gc[0].s, 3);
}
