// The app scene of the load tests: the representation objects, "LoadBox" with the orbit camera,
// the flight camera and the controller with its UI states and message board, a PDB loader, the
// cartoon builder, and
// the circular menu (cards under a container inside the circular-menu panel) seen by a gaze
// camera on the menu rig. The catalogue and the structure files come from the embedded data
// server on the project's PDB folder or from a fake transport.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MenuFixture.hpp"
#include "app/EstadosUI.hpp"
#include "app/Molecule3D.hpp"
#include "app/MsgUiManager.hpp"
#include "app/posicionadorJson.hpp"
#include "camera/FlightRig.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Camera.hpp"
#include "app/server/DataServer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "model/ControlMolecule.hpp"
#include "model/RequestPDB.hpp"
#include "representations/RepresentationFixture.hpp"
#include "app/scenes/SceneFixture.hpp"

namespace loadtest {

using dataserver::DataServer;
using dataserver::DataServerOptions;

using ParseData::ParsePDB::RequestPDB;
using UI::UIData;

// Builds the app scene that the load tests share and drives it as a user would, by gaze. A test
// first picks its server with UseDataServer or UseFakeTransport, which sets host, and then calls
// BuildApp, which wires the scene to that host and waits for the cards. GazeLoad then looks at a
// card and its load button until the command has run, and WaitForLoad steps until the routine is
// done. The remaining helpers count requests, tagged objects and path nodes for the checks.
inline std::string PdbText(const std::string& file) {
    // A file that can't be read gives an empty string, so a wrong name shows up in the test's own
    // checks and not here.
    return Files::ReadAllText(std::filesystem::path(BRIMVALE_PDB_DIR) / file).value_or("");
}

class LoadRoadTest : public ::testing::Test {
protected:
    // Each step advances 0.1 s, so the 1.5 s dwell takes 15 frames. The frame limits in GazeLoad
    // depend on this value.
    static constexpr double kFrame = 0.1;
    static constexpr const char* kFakeHost = "http://pdb.test";

    void SetUp() override {
        Log::SetEcho(false);
        harness = std::make_unique<TestHarness>(kFrame);
        Screen::SetSize(640, 480);
        capture = std::make_unique<LogCapture>();
        // Statics outlive a test, so they are cleared before the scene is built as well as in
        // TearDown.
        ResetStatics();
        fixture = Molecule::View::BuildRepresentationFixture();
        rig = std::make_unique<camera_test::FlightRig>(*harness);
        // Set after the fixture exists, because it points at the transform of the fixture's root.
        UIData::RootPrinc = fixture.moleculeRoot->transform();
    }

    void TearDown() override {
        // The rig was built on a reference to the harness, so it goes first. The client is reset
        // before the server for the same reason as elsewhere: its open connections lead there.
        rig.reset();
        harness.reset();
        Http::Reset();
        server.reset();
        ResetStatics();
        VRSettings::Reset();
    }

    static void ResetStatics() {
        repr_test::ResetSharedState();
        maxCamera::ResetStatics();
        Ribbons::ResetSettings();
        RequestPDB::mustSplitDictList = false;
    }

    // ---- Servers

    void UseDataServer() {
        // Port 0 picks a free port, so host is only known once Start() has succeeded.
        server = std::make_unique<DataServer>(DataServerOptions{BRIMVALE_PDB_DIR, 0, 1.0f, "", ""});
        ASSERT_TRUE(server->Start());
        host = server->baseUrl();
    }

    FakeTransport* UseFakeTransport(const std::vector<std::string>& catalogue) {
        auto owned = std::make_unique<FakeTransport>();
        // The raw pointer is taken before the move. From then on Http owns the transport, and this
        // pointer only lets tests add answers and look at what was sent.
        transport = owned.get();
        Http::SetTransport(std::move(owned));
        host = kFakeHost;
        // Only the catalogue gets an answer here. A test that loads a structure adds its own under
        // StructureUrl.
        transport->SetResponse(host + posicionadorJson::kCataloguePath, Response(200, ArrayJson(catalogue)));
        return transport;
    }

    // The id goes in as it is, so the caller has to pass it in lower case: "1ubq" gives an address
    // ending in "1ubq.ent".
    std::string StructureUrl(const std::string& lowerId) const {
        return host + DataServer::kStructurePath + lowerId + ".ent";
    }

    // Only works after UseFakeTransport, since transport is null otherwise. The address must match
    // in full.
    int Requests(const std::string& url) const {
        int count = 0;
        for (const auto& sent : transport->sent())
            if (sent.url == url) ++count;
        return count;
    }

    // ---- The scene

