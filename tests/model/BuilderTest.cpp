// The molecule builder: centring and bounds, residue maps, the RNA helpers and the trace splines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "model/ControlMolecule.hpp"
#include "model/RequestPDB.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/TestHarness.hpp"
#include "ModelFixture.hpp"

using namespace model_test;
using engine::Vector3;
using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;
using UI::UIData;

namespace {

// Adds nothing to ModelTest; the name groups tests that call the builder's static functions and
// read the static MoleculeModel store, so they need no scene or component.
class BuilderTest : public ModelTest {};

// Runs the whole creation in one call, without frames. An empty string means success; otherwise
// the result is nonempty and the store should be as before.
std::string Build(const std::string& text) { return ControlMolecule::CreateMoleculeNow(text, "fixture"); }

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(BuilderTest, CentresOnTheBarycentreAndMeasuresTheBox) {
    // Reading negates x, so (1,2,3) in the file becomes (-1,2,3). The coordinates are chosen to
    // give a whole-numbered barycentre.
    const std::string text = AtomLine("ATOM", 1, " N  ", "ALA", 'A', 1, 1, 2, 3) + "\n" +
                             AtomLine("ATOM", 2, " CA ", "ALA", 'A', 1, 3, 6, -1) + "\n" +
                             AtomLine("ATOM", 3, " C  ", "ALA", 'A', 1, 5, 4, 10) + "\n";
    engine::LogCapture log;
    ASSERT_EQ(Build(text), "");
    // Read positions are (-1,2,3), (-3,6,-1), (-5,4,10); their barycentre is (-3,4,4).
    ExpectNear(MoleculeModel::Offset, Vector3(3, -4, -4));
    ExpectNear(MoleculeModel::Center, Vector3(0, 0, 0));
    // Offset is the negated barycentre and is added to the read positions: (-1,2,3) + (3,-4,-4) =
    // (2,-2,-1).
    ExpectNear(MoleculeModel::atomsLocationlist[0], Vector3(2, -2, -1));
    // The centred atoms are (2,-2,-1), (0,2,-5) and (-2,0,6). The box takes its extremes per axis,
    // so neither corner needs to be an atom.
    ExpectNear(MoleculeModel::MinValue, Vector3(-2, -2, -5));
    ExpectNear(MoleculeModel::MaxValue, Vector3(2, 2, 6));
    ExpectNear(MoleculeModel::target, Vector3(0, 0, 0));
    // The camera backs off along -z by the box diagonal, here sqrt(4² + 4² + 11²), about 12.37.
    const float d = engine::Distance(MoleculeModel::MaxValue, MoleculeModel::MinValue);
    ExpectNear(MoleculeModel::cameraLocation, Vector3(0, 0, -d));
    // The trace is shifted too.
    ExpectNear(MoleculeModel::CatomsLocationlist[0], Vector3(0, 2, -5));
    // Three atoms are read but one is a CA, so the trace has a single entry.
    EXPECT_TRUE(log.Contains("alist.Count: 3"));
    EXPECT_TRUE(log.Contains("calist.Count: 1"));
}

TEST_F(BuilderTest, OneAtomEndsAtTheOrigin) {
    ASSERT_EQ(Build(AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 7, -8, 9) + "\n"), "");
    // The read position is (-7,-8,9), its own barycentre, so Offset is its exact negative. The box
    // then has no extent and the camera distance is 0.
    ExpectNear(MoleculeModel::Offset, Vector3(7, 8, -9));
    ExpectNear(MoleculeModel::atomsLocationlist[0], Vector3(0, 0, 0));
    ExpectNear(MoleculeModel::MinValue, Vector3(0, 0, 0));
    ExpectNear(MoleculeModel::MaxValue, Vector3(0, 0, 0));
    ExpectNear(MoleculeModel::cameraLocation, Vector3(0, 0, 0));
}

TEST_F(BuilderTest, CentringAnEmptyStoreGivesNoNaN) {
    // Called directly on the empty store: a mean over no atoms would be 0/0, which is NaN in
    // floating point and would spread to whatever is derived from it.
    ControlMolecule::CentreAndMeasure();
    for (const Vector3& v : {MoleculeModel::Offset, MoleculeModel::Center, MoleculeModel::MinValue,
                             MoleculeModel::MaxValue, MoleculeModel::cameraLocation})
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || std::isinf(v.z));
}

