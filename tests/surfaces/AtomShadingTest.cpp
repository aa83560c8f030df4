// Shading of atom colours: depth cueing from an OpenDX depth map and ambient occlusion from a
// coarse density grid, their revert and how the two reverts interact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "surfaces/AmbientOcclusion.hpp"
#include "surfaces/DepthCueing.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/ReadDX.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdate;

// Drives both shadings end to end: Atoms() fills the molecule store and the scene, Darken() or
// Occlude() rewrites MoleculeModel::atomsColorList, and Revert() puts back the list that object
// saved. Depth cueing takes its depths from the grid held by the ReadDX component in
// GUIMoleculeController::readdx, so a grid has to be read before a DepthCueing is constructed.
// Ambient occlusion builds its own density grid from the atoms in its constructor, so the atoms
// must exist by then. Grids, bounds and flags are static, which lets tests overwrite cells by hand
// between construction and Occlude(). The three channels of this colour differ, so a mix-up
// between them shows.
const Color kStart(0.5f, 0.4f, 0.2f, 1.0f);

// The shadings keep their state in statics that outlive a test, so it is reset on both sides of
// each one. The harness is a member: it exists before SetUp creates the reader's object and lasts
// until after TearDown has dropped the reference to it.
class AtomShadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        surfacetest::ResetSurfaceState();
        AmbientOcclusion::Reset();
        DepthCueing::Reset();
        reader = GameObject::Create("LoadBox")->AddComponent<ReadDX>();
        UI::GUIMoleculeController::readdx = engine::Ref<ReadDX>(reader);
    }
    void TearDown() override {
        UI::GUIMoleculeController::readdx = {};
        AmbientOcclusion::Reset();
        DepthCueing::Reset();
        surfacetest::ResetSurfaceState();
    }

    // The molecule's atoms, each with an atom object at its position and the start colour.
    void Atoms(const std::vector<Vector3>& positions) {
        // Replaces the whole molecule. Colours are assigned afterwards so that the list has one
        // entry per atom, as the shadings and their checks index it by atom number.
        std::vector<surfacetest::TestAtom> atoms;
        for (const Vector3& p : positions) atoms.push_back({p});
        surfacetest::SetMolecule(atoms);
        MoleculeModel::atomsColorList.assign(positions.size(), kStart);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // The index in the name lets a test find and move one atom's object.
            GameObject* object = GameObject::Create("Atom" + std::to_string(i));
            object->transform()->SetPosition(positions[i]);
            // Ties the object to its entry in atomsColorList: moving the object with number 1 out
            // of the grid changes what happens to colour 1.
            object->AddComponent<BallUpdate>()->number = static_cast<std::int64_t>(i);
        }
    }

    engine::TestHarness harness;
    ReadDX* reader = nullptr;
};

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Alpha is scaled with the other channels because both shadings multiply it too.
Color Scaled(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a * f); }

// A depth map of n x 1 x 1 points, spacing 1, file origin (2, 3, 4), read without offset.
std::string DepthMap(const std::vector<float>& values) {
    std::string text = "object 1 class gridpositions counts " + std::to_string(values.size()) +
                       " 1 1\norigin 2 3 4\ndelta 1 0 0\ndelta 0 1 0\ndelta 0 0 1\n"
                       "object 2 class gridconnections counts 1 1 1\nobject 3 class array type double rank 0 data follows\n";
    // Value i belongs to grid point i along x. std::to_string keeps six decimals, enough for the
    // smallest depth used here: -0.001 is written as -0.001000.
    for (float v : values) text += std::to_string(v) + "\n";
    return text;
}

// Scene position inside grid point i of the map (x mirrored: point i lies at x = -(2 + i)).
Vector3 InPoint(float i) { return Vector3(-(2.0f + i + 0.3f), 3.2f, 4.7f); }

