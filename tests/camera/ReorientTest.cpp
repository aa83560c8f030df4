// Reorientation along a symmetry axis: the turn that carries the axis straight down, its
// refusals, and what it rebuilds of the model.
#include "app/Reorient.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// The check uses the length of the difference, so one tolerance bounds the whole vector. The
// comparison is strict and a NaN compares false, so a NaN component fails here, and so would a
// tolerance of zero even for equal vectors.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
    EXPECT_LT(engine::Distance(expected, actual), tolerance)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got (" << actual.x << ", "
        << actual.y << ", " << actual.z << ")";
}

TEST(ReorientRotation, CarriesEachDirectionOntoTheDownwardAxis) {
    struct Case {
        const char* what;
        Vector3 direction;
        float degrees;  // of the turn
    };
    // Directions need not be unit length. The nearly-up case leans 1e-4 radians, about 0.006
    // degrees, so its turn is 179.994 degrees and still fits 180 within the tolerance of 0.02. The
    // typed default has y = 0.00135695, which puts it just over 90 degrees from down:
    // acos(-0.00135695) is about 90.08.
    const Case cases[] = {
        {"down already: no turn", {0, -1, 0}, 0.0f},
        {"down, not normalised", {0, -7, 0}, 0.0f},
        {"the x axis", {1, 0, 0}, 90.0f},
        {"the z axis", {0, 0, 1}, 90.0f},
        {"straight up: half a turn about an axis across it", {0, 1, 0}, 180.0f},
        {"nearly up", {1e-4f, 1, 0}, 180.0f},
        {"the typed default", {0.446105f, 0.00135695f, -0.894949f}, 90.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto turn = Reorient::RotationToDown(c.direction);
        // This has to be fatal, because the lines below dereference the optional.
        ASSERT_TRUE(turn.has_value());
        // Landing on the axis is not enough, since many rotations do that with extra spin about
        // it. The angle check that follows pins the turn to the smallest one.
        ExpectNear(engine::kDown, engine::Rotate(*turn, engine::Normalize(c.direction)));
        EXPECT_NEAR(engine::Angle(engine::QuaternionIdentity(), *turn), c.degrees, 0.02f);
    }
}

TEST(ReorientRotation, ZeroAndNonNumberDirectionsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The vector of length 1e-7 is not exactly zero, yet it must be refused as well: the limit is
    // a minimum length, not a comparison with zero.
    for (const Vector3& direction : {Vector3(0, 0, 0), Vector3(1e-7f, 0, 0), Vector3(nan, 1, 0), Vector3(0, inf, 0)})
        EXPECT_FALSE(Reorient::RotationToDown(direction).has_value());
}

TEST(ReorientRotation, TypedVectorsAreThreeNumbers) {
    // An empty optional never equals a value, so this also checks that parsing succeeded. The
    // three numbers are exact in binary floating point, which permits plain equality.
    EXPECT_EQ(Reorient::ReadVector("0.5", "-2", "3e1"), Vector3(0.5f, -2.0f, 30.0f));
    EXPECT_FALSE(Reorient::ReadVector("", "0", "1").has_value());
    EXPECT_FALSE(Reorient::ReadVector("1", "x", "1").has_value());
    // The whole text must be a number. A parser that stopped at the comma would accept this as 1
    // and quietly lose the fraction.
    EXPECT_FALSE(Reorient::ReadVector("1", "1", "1,5").has_value());
}

// Three residues of chain B, numbered 193 to 195, as PDB text.
std::string SmallChain() {
    // Each residue lists N, CA, C in that order, so atom k of residue r is entry 3 * r + k of the
    // location list. The last test indexes by this rule. PDB fields sit in fixed columns, so the
    // spacing inside the strings matters.
    return "ATOM      1  N   ALA B 193      10.000   2.000   1.000  1.00  0.00           N\n"
           "ATOM      2  CA  ALA B 193      11.000   3.000   1.500  1.00  0.00           C\n"
           "ATOM      3  C   ALA B 193      12.000   2.500   2.000  1.00  0.00           C\n"
           "ATOM      4  N   ALA B 194      13.000   3.500   2.500  1.00  0.00           N\n"
           "ATOM      5  CA  ALA B 194      14.000   4.000   3.000  1.00  0.00           C\n"
           "ATOM      6  C   ALA B 194      15.000   3.000   3.500  1.00  0.00           C\n"
           "ATOM      7  N   ALA B 195      16.000   4.500   4.000  1.00  0.00           N\n"
           "ATOM      8  CA  ALA B 195      17.000   5.000   4.500  1.00  0.00           C\n"
           "ATOM      9  C   ALA B 195      18.000   4.000   5.000  1.00  0.00           C\n"
           "END\n";
}

// The model and the UI settings are static and outlive a test, so they are reset both before and
// after each one. The harness is a member, so it exists before SetUp runs and is destroyed only
// after TearDown.
class LoadSymmetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        UIData::ResetToDefaults();
        MoleculeModel::Reset();
        Molecule::Model::AtomModel::InitAtomic();
        // An empty string is the result expected of a successful load. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so no test runs on a half-built model.
        ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(SmallChain(), "small.pdb"), "");
    }
    void TearDown() override {
        UIData::ResetToDefaults();
        MoleculeModel::Reset();
    }
    engine::TestHarness harness;
};