TEST_F(BuilderTest, SugarAtomsAreShiftedWithTheRest) {
    // Sugar atoms are held in a second list of positions. If centring moved just the main list,
    // the two would differ by Offset.
    ASSERT_EQ(Build(FixtureText()), "");
    // Sugar atom 0 is atom 24 of the store.
    ExpectNear(MoleculeModel::atomsSugarLocationlist[0], MoleculeModel::atomsLocationlist[24]);
}

TEST_F(BuilderTest, ResidueMapsFollowTheRunsOfResidueNumbers) {
    ASSERT_EQ(Build(FixtureText()), "");
    const auto& maps = MoleculeModel::residueDictionaries;
    // Runs: A1, A2, A3, B11, B12, C401, D501.
    ASSERT_EQ(maps.size(), 7u);
    // The alternate CB: five names, the first position kept.
    ASSERT_EQ(maps[0].size(), 5u);
    // Atom 4 is the first of the two CB positions of residue A1. The second must neither add a
    // sixth name nor overwrite the first.
    const Vector3 firstCB = MoleculeModel::atomsLocationlist[4];
    ExpectNear(maps[0].at("CB"), Vector3(-firstCB.x, firstCB.y, firstCB.z));
    std::vector<std::string> names;
    // The order is that of the atoms in the file. A map sorted by name would give C, CA, CB, N, O
    // instead.
    for (const auto& [name, position] : maps[0]) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"N", "CA", "C", "O", "CB"}));
    // The maps hold the file's own frame: file coordinates minus their barycentre.
    const Vector3 ca = maps[0].at("CA");
    // Minus Offset is the barycentre in the read frame, and the factor (-1,1,1) turns its x back
    // to the file's sign. With an Offset of (3,-4,-4), the read barycentre is (-3,4,4) and the
    // file's is (3,4,4), which is what gets subtracted from the file coordinates.
    ExpectNear(ca, Vector3(1.45f, 0, 0) - Vector3(-MoleculeModel::Offset.x, -MoleculeModel::Offset.y,
                                                  -MoleculeModel::Offset.z) * Vector3(-1, 1, 1));
    EXPECT_TRUE(maps[6].contains("CA"));
    EXPECT_EQ(maps[6].size(), 1u);
}

TEST_F(BuilderTest, ResidueMapsKeepChainsOfOneNumberTogetherAndSplitRepeatedNumbers) {
    // The residue numbers run 5, 5, 6, 5. A new map starts when the number changes, whatever the
    // chain, which gives three maps; maps keyed by number would merge the last atom into the first
    // and give two.
    const std::string text = AtomLine("ATOM", 1, " CA ", "ALA", 'A', 5, 0, 0, 0) + "\n" +
                             AtomLine("ATOM", 2, " CA ", "ALA", 'B', 5, 4, 0, 0) + "\n" +
                             AtomLine("ATOM", 3, " CA ", "GLY", 'B', 6, 8, 0, 0) + "\n" +
                             AtomLine("ATOM", 4, " CB ", "ALA", 'B', 5, 12, 0, 0) + "\n";
    ASSERT_EQ(Build(text), "");
    const auto& maps = MoleculeModel::residueDictionaries;
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].size(), 1u);  // the second CA of number 5 is a duplicate name
    EXPECT_EQ(maps[2].size(), 1u);
    EXPECT_TRUE(maps[2].contains("CB"));
}

TEST_F(BuilderTest, HundredResiduesGiveHundredMaps) {
    std::string text;
    // The last residue has no change of number after it, so the count reaches 100 just when the
    // final run is stored as well. The four atoms of a residue share one serial number, which must
    // not matter.
    for (int res = 1; res <= 100; ++res)
        for (const char* name : {" N  ", " CA ", " C  ", " O  "})
            text += AtomLine("ATOM", res * 4, name, "GLY", 'A', res, res * 3.8, 0, 0) + "\n";
    ASSERT_EQ(Build(text), "");
    EXPECT_EQ(MoleculeModel::residueDictionaries.size(), 100u);
}

TEST_F(BuilderTest, FailedReadLeavesThePreviousMoleculeAndItsGeometry) {
    ASSERT_EQ(Build(FixtureText()), "");
    const Vector3 offset = MoleculeModel::Offset;
    // A copy, not a reference: a reference to the static list would compare the list with itself
    // after the second Build.
    const auto positions = MoleculeModel::atomsLocationlist;
    const std::size_t maps = MoleculeModel::residueDictionaries.size();
    // The x field is no number, so the read must fail before anything in the store is replaced.
    EXPECT_NE(Build("ATOM      1  CA  ALA A   1      xx.000   0.000   0.000\n"), "");
    // Compared exactly, without a tolerance, because nothing may be recomputed after a failed
    // read.
    EXPECT_EQ(MoleculeModel::Offset, offset);
    EXPECT_EQ(MoleculeModel::atomsLocationlist, positions);
    EXPECT_EQ(MoleculeModel::residueDictionaries.size(), maps);
}

