// Base ellipsoids of coarse-grained RNA: which beads place them, where they sit and face, the
// switch between beads and ellipsoids, and residues that cannot be placed.
#include "ImpostorFixture.hpp"

#include "representations/updaters/EllipsoidUpdateTN.hpp"

using namespace impostor_test;
using engine::Color;
using engine::LogCapture;
using engine::Vector3;
using Molecule::View::EllipsoidUpdateTN;

namespace {

// Compares red, green and blue only; alpha is left out.
bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class EllipsoidTest : public ImpostorTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the coarse-grained atom tables loaded next are the ones
        // in force when the test builds its molecule.
        ImpostorTest::SetUp();
        Molecule::Model::AtomModel::InitHiRERNA();
    }

    // A guanine (beads CA, CY, G1, G2), a uracil (CA, CY, U1), a "T" (CA, CY, C1) and an adenine
    // that lacks its base beads (CA, CY), with sticks along each residue.
    void BuildRna() {
        // Atom indices follow this order: guanine 0 to 3, uracil 4 to 6, "T" 7 to 9, adenine 10
        // and 11. The bonds and the tests' expectations use these indices, so a bead inserted in
        // the middle shifts them all. Each residue lies in its own plane, at z = 0, 6, 12 and 18.
        BuildBallsAndBonds(
            {
                {"CA", {0.0f, 0.0f, 0.0f}, "CA", "G", 1},   {"CY", {1.0f, 0.0f, 0.0f}, "CY", "G", 1},
                {"G1", {2.0f, 1.0f, 0.0f}, "G1", "G", 1},   {"G2", {3.0f, -1.0f, 0.0f}, "G2", "G", 1},
                {"CA", {0.0f, 0.0f, 6.0f}, "CA", "U", 2},   {"CY", {1.0f, 0.0f, 6.0f}, "CY", "U", 2},
                {"U1", {1.0f, 2.0f, 6.0f}, "U1", "U", 2},   {"CA", {0.0f, 0.0f, 12.0f}, "CA", "T", 3},
                {"CY", {1.0f, 0.0f, 12.0f}, "CY", "T", 3},  {"C1", {2.0f, 1.0f, 12.0f}, "C1", "T", 3},
                {"CA", {0.0f, 0.0f, 18.0f}, "CA", "A", 4},  {"CY", {1.0f, 0.0f, 18.0f}, "CY", "A", 4},
            },
            {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {7, 8}, {8, 9}, {10, 11}});
        // BuildBallsAndBonds has already run two frames by now. The next one is the first with
        // HiRERNA set, and the tests look at the ellipsoids after it.
        UIData::ffType = UIData::FFType::HiRERNA;
        harness->Step(1);
    }

    static engine::GameObject* Ellipsoid(int residue) {
        // Uses find rather than the index operator, which would add an empty entry for a residue
        // without an ellipsoid.
        auto found = MoleculeModel::ellipsoidsPerResidue.find(residue);
        return found == MoleculeModel::ellipsoidsPerResidue.end() ? nullptr : found->second.get();
    }
    static bool Shown(const engine::GameObject* object) {
        return object->GetComponent<engine::Renderer>()->enabled();
    }
};

}  // namespace