TEST_F(AtomShadingTest, DepthCueingScalesByTheSquaredFalloffAndBlackensAtTheLimit) {
    struct Case {
        float depth;
        float factor;  // < 0: opaque black
    };
    // Depths from 0 up leave the colour alone. The negative rows follow 1.45 * (1 - |depth + 1| /
    // 10)^2, brightest at -1: -6 gives 1.45 * 0.5^2 = 0.3625 and -0.001 gives 1.45 * 0.9001^2 =
    // 1.174761, so there is a jump just below 0. The falloff reaches zero at -11, and from there
    // down the atom is black.
    const Case cases[] = {{0.0f, 1.0f},       {2.5f, 1.0f},        {-1.0f, 1.45f},   {-0.001f, 1.174761f},
                          {-6.0f, 0.3625f},   {-10.5f, 0.003625f}, {-11.0f, -1.0f}, {-30.0f, -1.0f}};
    // Point i holds the depth of case i and atom i sits in that point, so one index serves table,
    // grid and colour list.
    std::vector<float> values;
    std::vector<Vector3> positions;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        values.push_back(cases[i].depth);
        positions.push_back(InPoint(static_cast<float>(i)));
    }
    ASSERT_EQ(reader->ReadText(DepthMap(values), Vector3(0.0f)), "");
    Atoms(positions);
    auto cueing = std::make_shared<DepthCueing>();
    // Cleared first, so that finding it true afterwards proves Darken() raised it. The same is
    // done before Revert().
    BallUpdate::resetColors = false;
    cueing->Darken();
    EXPECT_TRUE(BallUpdate::resetColors);
    EXPECT_TRUE(DepthCueing::isEnabled);
    EXPECT_EQ(DepthCueing::skippedAtoms, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].depth);
        // Blackened atoms stay opaque. Scaling by a factor of 0 would give alpha 0 instead, hence
        // the separate marker in the table, which the Factor() check below turns back into 0.
        const Color expected = cases[i].factor < 0.0f ? Color(0, 0, 0, 1) : Scaled(kStart, cases[i].factor);
        ExpectColor(MoleculeModel::atomsColorList[i], expected, 1e-5f);
        EXPECT_NEAR(DepthCueing::Factor(cases[i].depth), std::max(cases[i].factor, 0.0f), 1e-6f);
    }
    // Off: exactly the colours saved when it was switched on, the blackened ones too.
    BallUpdate::resetColors = false;
    cueing->Revert();
    EXPECT_TRUE(BallUpdate::resetColors);
    EXPECT_FALSE(DepthCueing::isEnabled);
    for (const Color& c : MoleculeModel::atomsColorList) EXPECT_EQ(c, kStart);
}

TEST_F(AtomShadingTest, DepthCueingIndexesByTruncationAndSkipsAtomsOutsideTheGrid) {
    ASSERT_EQ(reader->ReadText(DepthMap({-1.0f, -6.0f, -11.0f}), Vector3(0.0f)), "");
    // Scene x is negated before the file origin (2, 3, 4) is subtracted. The second atom gives 1.5
    // - 2 = -0.5, which truncates to point 0, where rounding down would give -1 and skip it. The
    // third gives 1.99, point 1. The fourth gives 3.5, past the last index 2. In y, 1.5 - 3 = -1.5
    // truncates to -1, and in z, 5.5 - 4 = 1.5 gives 1 where the one plane is 0.
    Atoms({
        Vector3(-2.0f, 3.5f, 4.5f),         // on the grid's first x plane: point 0
        Vector3(-2.0f + 0.5f, 3.5f, 4.5f),  // half a spacing beyond it: still point 0
        Vector3(-2.0f - 1.99f, 3.5f, 4.5f), // point 1
        Vector3(-2.0f - 3.5f, 3.5f, 4.5f),  // beyond the last x point
        Vector3(-2.0f - 0.5f, 1.5f, 4.5f),  // below the grid in y
        Vector3(-2.0f - 0.5f, 3.5f, 5.5f),  // beyond it in z
    });
    DepthCueing cueing;
    cueing.Darken();
    const auto& c = MoleculeModel::atomsColorList;
    ExpectColor(c[0], Scaled(kStart, 1.45f));
    ExpectColor(c[1], Scaled(kStart, 1.45f));
    ExpectColor(c[2], Scaled(kStart, 0.3625f));
    for (int i = 3; i < 6; ++i) EXPECT_EQ(c[i], kStart) << i;
    // Atoms outside the grid are counted and keep their colour exactly; they do not stop the
    // others from being shaded.
    EXPECT_EQ(DepthCueing::skippedAtoms, 3);
}