// Three residues of coarse-grained RNA beads: G (P, CA, G2), C (P, C1), U (P).
static std::string RnaBeads() {
    // The columns are atom name, residue letter and residue number.
    const char* beads[][3] = {{"P", "G", "1"}, {"CA", "G", "1"}, {"G2", "G", "1"},
                              {"P", "C", "2"}, {"C1", "C", "2"}, {"P", "U", "3"}};
    std::string text;
    int serial = 1;
    for (auto& bead : beads) {
        char name[8];
        // Pads the name to the four characters of a PDB atom name field, so "P" becomes " P  " and
        // "G2" becomes " G2 ".
        std::snprintf(name, sizeof name, " %-3s", bead[0]);
        // Two blanks right-align the letter in the three-character residue name. The beads lie 5
        // apart on x, so no two share a position.
        text += AtomLine("ATOM", serial, name, std::string("  ") + bead[1], 'A', std::atoi(bead[2]), serial * 5.0, 0, 0) + "\n";
        ++serial;
    }
    return text;
}

// For the builder functions that are members or coroutines: they need a component on a game object
// and a harness that steps frames. The harness is a member, so it exists before SetUp creates the
// object.
class BuilderSceneTest : public BuilderTest {
protected:
    engine::TestHarness harness;
    ControlMolecule* builder = nullptr;
    void SetUp() override {
        BuilderTest::SetUp();
        builder = engine::GameObject::Create("Builder")->AddComponent<ControlMolecule>();
    }
};

TEST_F(BuilderSceneTest, SequenceStringTakesTheFirstLetterOfEachResidue) {
    ASSERT_EQ(Build(RnaBeads()), "");
    // The six beads form residues of three, two and one beads, and a residue gives one letter
    // however many beads it has.
    EXPECT_EQ(builder->CreateSequenceString(), "GCU");
}

TEST_F(BuilderSceneTest, CheckHiRERNAModelLooksForBaseBeads) {
    ASSERT_EQ(Build(AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 0, 0, 0) + "\n"), "");
    {
        engine::LogCapture log;
        // The check judges the molecule now in the store, so it has to follow a Build. A lone CA
        // has no base bead and leaves the type atomic.
        builder->CheckHiRERNAModel();
        EXPECT_TRUE(log.Contains("CheckHiRERNAModel"));
        EXPECT_TRUE(log.Contains("False"));
        EXPECT_EQ(UIData::ffType, UIData::FFType::atomic);
    }
    ASSERT_EQ(Build(RnaBeads()), "");
    engine::LogCapture log;
    builder->CheckHiRERNAModel();
    EXPECT_TRUE(log.Contains("True"));
    // On a match the check does more than log: it switches the force field type and raises
    // loadHireRNA, which later creations obey.
    EXPECT_EQ(UIData::ffType, UIData::FFType::HiRERNA);
    EXPECT_TRUE(UIData::loadHireRNA);
}

TEST_F(BuilderSceneTest, RnaCreationBuildsBaseIndicesAndReadsTheScaleTable) {
    UI::GUIDisplay::directorypath = harness.dataDir().string();
    // Both values start after seven characters and fill ten, the second padded with blanks. The x
    // after the first must not end up in the number.
    ASSERT_TRUE(engine::Files::WriteAllText(harness.dataDir() / "scale_RNA.dat",
                                            "scale1 1.25000000 x\nscale2 -0.5      \n"));
    // Must be up before Build: it makes the creation collect base indices and read scale_RNA.dat
    // from directorypath.
    UIData::loadHireRNA = true;
    ASSERT_EQ(Build(RnaBeads()), "");
    // These are store indices of the base beads: G2 is atom 2 and C1 is atom 4. U has just its P
    // here and adds no entry.
    EXPECT_EQ(MoleculeModel::baseIdx, (std::vector<int>{2, 4}));
    EXPECT_EQ(MoleculeModel::scale_RNA, (std::vector<float>{1.25f, -0.5f}));

    // A missing or malformed table ends the creation without success.
    ResetModelState();
    UIData::loadHireRNA = true;
    UI::GUIDisplay::directorypath = (harness.dataDir() / "nowhere").string();
    EXPECT_NE(Build(RnaBeads()), "");
    ResetModelState();
    UIData::loadHireRNA = true;
    UI::GUIDisplay::directorypath = harness.dataDir().string();
    ASSERT_TRUE(engine::Files::WriteAllText(harness.dataDir() / "scale_RNA.dat", "short\n"));
    EXPECT_NE(Build(RnaBeads()), "");
}

