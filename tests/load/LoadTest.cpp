// The load and display sequence: from the gaze on a card to the molecule on screen, the failure
// road back to the circular menu, one load at a time, the scene clear, zoom, the desktop file
// entry and the double click on the controller.
#include "LoadScene.hpp"

#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"

using namespace loadtest;
using Molecule::Model::MoleculeModel;
using AtomType = UI::UIData::AtomType;
using BondType = UI::UIData::BondType;

namespace {

// The catalogue handed to the fake transport by the tests that do not use the data server. It only
// lists entries. A test that wants one of them to load also registers its structure file with
// SetResponse, as the tests for 1UBQ and 6LU7 do.
std::vector<std::string> SmallCatalogue() {
    return {EntryJson("1UBQ", "Ubiquitin", "1987-04-16"), EntryJson("6LU7", "Main protease", "2020-02-05"),
            EntryJson("9NOP", "Not on the server", "2020-02-05")};
}

// Compares axis by axis, so the tolerance is a box and not a distance: a point off by 0.0009 on
// all three axes passes although it lies about 0.0016 away. EXPECT rather than ASSERT lets one
// call report all three axes. A tolerance of 0 demands equal components.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace

// ---- The road of one request

TEST_F(LoadRoadTest, GazingAtACardThenItsLoadButtonLoadsDisplaysAndPlacesTheCamera) {
    // The source of the entries is chosen before the app is built, and each test in this suite
    // keeps that order.
    UseDataServer();
    BuildApp();
    ASSERT_EQ(menu->Fichas.size(), 16u);

    GazeLoad("1UBQ");
    // The command cleared the scene, asked for the entry (the load starts) and hid the menu.
    EXPECT_EQ(controller->RunningCoroutineCount("loadLoadFile"), 1);
    EXPECT_EQ(Preferences::GetString("namepdb", ""), "1UBQ");
    EXPECT_FALSE(panelMenu->activeSelf());
    EXPECT_TRUE(panelInterface->activeSelf());

    // The checks that follow read the final state of the load, so the test stops here if the load
    // does not end.
    ASSERT_TRUE(WaitForLoad());
    EXPECT_TRUE(request->isDone);
    EXPECT_TRUE(controller->MoleculaCargada);
    EXPECT_FALSE(controller->Animado);
    EXPECT_EQ(UIData::atomtype, AtomType::ribbon);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 602u);  // 660 records less the waters
    // Read, bonded, cartoon built once, "modoNormal" sent, the loading panel gone.
    EXPECT_FALSE(MoleculeModel::bondEPList.empty());
    EXPECT_GT(cartoonRoot->transform()->childCount(), 0);
    EXPECT_GT(PathNodes(), 50);
    EXPECT_EQ(cartoonRoot->transform()->localScale(), Vector3(controller->ScaleMolecule));
    EXPECT_EQ(rig->probe->count("modoNormal"), 1);
    EXPECT_FALSE(panelLoading->activeSelf());
    EXPECT_TRUE(controller->ParticleBTN->interactable());
    EXPECT_TRUE(capture->Contains("Tiempo CreateRibbons "));

    // The camera stands on the x axis of the centre, far enough to see the whole molecule,
    // looking at the centre.
    Transform* camera = rig->camera->transform();
    // The expected distance is computed from the bounds of the loaded molecule and the scene's own
    // camera, so the test holds no fixed number that would go stale with another lens or another
    // entry.
    const float framed = Molecule3D::FramingDistance(MoleculeModel::MinValue, MoleculeModel::MaxValue,
                                                     rig->camera->GetComponent<engine::Camera>());
    EXPECT_FLOAT_EQ(controller->framedDistance, framed);
    // Half the diagonal of the bounding box is the radius of the sphere around it, and the camera
    // may not stand closer than that. A box of 30 by 40 by 0 has a diagonal of 50, so the distance
    // would have to be at least 25.
    EXPECT_GE(framed, 0.5f * Distance(MoleculeModel::MinValue, MoleculeModel::MaxValue));
    ExpectNear(camera->position(), MoleculeModel::Center + Vector3(framed, 0.0f, 0.0f));
    const Vector3 toCentre = Normalize(MoleculeModel::Center - camera->position());
    // Both vectors have length one, so the dot product is the cosine of the angle between them. A
    // value above 0.9999 allows a deviation of about 0.8 degrees.
    EXPECT_GT(Dot(camera->forward(), toCentre), 0.9999f);
}

