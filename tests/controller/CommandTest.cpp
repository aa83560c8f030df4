// The gaze-command table, the entry-code checks and the message board they use.
#include "ControllerScene.hpp"

#include <functional>

#include "engine/core/SceneManager.hpp"
#include "engine/ui/InputField.hpp"
#include "model/GUIDisplay.hpp"

using namespace controller_test;

namespace {

// Compared in full with the instructions label after LoadPDB.
constexpr const char* kLoadedInstructions =
    "Double click: roller-coast. In flight, a click pauses or goes on, a double click goes back to the menu";

}  // namespace

TEST_F(ControllerTest, AnEmptyOrderChangesNothingAndAnUnknownOneOnlyClearsIt) {
    // Orders are matched on their exact text, so the lower-case "loadpdb" is unknown and is
    // dropped without a log line.
    for (const char* order : {"", "Nothing", "loadpdb", "Balls "}) {
        controller->Order = order;
        // Set again in each round, so a change made by one order cannot be mistaken for the effect
        // of the next.
        controller->ActPDBid = "6LU7";
        UIData::isOpenFile = false;
        engine::LogCapture log;
        controller->ExecuteOrder();
        EXPECT_EQ(controller->Order, "") << order;
        EXPECT_EQ(controller->ActPDBid, "6LU7") << order;
        EXPECT_FLOAT_EQ(controller->velpost, 0.5f) << order;
        EXPECT_FALSE(UIData::isOpenFile) << order;
        EXPECT_TRUE(panelMenu->activeSelf()) << order;
        EXPECT_TRUE(log.entries().empty()) << order;
    }
}

TEST_F(ControllerTest, SpeedCommandsSetTheRecordedSpeedAndTheFlightDuration) {
    struct Case {
        const char* order;
        float seconds;
        std::function<engine::ui::Image*()> selected;
    };
    // VelMid comes last because 0.5 is already the starting speed. After 0.9 and 0.1 it has to
    // make a real change. The values are durations in seconds, so the slow command has the
    // largest.
    const Case cases[] = {{"VelSlow", 0.9f, [&] { return speeds->btnLento.get(); }},
                          {"VelHigh", 0.1f, [&] { return speeds->btnRapido.get(); }},
                          {"VelMid", 0.5f, [&] { return speeds->btnMedio.get(); }}};
    // The middle speed is selected at start.
    EXPECT_EQ(speeds->btnMedio->color, speeds->ColorSeleccionado.ToColor());
    EXPECT_EQ(speeds->btnLento->color, speeds->ColorNormal.ToColor());
    for (const Case& c : cases) {
        controller->Order = c.order;
        controller->ExecuteOrder();
        EXPECT_FLOAT_EQ(controller->velpost, c.seconds) << c.order;
        EXPECT_FLOAT_EQ(rig->controller->Duration, c.seconds) << c.order;
        EXPECT_FLOAT_EQ(rig->interp->Duracion, c.seconds) << c.order;
        for (engine::ui::Image* button : {speeds->btnLento.get(), speeds->btnMedio.get(), speeds->btnRapido.get()}) {
            // All three buttons are compared each time, which also catches a previously selected
            // one that keeps its colour.
            const engine::Color32 expected = button == c.selected() ? speeds->ColorSeleccionado : speeds->ColorNormal;
            EXPECT_EQ(button->color, expected.ToColor()) << c.order << " " << button->name();
        }
        // PonVelPost hands the recorded speed to the interpolator.
        rig->interp->Duracion = 7.0f;
        // No speed command uses 7, so finding c.seconds afterwards shows that this call copied
        // velpost.
        controller->PonVelPost();
        EXPECT_FLOAT_EQ(rig->interp->Duracion, c.seconds) << c.order;
    }
}

