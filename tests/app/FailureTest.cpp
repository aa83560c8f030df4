// The ways the road can fail, each ending with a clear message on the board and the app still
// usable: no data folder, a server that is down, an entry the server does not have, a broken file.
#include "AppFixture.hpp"

#include "model/RequestPDB.hpp"

namespace apptest {
namespace {

class FailureTest : public AppTest {
protected:
    // The double tap still switches between the circular menu and the keyboard.
    void ExpectMenusStillWork() {
        ASSERT_FALSE(controller->MoleculaCargada);
        const bool keyboard = controller->KeyboardActivo;
        harness->StepSeconds(0.5);
        DoubleTap();
        EXPECT_NE(controller->KeyboardActivo, keyboard);
        EXPECT_EQ(controller->PanelKeyboard->activeSelf(), controller->KeyboardActivo);
        EXPECT_EQ(controller->PanelMenuCircular->activeSelf(), !controller->KeyboardActivo);
        harness->StepSeconds(0.5);
        DoubleTap();
        EXPECT_EQ(controller->KeyboardActivo, keyboard);
    }

    void ExpectErrorBoard(const std::string& text) {
        ASSERT_TRUE(Board()->activeSelf());
        EXPECT_EQ(BoardTitle(), "ERROR");
        // The board names the entry and the reason on the lines after the text.
        EXPECT_EQ(BoardText().substr(0, text.size()), text);
        // The board hides itself; the message line keeps what it said.
        harness->StepSeconds(2.2);
        EXPECT_FALSE(Board()->activeSelf());
    }
};

TEST_F(FailureTest, AMissingDataFolderSaysSoAndTheMenusStillWork) {
    const fs::path missing = harness->dataDir() / "no-such-folder";
    StartServer(missing);
    OpenScene();
    ASSERT_TRUE(CatalogueEnded());
    harness->Step();
    EXPECT_TRUE(menu->listaFichas.empty());
    const std::string reason = "No PDB data folder: " + missing.string() + " does not exist";
    EXPECT_EQ(MessageLine(), reason);
    ExpectErrorBoard(reason);
    EXPECT_EQ(MessageLine(), reason);
    ExpectMenusStillWork();
}

TEST_F(FailureTest, AServerThatIsDownIsNamedOnTheBoard) {
    // A port that was just given up: nothing answers there.
    dataserver::DataServerOptions options;
    options.folder = BRIMVALE_PDB_DIR;
    dataserver::DataServer gone(options);
    ASSERT_TRUE(gone.Start());
    const std::string address = gone.baseUrl();
    gone.Stop();
    app_scenes::UseServer(address);
    engine::LogCapture capture;
    OpenScene();
    ASSERT_TRUE(CatalogueEnded());
    harness->Step();
    EXPECT_TRUE(menu->listaFichas.empty());
    EXPECT_NE(MessageLine().find(address + "/Brimvale/data/data.json"), std::string::npos) << MessageLine();
    ExpectErrorBoard(MessageLine());
    ExpectMenusStillWork();

    // A load from the dead server fails the same way as any other.
    Load("6LU7");
    ASSERT_TRUE(LoadEnded());
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_EQ(MessageLine(), "Error al cargar el fichero!");
    EXPECT_TRUE(Board()->activeSelf());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Server error"));
}

TEST_F(FailureTest, AnUnknownEntryAndABrokenFileReturnToTheMenuAndAGoodEntryStillLoads) {
    // A folder of its own: ubiquitin, and a file whose second atom has no x coordinate.
    const fs::path folder = harness->dataDir() / "pdb";
    ASSERT_TRUE(engine::Files::CreateDirectories(folder));
    fs::copy_file(fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb", folder / "1ubq.pdb");
    ASSERT_TRUE(engine::Files::WriteAllText(
        folder / "9brk.pdb",
        "HEADER    BROKEN TEST FILE                        01-JAN-20   9BRK              \n"
        "TITLE     A FILE WITH A BROKEN ATOM RECORD                                      \n"
        "ATOM      1  N   MET A   1      27.340  24.430   2.614  1.00  9.67           N  \n"
        "ATOM      2  CA  MET A   1      xx.xxx  25.413   2.842  1.00 10.38           C  \n"
        "END\n"));
    StartServer(folder);
    ASSERT_EQ(server->catalogue().entries().size(), 2u);
    OpenScene();
    ASSERT_TRUE(CatalogueEnded());
    ASSERT_EQ(menu->listaFichas.size(), 2u);

    for (const char* id : {"6LU7", "9BRK"}) {
        SCOPED_TRACE(id);
        Load(id);
        harness->Step();
        EXPECT_TRUE(controller->PanelCargaMSG->activeSelf());
        ASSERT_TRUE(LoadEnded());
        EXPECT_FALSE(controller->MoleculaCargada);
        EXPECT_FALSE(controller->PanelCargaMSG->activeSelf());
        EXPECT_TRUE(controller->PanelMenuCircular->activeSelf());
        EXPECT_EQ(MessageLine(), "Error al cargar el fichero!");
        ExpectErrorBoard("Error al cargar el Fichero PDB");
        EXPECT_EQ(UI::UIData::indexSplineRoot, 0);
    }
    ExpectMenusStillWork();

    Load("1UBQ");
    ASSERT_TRUE(LoadEnded());
    ASSERT_TRUE(StepUntilReal([&] { return !controller->ribbons->building(); }, 60.0));
    EXPECT_TRUE(controller->MoleculaCargada);
    EXPECT_EQ(UI::UIData::atomtype, UI::UIData::AtomType::ribbon);
    EXPECT_GT(UI::UIData::indexSplineRoot, 50);
    EXPECT_FALSE(Board()->activeSelf());
}

}  // namespace
}  // namespace apptest