// The cartoon is built chain by chain over frames, but no frame of the load draws a piece of it:
// the pieces are first drawn in the frame that ends the load, all of them.
TEST_F(LoadRoadTest, TheCartoonIsFirstDrawnWhenTheLoadEnds) {
    UseDataServer();
    BuildApp();
    GazeLoad("6LU7");
    // Counts the cartoon's renderers and, among them, those that can be seen. A piece counts as
    // drawn only if its renderer is enabled and its object is active up through all its parents,
    // so hiding by either means counts as not drawn.
    const auto pieces = [&] {
        int made = 0, drawn = 0;
        for (engine::MeshRenderer* renderer : cartoonRoot->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ++made;
            if (renderer->enabled() && renderer->gameObject()->activeInHierarchy()) ++drawn;
        }
        return std::pair{made, drawn};
    };
    // Counts the frames in which hidden pieces already exist. Without it the test would also pass
    // if all pieces were made in the last frame, where the check for hidden pieces is not run.
    int framesWithPieces = 0;
    ASSERT_TRUE(StepUntilReal([&] {
        // The load is over when its routine is gone and no open request is waiting. This test
        // comes before the drawn check on purpose: in the frame that ends the load the pieces are
        // shown, and checking them for zero there would fail.
        if (controller->RunningCoroutineCount("loadLoadFile") == 0 && !UIData::isOpenFile) return true;
        const auto [made, drawn] = pieces();
        EXPECT_EQ(drawn, 0) << made << " pieces made";
        if (made > 0) ++framesWithPieces;
        return false;
    }));
    EXPECT_GE(framesWithPieces, 2);  // the first chain's pieces wait while the second is built
    ASSERT_TRUE(controller->MoleculaCargada);
    const auto [made, drawn] = pieces();
    // The cartoon must really have pieces, since the comparison on the next line would also hold
    // for 0 drawn out of 0 made.
    EXPECT_GE(made, 2);
    EXPECT_EQ(drawn, made);
}

TEST_F(LoadRoadTest, BallsAndSticksAfterALoadShowSticksBetweenTheBalls) {
    UseFakeTransport(SmallCatalogue());
    transport->SetResponse(StructureUrl("1ubq"), Response(200, PdbText("1ubq.pdb")));
    BuildApp();
    GazeLoad("1UBQ");
    ASSERT_TRUE(WaitForLoad());
    ASSERT_TRUE(controller->MoleculaCargada);
    // The count is taken before the display changes, so the sticks are compared with the bonds the
    // load itself made.
    const std::size_t bonds = MoleculeModel::bondEPList.size();
    // Guards the final comparison: with an empty bond list, no sticks at all would match.
    ASSERT_GT(bonds, 600u);

    // A command is given in two steps: its name goes into Order, then ExecuteOrder carries it out.
    // The frames stepped afterwards give the new display time to be built.
    controller->Order = "Balls_Sticks";
    controller->ExecuteOrder();
    harness->Step(3);
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
    EXPECT_EQ(UIData::bondtype, BondType::tubestick);
    EXPECT_EQ(static_cast<std::size_t>(CountTagged("Club")), bonds);
}