TEST_F(EllipsoidTest, AGuanineIsPlacedOnItsThreeBaseBeadsAndFacesItsBackboneBead) {
    // The capture must exist before BuildRna, since the message is logged while the molecule is
    // built.
    LogCapture log;
    BuildRna();
    EXPECT_TRUE(log.Contains("Finding atoms"));
    // Atoms 1, 2 and 3 are CY, G1 and G2; atom 0, the CA bead, only gives the direction.
    EXPECT_EQ(MoleculeModel::atomsForEllipsoidsPerResidue[1], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MoleculeModel::atomsForEllipsoidsOrientationPerResidue[1], 0);
    engine::GameObject* guanine = Ellipsoid(1);
    ASSERT_NE(guanine, nullptr);
    // The sum (6, 0, 0) over 3 gives (2, 0, 0), so the forward direction towards CA at the origin
    // is (-1, 0, 0).
    Vector3 centre = (Vector3(1, 0, 0) + Vector3(2, 1, 0) + Vector3(3, -1, 0)) / 3.0f;
    ExpectNear(guanine->transform()->position(), centre);
    ExpectNear(guanine->transform()->forward(), engine::Normalize(Vector3(0, 0, 0) - centre));
    // The base plane is z = 0: its normal is the ellipsoid's up.
    EXPECT_NEAR(std::abs(guanine->transform()->up().z), 1.0f, 1e-4f);

    engine::Material* material = MaterialOf(guanine);
    EXPECT_EQ(material->shader()->name(), "Zorvex/Ball Tarnels OpenGL");
    EXPECT_TRUE(Same(material->GetColor("_Color"), Color(0.0f, 1.0f, 0.0f, 1.0f)));
    EXPECT_EQ(material->GetVector("_Equation"), engine::Vector4(0.2f, 0.8f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(material->GetFloat("_Rayon"), 1.0f);
    EXPECT_EQ(guanine->transform()->localScale(), Vector3(3.0f, 1.5f, 4.0f));
    auto* update = guanine->GetComponent<EllipsoidUpdateTN>();
    ASSERT_NE(update, nullptr);
    EXPECT_FLOAT_EQ(update->rayon, 1.0f);
    EXPECT_FLOAT_EQ(update->rayonFactor, 1.0f);
    // Building and showing are separate states: the ellipsoids exist after the first frame but
    // stay hidden until SwitchRendering.
    EXPECT_TRUE(tarns->ellipsoidsInitialized);
    EXPECT_FALSE(tarns->ellipsoidView);
    EXPECT_FALSE(Shown(guanine));
}

TEST_F(EllipsoidTest, AUracilIsCentredOnItsAllowedBeadsButTurnedByAllThree) {
    BuildRna();
    EXPECT_EQ(MoleculeModel::atomsForEllipsoidsPerResidue[2], (std::vector<int>{4, 5, 6}));
    engine::GameObject* uracil = Ellipsoid(2);
    ASSERT_NE(uracil, nullptr);
    // Only CY and U1 count for the centre, (1, 1, 6). Including CA at (0, 0, 6) would move it to
    // (0.67, 0.67, 6).
    Vector3 centre = (Vector3(1, 0, 6) + Vector3(1, 2, 6)) * 0.5f;
    ExpectNear(uracil->transform()->position(), centre);
    // The normal does use all three beads, as two points span no plane: (1, 0, 0) x (1, 2, 0) =
    // (0, 0, 2), which normalises to (0, 0, 1).
    ExpectNear(*tarns->computeEllipsoidNormal(2), Vector3(0, 0, 1));
    ExpectNear(uracil->transform()->forward(), engine::Normalize(Vector3(0, 0, 6) - centre));
    EXPECT_TRUE(Same(MaterialOf(uracil)->GetColor("_Color"), Color(0.7f, 0.7f, 0.98f, 1.0f)));
    // A residue of another name keeps the material's own colour.
    ASSERT_NE(Ellipsoid(3), nullptr);
    EXPECT_TRUE(Same(MaterialOf(Ellipsoid(3))->GetColor("_Color"), Color::white()));
}

TEST_F(EllipsoidTest, AResidueWithoutItsBaseBeadsGetsNoEllipsoidAndOneLogLine) {
    LogCapture log;
    BuildRna();
    // The adenine has only CA and CY, so it is left out of the map, the model's list and the
    // manager's list alike.
    EXPECT_EQ(Ellipsoid(4), nullptr);
    EXPECT_EQ(MoleculeModel::ellipsoids.size(), 3u);
    EXPECT_EQ(tarns->ellipsoids.size(), 3u);
    EXPECT_EQ(log.Count("get none"), 1);
    // Built once per manager, never again.
    harness->Step(3);
    // Counts the components in the scene, not the lists, so a second build in a later frame would
    // show up here as more than three.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<EllipsoidUpdateTN>().size(), 3u);
    // An unknown residue number yields an empty optional rather than a position.
    EXPECT_FALSE(tarns->computeEllipsoidPosition(99).has_value());
}

TEST_F(EllipsoidTest, SwitchingTwiceReturnsToTheBeadsWithTheirSticks) {
    // All eight bonds of this molecule qualify, even 10-11 of the adenine that gets no ellipsoid,
    // because its CY end is enough.
    BuildRna();
    // Sticks that touch a base bead ("X" type) or a "CY" are the ones the ellipsoids replace.
    EXPECT_EQ(MoleculeModel::bondsForReplacedAtoms.size(), 8u);
    auto beadShown = [](int atom) { return MoleculeModel::atoms[static_cast<std::size_t>(atom)]
                                               ->GetComponent<engine::Renderer>()->enabled(); };
    tarns->SwitchRendering();
    EXPECT_TRUE(tarns->ellipsoidViewEnabled());
    EXPECT_TRUE(Shown(Ellipsoid(1)));
    // Atom 2 is the guanine's G1 and atom 5 the uracil's CY, so both kinds of replaced bead are
    // covered.
    EXPECT_FALSE(beadShown(2));
    EXPECT_FALSE(beadShown(5));
    EXPECT_TRUE(beadShown(0));  // the backbone bead stays
    for (auto& bond : MoleculeModel::bondsForReplacedAtoms) EXPECT_FALSE(Shown(bond.get()));

    tarns->SwitchRendering();
    EXPECT_FALSE(tarns->ellipsoidViewEnabled());
    EXPECT_FALSE(Shown(Ellipsoid(1)));
    EXPECT_FALSE(Shown(Ellipsoid(2)));
    // These are the base beads of the guanine and the uracil; 0 and 4 are missing because they are
    // backbone beads.
    for (int atom : {1, 2, 3, 5, 6}) EXPECT_TRUE(beadShown(atom)) << atom;
    for (auto& bond : MoleculeModel::bondsForReplacedAtoms) EXPECT_TRUE(Shown(bond.get()));
}

TEST_F(EllipsoidTest, UnderTheSimulationTheShownEllipsoidsFollowTheirBeads) {
    BuildRna();
    tarns->SwitchRendering();
    // Moves U1 from y = 2 to y = 4. The uracil's centre is the mean of CY and U1, so its y should
    // go from (0 + 2) / 2 = 1 to (0 + 4) / 2 = 2, but only once the simulation flag is set.
    Atom(6)->transform()->SetPosition({1.0f, 4.0f, 6.0f});
    harness->Step(1);
    ExpectNear(Ellipsoid(2)->transform()->position(), Vector3(1.0f, 1.0f, 6.0f));  // not followed yet
    UI::GUIMoleculeController::toggle_PELORIN = true;
    harness->Step(1);
    ExpectNear(Ellipsoid(2)->transform()->position(), Vector3(1.0f, 2.0f, 6.0f));
    // Hiding the balls hides the ellipsoids too.
    tarns->DisableRenderers();
    EXPECT_FALSE(Shown(Ellipsoid(1)));
}
