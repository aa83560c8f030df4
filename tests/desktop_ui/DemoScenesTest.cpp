// The demo scenes with their preloaders, on the embedded server (or a slowed in-memory one): the
// progress boxes and their percentages, the representation each scene chooses, and failures that
// put their reason on the board and build nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopFixture.hpp"
#include "app/MsgUiManager.hpp"
#include "app/ScenePreload.hpp"
#include "app/scenes/AppScenes.hpp"
#include "app/server/DataServer.hpp"
#include "desktop_ui/MainMenu.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RnaBeads.hpp"
#include "model/UIData.hpp"

using namespace desktoptest;
using Molecule::Model::MoleculeModel;
using UI::UIData;

namespace fs = std::filesystem;

namespace {

// The delay is counted in polls of the request and not in seconds, so a test can hold a download
// half done for a known number of frames.
engine::FakeResponse Slow(std::string body, int delayPolls) {
    engine::FakeResponse response;
    response.body = std::move(body);
    response.delayPolls = delayPolls;
    return response;
}

class DemoScenesTest : public DesktopTest {
protected:
    std::unique_ptr<dataserver::DataServer> server;

    // The order matters. The base class destroys the harness first, while the transport and the
    // server that a running load may still use exist. The transport is reset next, then the server
    // goes, and the static address is cleared so that the next test does not inherit it.
    void TearDown() override {
        DesktopTest::TearDown();
        engine::Http::Reset();
        server.reset();
        UIData::server_url.clear();
    }

    void UseDataServer() {
        dataserver::DataServerOptions options{BRIMVALE_PDB_DIR, 0, 1.0f, "", ""};
        // The demo files lie in "scenes" beside the entry folder. canonical() throws if that
        // folder does not exist, so a wrong data path ends the test here and not in a later load.
        options.sceneFolders = {fs::canonical(fs::path(BRIMVALE_PDB_DIR) / ".." / "scenes")};
        server = std::make_unique<dataserver::DataServer>(options);
        ASSERT_TRUE(server->Start());
        // The address is read after Start has succeeded and must be handed over before a scene is
        // opened, since the preloaders request their files from it.
        app_scenes::UseServer(server->baseUrl());
    }

    template <class Preloader>
    Preloader* Open(const std::string& scene) {
        // This has to be EXPECT and not ASSERT, because a fatal assertion cannot be used in a
        // function that returns a value. A failed load therefore reaches the caller, which checks
        // the returned pointer.
        EXPECT_TRUE(harness->LoadScene(scene));
        // Each opened scene has its own controller, and Board() reads through this pointer, so it
        // is renewed at every load.
        controller = app_scenes::CurrentAppScene().controller.get();
        return engine::GameObject::FindObjectOfType<Preloader>();
    }

    // Until the preloader's routine has ended.
    bool LoadEnds(engine::Component* preloader) {
        // Waits in real time, up to 60 seconds, because an answer from the embedded server does
        // not depend on the number of frames. Tests on the in-memory transport can count frames
        // instead.
        return harness->StepUntilReal([&] { return preloader->RunningCoroutineCount("InitScene") == 0; }, 60.0);
    }

    // An empty string stands for a hidden board, so comparing with "" means that no failure was
    // reported. A missing board also returns "" but has already failed the expectation.
    std::string Board() {
        auto* board = controller ? controller->GetComponent<MsgUiManager>() : nullptr;
        EXPECT_NE(board, nullptr);
        return board && board->MsgBoard->activeSelf() ? board->msgText->text : std::string();
    }

    bool BoxShown(const std::string& start) {
        // The label is matched by its start, since the percentages that follow change from frame
        // to frame. rfind with position 0 looks at the beginning of the label and nowhere else.
        for (const auto& record : recorder().controls())
            if (record.label.rfind(start, 0) == 0) return true;
        return false;
    }
};

}  // namespace