TEST_F(LoadRoadTest, NucleicAcidEntriesWithoutACartoonAreShownAsBallsAndSticks) {
    for (const char* id : {"1Y26", "430D"}) {
        SCOPED_TRACE(id);
        // GoogleTest calls SetUp once before the body and TearDown once after it. Each pass
        // therefore first takes down the fixture it finds and sets up a new one, and the last one
        // is left for the framework to take down. Keep the two calls paired and in this order.
        TearDown();
        SetUp();
        UseDataServer();
        BuildApp();
        GazeLoad(id);
        ASSERT_TRUE(WaitForLoad());
        harness->Step(3);  // the requested redisplay builds the balls and sticks
        ASSERT_TRUE(controller->MoleculaCargada);
        ASSERT_FALSE(MoleculeModel::atomsLocationlist.empty());
        EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
        EXPECT_EQ(PathNodes(), 0);

        EXPECT_EQ(UIData::atomtype, AtomType::sphere);
        EXPECT_EQ(UIData::bondtype, BondType::tubestick);
        // One ball for each atom: the spheres in the scene, the atoms list and the location list
        // must all have the same size. The check for an empty list further down keeps the loop
        // over the spheres from passing without looking at one.
        const auto spheres = GameObject::FindObjectsOfType<Molecule::View::BallUpdateSphere>();
        EXPECT_EQ(spheres.size(), MoleculeModel::atomsLocationlist.size());
        EXPECT_EQ(MoleculeModel::atoms.size(), MoleculeModel::atomsLocationlist.size());
        ASSERT_FALSE(spheres.empty());
        for (auto* sphere : spheres) {
            auto* renderer = sphere->gameObject()->GetComponent<engine::Renderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_TRUE(renderer->enabled() && sphere->gameObject()->activeInHierarchy());
        }
        // One stick for each bond, and the board tells the user why no cartoon is seen. Here the
        // board accompanies a load that succeeded, unlike in the failure tests, where its title is
        // ERROR.
        EXPECT_EQ(static_cast<std::size_t>(CountTagged("Club")), MoleculeModel::bondEPList.size());
        EXPECT_TRUE(board->activeSelf());
        EXPECT_EQ(boardText->text, Molecule3D::kNoCartoonText);
    }
}

// ---- Failures

TEST_F(LoadRoadTest, NotFoundOrBrokenFilesReturnToTheCircularMenuWithTheErrorBoard) {
    struct Case {
        std::string name;
        FakeResponse response;
    };
    // Four ways for a load to fail: a 404 status, a 200 whose atom record has a y coordinate that
    // is no number (x4.792), a 200 with no content, and no answer from the network. All four must
    // end in the same state, so the checks below do not depend on the case.
    const std::vector<Case> cases = {
        {"not found", Response(404, "no such entry")},
        {"broken file", Response(200, "ATOM      1  N   MET A   1      27.340  x4.792  -2.563  1.00 13.79\n")},
        {"empty file", Response(200, "")},
        {"network error", Failure("Connection refused")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TearDown();
        SetUp();
        UseFakeTransport(SmallCatalogue());
        transport->SetResponse(StructureUrl("6lu7"), test.response);
        transport->SetResponse(StructureUrl("1ubq"), Response(200, PdbText("1ubq.pdb")));
        BuildApp();
        GazeLoad("6LU7");
        ASSERT_TRUE(WaitForLoad());

        // Exactly one request was sent: a failed download is not tried again, not even after the
        // network error.
        EXPECT_EQ(Requests(StructureUrl("6lu7")), 1);
        EXPECT_FALSE(controller->MoleculaCargada);
        EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
        EXPECT_EQ(PathNodes(), 0);
        EXPECT_EQ(rig->probe->count("modoNormal"), 1);  // the flight's stop reports the normal state
        EXPECT_TRUE(board->activeSelf());
        EXPECT_EQ(boardTitle->text, "ERROR");
        EXPECT_EQ(boardTitle->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix. What follows the first line of the message is left open and is printed if
        // the check fails.
        EXPECT_EQ(boardText->text.rfind("Error al cargar el Fichero PDB\n", 0), 0u) << boardText->text;
        EXPECT_EQ(loadingLine->text, "Error al cargar el fichero!");
        EXPECT_EQ(controller->msgtxt, "Error al cargar el fichero!");
        EXPECT_TRUE(panelMenu->activeSelf());
        EXPECT_FALSE(panelLoading->activeSelf());
        EXPECT_EQ(menu->destCamera, menu->MenuCircularCenter);
        // Nothing of the failed entry may remain, neither a display type nor atoms. The second
        // load below starts from this state in the same app.
        EXPECT_EQ(UIData::atomtype, AtomType::noatom);
        EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());

        // The board hides after 2 s and the app stays usable: the next entry loads.
        harness->StepSeconds(2.2);
        EXPECT_FALSE(board->activeSelf());
        GazeLoad("1UBQ");
        ASSERT_TRUE(WaitForLoad());
        EXPECT_TRUE(controller->MoleculaCargada);
        EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 602u);
    }
}

TEST_F(LoadRoadTest, AnEmptyEntryIdFailsLikeAnyMissingEntry) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    // The id is written straight to the controller because no entry of the small catalogue has an
    // empty one to gaze at. No structure response is registered either, so the load has nothing it
    // could succeed with.
    controller->ActPDBid = "";
    controller->Order = "LoadPDB";
    controller->ExecuteOrder();
    ASSERT_TRUE(WaitForLoad());
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_EQ(boardText->text.rfind("Error al cargar el Fichero PDB\n", 0), 0u) << boardText->text;
    EXPECT_TRUE(panelMenu->activeSelf());
}