TEST_F(ControllerTest, LoadPDBClearsTheSceneAndRequestsTheEntry) {
    engine::LogCapture log;
    // The sphere type and the loaded flag stand for an earlier molecule, so the reset checked
    // below is a real change.
    UIData::atomtype = AtomType::sphere;
    controller->MoleculaCargada = true;
    // Description and code must be in place before the order runs: LoadPDB builds the loading line
    // from the one and stores the other under "namepdb".
    controller->setTextMsg("SARS-CoV-2 main protease");
    controller->SetPDBNameStr("6LU7");
    controller->Order = "LoadPDB";
    controller->ExecuteOrder();

    EXPECT_TRUE(log.Contains("Cargamos el PDB"));
    EXPECT_TRUE(UIData::isOpenFile);
    EXPECT_TRUE(UIData::fetchPDBFile);
    EXPECT_FALSE(UIData::isclear);
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_EQ(UIData::atomtype, AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, BondType::velloq);
    EXPECT_EQ(engine::Preferences::GetString("namepdb"), "6LU7");
    engine::Preferences::Reset();  // as after a restart: the preference was written to disk
    EXPECT_EQ(engine::Preferences::GetString("namepdb"), "6LU7");
    EXPECT_EQ(UI::GUIDisplay::pdbID, "6LU7");
    EXPECT_EQ(loadingLine->text, "SARS-CoV-2 main protease\n\nLOADING MOLECULE");
    // The "LOADING MOLECULE" suffix goes to the label alone; msgtxt keeps the bare description.
    EXPECT_EQ(controller->msgtxt, "SARS-CoV-2 main protease");
    EXPECT_EQ(instructions->text, kLoadedInstructions);
    EXPECT_FALSE(panelKeyboard->activeSelf());
    EXPECT_FALSE(panelMenu->activeSelf());
    EXPECT_TRUE(panelInterface->activeSelf());
    EXPECT_EQ(controller->Order, "");

    // The next frame takes the request once; the message line is cleaned 3 s after the command.
    harness->Step();
    EXPECT_FALSE(UIData::isOpenFile);
    // With the frame above this makes 2.75 s, still short of the 3 s cleaning. The next 0.75 s
    // leads to 3.5 s, past it.
    harness->StepSeconds(2.5);
    EXPECT_NE(loadingLine->text, "");
    harness->StepSeconds(0.75);
    EXPECT_EQ(loadingLine->text, "");
}

TEST_F(ControllerTest, DeleteEmptiesTheCodeEverywhere) {
    // The keyboard and the controller are each given the code, so clearing just one of them would
    // fail the checks below.
    keyboard->AddKeyTo("6LU7");
    controller->SetPDBNameStr("6LU7");
    controller->Order = "Delete";
    controller->ExecuteOrder();
    EXPECT_EQ(controller->ActPDBid, "");
    EXPECT_EQ(UI::GUIDisplay::pdbID, "");
    EXPECT_EQ(typedCode->text, "");
    EXPECT_EQ(keyboard->TextInputKeyboard, "");
}

TEST_F(ControllerTest, ShowLoadShowsTheKeyboardAndClearsTheScene) {
    controller->MoleculaCargada = true;
    UIData::atomtype = AtomType::sphere;
    controller->Order = "ShowLoad";
    controller->ExecuteOrder();
    EXPECT_TRUE(panelKeyboard->activeSelf());
    EXPECT_FALSE(controller->MoleculaCargada);
    // ShowLoad leaves no representation selected, unlike LoadPDB, which selects tarnel and velloq
    // for the entry it requests.
    EXPECT_EQ(UIData::atomtype, AtomType::noatom);
    EXPECT_EQ(UIData::bondtype, BondType::nobond);
}

TEST_F(ControllerTest, FilterCommandsPassTheSelectionToTheCatalogue) {
    engine::LogCapture log;
    controller->EnterBtnYear(true, 2020);
    controller->Order = "FilterYear";
    controller->ExecuteOrder();
    EXPECT_TRUE(log.Contains("Filtro por año"));
    EXPECT_EQ(controller->yearSelect, 2020);

    // The setter itself puts FilterMonth into Order, so ExecuteOrder can follow directly. The year
    // of the first filter is still held, which gives "2020-3", with no leading zero in the month.
    controller->EnterBtnMonth(true, 3);
    controller->ExecuteOrder();
    EXPECT_TRUE(log.Contains("Filtro por mes"));
    EXPECT_TRUE(log.Contains("Filter by month : 2020-3"));
    EXPECT_EQ(controller->Order, "");
}

TEST_F(ControllerTest, SceneCommandsLoadTheNamedScenes) {
    std::vector<std::string> loaded;
    for (const char* name : {"MainAR", "Main3D"})
        engine::SceneManager::Register(name, [&loaded, name] { loaded.push_back(name); });
    // The command runs inside a frame, so the load happens at its end.
    controller->EnterBtnAR(true);
    // The dwell needs more than 1.5 s. Seven frames of 0.25 s make 1.75 s, so the order runs in
    // the last of them.
    harness->Step(7);
    // Comparing the whole list also shows that MainAR was loaded once and Main3D not at all.
    ASSERT_EQ(loaded, std::vector<std::string>{"MainAR"});
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainAR");
    // The registered callbacks hold a reference to the local list, so they are removed before it
    // goes out of scope.
    for (const char* name : {"MainAR", "Main3D"}) engine::SceneManager::Unregister(name);
}

TEST_F(ControllerTest, ASceneCommandOutsideAFrameLoadsAtOnceAndEndsTheController) {
    bool loaded = false;
    engine::SceneManager::Register("Main3D", [&loaded] { loaded = true; });
    // A Ref can tell that its object is gone; the fixture's raw pointer cannot.
    const engine::Ref<Molecule3D> alive(controller);
    controller->Order = "3D";
    // With no frame running there is no frame end to wait for, so the load happens inside this
    // call and destroys the controller. Nothing after it may use the controller pointer.
    controller->ExecuteOrder();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main3D");
    EXPECT_FALSE(alive);
    engine::SceneManager::Unregister("Main3D");
}