TEST_F(BuilderSceneTest, CreationRoutineSpreadsOverFramesAndReportsSuccess) {
    auto* reader = builder->gameObject()->AddComponent<ParseData::ParsePDB::RequestPDB>();
    // The creation reports through this link: it sets isDone on the linked reader.
    builder->request = reader->ref<ParseData::ParsePDB::RequestPDB>();
    bool finished = false, built = false;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda must
    // outlive the routine. Keeping it in a named local does that; a temporary would leave the
    // references dangling after the first suspension.
    auto run = [&]() -> engine::Routine {
        built = co_await builder->CreateMolecule(FixtureText(), "fixture");
        finished = true;
    };
    engine::LogCapture log;
    builder->StartCoroutine(run());
    // StartCoroutine runs the routine up to its first suspension, so a false flag here shows that
    // the creation does give up the frame.
    EXPECT_FALSE(finished);
    EXPECT_FALSE(reader->isDone);
    ASSERT_TRUE(harness.StepUntil([&] { return finished; }, 20));
    EXPECT_TRUE(built);
    EXPECT_TRUE(reader->isDone);
    EXPECT_EQ(MoleculeModel::residueDictionaries.size(), 7u);
    EXPECT_NEAR(MoleculeModel::Center.x, 0.0f, 1e-4f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "BuildMoleculeComponents"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "paso 4"));

    // A malformed text: the creation fails and isDone stays false.
    finished = false;
    auto bad = [&]() -> engine::Routine {
        // The line ends after the x coordinate, so the record cannot be read.
        built = co_await builder->CreateMolecule("ATOM      1  CA  ALA A   1      1.0\n", "bad");
        finished = true;
    };
    builder->StartCoroutine(bad());
    ASSERT_TRUE(harness.StepUntil([&] { return finished; }, 20));
    EXPECT_FALSE(built);
    // The first run left isDone true, so the failing creation must have taken it down itself.
    EXPECT_FALSE(reader->isDone);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 27u);
}

TEST_F(BuilderSceneTest, SplinesUseTheInterpolatorWhenOneIsSet) {
    ASSERT_EQ(Build(FixtureText()), "");
    const auto trace = MoleculeModel::CatomsLocationlist;
    builder->StartCoroutine(builder->CreateSplines());
    harness.Step(2);
    // Without an interpolator the spline is the trace itself, point for point.
    EXPECT_EQ(MoleculeModel::CaSplineList, trace);
    EXPECT_EQ(MoleculeModel::backupCatomsLocationlist, trace);
    ASSERT_EQ(MoleculeModel::CaSplineTypeList.size(), 6u);
    EXPECT_EQ(MoleculeModel::CaSplineTypeList[0], Molecule::Model::AtomModel::GetModel("chainA"));
    EXPECT_EQ(MoleculeModel::CaSplineTypeList[5], Molecule::Model::AtomModel::GetModel("chainD"));
    EXPECT_EQ(MoleculeModel::atomsnumber, 27);

    // An interpolator edits points and chain names in place and must keep them the same length.
    // This one repeats the last point under chain I, so six entries become seven and the type list
    // has to be built from the result.
    ControlMolecule::traceInterpolator = [](std::vector<Vector3>& points, std::vector<std::string>& chains) {
        points.push_back(points.back());
        chains.push_back("I");
    };
    builder->StartCoroutine(builder->CreateSplines());
    harness.Step(2);
    // The hook is static and would stay set for later tests. It is cleared before the ASSERT
    // below, which returns from the test when it fails.
    ControlMolecule::traceInterpolator = nullptr;
    ASSERT_EQ(MoleculeModel::CaSplineList.size(), 7u);
    EXPECT_EQ(MoleculeModel::CaSplineTypeList[6], nullptr);  // no chain type past H
    EXPECT_EQ(MoleculeModel::CaSplineChainList.back(), "I");
}