// ---- One load at a time

TEST_F(LoadRoadTest, ASecondLoadRequestDuringALoadIsIgnoredAndLogged) {
    UseFakeTransport(SmallCatalogue());
    FakeResponse slow = Response(200, PdbText("1ubq.pdb"));
    // The answer is held back for ten polls. After the two frames stepped below the download is
    // still under way, which the ASSERT on the running routine confirms before the second request
    // is made.
    slow.delayPolls = 10;
    transport->SetResponse(StructureUrl("1ubq"), slow);
    // The second entry gets a good answer, so a load that slipped through would succeed and show
    // up in the request count and in the number of atoms.
    transport->SetResponse(StructureUrl("6lu7"), Response(200, PdbText("6lu7.pdb")));
    BuildApp();
    GazeLoad("1UBQ");
    harness->Step(2);  // the download runs
    ASSERT_EQ(controller->RunningCoroutineCount("loadLoadFile"), 1);

    // The "LoadPDB" command again, for another entry, and a bare open request.
    controller->SetPDBNameStr("6LU7");
    controller->Order = "LoadPDB";
    controller->ExecuteOrder();
    // A frame passes between the two requests so that each is answered on its own. If both came in
    // the same frame, they could count as one and the log would hold a single line.
    harness->Step();
    UIData::isOpenFile = true;
    harness->Step();
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Molecule3D::ClearSceneVar > a load is running; the new load request is ignored"));
    // Two lines, one for the LoadPDB command and one for the bare flag. Both name 6LU7 because the
    // command had already changed the name, while the running load still finishes 1UBQ. The
    // warning from ClearSceneVar belongs to the command, which clears before it loads.
    EXPECT_EQ(capture->Count("Molecule3D::loadLoadFile > a load is running; the request for \"6LU7\" is ignored"), 2);

    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(Requests(StructureUrl("6lu7")), 0);
    EXPECT_EQ(Requests(StructureUrl("1ubq")), 1);
    EXPECT_TRUE(controller->MoleculaCargada);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 602u);
    EXPECT_GT(PathNodes(), 50);
    EXPECT_FALSE(capture->Contains("the new one is refused"));
}

TEST_F(LoadRoadTest, TheMenuCommandDuringALoadStopsItBeforeClearing) {
    // During the download, and during the cartoon build after the read.
    for (const bool inCartoon : {false, true}) {
        SCOPED_TRACE(inCartoon ? "cartoon build" : "download");
        TearDown();
        SetUp();
        UseFakeTransport(SmallCatalogue());
        FakeResponse slow = Response(200, PdbText("6lu7.pdb"));
        // With no delay the file is read and the load goes on to the cartoon, and with ten polls
        // it stays in the download. The one value decides in which phase the load is stopped.
        slow.delayPolls = inCartoon ? 0 : 10;
        transport->SetResponse(StructureUrl("6lu7"), slow);
        transport->SetResponse(StructureUrl("1ubq"), Response(200, PdbText("1ubq.pdb")));
        BuildApp();
        GazeLoad("6LU7");
        // The display type turns to ribbon while the load is still running, so it serves as the
        // sign that the cartoon build has begun. The ASSERT below makes sure that the load has not
        // ended in that same frame.
        if (inCartoon)
            ASSERT_TRUE(StepUntilReal([&] { return UIData::atomtype == AtomType::ribbon; }));
        else
            harness->Step(2);
        ASSERT_EQ(controller->RunningCoroutineCount("loadLoadFile"), 1);

        controller->Order = "ShowLoad";
        controller->ExecuteOrder();
        EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                      "Molecule3D::ClearSceneVar > the running load is stopped before the scene is cleared"));
        // Checked before any frame is stepped: the routine must be gone when the command returns,
        // not some frames later.
        EXPECT_EQ(controller->RunningCoroutineCount("loadLoadFile"), 0);
        // A second of frames gives anything left over from the stopped load the time to show
        // itself, be it a late piece of the cartoon, a path node or the error board.
        harness->StepSeconds(1.0);

        EXPECT_TRUE(panelKeyboard->activeSelf());
        EXPECT_FALSE(panelLoading->activeSelf());
        EXPECT_FALSE(board->activeSelf());  // no error board: nothing failed
        EXPECT_FALSE(capture->Contains("Error al cargar"));
        EXPECT_FALSE(controller->MoleculaCargada);
        EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
        EXPECT_EQ(PathNodes(), 0);
        EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());

        // The next load, typed on the keyboard, runs and shows its molecule.
        controller->SetPDBNameStr("1UBQ");
        controller->Order = "LoadPDB";
        controller->ExecuteOrder();
        ASSERT_TRUE(WaitForLoad());
        EXPECT_TRUE(controller->MoleculaCargada);
        EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 602u);
        EXPECT_GT(PathNodes(), 50);
    }
}