TEST_F(ControllerTest, TypedCodesOnTheCatalogueAreAcceptedOthersRejected) {
    GameObject* fieldObject = GameObject::Create("Field");
    auto* field = fieldObject->AddComponent<engine::ui::InputField>();

    // Empty texts do nothing.
    controller->SetPDBNameStr("6VXX");
    // Both forms of SetPDBName are tried with empty text, first the input field and then the
    // label, and the code set before them stays.
    controller->SetPDBName(field);
    typedCode->text.clear();
    controller->SetPDBName(typedCode);
    EXPECT_EQ(controller->ActPDBid, "6VXX");

    {
        engine::LogCapture log;
        field->SetText("6LU7");
        controller->SetPDBName(field);
        EXPECT_TRUE(log.Contains("SetPDBName"));
        EXPECT_EQ(controller->ActPDBid, "6LU7");
        EXPECT_EQ(UI::GUIDisplay::pdbID, "6LU7");
        EXPECT_FALSE(board->activeSelf());
    }
    {
        engine::LogCapture log;
        field->SetText("6lu7");  // case-sensitive
        controller->SetPDBName(field);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error en el nombre del PDB"));
        // A rejected code leaves the last accepted one in place.
        EXPECT_EQ(controller->ActPDBid, "6LU7");
        EXPECT_EQ(loadingLine->text, "This code dont exist on actual covid-19 list.");
        EXPECT_EQ(controller->msgtxt, "This code dont exist on actual covid-19 list.");
        EXPECT_TRUE(board->activeSelf());
        EXPECT_EQ(boardTitle->text, "ERROR");
        EXPECT_EQ(boardText->text, "This code dont exist on actual covid-19 list.");
        EXPECT_EQ(boardTitle->color, engine::Color(1, 0, 0, 1));
    }
    // The board closes on its own timer, without an order or a tap.
    harness->StepSeconds(2.25);
    EXPECT_FALSE(board->activeSelf());

    {
        engine::LogCapture log;
        typedCode->text = "7BV2";
        // Gives the label and msgtxt something to lose: an accepted code from the typed label
        // empties both.
        controller->setTextMsg("previous");
        controller->SetPDBName(typedCode);
        EXPECT_TRUE(log.Contains("SetPDBName :: 7BV2"));
        EXPECT_EQ(controller->ActPDBid, "7BV2");
        EXPECT_EQ(loadingLine->text, "");
        EXPECT_EQ(controller->msgtxt, "");
    }
    {
        // Starts a dwell with LoadPDB pending, so the rejection below can be seen to cancel both
        // the dwell and the order. Otherwise the load could still run after the refusal.
        controller->EnterBtnLoad(true);
        typedCode->text = "9ZZZ";
        controller->SetPDBName(typedCode);
        EXPECT_EQ(controller->ActPDBid, "7BV2");
        EXPECT_EQ(loadingLine->text, "> 9ZZZ < id dont exist on our actual covid-19 list.");
        EXPECT_EQ(controller->msgtxt, "> 9ZZZ < id dont exist on our actual covid-19 list.");
        // The board and the loading line word the same refusal differently, so each text is
        // checked by itself.
        EXPECT_EQ(boardText->text, "9ZZZ  ID dont exist on actual covid-19 list.");
        EXPECT_FALSE(controller->InitSeekey);
        EXPECT_EQ(controller->Order, "");
    }
}

TEST_F(ControllerTest, EachBoardMessageSchedulesItsOwnHide) {
    messages->errorMSG("first");
    // The first message is shown at 0 s and the second at 1 s. The check after the next step is at
    // 2.25 s, when the second has been up for just 1.25 s.
    harness->StepSeconds(1.0);
    messages->normalMSG("second");
    EXPECT_EQ(boardTitle->text, "MENSAJE");
    EXPECT_EQ(boardText->color, engine::Color(0, 0, 0, 1));
    harness->StepSeconds(1.25);  // the first message's hide also hides the second
    EXPECT_FALSE(board->activeSelf());
    // Assigned after the first hide has run, so the panel can be switched on only by what follows.
    messages->PanelCarga = panelLoading;
    panelLoading->SetActive(false);
    messages->showMsgBox();
    // This reaches 3.25 s in all, which is 2.25 s after the second message, the same wait that
    // closed the board for the first.
    harness->StepSeconds(1.0);  // the second message's own hide
    EXPECT_FALSE(board->activeSelf());
    EXPECT_TRUE(panelLoading->activeSelf());
}