    // Builds the controller, the loader and the menu, starts them and waits for the cards.
    void BuildApp(int numOnRow = 6) {
        // Needs host, so a server must have been chosen before this call.
        UI::GUIDisplay::pdbServer = host + DataServer::kStructurePath;
        GameObject* box = rig->loadBox;

        panelKeyboard = Panel("PanelKeyboard", false);
        panelKeyboard->transform()->SetPosition({0.0f, 12.0f, 0.0f});
        panelMenu = Panel("PanelMenuCircular", true);
        panelInterface = Panel("PanelInterface", false);
        panelLoading = Panel("PanelCargaMSG", false);
        board = Panel("MsgBoard", false);
        loadingLine = GameObject::Create("LoadingMsg")->AddComponent<Text>();
        instructions = GameObject::Create("InstruccionesMsg")->AddComponent<Text>();
        boardTitle = GameObject::Create("msgTitle")->AddComponent<Text>();
        boardText = GameObject::Create("msgText")->AddComponent<Text>();

        GameObject* loader = GameObject::Create("PDBLoader");
        request = loader->AddComponent<RequestPDB>();
        auto* builder = loader->AddComponent<Molecule::Control::ControlMolecule>();
        // Loader and builder point at each other. Both links are in place before the first step
        // starts the components.
        request->CtrlMol = builder;
        builder->request = request;
        cartoon = GameObject::Create("RibbonBuilder")->AddComponent<Ribbons>();
        cartoon->SplineRoot = rig->splineRoot;
        cartoonRoot = GameObject::FindWithTag("RibbonObj");

        // The menu: the fixture's camera on the menu rig, looking out from the ring's centre.
        menuRig = GameObject::Create("MenuRig");
        // The camera hangs on the rig with no offset or turn of its own, so it sits at the rig's
        // origin and follows when the rig moves.
        fixture.camera->transform()->SetParent(menuRig->transform(), false);
        fixture.camera->transform()->SetLocalPosition(Vector3(0.0f));
        fixture.camera->transform()->SetLocalRotation(QuaternionIdentity());
        // With the gaze pointer, where the camera looks decides what is selected. GazeAt depends
        // on this.
        EventSystem::EnsureExists()->pointerMode = PointerMode::Gaze;
        container = GameObject::Create("Contenedor", panelMenu);
        years = GameObject::Create("PanelYears", panelMenu);
        for (int i = 0; i < 6; ++i) DefaultControls::CreateButton(years, "Year" + std::to_string(i), "", {1.0f, 0.4f});
        months = GameObject::Create("PanelMonth", panelMenu);
        // Month names start at 1 while the loop starts at 0. Unlike the year buttons, each month
        // button gets a "Count" text.
        for (int i = 0; i < 12; ++i) {
            Button* button = DefaultControls::CreateButton(months, "Month" + std::to_string(i + 1), "", {1.0f, 0.4f});
            DefaultControls::CreateText(button->gameObject(), "Count", "", {1.0f, 0.4f});
        }
        posicionadorJson::thumbnailServer = host;
        menu = GameObject::Create("MenuCircular")->AddComponent<posicionadorJson>();
        // The same address that UseFakeTransport registers the catalogue under; the two must stay
        // in step.
        menu->URL = host + posicionadorJson::kCataloguePath;
        menu->cardTemplate = ObjectTemplate{"Ficha", &BuildCard};
        menu->RootCamera = menuRig->transform();
        menu->Contenedor = container->transform();
        menu->PanelYears = years;
        menu->PanelMonth = months;
        menu->numOnRow = numOnRow;
        menu->radius = 10.0f;
        menu->OffsetY = 3.0f;

        states = box->AddComponent<EstadosUI>();
        messages = box->AddComponent<MsgUiManager>();
        messages->MsgBoard = board;
        messages->msgTitle = boardTitle;
        messages->msgText = boardText;

        controller = box->AddComponent<Molecule3D>();
        controller->LocCamera = rig->camera;
        controller->requestPDB = request;
        controller->ribbons = cartoon;
        controller->posJsonScr = menu;
        controller->LoadingMsg = loadingLine;
        controller->InstruccionesMsg = instructions;
        controller->PanelKeyboard = panelKeyboard;
        controller->PanelMenuCircular = panelMenu;
        controller->PanelInterface = panelInterface;
        controller->PanelCargaMSG = panelLoading;
        controller->ParticleBTN = GameObject::Create("ParticleBTN")->AddComponent<Button>();
        controller->StructureBTN = GameObject::Create("StructureBTN")->AddComponent<Button>();
        // The menu and the controller refer to each other, so this link can only be set once the
        // controller exists.
        menu->mol3D = controller;

        harness->Step();  // everything starts; the catalogue is requested
        // The answer takes real time and not simulated frames to arrive, hence the wait by the
        // clock. A fatal assertion leaves only this helper; the calling test goes on unless it
        // checks for that.
        ASSERT_TRUE(StepUntilReal([&] { return menu->RunningCoroutineCount("CheckServer") == 0; }));
        // A request that failed also ends the routine, so the cards themselves have to be checked.
        ASSERT_FALSE(menu->Fichas.empty());
    }