TEST_F(AtomShadingTest, DepthCueingNeedsAReadGrid) {
    Atoms({Vector3(0.0f)});
    // Here the reader exists but has read nothing; below there is no reader at all. Both must
    // throw from the constructor, before any colour is touched.
    EXPECT_THROW(DepthCueing{}, std::runtime_error);
    UI::GUIMoleculeController::readdx = {};
    EXPECT_THROW(DepthCueing{}, std::runtime_error);
}

TEST_F(AtomShadingTest, OcclusionResolutionFollowsTheAtomCount) {
    // Pairs sit on either side of the limits 2000, 5000 and 10000. The value is in cells per unit
    // length, so 0.2 means cells 5 wide. It does not move in one direction: it doubles at 2000 and
    // falls back at 5000.
    const std::pair<std::size_t, float> cases[] = {{1, 0.2f},    {1999, 0.2f}, {2000, 0.4f},  {4999, 0.4f},
                                                   {5000, 0.2f}, {9999, 0.2f}, {10000, 0.16f}, {23694, 0.16f}};
    for (auto [atoms, r] : cases) EXPECT_EQ(AmbientOcclusion::Resolution(atoms), r) << atoms;
}

TEST_F(AtomShadingTest, NeighbourAveragesWeighFacesEdgesAndCornersLeavingTheCellOut) {
    AmbientOcclusion::density = ScalarGrid(3, 3, 3, 2.0f);
    // The outlier shows whether the cell itself is left out: a plain mean over all 27 cells would
    // be (26 * 2 + 100) / 27, about 5.63, instead of 2.
    AmbientOcclusion::density(1, 1, 1) = 100.0f;
    EXPECT_NEAR(AmbientOcclusion::WeightedAverageOfSurroundingCubes(1, 1, 1), 2.0f, 1e-6f);
    EXPECT_NEAR(AmbientOcclusion::AverageOfSurroundingCubes(1, 1, 1), 2.0f, 1e-6f);
    // Only the six face neighbours: weight 6 of the total.
    AmbientOcclusion::density = ScalarGrid(3, 3, 3, 0.0f);
    for (auto [i, j, k] : {std::tuple{0, 1, 1}, {2, 1, 1}, {1, 0, 1}, {1, 2, 1}, {1, 1, 0}, {1, 1, 2}})
        AmbientOcclusion::density(i, j, k) = 1.0f;
    // The constant is 1 / (6 * 1 + 12 * 0.7071 + 8 * 0.25) = 1 / 16.485: faces weigh 1, edges one
    // over the square root of 2, corners a quarter. Six faces at density 1 thus give about 0.364,
    // against 6 / 26 = 0.231 unweighted.
    EXPECT_NEAR(AmbientOcclusion::WeightedAverageOfSurroundingCubes(1, 1, 1), 6.0f * 0.060660172f, 1e-6f);
    EXPECT_NEAR(AmbientOcclusion::AverageOfSurroundingCubes(1, 1, 1), 6.0f / 26.0f, 1e-6f);
    // Only a corner.
    AmbientOcclusion::density = ScalarGrid(3, 3, 3, 0.0f);
    AmbientOcclusion::density(2, 2, 0) = 1.0f;
    EXPECT_NEAR(AmbientOcclusion::WeightedAverageOfSurroundingCubes(1, 1, 1), 0.25f * 0.060660172f, 1e-7f);
}

TEST_F(AtomShadingTest, FacesOfTheOcclusionGridTurnZeroAndInnerCellsStay) {
    // The sizes cover grids with no inner cell (1 x 1 x 1, and 2 x 3 x 4, which is two cells thick
    // in x), with a single one (3 x 3 x 3) and with 3 * 2 * 4 = 24 of them.
    for (auto [x, y, z] : {std::tuple{1, 1, 1}, {2, 3, 4}, {3, 3, 3}, {5, 4, 6}}) {
        AmbientOcclusion::occlusion = ScalarGrid(x, y, z, 7.0f);
        // The dimensions are statics apart from the grid, so a test that replaces the grid has to
        // keep them in step.
        AmbientOcclusion::xDim = x;
        AmbientOcclusion::yDim = y;
        AmbientOcclusion::zDim = z;
        AmbientOcclusion::FillFacesWithZeros();
        for (int i = 0; i < x; ++i)
            for (int j = 0; j < y; ++j)
                for (int k = 0; k < z; ++k) {
                    const bool face = i == 0 || j == 0 || k == 0 || i == x - 1 || j == y - 1 || k == z - 1;
                    ASSERT_EQ(AmbientOcclusion::occlusion(i, j, k), face ? 0.0f : 7.0f) << x << y << z << " " << i << j << k;
                }
    }
}