// Rounding up lets the smallest progress show as 1% and not as 0%, and 0.991 show as 100%. The
// case of 0.07 guards the other side: as a float it lies slightly above 0.07, yet it must give 7%
// and not 8%.
TEST(ScenePreloadTest, PercentagesAreRoundedUpAndTheBoxesSayWhatLoads) {
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, "0%"}, Case{0.001f, "1%"}, Case{0.07f, "7%"}, Case{0.5f, "50%"},
                          Case{0.991f, "100%"}, Case{1.0f, "100%"}})
        EXPECT_EQ(scene_preload::Percent(c.progress), c.text) << c.progress;

    // Progress values that are not set start at 0, which is why untouched lines read 0%. The text
    // of the field-line scene has no line break at its end, unlike the other three.
    PreloadFromPDB fetch;
    fetch.fetch_progress = 0.25f;
    EXPECT_EQ(fetch.ProgressText(), "Fetching file: 25%\nPDB loading: 0%\n");
    ScenePreload_1KX2 one;
    one.pdb_progress = 0.001f;
    EXPECT_EQ(one.ProgressText(), "PDB loading: 1%\n");
    ScenePreload_RNA rna;
    EXPECT_EQ(rna.ProgressText(), "PDB loading: 0%\n");
    ScenePreload_Fieldlines lines;
    lines.pdb_progress = 1.0f;
    lines.json_progress = 0.07f;
    EXPECT_EQ(lines.ProgressText(), "PDB loading: 100%\nFieldLines loading: 7%\nSurface loading: 0%");
}

TEST_F(DemoScenesTest, TheCytochromeSceneShowsTheEntryAsBallsAndSticks) {
    UseDataServer();
    auto* preloader = Open<ScenePreload_1KX2>("1KX2");
    ASSERT_NE(preloader, nullptr);
    // One frame is enough for the box to appear, and the load must still be running at that point,
    // so this check comes before the wait.
    harness->Step();
    EXPECT_TRUE(BoxShown("PDB loading: "));
    ASSERT_TRUE(LoadEnds(preloader));
    harness->Step(3);
    EXPECT_EQ(preloader->pdb_progress, 1.0f);
    EXPECT_FALSE(BoxShown("PDB loading: "));
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::velloq);
    // 4.3 and 1.4 as set, held to the ranges of the atom window's sliders once it draws.
    EXPECT_EQ(GUIMoleculeController::globalRadius, 2.0f);
    EXPECT_EQ(GUIMoleculeController::shrink, 0.0001f);
    EXPECT_EQ(GUIMoleculeController::linkScale, 1.0f);
    EXPECT_FALSE(GUIMoleculeController::showOpenMenu);
    EXPECT_TRUE(GUIMoleculeController::showAtomMenu);
    // The first model with its heme group.
    bool heme = false;
    // Either residue name counts, and the |= keeps a match once it is found.
    for (const auto& name : MoleculeModel::atomsResnamelist) heme |= name == "HEC" || name == "HEM";
    EXPECT_TRUE(heme);
    // A lower bound instead of an exact number: more than one bond for every two atoms shows that
    // bonds were built for the whole model.
    EXPECT_GT(MoleculeModel::bondEPList.size(), MoleculeModel::atomsLocationlist.size() / 2);
    EXPECT_TRUE(UIData::hasMoleculeDisplay);
}