// ---- Scene clear

TEST_F(LoadRoadTest, TheSceneClearLeavesNoRepresentationObjectAndResetsTheNodeCounter) {
    UseFakeTransport(SmallCatalogue());
    transport->SetResponse(StructureUrl("1ubq"), Response(200, PdbText("1ubq.pdb")));
    BuildApp();
    GazeLoad("1UBQ");
    ASSERT_TRUE(WaitForLoad());
    // Balls and sticks are added to the loaded cartoon, so the clear has both kinds of
    // representation to remove. The four ASSERTs below prove that they exist, since otherwise the
    // zeros expected after the clear would mean nothing.
    controller->Order = "Balls_Sticks";
    controller->ExecuteOrder();
    harness->Step(3);
    ASSERT_GT(CountTagged("Club"), 0);
    ASSERT_GT(rig->splineRoot->transform()->childCount(), 0);
    ASSERT_GT(UIData::indexSplineRoot, 0);
    ASSERT_GT(cartoonRoot->transform()->childCount(), 0);

    rig->splineRoot->SetActive(false);  // the flight hides the path while flying
    // Both settings are moved away from the values expected after the clear, so that the reset can
    // be seen: true must become false and 2 must become 0.
    UI::GUIMoleculeController::toggle_OXYGEN = true;
    UI::LoadTypeGUI::ColorationModeRing = 2;
    controller->ClearSceneVar();
    // The path root is shown again and emptied at once; its nodes go 0.2 s later.
    EXPECT_TRUE(rig->splineRoot->activeSelf());
    EXPECT_EQ(rig->splineRoot->transform()->childCount(), 0);
    EXPECT_EQ(UIData::indexSplineRoot, 0);
    // The path root and its counter are checked straight after the call, while the objects of the
    // representations are counted only after a few frames have passed.
    harness->Step(3);
    for (const char* tag : {"Club", "C", "N", "O", "S", "P", "H", "X"}) EXPECT_EQ(CountTagged(tag), 0) << tag;
    EXPECT_EQ(UIData::AtomSphereRoot->transform()->childCount(), 0);
    EXPECT_EQ(UIData::BondLineRoot->transform()->childCount(), 0);
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
    EXPECT_TRUE(MoleculeModel::bondEPList.empty());
    EXPECT_TRUE(MoleculeModel::atomsLocalScaleList.empty());
    EXPECT_TRUE(MoleculeModel::existingRes.empty());
    EXPECT_EQ(UIData::atomtype, AtomType::noatom);
    EXPECT_EQ(UIData::bondtype, BondType::nobond);
    EXPECT_FLOAT_EQ(UI::GUIMoleculeController::globalRadius, 0.25f);
    EXPECT_FALSE(UI::GUIMoleculeController::toggle_OXYGEN);
    EXPECT_EQ(UI::LoadTypeGUI::ColorationModeRing, 0);
    EXPECT_FLOAT_EQ(UIData::CalcProgress, 0.0f);
    EXPECT_FALSE(UIData::isclear);
    EXPECT_FALSE(request->isDone);
    EXPECT_FALSE(controller->MoleculaCargada);
    // The cartoon manager holds no mesh of the old molecule.
    EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
}

