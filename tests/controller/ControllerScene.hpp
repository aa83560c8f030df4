// A small app scene for the controller tests: the representation objects, the camera rig with
// the flight, and on "LoadBox" the controller with its UI states, speed buttons and message
// board; panels, labels, a reticle, a gaze keyboard and a catalogue menu holding a few cards.
// Frames are 0.25 s; the double-tap window reads a clock the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EstadosUI.hpp"
#include "app/Molecule3D.hpp"
#include "app/MsgUiManager.hpp"
#include "app/UpdateTimeReticule.hpp"
#include "app/VRKey.hpp"
#include "app/VRKeyboard.hpp"
#include "app/VelocidadesVR.hpp"
#include "app/posicionadorJson.hpp"
#include "camera/FlightRig.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "representations/RepresentationFixture.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"

namespace controller_test {

using engine::GameObject;
using UI::UIData;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

// A monotonic clock that moves only when the test says so.
class ManualClock final : public engine::Clock {
public:
    double now = 100.0;
    double Seconds() override { return now; }
};

// Records every reticle value it is sent.
class ReticleProbe : public engine::Component {
public:
    std::vector<float> values;
    ReticleProbe() {
        RegisterMessage("percenImageOpen", [this](const engine::MessageArg& arg) { values.push_back(arg.AsFloat()); });
    }
};

class ControllerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>(kFrame);
        repr_test::ResetSharedState();
        maxCamera::ResetStatics();
        fixture = Molecule::View::BuildRepresentationFixture();
        rig = std::make_unique<camera_test::FlightRig>(*harness);
        UIData::RootPrinc = fixture.moleculeRoot->transform();
        BuildController();
        harness->Step();  // the controller and its neighbours start; its scene clear empties the path
        // The path of a loaded molecule.
        camera_test::BuildPathNodes(rig->splineRoot, 6);
    }

    void TearDown() override {
        rig.reset();
        harness.reset();
        repr_test::ResetSharedState();
        maxCamera::ResetStatics();
    }

    static GameObject* Panel(const char* name, bool active = true) {
        GameObject* panel = GameObject::Create(name);
        panel->SetActive(active);
        return panel;
    }

    static engine::ui::Text* Label(const char* name) {
        return GameObject::Create(name)->AddComponent<engine::ui::Text>();
    }

    // A key of the gaze keyboard: a highlight image, its label as child 0, a VRKey.
    static GameObject* BuildKey() {
        GameObject* key = GameObject::Create("Key");
        key->AddComponent<engine::ui::Image>();
        GameObject::Create("Label", key)->AddComponent<engine::ui::Text>();
        key->AddComponent<VRKey>();
        return key;
    }

    void BuildController() {
        GameObject* box = rig->loadBox;
        panelKeyboard = Panel("PanelKeyboard", false);
        panelMenu = Panel("PanelMenuCircular");
        panelInterface = Panel("PanelInterface");
        panelLoading = Panel("PanelCargaMSG");
        ballButton = Panel("BallVrBtn", false);
        stickButton = Panel("StickVrBtn", false);
        toggleDistance = Panel("toggleMedirDistancia", false);
        toggleAngle = Panel("toggleMedirAngulo", false);
        toggleResult = Panel("toggleResultadoMedicion", false);
        board = Panel("MsgBoard", false);
        loadingLine = Label("LoadingMsg");
        instructions = Label("InstruccionesMsg");
        typedCode = Label("TextCompPDBname");
        boardTitle = Label("msgTitle");
        boardText = Label("msgText");

        GameObject* reticle = GameObject::Create("Reticle", rig->camera);
        reticleImage = reticle->AddComponent<engine::ui::Image>();
        reticle->AddComponent<UpdateTimeReticule>()->Ima = reticleImage;
        reticleProbe = reticle->AddComponent<ReticleProbe>();

        GameObject* keyboardObject = GameObject::Create("Keyboard", panelKeyboard);
        keyboard = keyboardObject->AddComponent<VRKeyboard>();
        keyboard->KeyPref = {"Key", &BuildKey};
        keyboard->ShowTextInput = typedCode;

        // The catalogue stays switched off: its cards are written here, it never downloads.
        GameObject* menuObject = Panel("Menu", false);
        menu = menuObject->AddComponent<posicionadorJson>();
        for (const char* id : {"6LU7", "6VXX", "7BV2"}) menu->listaFichas.push_back({id, "entry", "2020-03-05", {}});

        GameObject* particleButton = GameObject::Create("ParticleBTN");
        GameObject* structureButton = GameObject::Create("StructureBTN");
        distanceTool = rig->camera->AddComponent<MeasureDistance>();
        angleTool = rig->camera->AddComponent<MeasureAngle>();

        states = box->AddComponent<EstadosUI>();
        speeds = box->AddComponent<VelocidadesVR>();
        speeds->btnLento = GameObject::Create("Slow")->AddComponent<engine::ui::Image>();
        speeds->btnMedio = GameObject::Create("Middle")->AddComponent<engine::ui::Image>();
        speeds->btnRapido = GameObject::Create("Fast")->AddComponent<engine::ui::Image>();
        speeds->SplinCTRL = rig->controller;
        speeds->splinInter = rig->interp;
        messages = box->AddComponent<MsgUiManager>();
        messages->MsgBoard = board;
        messages->msgTitle = boardTitle;
        messages->msgText = boardText;

        controller = box->AddComponent<Molecule3D>();
        controller->SetTapClock(&tapClock);
        controller->LocCamera = rig->camera;
        controller->posJsonScr = menu;
        controller->vrkeyb = keyboard;
        controller->LoadingMsg = loadingLine;
        controller->InstruccionesMsg = instructions;
        controller->TextCompPDBname = typedCode;
        controller->PanelKeyboard = panelKeyboard;
        controller->PanelMenuCircular = panelMenu;
        controller->PanelInterface = panelInterface;
        controller->PanelCargaMSG = panelLoading;
        controller->BallVrBtn = ballButton;
        controller->StickVrBtn = stickButton;
        controller->toggleMedirDistancia = toggleDistance;
        controller->toggleMedirAngulo = toggleAngle;
        controller->toggleResultadoMedicion = toggleResult;
        controller->DistanceMeasure = distanceTool;
        controller->AngleMeasure = angleTool;
        controller->ParticleBTN = particleButton->AddComponent<engine::ui::Button>();
        controller->StructureBTN = structureButton->AddComponent<engine::ui::Button>();
        menu->mol3D = controller;
    }

    // One tap: the press in the next frame, the release in the one after; the double-tap
    // clock moves by `after` seconds before the release.
    void Tap(double after = 0.1) {
        harness->input().PressMouse(0);
        harness->Step();
        tapClock.now += after;
        harness->input().ReleaseMouse(0);
        harness->Step();
    }

    std::unique_ptr<engine::TestHarness> harness;
    Molecule::View::RepresentationFixture fixture;
    std::unique_ptr<camera_test::FlightRig> rig;
    ManualClock tapClock;

    Molecule3D* controller = nullptr;
    EstadosUI* states = nullptr;
    VelocidadesVR* speeds = nullptr;
    MsgUiManager* messages = nullptr;
    VRKeyboard* keyboard = nullptr;
    posicionadorJson* menu = nullptr;
    MeasureDistance* distanceTool = nullptr;
    MeasureAngle* angleTool = nullptr;
    engine::ui::Image* reticleImage = nullptr;
    ReticleProbe* reticleProbe = nullptr;
    GameObject *panelKeyboard = nullptr, *panelMenu = nullptr, *panelInterface = nullptr, *panelLoading = nullptr;
    GameObject *ballButton = nullptr, *stickButton = nullptr, *board = nullptr;
    GameObject *toggleDistance = nullptr, *toggleAngle = nullptr, *toggleResult = nullptr;
    engine::ui::Text *loadingLine = nullptr, *instructions = nullptr, *typedCode = nullptr;
    engine::ui::Text *boardTitle = nullptr, *boardText = nullptr;
};

}  // namespace controller_test