TEST_F(AtomShadingTest, TheRowWiseAveragesEqualTheSingleCellForm) {
    std::vector<Vector3> positions;
    // Uneven spacing, quadratic in x and a wave in y, gives the cells varied densities, so a wrong
    // neighbour or weight is unlikely to cancel out.
    for (int i = 0; i < 40; ++i) positions.emplace_back(0.37f * i * i - 3.0f * i, 5.0f * std::sin(0.7f * i), 2.5f * i);
    Atoms(positions);
    AmbientOcclusion occlusion;
    // Inner cells alone have all 26 neighbours; the faces are set to zero separately. The
    // comparison is exact, so a change to the order of the float additions in one form can break
    // it even when the weights are right.
    for (int i = 1; i + 1 < AmbientOcclusion::xDim; ++i)
        for (int j = 1; j + 1 < AmbientOcclusion::yDim; ++j)
            for (int k = 1; k + 1 < AmbientOcclusion::zDim; ++k)
                ASSERT_EQ(AmbientOcclusion::occlusion(i, j, k), AmbientOcclusion::WeightedAverageOfSurroundingCubes(i, j, k))
                    << i << " " << j << " " << k;
    float largest = 0.0f;
    for (float v : AmbientOcclusion::density.values) largest = std::max(largest, v);
    // The maximum is taken over the raw densities, not over the averages. The check that it is
    // above zero keeps the comparisons above from passing on an empty grid.
    EXPECT_EQ(AmbientOcclusion::maxDensity, largest);
    EXPECT_GT(largest, 0.0f);
}

TEST_F(AtomShadingTest, BuriedAtomsTurnDarkerThanExposedOnesAndEmptyCellsGiveTheGain) {
    // A 5 x 5 x 5 block of atoms 1.5 apart and one atom 40 away.
    std::vector<Vector3> positions;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 5; ++k) positions.emplace_back(1.5f * i, 1.5f * j, 1.5f * k);
    // 40 from the block's middle at (3, 3, 3). At 0.2 cells per unit that is 8 cells, so its cell
    // and the middle atom's never coincide.
    positions.emplace_back(43.0f, 3.0f, 3.0f);
    Atoms(positions);
    AmbientOcclusion occlusion;
    EXPECT_EQ(AmbientOcclusion::delta, Vector3(0.2f));
    EXPECT_GT(AmbientOcclusion::maxDensity, 0.0f);
    occlusion.Occlude();
    EXPECT_TRUE(BallUpdate::resetColors);
    EXPECT_TRUE(AmbientOcclusion::isEnabled);
    EXPECT_EQ(AmbientOcclusion::skippedAtoms, 0);
    const auto& c = MoleculeModel::atomsColorList;
    // Atom (i, j, k) has index 25i + 5j + k: the middle one (2, 2, 2) is 50 + 10 + 2 = 62, and the
    // lone atom comes after the 125 of the block. These are copies, as the list changes below.
    const Color centre = c[62], corner = c[0], lone = c[125];
    // Middle and corner are 3 apart on each axis, 0.6 of a cell, so they may round into the same
    // cell and get equal colours; the tolerance allows for that.
    EXPECT_LT(centre.r, corner.r + 1e-6f);
    EXPECT_LT(corner.r, lone.r);
    EXPECT_LT(centre.r, kStart.r);

    // Set cells by hand: no density around gives 1.3 times the colour, alpha too; neighbours
    // all at the maximum give black with alpha 0.
    for (const Color& saved : AmbientOcclusion::originalColors) ASSERT_EQ(saved, kStart);
    // Puts the start colours back so that the second Occlude() is measured from kStart. The
    // reference c still refers to the same vector after the assignment.
    MoleculeModel::atomsColorList = AmbientOcclusion::originalColors;
    // Finds the cell an atom is shaded from: scaled offset from the grid origin plus the fudge
    // factor, rounded to the nearest integer and not truncated as in depth cueing. It has to match
    // the lookup in Occlude(), or the cells set below are not the ones read.
    auto cell = [](const Vector3& p) {
        const Vector3 v = AmbientOcclusion::delta * (p - AmbientOcclusion::origin) + AmbientOcclusion::fudgeFactor;
        return std::tuple{static_cast<int>(std::lrint(v.x)), static_cast<int>(std::lrint(v.y)),
                          static_cast<int>(std::lrint(v.z))};
    };
    auto [li, lj, lk] = cell(positions[125]);
    AmbientOcclusion::occlusion(li, lj, lk) = 0.0f;
    auto [ci, cj, ck] = cell(positions[62]);
    AmbientOcclusion::occlusion(ci, cj, ck) = AmbientOcclusion::maxDensity;
    occlusion.Occlude();
    ExpectColor(c[125], Scaled(kStart, 1.3f));
    ExpectColor(c[62], Color(0, 0, 0, 0));
}

