// Chain spreading of a five-chain channel: the cartoon's pieces carry their chain's tag and move
// with their atoms, the counter and its thresholds, the mirrored mapping of guided mode, the
// floor of narrowing, and the reset of every chain and of the cartoon.
#include "CartoonScene.hpp"

#include "app/Molecule3D.hpp"
#include "app/Reorient.hpp"
#include "app/maxCamera.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"

using namespace cartoon_scene_test;

namespace {

using Molecule::View::BallUpdateSphere;

// The position of a chain here is also its index in the spread, spread1 and spread2 vectors of the
// orbit component: "B" is 1.
constexpr const char* kChannel[] = {"A", "B", "C", "D", "E"};

// Compares by distance with an absolute tolerance, as positions reached by adding float vectors
// need not match bit for bit.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
    EXPECT_LT(engine::Distance(expected, actual), tolerance)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got (" << actual.x << ", "
        << actual.y << ", " << actual.z << ")";
}

class ChainSpreadingTest : public CartoonSceneTest {
protected:
    void SetUp() override {
        CartoonSceneTest::SetUp();
        // Five chains around the vertical axis, residues 185 to 200 (both sides of 192), and two
        // chains that never spread, one read first and one last.
        PdbWriter pdb;
        // Chain F sits 40 above the ring's plane and is read first, so the atoms of the channel do
        // not start at index 0 of the molecule lists.
        pdb.Chain("F", Helix(6), Vector3(0.0f, 40.0f, 0.0f), 185);
        pdb.Ter();
        for (int k = 0; k < 5; ++k) {
            // 1.2566371 is a fifth of a full turn, 72 degrees. Chain B, for example, is moved by
            // about (7.7, 0, 23.8).
            const float a = 1.2566371f * static_cast<float>(k);
            pdb.Chain(kChannel[k], Helix(16), Vector3(25.0f * std::cos(a), 0.0f, 25.0f * std::sin(a)), 185);
            pdb.Ter();
        }
        pdb.Chain("G", Helix(6), Vector3(0.0f, -40.0f, 0.0f), 185);
        pdb.Ter();
        Load(pdb.text());
        // Both display types are set before the spheres are made, and the molecule is loaded
        // before either, since spheres and cartoon are built from its lists.
        UIData::atomtype = UIData::AtomType::sphere;
        UIData::bondtype = UIData::BondType::nobond;
        Molecule::View::DisplayMolecule::CubeToSphere();
        // Run() waits for the build to end, so every test starts with a finished cartoon and no
        // build in progress.
        Run(ribbons->CreateRibbons());
        UI::GUIMoleculeController::toggle_SEC_STRUCT = true;

        controllerObject = GameObject::Create("Controller");
        // Switched off before Molecule3D is added, so the component joins an object that is
        // already inactive.
        controllerObject->SetActive(false);
        GameObject::Create("Camera", controllerObject);  // its first child, as in the scenes
        controller = controllerObject->AddComponent<Molecule3D>();
        // The controller gets the same Ribbons component the tests watch, so a rebuild it starts
        // shows in ribbons->building().
        controller->ribbons = ribbons;
        GameObject* box = GameObject::Create("LoadBox");
        orbit = box->AddComponent<maxCamera>();
        orbit->Molecule3DComp = controller;
    }
    void TearDown() override {
        // The static toggle set in SetUp is put back here, as the base class's reset does not
        // touch the GUI controller.
        UI::GUIMoleculeController::Reset();
        CartoonSceneTest::TearDown();
    }

    // Gives the spheres of one chain on one side of residue 192. The result may be empty, so
    // callers that take front() depend on the chain being loaded and on both sides having
    // residues.
    std::vector<BallUpdateSphere*> Balls(const std::string& chain, bool firstPart) const {
        std::vector<BallUpdateSphere*> balls;
        for (BallUpdateSphere* ball : GameObject::FindObjectsOfType<BallUpdateSphere>()) {
            // A sphere's number is its atom's index in the molecule lists, which run in parallel.
            const auto i = static_cast<size_t>(ball->number);
            // The comparison yields a bool that is matched against firstPart: residues 185 to 191
            // answer true, 192 to 200 answer false.
            if (MoleculeModel::atomsChainList[i] == chain && (MoleculeModel::residueIds[i] < 192) == firstPart)
                balls.push_back(ball);
        }
        return balls;
    }
    // Looks up by tag, not through the cartoon root, and returns the first match or null. Each
    // chain here is short enough for one piece, so the first is the only one.
    static GameObject* Piece(const std::string& chain) {
        const auto pieces = GameObject::FindGameObjectsWithTag("RibbonObj" + chain);
        return pieces.empty() ? nullptr : pieces.front();
    }
    // The position in the world, whereas the checks against the molecule lists use the local
    // position.
    static Vector3 Where(GameObject* object) { return object->transform()->position(); }