TEST_F(LoadRoadTest, PlayAfterTheSceneClearFliesNoOldPathAndSaysWhy) {
    UseFakeTransport(SmallCatalogue());
    transport->SetResponse(StructureUrl("1ubq"), Response(200, PdbText("1ubq.pdb")));
    BuildApp();
    GazeLoad("1UBQ");
    ASSERT_TRUE(WaitForLoad());
    controller->Order = "Play";
    controller->ExecuteOrder();
    harness->Step(10);
    ASSERT_TRUE(rig->flight->StatusPlay);
    ASSERT_GT(rig->interp->mNodes.size(), 50u);
    // A double tap ends the flight and goes back to the menu.
    controller->RestoreMenu();
    harness->Step();
    ASSERT_FALSE(rig->flight->StatusPlay);

    // As the next load of an entry without a cartoon leaves it: a molecule, no path nodes.
    controller->ClearSceneVar();
    // The flag is set by hand because the clear has just reset it. The case is a loaded molecule
    // without a path, not an empty scene.
    controller->MoleculaCargada = true;
    harness->Step(3);
    EXPECT_TRUE(rig->interp->mNodes.empty());
    EXPECT_EQ(rig->interp->mState, "Reset");
    const Vector3 before = rig->camera->transform()->position();
    controller->Order = "Play";
    controller->ExecuteOrder();
    harness->Step();
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "CamAnimPath::playbtn > no flight path for this molecule; the flight does not start"));
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(boardText->text, CamAnimPath::kNoPathText);
    // Thirty more frames would reveal a flight that starts late. The last check, with a tolerance
    // of 0, requires the camera to be exactly where it was before the command.
    harness->Step(30);
    EXPECT_FALSE(rig->flight->StatusPlay);
    EXPECT_FALSE(rig->flight->playMode);
    EXPECT_TRUE(rig->interp->mNodes.empty());
    ExpectNear(rig->camera->transform()->position(), before, 0.0f);
}

TEST_F(LoadRoadTest, TheClearedPathNodesLeaveTheRootAtOnceAndGoAFifthOfASecondLater) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    // These references turn false once their object is destroyed, which a plain pointer could not
    // tell. The times lie on both sides of the delay: after 0.1 s the nodes still live but have no
    // parent, and after 0.4 s in all they are gone.
    std::vector<engine::Ref<GameObject>> nodes;
    for (GameObject* node : camera_test::BuildPathNodes(rig->splineRoot, 4)) nodes.emplace_back(node);
    controller->ClearSceneVar();
    EXPECT_EQ(rig->splineRoot->transform()->childCount(), 0);
    harness->Step();  // 0.1 s
    for (auto& node : nodes) {
        ASSERT_TRUE(node);
        EXPECT_EQ(node->transform()->parent(), nullptr);
    }
    harness->StepSeconds(0.3);
    for (auto& node : nodes) EXPECT_FALSE(node);
}

TEST_F(LoadRoadTest, ClearingAnEmptySceneOnlyResetsTheFlags) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    // The number of objects before and after must be equal, so clearing an empty scene may neither
    // destroy a fixed object nor leave a new one behind.
    const int before = static_cast<int>(harness->world().objectCount());
    UIData::toggleKey = true;
    UIData::indexSplineRoot = 7;
    controller->ClearSceneVar();
    harness->Step(3);
    EXPECT_FALSE(UIData::toggleKey);
    EXPECT_EQ(UIData::indexSplineRoot, 0);
    EXPECT_EQ(static_cast<int>(harness->world().objectCount()), before);
}

// ---- Structure routine

TEST_F(LoadRoadTest, ShowStructureWhenTheCartoonIsShownChangesNothingAndEndsAfterOneFrame) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    // The type is set by hand with no molecule loaded. The routine must take the cartoon as
    // already shown and build nothing, yet it still lives for one frame: it counts as running
    // after the start and is gone after one step.
    UIData::atomtype = AtomType::ribbon;
    controller->StartCoroutine(controller->ShowStructure(), "ShowStructure");
    EXPECT_EQ(controller->RunningCoroutineCount("ShowStructure"), 1);
    harness->Step();
    EXPECT_EQ(controller->RunningCoroutineCount("ShowStructure"), 0);
    EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
    EXPECT_EQ(PathNodes(), 0);
}

// ---- Zoom