TEST_F(AtomShadingTest, OcclusionSurvivesAnEmptyGridAndSkipsAtomsOutsideIt) {
    Atoms({Vector3(0.0f), Vector3(4.0f, 0.0f, 0.0f)});
    AmbientOcclusion occlusion;
    // Emptied after construction, since the constructor fills both grids from the atoms. The
    // bounds are then recomputed so that the maximum drops to 0 as well; dividing by it would give
    // NaN, which the colour check rejects.
    AmbientOcclusion::density.values.assign(AmbientOcclusion::density.Size(), 0.0f);
    AmbientOcclusion::occlusion.values.assign(AmbientOcclusion::occlusion.Size(), 0.0f);
    AmbientOcclusion::SetOcclusionGridBounds();
    ASSERT_EQ(AmbientOcclusion::maxDensity, 0.0f);
    // Moved once the grid is built, so the grid does not grow to include it. That the atom is then
    // skipped shows Occlude() reads the position from the object, not from the molecule store.
    GameObject::Find("Atom1")->transform()->SetPosition(Vector3(1000.0f, 0.0f, 0.0f));
    occlusion.Occlude();
    ExpectColor(MoleculeModel::atomsColorList[0], Scaled(kStart, 1.3f));
    EXPECT_EQ(MoleculeModel::atomsColorList[1], kStart);
    EXPECT_EQ(AmbientOcclusion::skippedAtoms, 1);
}

TEST_F(AtomShadingTest, OcclusionOnOffOnDarkensOnceAndEachRevertRestoresItsOwnList) {
    std::vector<Vector3> positions;
    for (int i = 0; i < 4; ++i) positions.emplace_back(-(2.0f + i + 0.3f), 3.2f, 4.7f);
    ASSERT_EQ(reader->ReadText(DepthMap({-6.0f, -6.0f, -6.0f, -6.0f}), Vector3(0.0f)), "");
    Atoms(positions);

    auto ao = std::make_shared<AmbientOcclusion>();
    ao->Occlude();
    // A copy to compare the later runs with. The check after it makes sure occlusion changed
    // something, or the equalities below would hold trivially.
    const std::vector<Color> once = MoleculeModel::atomsColorList;
    ASSERT_NE(once[0], kStart);
    ao->Revert();
    EXPECT_EQ(MoleculeModel::atomsColorList, std::vector<Color>(4, kStart));
    ao = std::make_shared<AmbientOcclusion>();
    ao->Occlude();
    EXPECT_EQ(MoleculeModel::atomsColorList, once);

    // Depth cueing on top saves the occluded colours.
    auto cueing = std::make_shared<DepthCueing>();
    // Two snapshots now exist: the occlusion object holds the start colours and the cueing object
    // holds the occluded ones. Neither revert looks at the other, so the final colours depend on
    // which is called last.
    cueing->Darken();
    for (std::size_t i = 0; i < 4; ++i) ExpectColor(MoleculeModel::atomsColorList[i], Scaled(once[i], 0.3625f));
    // Occlusion off drops both darkenings; depth cueing off then brings the occluded colours back.
    ao->Revert();
    EXPECT_EQ(MoleculeModel::atomsColorList, std::vector<Color>(4, kStart));
    cueing->Revert();
    EXPECT_EQ(MoleculeModel::atomsColorList, once);
}

}  // namespace