// The three files become ready after 3, 20 and 40 polls. The spread opens a window after each one
// in which the box can be read with one file done and the next still loading.
TEST_F(DemoScenesTest, TheFieldLineBoxStaysUntilTheSurfaceHasLoaded) {
    auto owned = std::make_unique<engine::FakeTransport>();
    // Http owns the transport once it is moved in below, so a plain pointer is kept to register
    // the responses.
    engine::FakeTransport* transport = owned.get();
    engine::Http::SetTransport(std::move(owned));
    UIData::server_url = "http://slow.test/";
    const std::string base = "http://slow.test/Scenes/fieldlines/fieldline.";
    transport->SetResponse(base + "pdb", Slow(*engine::Files::ReadAllText(fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb"), 3));
    // One field line of nine numbers, followed by a surface of a single triangle: the least that
    // makes both files count as present.
    transport->SetResponse(base + "json", Slow(R"({"lines": [[0, 0, 0, 1, 1, 1, 2, 2, 2]]})", 20));
    transport->SetResponse(base + "obj", Slow("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 40));

    auto* preloader = Open<ScenePreload_Fieldlines>("Fieldlines");
    ASSERT_NE(preloader, nullptr);
    // The bound of 200 counts frames. It leaves ample room above the longest delay of 40 polls and
    // still ends the test if a load hangs.
    ASSERT_TRUE(harness->StepUntil([&] { return UIData::hasMoleculeDisplay; }, 200));
    harness->Step();
    EXPECT_EQ(preloader->pdb_progress, 1.0f);
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::particleball);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::nobond);
    // The molecule is shown; the box stays for the field lines and the surface.
    EXPECT_TRUE(BoxShown("PDB loading: 100%\nFieldLines loading: "));
    // The progress is waited for, not a fixed number of frames, because the box must be read after
    // the field lines are in and before the surface is.
    ASSERT_TRUE(harness->StepUntil([&] { return preloader->json_progress >= 1.0f; }, 200));
    harness->Step();
    EXPECT_TRUE(BoxShown("PDB loading: 100%\nFieldLines loading: 100%\nSurface loading: "));
    EXPECT_TRUE(MoleculeModel::fieldLineFileExists);
    EXPECT_TRUE(GUIMoleculeController::showFieldLines);
    EXPECT_FALSE(engine::GameObject::FindGameObjectsWithTag("FieldLineManager").empty());
    ASSERT_TRUE(LoadEnds(preloader));
    harness->Step(2);
    EXPECT_FALSE(BoxShown("PDB loading: "));
    EXPECT_TRUE(MoleculeModel::surfaceFileExists);
    EXPECT_TRUE(GUIMoleculeController::modif);
    // One surface file gives one child under the manager.
    EXPECT_EQ(engine::GameObject::Find("SurfaceManager")->transform()->childCount(), 1u);
    EXPECT_EQ(Board(), "");
}

// Three failures run in a row in one test: a file the server lacks, a code it rejects, and no
// server. After each one the atom list must still be empty.
TEST_F(DemoScenesTest, FailedLoadsPutTheirReasonOnTheBoardAndBuildNothing) {
    // The server is up; the field-line files are not on it.
    UseDataServer();
    // Opened before the first load so that it also catches the errors logged by the later ones.
    engine::LogCapture log;
    auto* lines = Open<ScenePreload_Fieldlines>("Fieldlines");
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(LoadEnds(lines));
    harness->Step(2);
    EXPECT_NE(Board().find("Error loading the field-line molecule: HTTP/1.1 404"), std::string::npos) << Board();
    EXPECT_FALSE(BoxShown("PDB loading: "));
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
    EXPECT_FALSE(UIData::hasMoleculeDisplay);
    // The viewer still opens files.
    EXPECT_NE(Control("File"), nullptr);

    // An empty code: the form is sent, then "pdb_files/.pdb" is asked for.
    MainMenu::pdbID.clear();
    auto* fetch = Open<PreloadFromPDB>("FromPDB");
    ASSERT_NE(fetch, nullptr);
    ASSERT_TRUE(LoadEnds(fetch));
    harness->Step(2);
    EXPECT_EQ(fetch->id, "");
    ASSERT_NE(fetch->www, nullptr);
    // The component keeps the form request, which was answered with 400. The request for the file
    // that follows it fails with 404 and is looked for in the log.
    EXPECT_EQ(fetch->www->url(), server->baseUrl() + "/FetchPDB.php");
    EXPECT_EQ(fetch->www->responseCode(), 400);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, server->baseUrl() + "/pdb_files/.pdb: HTTP/1.1 404"));
    // The board takes its reason from the form's answer: the status line and the text the server
    // sent with it.
    EXPECT_NE(Board().find("Error loading \"\": HTTP/1.1 400"), std::string::npos) << Board();
    EXPECT_NE(Board().find("Not an entry code"), std::string::npos) << Board();
    // The progress reaches 1 although the load failed.
    EXPECT_EQ(fetch->pdb_progress, 1.0f);
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());

    // No server at all.
    server.reset();
    auto* one = Open<ScenePreload_1KX2>("1KX2");
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(LoadEnds(one));
    harness->Step(2);
    EXPECT_NE(Board().find("Error loading 1KX2: "), std::string::npos) << Board();
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
}