TEST_F(LoadRoadTest, ZoomMovesTheCameraAlongItsLocalXWithinItsLimitsUntilTheGestureEnds) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    Transform* camera = rig->camera->transform();
    camera->SetLocalPosition({97.5f, 0.0f, 0.0f});
    controller->ZoomVel = 1.0f;
    harness->input().Scroll(1.0f);  // the wheel keeps turning while the test holds it
    rig->loadBox->SendMessage("ZoomIn");
    // StopZoom is true while a zoom is running and false once it has ended, so read it as a
    // running flag in spite of its name. The orbit is disabled for the same span.
    EXPECT_TRUE(controller->StopZoom);
    EXPECT_FALSE(rig->orbit->enabled());
    EXPECT_FLOAT_EQ(camera->localPosition().x, 98.5f);  // one tick at once
    rig->loadBox->SendMessage("ZoomIn");  // no second routine
    EXPECT_EQ(controller->RunningCoroutineCount("DoZoomIn"), 1);

    // With the wheel still, the next tick ends the gesture.
    harness->Step(4);
    EXPECT_FALSE(controller->StopZoom);
    EXPECT_TRUE(rig->orbit->enabled());
    EXPECT_EQ(controller->RunningCoroutineCount("DoZoomIn"), 0);
    // At least one more tick must follow the first, from 98.5 to 99.5, and any further tick is
    // held at the upper limit of 100. The range accepts either outcome.
    EXPECT_LE(camera->localPosition().x, 100.0f);
    EXPECT_GE(camera->localPosition().x, 99.5f);

    // One tick outwards would lead to 19.5, so the camera is held at the lower limit of 20. The
    // wheel is not turned here, and the routine ends within the four frames.
    camera->SetLocalPosition({20.5f, 0.0f, 0.0f});
    rig->loadBox->SendMessage("ZoomOut");
    EXPECT_FLOAT_EQ(camera->localPosition().x, 20.0f);
    harness->Step(4);
    EXPECT_FLOAT_EQ(camera->localPosition().x, 20.0f);
    EXPECT_EQ(controller->RunningCoroutineCount("DoZoomOut"), 0);

    // The log is emptied first so that a line from one of the zooms above cannot be taken for one
    // from this call.
    capture->Clear();
    controller->StopZoomProc();  // nothing runs: nothing to stop
    EXPECT_FALSE(capture->Contains("StopZoomProc"));
}

TEST_F(LoadRoadTest, AHeldZoomInStopsTheCameraAtOneHundred) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    Transform* camera = rig->camera->transform();
    // The first tick comes with the message and gives 96.5. The frames then give 97.5, 98.5 and
    // 99.5, the fourth would give 100.5 and is held at 100, and the other six stay there.
    camera->SetLocalPosition({95.5f, 0.0f, 0.0f});
    controller->ZoomVel = 1.0f;
    harness->input().Scroll(1.0f);
    rig->loadBox->SendMessage("ZoomIn");
    // The wheel turns on for ten frames: one tick each, the last ones held at the limit.
    for (int frame = 0; frame < 10; ++frame) {
        // The wheel is turned again before each frame, because a tick that finds it still ends the
        // gesture and the ASSERT on StopZoom would fail.
        harness->input().Scroll(1.0f);
        harness->Step();
        ASSERT_TRUE(controller->StopZoom) << frame;
        ASSERT_LE(camera->localPosition().x, 100.0f) << frame;
    }
    EXPECT_FLOAT_EQ(camera->localPosition().x, 100.0f);
}

TEST_F(LoadRoadTest, ZoomEndsWithTheGestureOfEachPlatformAndNeverByItselfInAStereoScene) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    struct Case {
        std::string name;
        RuntimePlatform platform;
        std::string scene;
        bool endsByItself;
    };
    // The scenes need no content, so their builders are empty. A name must be registered for
    // LoadScene to make it the active scene.
    SceneManager::Register("Main3D", [] {});
    SceneManager::Register("MainVR", [] {});
    const std::vector<Case> cases = {
        {"linux desktop", RuntimePlatform::LinuxPlayer, "Main3D", true},
        {"windows", RuntimePlatform::WindowsPlayer, "Main3D", true},
        {"phone without touches", RuntimePlatform::Android, "Main3D", true},
        {"stereo scene", RuntimePlatform::LinuxPlayer, "MainVR", false},
        {"stereo scene on a phone", RuntimePlatform::IPhonePlayer, "MainVR", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Application::SetPlatform(test.platform);
        controller->StopZoomProc();
        // Only the active scene's name matters to the zoom: keep every object through the load.
        for (GameObject* root : harness->world().rootObjects()) GameObject::DontDestroyOnLoad(root);
        ASSERT_TRUE(SceneManager::LoadScene(test.scene));
        // Halfway between the limits of 20 and 100, so the end of the zoom depends on the platform
        // and the scene and not on a limit.
        rig->camera->transform()->SetLocalPosition({50.0f, 0.0f, 0.0f});
        rig->loadBox->SendMessage("ZoomIn");
        harness->Step(5);
        // No wheel or touch is given in any case. Outside the stereo scene the missing gesture
        // ends the zoom within five frames, while in MainVR it runs on, on the phone platform too.
        EXPECT_EQ(controller->StopZoom, !test.endsByItself);
        // In the stereo cases the zoom is still running at this point and would reach into the
        // next case.
        controller->StopZoomProc();
        EXPECT_FALSE(controller->StopZoom);
    }
    // The platform is set for the whole application and outlives the loop, so it is put back for
    // the tests that follow.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
}

