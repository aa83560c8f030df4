// The atom density grid: geometry, widths, the cap by atom count, the modes and filters, and
// the inputs it must not trust.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "surfaces/MoleculeFixture.hpp"

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;
using surfacetest::SetMolecule;
using surfacetest::TestAtom;

// The density code keeps its input and result in statics: atom lists and box in MoleculeModel,
// mode flags in UIData, grid and geometry in PDBtoDEN. A test sets the first two, calls
// TranPDBtoDEN, where an empty string means success, and then reads GridS(). The reset on both
// sides keeps one test's molecule out of the next.
class DensityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        surfacetest::ResetSurfaceState();
    }
    void TearDown() override {
        surfacetest::ResetSurfaceState();
        // Some tests switch toggleSurf or toggleBfac, and a flag left changed would put the next
        // test in another mode.
        UI::UIData::Reset();
    }
};

// An empty grid passes, so the tests pair this with a check on an actual cell or on the maximum.
bool AllFinite(const ScalarGrid& g) {
    for (float v : g.values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Dereferences the result of max_element, so the grid must hold at least one value; refusals that
// leave no grid are checked with Empty() instead.
float Max(const ScalarGrid& g) { return *std::max_element(g.values.begin(), g.values.end()); }

TEST_F(DensityTest, ASingleCarbonPeaksAtCell18OnA40CubeAndIsSymmetric) {
    // A lone atom gives a box of zero extent, and each axis has floor(resolution * extent + 40)
    // points, so 40 at whatever resolution. The atom lands on cell 18 and its bump reaches 8 cells
    // each way, from 10 to 26.
    SetMolecule({{{1.5f, -2.0f, 3.25f}}});
    EXPECT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    EXPECT_EQ(PDBtoDEN::X, 40);
    EXPECT_EQ(PDBtoDEN::Y, 40);
    EXPECT_EQ(PDBtoDEN::Z, 40);
    const ScalarGrid& g = PDBtoDEN::GridS();
    EXPECT_FLOAT_EQ(g(18, 18, 18), 1.0f);
    EXPECT_FLOAT_EQ(Max(g), 1.0f);
    // Offset 8 is the last cell inside the box. Comparing y against z, and opposite diagonals,
    // also shows that the bump is the same along different axes.
    for (int d : {1, 3, 8}) {
        EXPECT_FLOAT_EQ(g(18 + d, 18, 18), g(18 - d, 18, 18));
        EXPECT_FLOAT_EQ(g(18, 18 + d, 18), g(18, 18, 18 - d));
        EXPECT_FLOAT_EQ(g(18 + d, 18 - d, 18 + d), g(18 - d, 18 + d, 18 - d));
    }
    // A cell d cells away gets exp(-(d / 3.4)^2), with 3.4 the width of carbon. At d = 8 that is
    // about 0.0039, so the next cell drops to exactly 0 by the cut of the box and not by the
    // decay.
    EXPECT_NEAR(g(26, 18, 18), std::exp(-(8.0 / 3.4) * (8.0 / 3.4)), 1e-7);
    EXPECT_EQ(g(27, 18, 18), 0.0f);  // outside the 17-cell box
    EXPECT_EQ(PDBtoDEN::origin, Vector3(1.5f, -2.0f, 3.25f));
    EXPECT_EQ(PDBtoDEN::delta, Vector3(2.75f));
    // The level 0.5 lies sigma * sqrt(ln 2) = 2.83 cells out.
    EXPECT_GT(g(20, 20, 18), 0.5f);  // 2.828 cells
    EXPECT_LT(g(21, 18, 18), 0.5f);
}

TEST_F(DensityTest, TheCapFollowsTheAtomCount) {
    struct Case {
        std::size_t atoms;
        float requested, expected;
    };
    // Up to 500 atoms the request is kept, as 3.0 at 500 shows. Above that the atom count alone
    // decides: 800 atoms asking for 2.0 get 2.5, so the table can raise a request as well as lower
    // it. Neighbouring counts such as 1000 and 1001 pin the steps, whose upper limits are
    // inclusive.
    const Case cases[] = {{0, 2.75f, 2.75f},    {400, 2.75f, 2.75f},  {500, 3.0f, 3.0f},     {501, 2.75f, 2.5f},
                          {800, 2.0f, 2.5f},    {1000, 9.0f, 2.5f},   {1001, 2.75f, 2.2f},   {2000, 2.75f, 2.2f},
                          {2001, 2.75f, 2.0f},  {4001, 2.75f, 1.8f},  {5001, 2.75f, 1.7f},   {6001, 2.75f, 1.6f},
                          {8000, 2.75f, 1.6f},  {8001, 2.75f, 1.5f},  {10001, 2.75f, 1.4f},  {14000, 2.75f, 1.4f},
                          {14001, 2.75f, 1.2f}, {20000, 2.75f, 1.2f}, {20001, 2.75f, 1.0f},  {500000, 0.5f, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(PDBtoDEN::CapResolution(c.requested, c.atoms), c.expected) << c.atoms;
}

TEST_F(DensityTest, WidthsByElement) {
    struct Case {
        const char* element;
        float width;
    };
    // "X" and "FE" match none of the single-letter elements in the table and both get 2.0.
    const Case cases[] = {{"C", 3.4f}, {"N", 3.1f}, {"O", 3.04f}, {"S", 4.54f}, {"P", 3.6f}, {"H", 2.4f}, {"X", 2.0f}, {"FE", 2.0f}};
    for (const auto& c : cases) EXPECT_EQ(PDBtoDEN::Width(c.element), c.width) << c.element;
    SetMolecule({{{0, 0, 0}, "X"}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    // Widths are counted in cells, not in scene units. At resolution 2.0 the next cell is half a
    // unit away, yet it enters the formula as 1, giving exp(-0.25), about 0.779.
    EXPECT_NEAR(PDBtoDEN::GridS()(19, 18, 18), std::exp(-(1.0 / 2.0) * (1.0 / 2.0)), 1e-7);
}

TEST_F(DensityTest, NeitherModeLeavesTheGridZero) {
    SetMolecule({{{0, 0, 0}}, {{3, 1, 0}, "O"}});
    // toggleBfac is not set here, so with toggleSurf off no mode applies. The call still succeeds
    // and leaves a sized grid of zeros, which is different from a refusal.
    UI::UIData::toggleSurf = false;
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    EXPECT_GT(PDBtoDEN::GridS().Size(), 0u);
    EXPECT_EQ(Max(PDBtoDEN::GridS()), 0.0f);
}

TEST_F(DensityTest, BFactorModeWidthsAndZeroBFactorsStayFinite) {
    // toggleSurf is left as it was, so the width of 5 below also shows that the B-factor mode
    // replaces the widths by element.
    UI::UIData::toggleBfac = true;
    // At resolution 1.0 the atoms sit on cells 18 and 28. Cell 19 is 9 cells from the second one,
    // outside its box, so the value checked there comes from the first atom alone.
    SetMolecule({{{0, 0, 0}, "C", 20.0f}, {{10, 0, 0}, "C", 20.0f}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
    // Equal B-factors: every atom has width 5 cells.
    EXPECT_NEAR(PDBtoDEN::GridS()(19, 18, 18), std::exp(-(1.0 / 5.0) * (1.0 / 5.0)), 1e-7);

    // One B-factor 0 among others: a bump of no width, nothing added, nothing undefined.
    SetMolecule({{{0, 0, 0}, "C", 0.0f}, {{10, 0, 0}, "C", 20.0f}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
    EXPECT_TRUE(AllFinite(PDBtoDEN::GridS()));
    // Even the centre cell stays 0. With no width the exponent there would be 0 / 0, and a NaN
    // added to a cell would stay in it.
    EXPECT_EQ(PDBtoDEN::GridS()(18, 18, 18), 0.0f);
    EXPECT_FLOAT_EQ(PDBtoDEN::GridS()(28, 18, 18), 1.0f);

    // Every B-factor 0: they are all equal, so all have the width of equal B-factors.
    SetMolecule({{{0, 0, 0}, "C", 0.0f}, {{10, 0, 0}, "C", 0.0f}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
    EXPECT_TRUE(AllFinite(PDBtoDEN::GridS()));
    EXPECT_NEAR(PDBtoDEN::GridS()(19, 18, 18), std::exp(-(1.0 / 5.0) * (1.0 / 5.0)), 1e-7);
}

TEST_F(DensityTest, HeteroAtomsAndSugarsFollowTheFilterFlags) {
    struct Case {
        bool hetatm, sugar;
        bool waterCounts, sugarCounts;
    };
    // The columns are the two flags, then whether the water and the sugar are expected to add
    // density. Each flag lets in its own group only.
    const Case cases[] = {{false, false, false, false}, {true, false, true, false}, {false, true, false, true}, {true, true, true, true}};
    for (const auto& c : cases) {
        // The water shares the first carbon's position, so when counted it lifts cell 18 from 1 to
        // 2. The sugar is alone at cell 38 along x. The last atom stretches the box to 20 units,
        // or 60 points per axis, and is 20 cells away from the sugar's cell, so it adds nothing
        // there.
        SetMolecule({{{0, 0, 0}}, {{0, 0, 0}, "O", 10, "HETATM", "HOH"}, {{20, 0, 0}, "C", 10, "HETATM", "NAG"}, {{20, 20, 20}}});
        MoleculeModel::useHetatmForSurface = c.hetatm;
        MoleculeModel::useSugarForSurface = c.sugar;
        engine::LogCapture log;
        ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
        const ScalarGrid& g = PDBtoDEN::GridS();
        EXPECT_FLOAT_EQ(g(18, 18, 18), c.waterCounts ? 2.0f : 1.0f) << c.hetatm << c.sugar;
        EXPECT_FLOAT_EQ(g(38, 18, 18), c.sugarCounts ? 1.0f : 0.0f) << c.hetatm << c.sugar;
        // "True" is the logged result of the HETATM record test. It appears only while hetero
        // atoms are filtered out, and useSugarForSurface makes no difference to it.
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "True"), !c.hetatm);
    }
}

TEST_F(DensityTest, ListsThatDoNotCoverEveryAtomAreRefused) {
    SetMolecule({{{0, 0, 0}}, {{1, 0, 0}}});
    MoleculeModel::atomsTypelist.pop_back();
    EXPECT_NE(PDBtoDEN::TranPDBtoDEN(1.0f, false).find("element list has 1 entries for 2 atoms"), std::string::npos);
    // This refusal leaves a grid of zeros behind, not an empty one, so taking the maximum is
    // valid.
    EXPECT_EQ(Max(PDBtoDEN::GridS()), 0.0f);

    SetMolecule({{{0, 0, 0}}, {{1, 0, 0}}});
    MoleculeModel::atomsResnamelist.clear();
    EXPECT_NE(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");

    // The B-factor column is read only in the B-factor mode.
    SetMolecule({{{0, 0, 0}}, {{1, 0, 0}}});
    MoleculeModel::BFactorList.clear();
    EXPECT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
    // The two carbons are one cell apart and their bumps add up: 1 + exp(-(1 / 3.4)^2) is about
    // 1.92 at either centre.
    EXPECT_GT(Max(PDBtoDEN::GridS()), 1.0f);
    UI::UIData::toggleBfac = true;
    EXPECT_NE(PDBtoDEN::TranPDBtoDEN(1.0f, false).find("B-factor list has 0 entries"), std::string::npos);
}

TEST_F(DensityTest, BadGeometryIsLeftOutOrRefused) {
    // Non-finite coordinates that got past the reader are left out.
    SetMolecule({{{0, 0, 0}}, {{NAN, 0, 0}}, {{0, INFINITY, 0}}});
    // The box is set by hand so that it is finite whatever the NaN and infinite coordinates did to
    // it; a non-finite box would be refused before the atoms were looked at.
    MoleculeModel::MinValue = MoleculeModel::MaxValue = Vector3(0.0f);
    engine::LogCapture log;
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    EXPECT_TRUE(AllFinite(PDBtoDEN::GridS()));
    EXPECT_FLOAT_EQ(Max(PDBtoDEN::GridS()), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 atoms with non-finite coordinates left out"));

    // An atom far outside a stale box touches nothing.
    SetMolecule({{{0, 0, 0}}, {{1e9f, 0, 0}}});
    // The box now gives 2 * 1 + 40 = 42 points per axis, while the second atom would fall near
    // cell 2e9. Its box has to be clipped to the grid before anything is written.
    MoleculeModel::MaxValue = Vector3(1, 1, 1);
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    EXPECT_FLOAT_EQ(Max(PDBtoDEN::GridS()), 1.0f);

    // All atoms at one point and an empty molecule both give the 40-point grid.
    SetMolecule({{{2, 2, 2}}, {{2, 2, 2}}, {{2, 2, 2}}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    EXPECT_EQ(PDBtoDEN::X, 40);
    // Three carbons on one cell add 1 each.
    EXPECT_FLOAT_EQ(Max(PDBtoDEN::GridS()), 3.0f);
    SetMolecule({});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, true), "");
    EXPECT_EQ(PDBtoDEN::X, 40);
    EXPECT_EQ(Max(PDBtoDEN::GridS()), 0.0f);

    SetMolecule({{{0, 0, 0}}});
    MoleculeModel::MinValue = Vector3(NAN);
    EXPECT_NE(PDBtoDEN::TranPDBtoDEN(2.0f, false).find("give no grid"), std::string::npos);
    // The call before this one succeeded, so an empty grid shows that a refusal also drops the
    // earlier result.
    EXPECT_TRUE(PDBtoDEN::GridS().Empty());
    SetMolecule({{{0, 0, 0}}});
    EXPECT_NE(PDBtoDEN::TranPDBtoDEN(-1.0f, false), "");
}

TEST_F(DensityTest, AGridOverTheMemoryLimitIsRefusedNamingAResolutionThatFits) {
    SetMolecule({{{0, 0, 0}}, {{400, 300, 200}}});
    // At 2.75 the grid would be 1140 x 865 x 590 points of 4 bytes, about 2219 MiB. At 2.09 it is
    // about 876 x 667 x 458, just under 1024 MiB.
    const std::string message = PDBtoDEN::TranPDBtoDEN(2.75f, false);
    EXPECT_NE(message.find("over the 1024 MiB limit; use a resolution of 2.09 or less"), std::string::npos) << message;
    EXPECT_TRUE(PDBtoDEN::GridS().Empty());
    const float fits = PDBtoDEN::LargestResolution(Vector3(400, 300, 200));
    const double cells = std::floor(fits * 400 + 40.0) * std::floor(fits * 300 + 40.0) * std::floor(fits * 200 + 40.0);
    EXPECT_LE(cells * 4, static_cast<double>(PDBtoDEN::MAX_GRID_BYTES));
    // A resolution only 0.02 higher must already be over the limit, so the suggested value is
    // close to the largest that fits and not merely a low one.
    EXPECT_GT((std::floor((fits + 0.02) * 400 + 40.0) * std::floor((fits + 0.02) * 300 + 40.0) *
               std::floor((fits + 0.02) * 200 + 40.0)) * 4,
              static_cast<double>(PDBtoDEN::MAX_GRID_BYTES));
}

TEST_F(DensityTest, ThreadsGiveTheSameGridAsOne) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(0.0f, 30.0f);
    std::vector<TestAtom> atoms;
    const char* elements[] = {"C", "N", "O", "S", "H"};
    for (int i = 0; i < 4200; ++i) atoms.push_back({{coordinate(random), coordinate(random), coordinate(random)}, elements[i % 5]});
    SetMolecule(atoms);
    PDBtoDEN::threads = 1;
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
    // A copy is needed, because GridS() refers to the static grid that the second run overwrites.
    const ScalarGrid one = PDBtoDEN::GridS();
    PDBtoDEN::threads = 5;
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
    // The comparison is exact. Float addition depends on order, so each cell must receive its
    // atoms in the same sequence whatever the thread count.
    EXPECT_TRUE(one.values == PDBtoDEN::GridS().values);
}

TEST_F(DensityTest, TheRecordTestOfEveryAtomIsLoggedInAtomOrderBetweenTheHeaderAndTheWarning) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0.0f, 30.0f);
    std::vector<TestAtom> atoms;
    for (int i = 0; i < 4200; ++i)
        atoms.push_back({{coordinate(random), coordinate(random), coordinate(random)}, "C", 10.0f, i % 7 == 3 ? "HETATM" : "ATOM"});
    // Atom 100 has 100 % 7 = 2, so it is an ATOM record. It is left out of the density, but its
    // "False" is still expected in the log.
    atoms[100].position.y = std::nanf("");
    SetMolecule(atoms);
    for (const int threads : {1, 5}) {
        PDBtoDEN::threads = threads;
        engine::LogCapture log;
        ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(1.0f, false), "");
        const auto& entries = log.entries();
        // Three header lines, one line per atom and one warning make 4204 entries. Workers must
        // not let their lines interleave, since entry 3 + i has to belong to atom i with 5 threads
        // as with 1.
        ASSERT_EQ(entries.size(), 3 + atoms.size() + 1) << threads;
        EXPECT_EQ(entries[0].message, "Entering :: Generation of density from PDB");
        EXPECT_EQ(entries[1].message.rfind("Density point X,Y,Z :: ", 0), 0u) << entries[1].message;
        EXPECT_EQ(entries[2].message.rfind("Density minValue :: ", 0), 0u) << entries[2].message;
        for (std::size_t i = 0; i < atoms.size(); ++i)
            ASSERT_EQ(entries[3 + i].message, i % 7 == 3 ? "True" : "False") << threads << " atom " << i;
        EXPECT_EQ(entries.back().level, engine::LogLevel::Warning);
        EXPECT_NE(entries.back().message.find("1 atoms with non-finite coordinates"), std::string::npos) << entries.back().message;
    }
}

TEST_F(DensityTest, TheCallersWorkRunsOnceOnItsOwnThreadWhateverTheGrid) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(0.0f, 30.0f);
    std::vector<TestAtom> many;
    for (int i = 0; i < 4200; ++i) many.push_back({{coordinate(random), coordinate(random), coordinate(random)}, "C"});
    struct Case {
        const char* name;
        std::vector<TestAtom> atoms;
        float resolution;
        int threads;
        bool refused;
    };
    const Case cases[] = {
        {"workers", many, 1.0f, 5, false},
        {"one thread", many, 1.0f, 1, false},
        {"small grid", {{{1.0f, 2.0f, 3.0f}}}, 2.0f, 0, false},
        {"refused", {{{0.0f, 0.0f, 0.0f}}, {{4000.0f, 4000.0f, 4000.0f}}}, 2.0f, 0, true},
    };
    for (const Case& c : cases) {
        SetMolecule(c.atoms);
        PDBtoDEN::threads = c.threads;
        ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(c.resolution, false).empty(), !c.refused) << c.name;
        // The same call without extra work gives the reference, copied before the second run
        // replaces it. For the refused case both grids are empty and compare equal.
        const ScalarGrid alone = PDBtoDEN::GridS();
        int runs = 0;
        std::thread::id where;
        const std::string message = PDBtoDEN::TranPDBtoDEN(c.resolution, false, [&] {
            // A plain counter is enough because the work is expected on the calling thread, which
            // the check on the thread id confirms.
            ++runs;
            where = std::this_thread::get_id();
        });
        EXPECT_EQ(message.empty(), !c.refused) << c.name;
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_EQ(where, std::this_thread::get_id()) << c.name;
        EXPECT_TRUE(alone.values == PDBtoDEN::GridS().values) << c.name;
    }
    // Its failure reaches the caller once the workers are done.
    SetMolecule(many);
    PDBtoDEN::threads = 5;
    EXPECT_THROW(PDBtoDEN::TranPDBtoDEN(1.0f, false, [] { throw std::runtime_error("caller"); }), std::runtime_error);
}

}  // namespace