TEST_F(DemoScenesTest, AnEntryTypedInTheChooserIsFetchedThroughTheForm) {
    UseDataServer();
    ASSERT_TRUE(harness->LoadScene("MainMenu"));
    harness->Step(3);
    // The static field is written directly in place of typing. It outlives the scene change, and
    // that is how the next scene learns the code.
    MainMenu::pdbID = "1ubq";
    Press("Fetch");
    harness->Step(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "FromPDB");
    auto* fetch = engine::GameObject::FindObjectOfType<PreloadFromPDB>();
    ASSERT_NE(fetch, nullptr);
    // Here the menu changed the scene and not Open(), so the controller has to be fetched by hand
    // before Board() can be used.
    controller = app_scenes::CurrentAppScene().controller.get();
    ASSERT_TRUE(LoadEnds(fetch));
    harness->Step(2);
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(fetch->id, "1ubq");
    // Without its waters.
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 602u);
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::particleball);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::nobond);
}

// The two halves depend on their order: the scene is first opened without the bead file, then the
// file is made from a full entry and the same scene is opened again.
TEST_F(DemoScenesTest, TheRnaSceneReadsTheBeadFileAsACoarseGrainedModel) {
    // Missing: the board says how the file is made.
    auto* missing = Open<ScenePreload_RNA>("RNA");
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(LoadEnds(missing));
    harness->Step(2);
    EXPECT_NE(Board().find("demoscenes"), std::string::npos) << Board();
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());

    const auto entry = engine::Files::ReadAllText(fs::path(BRIMVALE_PDB_DIR) / "1y26.pdb");
    ASSERT_TRUE(entry);
    // The file goes to the place the scene reads, "share" beside the data path. It is built by
    // reducing the atoms of the entry to beads and writing those out as PDB text.
    ASSERT_TRUE(engine::Files::WriteAllText(
        engine::Files::dataPath() / ".." / "share" / "17RA_gg.pdb",
        Molecule::Model::RnaBeadsToPdb(Molecule::Model::MapAtomsToRnaBeads(*entry, "1y26.pdb"))));
    auto* rna = Open<ScenePreload_RNA>("RNA");
    ASSERT_NE(rna, nullptr);
    ASSERT_TRUE(LoadEnds(rna));
    harness->Step(3);
    EXPECT_EQ(Board(), "");
    EXPECT_EQ(UIData::ffType, UIData::FFType::HiRERNA);
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::velloq);
    EXPECT_EQ(GUIMoleculeController::shrink, 0.8f);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 459u);
    // One fewer than the 459 beads, the count of a connected structure without rings.
    EXPECT_EQ(MoleculeModel::bondEPList.size(), 458u);
    EXPECT_EQ(MoleculeModel::atomsTypelist[4], Molecule::Model::AtomModel::GetModel("C1"));
    EXPECT_TRUE(UIData::hasMoleculeDisplay);
}

TEST_F(DemoScenesTest, TheNetworkSceneOpensTheViewerWithItsPreloaderAndLoadsNothing) {
    UseDataServer();
    auto* network = Open<ScenePreload_Network>("Network");
    ASSERT_NE(network, nullptr);
    // Five frames give the preloader time to start something if it were going to. The progress
    // still at 0 and the empty atom list show that it did not.
    harness->Step(5);
    EXPECT_EQ(network->xml_progress, 0.0f);
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
    EXPECT_NE(Control("File"), nullptr);
}