    GameObject* controllerObject = nullptr;
    Molecule3D* controller = nullptr;
    maxCamera* orbit = nullptr;
};

}  // namespace

TEST_F(ChainSpreadingTest, EachChainsCartoonPiecesCarryItsTag) {
    const std::vector<GameObject*> pieces = MeshObjects();
    // One piece for each of the seven chains, the two outside the channel included.
    ASSERT_EQ(pieces.size(), 7u);
    for (const char* chain : {"F", "A", "B", "C", "D", "E", "G"})
        EXPECT_EQ(GameObject::FindGameObjectsWithTag(std::string("RibbonObj") + chain).size(), 1u) << chain;
    // If a piece kept the root's own tag, a lookup of "RibbonObj" could return that piece instead
    // of the root.
    for (GameObject* piece : pieces) EXPECT_NE(piece->tag(), "RibbonObj");
    EXPECT_EQ(GameObject::FindWithTag("RibbonObj"), cartoonRoot);
}

TEST_F(ChainSpreadingTest, ChainsMoveByTheirDirectionUntilTheCounterReachesTwoThenByTheirParts) {
    // The flag is set only after the cartoon was built in SetUp, so chain B is still one piece,
    // and that piece follows the first part's vector.
    UIData::isGLIC = true;
    BallUpdateSphere* low = Balls("B", true).front();
    BallUpdateSphere* high = Balls("B", false).front();
    GameObject* piece = Piece("B");
    ASSERT_NE(piece, nullptr);
    // 21 steps cross both thresholds: through step 19 everything moves by the whole vector, at
    // step 20 only the atoms have changed over, and at step 21 the cartoon has too.
    for (int step = 1; step <= 21; ++step) {
        SCOPED_TRACE(step);
        // Positions are taken afresh before each step, so a check sees the move of that step alone
        // and rounding does not build up over the loop.
        const Vector3 lowBefore = Where(low->gameObject()), highBefore = Where(high->gameObject());
        const Vector3 pieceBefore = Where(piece);
        orbit->Spreading();
        const Vector3 whole = orbit->spread[1], first = orbit->spread1[1], second = orbit->spread2[1];
        ASSERT_NEAR(engine::Magnitude(whole), 1.0f, 1e-5f);
        // The part vectors must differ clearly from the whole one, or the position checks could
        // not tell which of them was applied.
        ASSERT_GT(engine::Distance(first, whole), 1e-3f);
        ASSERT_GT(engine::Distance(second, whole), 1e-3f);
        // Atoms take the part vectors from the twentieth step (the counter at 2), the cartoon
        // only above 2.
        ExpectNear(lowBefore + (step >= 20 ? first : whole), Where(low->gameObject()));
        ExpectNear(highBefore + (step >= 20 ? second : whole), Where(high->gameObject()));
        ExpectNear(pieceBefore + (step >= 21 ? first : whole), Where(piece));
        EXPECT_DOUBLE_EQ(orbit->comp_spread, step / 10.0);
    }
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 2.1);
    // Chains outside the channel stay where they are.
    for (BallUpdateSphere* ball : Balls("F", true))
        EXPECT_EQ(ball->transform()->localPosition(), MoleculeModel::atomsLocationlist[static_cast<size_t>(ball->number)]);
}