TEST_F(LoadSymmetryTest, ABadDirectionChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // This is a copy, not a reference; a reference would compare the list with itself below.
    const auto before = MoleculeModel::atomsLocationlist;
    // The third direction has a single NaN component, so one bad number is enough for a refusal.
    for (const Vector3& d : {Vector3(0, 0, 0), Vector3(nan, nan, nan), Vector3(0, nan, 1)}) {
        // A new capture for each direction means the warning has to come from this call and not
        // from an earlier pass of the loop.
        engine::LogCapture log;
        EXPECT_FALSE(Reorient::LoadSymmetry(1, 2, 3, d.x, d.y, d.z));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The symmetry direction must be three numbers"));
        EXPECT_EQ(MoleculeModel::atomsLocationlist, before);
        EXPECT_FALSE(UIData::guided);
        // A refused call must leave no axis or origin objects in the scene, so the refusal has to
        // come before they are created.
        EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("Origin").empty());
    }
}

TEST_F(LoadSymmetryTest, WithoutAMoleculeNothingIsTurned) {
    // SetUp has loaded a molecule, so it is dropped again here. The direction passed next is
    // valid, which leaves the empty model as the reason for the refusal.
    MoleculeModel::Reset();
    EXPECT_FALSE(Reorient::LoadSymmetry(0, 0, 0, 1, 0, 0));
    EXPECT_FALSE(UIData::guided);
}

TEST_F(LoadSymmetryTest, TheAxisPointsDownAndTheDerivedDataFollowsTheTurnedAtoms) {
    const auto before = MoleculeModel::atomsLocationlist;
    // The direction is taken from the loaded atoms rather than from the PDB text, so it holds in
    // whatever coordinates the loader stores.
    const Vector3 direction = engine::Normalize(before.back() - before.front());
    engine::LogCapture log;
    ASSERT_TRUE(Reorient::LoadSymmetry(34.3f, 4.3f, 69.1f, direction.x, direction.y, direction.z));

    const auto& after = MoleculeModel::atomsLocationlist;
    ASSERT_EQ(after.size(), before.size());
    // The chain ran along the direction; now it runs down, and its shape is kept.
    ExpectNear(engine::kDown, engine::Normalize(after.back() - after.front()));
    // A rotation plus a shift keeps distances, so a scaling of the model would show here.
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_NEAR(engine::Distance(after[i], after[0]), engine::Distance(before[i], before[0]), 1e-4f);
    // Centred again, with the box measured on the turned atoms.
    glm::dvec3 sum(0.0);
    // Summing in double keeps float rounding out of the mean. The mean must be zero although the
    // first three arguments of the call are far from it.
    for (const Vector3& p : after) sum += glm::dvec3(p);
    ExpectNear(Vector3(0.0f), Vector3(sum / static_cast<double>(after.size())));
    // Along the line from first to last atom, every other atom projects between those two, so once
    // the chain points down its height equals the distance between its ends.
    EXPECT_NEAR(MoleculeModel::MaxValue.y - MoleculeModel::MinValue.y,
                engine::Distance(before.back(), before.front()), 1e-3f);

    // The harness is not stepped after the call, so these flags are read just as LoadSymmetry left
    // them.
    EXPECT_TRUE(UIData::guided);
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::sphere);
    EXPECT_TRUE(UIData::resetDisplay);
    EXPECT_TRUE(UIData::resetBondDisplay);
    EXPECT_TRUE(UIData::isCubeToSphere);
    EXPECT_FALSE(UIData::isSphereToCube);
    // The entry is expected at Error level even though the call succeeds.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "REORIENTATION"));
    EXPECT_TRUE(log.Contains("Target coordinates: "));

    // The C-alpha list holds the turned C-alphas; the residue maps hold the turned atoms with x
    // negated, as the builder stores them for the cartoon.
    ASSERT_EQ(MoleculeModel::CatomsLocationlist.size(), 3u);
    // Entry 4 is the CA of the second residue: 3 * 1 + 1.
    EXPECT_EQ(MoleculeModel::CatomsLocationlist[1], after[4]);
    EXPECT_EQ(MoleculeModel::backupCatomsLocationlist, MoleculeModel::CatomsLocationlist);
    ASSERT_EQ(MoleculeModel::residueDictionaries.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r)
        for (const char* name : {"N", "CA", "C"}) {
            // The offset is read from the letters of the name: N gives 0, CA has A as its second
            // letter and gives 1, and C gives 2 because its second character is the terminating
            // zero. For r = 2 and C the index is 8, the last atom.
            const Vector3 atom = after[3 * r + (name[0] == 'N' ? 0 : name[1] == 'A' ? 1 : 2)];
            EXPECT_EQ(MoleculeModel::residueDictionaries[r].at(name), Vector3(-atom.x, atom.y, atom.z)) << r << name;
        }

    // The axis and its origin are shown.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Origin").size(), 2u);
}

}  // namespace