// ---- Desktop file entry and double click

TEST_F(LoadRoadTest, FileOkReadsTheLocalFileItWasGiven) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    const std::filesystem::path file = harness->dataDir() / "mine" / "ubiquitin.pdb";
    ASSERT_TRUE(Files::CreateDirectories(file.parent_path()));
    ASSERT_TRUE(Files::WriteAllText(file, PdbText("1ubq.pdb")));
    // Building the app may already have sent requests, so the count is taken here and compared at
    // the end instead of expecting zero.
    const auto before = transport->sent().size();

    // The path is split into four values: for mine/ubiquitin.pdb the folder is mine, the base name
    // keeps the folder as mine/ubiquitin, the extension is pdb without its dot, and the id is
    // ubiquitin. The call only raises the open request with fetching switched off, and the file is
    // read in the frames after it.
    controller->FileOk(file.string());
    EXPECT_EQ(UI::GUIDisplay::directorypath, file.parent_path().string());
    EXPECT_EQ(UI::GUIDisplay::file_base_name, (file.parent_path() / "ubiquitin").string());
    EXPECT_EQ(UI::GUIDisplay::file_extension, "pdb");
    EXPECT_EQ(UI::GUIDisplay::pdbID, "ubiquitin");
    EXPECT_EQ(controller->ActPDBid, "ubiquitin");
    EXPECT_TRUE(panelLoading->activeSelf());
    EXPECT_TRUE(UIData::isOpenFile);
    EXPECT_FALSE(UIData::fetchPDBFile);

    ASSERT_TRUE(WaitForLoad());
    EXPECT_TRUE(controller->MoleculaCargada);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 602u);
    EXPECT_EQ(transport->sent().size(), before);  // nothing asked of the server
}

TEST_F(LoadRoadTest, FileOkWithAMissingFileTakesTheFailureRoad) {
    UseFakeTransport(SmallCatalogue());
    BuildApp();
    // The file is never created. FileOk takes the path all the same, and the failure shows only
    // once the load has run and ended.
    controller->FileOk((harness->dataDir() / "nothing-here.pdb").string());
    ASSERT_TRUE(WaitForLoad());
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_EQ(boardText->text.rfind("Error al cargar el Fichero PDB\n", 0), 0u) << boardText->text;
}

TEST_F(LoadRoadTest, ADoubleClickOnTheControllerStopsTheFlightClearsTheSceneAndShowsTheKeyboard) {
    UseFakeTransport(SmallCatalogue());
    transport->SetResponse(StructureUrl("1ubq"), Response(200, PdbText("1ubq.pdb")));
    BuildApp();
    GazeLoad("1UBQ");
    ASSERT_TRUE(WaitForLoad());
    // The flight is started directly and not through the Play command, so the test sets Animado
    // itself to have both to reset.
    rig->flight->PlayPathAnim();
    controller->Animado = true;
    ASSERT_TRUE(rig->flight->StatusPlay);

    PointerEventData single;
    // A single click must change nothing. Only the event with a click count of 2 takes the road
    // back to the keyboard.
    single.clickCount = 1;
    controller->OnPointerClick(single);
    EXPECT_TRUE(controller->MoleculaCargada);

    PointerEventData twice;
    twice.clickCount = 2;
    controller->OnPointerClick(twice);
    EXPECT_FALSE(rig->flight->StatusPlay);
    EXPECT_FALSE(controller->Animado);
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_TRUE(panelKeyboard->activeSelf());
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
}