TEST_F(ChainSpreadingTest, WithoutTheChannelFlagTheCartoonKeepsTheWholeChainsDirection) {
    // Twenty steps bring the counter to 2, so the step after them is the first at which the piece
    // would change over if the flag were set.
    for (int step = 0; step < 20; ++step) orbit->Spreading();
    const Vector3 before = Where(Piece("C"));
    orbit->Spreading();
    // The expected move is still the whole vector of chain C, index 2, although the counter is now
    // 2.1.
    ExpectNear(before + orbit->spread[2], Where(Piece("C")));
}

TEST_F(ChainSpreadingTest, InGuidedModeTheCartoonTakesTheMirroredChainsVectors) {
    UIData::guided = true;
    Vector3 before[5], atomsBefore[5];
    // Pieces and atoms are recorded for all five chains first, because a single call to
    // Spreading() moves them all.
    for (int k = 0; k < 5; ++k) {
        before[k] = Where(Piece(kChannel[k]));
        atomsBefore[k] = Where(Balls(kChannel[k], true).front()->gameObject());
    }
    orbit->Spreading();
    // Chain k takes the vector of chain 4 - k: the piece of A moves by E's vector and that of C by
    // its own.
    const int mirrored[5] = {4, 3, 2, 1, 0};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(kChannel[k]);
        ExpectNear(before[k] + orbit->spread[mirrored[k]], Where(Piece(kChannel[k])));
        // Only the cartoon is mirrored; the atoms keep the vector of their own chain.
        ExpectNear(atomsBefore[k] + orbit->spread[k], Where(Balls(kChannel[k], true).front()->gameObject()));
    }
}

TEST_F(ChainSpreadingTest, NarrowingStepsBackAndStopsAtZeroWithoutMoving) {
    BallUpdateSphere* ball = Balls("A", true).front();
    const Vector3 home = Where(ball->gameObject());
    const Vector3 pieceHome = Where(Piece("A"));
    // Three steps out put the counter at 0.3 and the chain three vectors from home.
    for (int step = 0; step < 3; ++step) orbit->Spreading();
    orbit->Narrowing();
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.2);
    // Three steps out and one back leave two. The vector read now stands for all earlier steps, so
    // this also needs the direction to stay the same while the chains move.
    ExpectNear(home + 2.0f * orbit->spread[0], Where(ball->gameObject()));
    ExpectNear(pieceHome + 2.0f * orbit->spread[0], Where(Piece("A")));
    orbit->Narrowing();
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.1);
    // From 0.1 the counter drops to 0 and nothing moves back: one step stays out.
    const Vector3 out = Where(ball->gameObject());
    orbit->Narrowing();
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.0);
    ExpectNear(out, Where(ball->gameObject()));
    // The piece is left one vector out just as the atoms are, so cartoon and atoms still agree.
    ExpectNear(pieceHome + orbit->spread[0], Where(Piece("A")));
    // Another call at zero neither takes the counter below zero nor moves anything.
    orbit->Narrowing();
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.0);
    ExpectNear(out, Where(ball->gameObject()));
}

TEST_F(ChainSpreadingTest, AChainWithoutEntriesMovesNothing) {
    // Only the names in the molecule store change. The piece of chain D was built earlier and
    // keeps its tag, so it can still be found below.
    for (auto& chain : MoleculeModel::atomsChainList)
        if (chain == "D") chain = "Q";
    const Vector3 d = orbit->get_com("D");
    // With no atoms to average, the centre has no value and every component is NaN.
    EXPECT_TRUE(std::isnan(d.x) && std::isnan(d.y) && std::isnan(d.z));
    const Vector3 before = Where(Piece("D"));
    orbit->Spreading();
    // The NaN must not get into the direction: a zero vector leaves the piece where it was, while
    // a NaN would spoil its position for good.
    EXPECT_EQ(orbit->spread[3], Vector3(0.0f));
    EXPECT_EQ(Where(Piece("D")), before);
}