    static GameObject* Panel(const char* name, bool active) {
        GameObject* panel = GameObject::Create(name);
        panel->SetActive(active);
        return panel;
    }

    // ---- Driving it

    bool StepUntilReal(const std::function<bool()>& condition, double seconds = 120.0) {
        return harness->StepUntilReal(condition, seconds);
    }

    // The index is valid for both listaFichas and Fichas, which GazeLoad reads side by side. The
    // comparison is case-sensitive, and an unknown id gives -1.
    int CardIndex(const std::string& id) const {
        for (std::size_t k = 0; k < menu->listaFichas.size(); ++k)
            if (menu->listaFichas[k].ID == id) return static_cast<int>(k);
        return -1;
    }

    // Points the gaze camera at a world point for one frame.
    void GazeAt(const Vector3& point) {
        // The turn alone changes nothing; the step that follows lets the pointer act on the new
        // direction for one frame of 0.1 s.
        fixture.camera->transform()->LookAt(point);
        harness->Step();
    }

    // What a user does: shows the entry's year, gazes at its card until the menu camera has
    // brought up its load button, then at the button past the dwell time.
    void GazeLoad(const std::string& id) {
        const int k = CardIndex(id);
        // Stops an index of -1 from being cast to a huge unsigned one below.
        ASSERT_GE(k, 0) << id;
        // The first four characters of the date are the year: "2020-02-05" filters by 2020.
        menu->FilterByYear(std::stoi(menu->listaFichas[static_cast<std::size_t>(k)].Fecha.substr(0, 4)));
        GameObject* card = menu->Fichas[static_cast<std::size_t>(k)].get();
        // Takes the load button by position, so it depends on the order in which BuildCard creates
        // the card's children.
        GameObject* load = card->transform()->GetChild(2)->gameObject();
        // The card's position is read again in every frame, so the gaze follows if it moves. The
        // limit of 300 frames is 30 s of simulated time.
        for (int frame = 0; frame < 300 && !load->activeInHierarchy(); ++frame) GazeAt(card->transform()->position());
        ASSERT_TRUE(load->activeInHierarchy()) << id;
        ASSERT_EQ(controller->ActPDBid, id);
        GazeAt(load->transform()->position());
        // The first frame on the button only sets the order. It has to stay in view for the dwell
        // time before the order is carried out.
        ASSERT_EQ(controller->Order, "LoadPDB");
        // 1.5 s of dwell, then the first frame past it runs the command.
        for (int frame = 0; frame < 16 && controller->Order == "LoadPDB"; ++frame) GazeAt(load->transform()->position());
        // An empty order means the command has been taken up. The load itself may still be
        // running, which is what WaitForLoad is for.
        ASSERT_EQ(controller->Order, "");
    }

    // Steps until the load routine has ended.
    bool WaitForLoad() {
        // Gives the load routine a frame to start. Without it the condition below could hold
        // before anything had begun.
        harness->Step();
        return StepUntilReal([&] { return controller->RunningCoroutineCount("loadLoadFile") == 0 && !UIData::isOpenFile; });
    }

    int CountTagged(const char* tag) const { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }
    // The search includes the root's own transform and inactive objects, so one is taken off to
    // leave the nodes alone.
    int PathNodes() const { return static_cast<int>(rig->splineRoot->GetComponentsInChildren<Transform>(true).size()) - 1; }

    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<LogCapture> capture;
    std::unique_ptr<DataServer> server;
    // Not owned, and null while the tests run against the real data server.
    FakeTransport* transport = nullptr;
    std::string host;
    Molecule::View::RepresentationFixture fixture;
    std::unique_ptr<camera_test::FlightRig> rig;

    // These pointers are filled by BuildApp and are null before it.
    Molecule3D* controller = nullptr;
    EstadosUI* states = nullptr;
    MsgUiManager* messages = nullptr;
    RequestPDB* request = nullptr;
    Ribbons* cartoon = nullptr;
    GameObject* cartoonRoot = nullptr;
    posicionadorJson* menu = nullptr;
    GameObject *menuRig = nullptr, *container = nullptr, *years = nullptr, *months = nullptr;
    GameObject *panelKeyboard = nullptr, *panelMenu = nullptr, *panelInterface = nullptr, *panelLoading = nullptr;
    GameObject* board = nullptr;
    Text *loadingLine = nullptr, *instructions = nullptr, *boardTitle = nullptr, *boardText = nullptr;
};

}  // namespace loadtest