TEST_F(ChainSpreadingTest, ResetPutsEveryChainBackAndBuildsTheCartoonOnTheMainController) {
    // Taken before anything moves, to show later that the rebuilt cartoon has as many vertices as
    // the first.
    const size_t vertices = VertexCount();
    UIData::isGLIC = true;
    // 22 steps take the counter to 2.2, past both thresholds, so the two parts of each channel
    // chain have also moved apart from each other.
    for (int step = 0; step < 22; ++step) orbit->Spreading();
    UIData::isGLIC = false;  // the cartoon is cut as it was at the load
    orbit->ResetChainsPos();
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.0);
    EXPECT_TRUE(UIData::resetBondDisplay);
    // Covers every sphere, chains F and G included. The comparison is exact, so positions have to
    // be restored from the molecule lists and not by subtracting steps.
    for (BallUpdateSphere* ball : GameObject::FindObjectsOfType<BallUpdateSphere>())
        EXPECT_EQ(ball->transform()->localPosition(), MoleculeModel::atomsLocationlist[static_cast<size_t>(ball->number)])
            << "atom " << ball->number << " of chain " << MoleculeModel::atomsChainList[static_cast<size_t>(ball->number)];

    // The moved pieces are gone and the main controller's cartoon builds them anew in place.
    EXPECT_TRUE(ribbons->building());
    // The rebuild goes on over several frames; the limit of 60 ends the loop if it never finishes,
    // and the ASSERT after it reports that.
    for (int frame = 0; frame < 60 && ribbons->building(); ++frame) harness->Step();
    ASSERT_FALSE(ribbons->building());
    EXPECT_EQ(MeshObjects().size(), 7u);
    EXPECT_EQ(VertexCount(), vertices);
    // New pieces start at the root's origin; one that still carried an old offset would fail here.
    for (GameObject* piece : MeshObjects()) EXPECT_EQ(piece->transform()->localPosition(), Vector3(0.0f));
    for (const char* chain : kChannel) ASSERT_NE(Piece(chain), nullptr) << chain;
}

TEST_F(ChainSpreadingTest, ComingNearAnAtomSpreadsAndLeavingResets) {
    const Vector3 atom = MoleculeModel::atomsLocationlist[40];
    // Three units from an atom is well inside the distance of 15 checked below, so a single call
    // spreads by one step.
    orbit->transform()->SetPosition(atom + Vector3(0.0f, 0.0f, 3.0f));
    orbit->NearSpreading();
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.1);
    EXPECT_LT(orbit->distclose, 15.0f);
    EXPECT_FALSE(UIData::spread_tree);
    // Far from every atom, the same call now resets, and the counter falls from 0.1 straight to 0.
    orbit->transform()->SetPosition(Vector3(0.0f, 0.0f, -500.0f));
    orbit->NearSpreading();
    EXPECT_GT(orbit->distclose, 15.0f);
    EXPECT_DOUBLE_EQ(orbit->comp_spread, 0.0);
}

TEST_F(ChainSpreadingTest, AfterAReorientationTheCartoonIsBuiltOnTheTurnedAtoms) {
    const Vector3 axis = engine::Normalize(Vector3(0.446105f, 0.00135695f, -0.894949f));
    ASSERT_TRUE(Reorient::LoadSymmetry(0, 0, 0, axis.x, axis.y, axis.z));
    // The reorientation itself starts the build, so it has to be running already when the call
    // returns.
    ASSERT_TRUE(ribbons->building());
    for (int frame = 0; frame < 60 && ribbons->building(); ++frame) harness->Step();
    ASSERT_FALSE(ribbons->building());
    ASSERT_EQ(MeshObjects().size(), 7u);
    // Every path node and every ribbon vertex lies on its own chain's turned backbone.
    for (GameObject* node : Nodes()) {
        // A node does not tell its chain, so the nearest of all seven counts. The vertices further
        // down are held to their own chain.
        float nearest = std::numeric_limits<float>::infinity();
        for (const char* chain : {"F", "A", "B", "C", "D", "E", "G"})
            nearest = std::min(nearest, DistanceToChain(node->transform()->position(), chain));
        EXPECT_LT(nearest, 6.0f);
    }
    for (const char* chain : kChannel) {
        engine::Mesh* mesh = MeshOf(Piece(chain));
        ASSERT_NE(mesh, nullptr);
        // Every 97th vertex is enough, as each check walks the whole atom list. 97 shares no
        // factor with the 320 vertices of a segment, so the samples fall at varying places within
        // the segments.
        for (size_t v = 0; v < mesh->vertices().size(); v += 97)
            EXPECT_LT(DistanceToChain(mesh->vertices()[v], chain), 6.0f) << chain << " vertex " << v;
    }
}
