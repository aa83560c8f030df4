// The main controller: start-up, the per-frame step (taps, dwell, display requests, parameter
// transition and push), the gaze-command table, the gaze-button setters and the entry codes.
#include "app/Molecule3D.hpp"

#include "app/CamAnimPath.hpp"
#include "app/SplineController.hpp"
#include "app/SplineInterpolator.hpp"
#include "app/VRKeyboard.hpp"
#include "app/maxCamera.hpp"
#include "app/posicionadorJson.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "model/AtomModel.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/updaters/LineUpdate.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/StickUpdate.hpp"

using engine::GameObject;
using engine::Log;
using engine::SendMessageOptions;
using UI::GUIMoleculeController;
using UI::UIData;

namespace {

// The three hints go with the states a tap can meet: menu, molecule loaded and flight. Each change
// of state below sets the matching one, so a change to what a tap does needs its text changed too.
constexpr const char* kInstructionsMenu = "Instructions:\nDouble Click: change between circular menu and search filter";
// What the controls do: a click pauses the flight and goes on with it, a double click ends it.
constexpr const char* kInstructionsLoaded =
    "Double click: roller-coast. In flight, a click pauses or goes on, a double click goes back to the menu";
constexpr const char* kInstructionsFlight = "Click: pause or go on. Double click: back to the menu";
constexpr const char* kRejectedCode = "This code dont exist on actual covid-19 list.";

}  // namespace

// Numbers are formatted and parsed locale-free everywhere (engine/core/Numbers), so the fixed
// number culture of the app needs nothing here.
Molecule3D::Molecule3D() : _MouseSingleClickTimer(std::chrono::milliseconds(400)) {
    KeyboardActivo = false;
    // SendMessage, Invoke and StartCoroutine by name find methods through these entries, so a
    // renamed string must change at its callers too; Invoke("CleanMsg") in ExecuteOrder is one.
    // "Display" leads to DisplayPreloaded, not to Display.
    RegisterMessage("ZoomIn", [this] { ZoomIn(); });
    RegisterMessage("ZoomOut", [this] { ZoomOut(); });
    RegisterMessage("StopZoomProc", [this] { StopZoomProc(); });
    RegisterMessage("CleanMsg", [this] { CleanMsg(); });
    RegisterMessage("ActiveMaxCam", [this] { ActiveMaxCam(); });
    RegisterMessage("Display", [this] { DisplayPreloaded(); });
    RegisterRoutine("DoZoomIn", [this] { return DoZoomIn(); });
    RegisterRoutine("DoZoomOut", [this] { return DoZoomOut(); });
}

Molecule3D::~Molecule3D() = default;

void Molecule3D::SetTapClock(engine::Clock* clock) {
    // Assigning a new timer drops the handler of the old one, so it is attached again here.
    _MouseSingleClickTimer = engine::OneShotTimer(std::chrono::milliseconds(400), clock);
    _MouseSingleClickTimer.SetElapsedHandler([this] { SingleClick(); });
}

// ---- Start-up

void Molecule3D::Start() {
    _MouseSingleClickTimer.SetInterval(std::chrono::milliseconds(400));
    _MouseSingleClickTimer.SetElapsedHandler([this] { SingleClick(); });
    _MouseSingleClickTimer.Stop();

    // The box is looked up first because the rest builds on it: maxC comes from it, ConnectFlight
    // hooks into maxC, and ControllerObject prefers it as the target of "InicioApp".
    scenecontroller = GameObject::Find("LoadBox");
    if (GameObject* box = scenecontroller.get()) maxC = box->GetComponent<maxCamera>();
    gUIDisplay = std::make_unique<UI::GUIDisplay>();
    Molecule::Model::AtomModel::InitAtomic();
    ClearSceneVar();
    UIData::ScaleParticle = ScaleMolecule;
    if (GameObject* camera = LocCamera.get()) SplineControl = camera->GetComponent<SplineController>();
    ConnectFlight();
    ControllerObject()->SendMessage("InicioApp");
    SetActiveIfSet(PanelCargaMSG, false);
    SetActiveIfSet(PanelInterface, false);
}

void Molecule3D::ConnectFlight() {
    // The callbacks live in other components and may be called after this one is gone. They hold a
    // Ref and test it on each call instead of capturing this.
    const engine::Ref<Molecule3D> self(this);
    if (CamAnimPath* flight = Flight()) {
        if (!flight->Mole3D) flight->Mole3D = ControllerObject();
        flight->SetSplineAniPlay = [self](bool playing) {
            if (Molecule3D* controller = self.get()) controller->SplineAniPlay = playing;
        };
    }
    if (maxCamera* orbit = maxC.get()) {
        orbit->ToParticle = [self] {
            if (Molecule3D* controller = self.get()) controller->ToParticle();
        };
    }
}

// ---- Per-frame step

void Molecule3D::Update() {
    // The first tap of a possible pair ends the frame early, after EndOfFlight has had its look.
    // Dwell, requests and parameters then wait for the next frame; the dwell loses no time, as it
    // measures from timeSee.
    bool skipRest = false;
    Taps(skipRest);
    EndOfFlight();
    if (skipRest) return;
    Dwell();
    SyncMeasuringResult();
    DisplayRequests();
    ParameterTransition();
    PushUpdaterStatics();
}

// Touches are checked besides button 0, so a lifted finger counts as a release as well.
bool Molecule3D::TapReleased() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Ended) return true;
    return false;
}

void Molecule3D::Taps(bool& skipRest) {
    if (!TapReleased()) return;
    // A click on a desktop window or control is not a tap on the scene.
    if (engine::gui::GUI::IsUsingPointer()) return;
    // A running timer means an earlier release lies less than 400 ms back. Releases at 0 and 300
    // ms make a pair; with releases at 0 and 500 ms the window has expired and the second one
    // opens a new window.
    const bool secondTap = _MouseSingleClickTimer.running();
    if (!secondTap) {
        _MouseSingleClickTimer.Start();
        // The pause acts at once instead of waiting for the window to expire, so a double tap in
        // flight also passes through PauseCamera before its second release leads to the menu.
        if (Animado)
            if (CamAnimPath* flight = Flight()) flight->PauseCamera();
        skipRest = true;
        return;
    }
    // Stopping the window makes a third quick release count as a first tap again. The pair then
    // does one of three things: leaves a flight, starts one over a loaded molecule, or swaps the
    // keyboard and the circular menu.
    _MouseSingleClickTimer.Stop();
    if (Animado) {
        RestoreMenu();
        setTextInstrMsg(kInstructionsMenu);
        return;
    }
    if (MoleculaCargada) {
        ControllerObject()->SendMessage("PonRapido");
        // The fast speed is stored along with the message, as in "VelHigh", so a double tap
        // replaces a speed chosen earlier.
        velpost = 0.1f;
        StartFlight();
        return;
    }
    setTextMsg("");
    // The old state is kept because the flag flips before the menu is told. From the circular menu
    // it is false: the flag becomes true, the keyboard panel shows and GoToMenuKeyboard runs.
    const bool keyboardWasCurrent = KeyboardActivo;
    KeyboardActivo = !KeyboardActivo;
    SetActiveIfSet(PanelKeyboard, KeyboardActivo);
    SetActiveIfSet(PanelMenuCircular, !KeyboardActivo);
    if (posicionadorJson* menu = posJsonScr.get()) {
        if (keyboardWasCurrent)
            menu->GoToMenuCircular();
        else
            menu->GoToMenuKeyboard();
    }
}

void Molecule3D::Dwell() {
    if (!InitSeekey) return;
    const float elapsed = engine::Time::time() - timeSee;
    // With the limit at 1.5 s, 0.75 s of gaze sends 0.5 to the reticle and exactly 1.5 s sends 1;
    // the command runs on the first frame beyond that.
    if (elapsed > limTimePress) {
        // Cleared before the command runs, so one dwell gives one command and a dwell started by
        // the command itself is not wiped afterwards.
        InitSeekey = false;
        if (!Order.empty()) ExecuteOrder();
        SendReticle(0.0f);
    } else {
        SendReticle(elapsed / limTimePress);
    }
}

void Molecule3D::DisplayRequests() {
    using Molecule::View::DisplayMolecule;
    if (UIData::resetDisplay && UIData::isCubeToSphere) {
        DisplayMolecule::CubeToSphere();
        Log::Info("UIData :: resetDisplay && iscubetoSphere");
    }
    if (UIData::resetDisplay && UIData::isSphereToCube) {
        DisplayMolecule::SphereToCube();
        UIData::resetDisplay = false;
        UIData::isSphereToCube = false;
        Log::Info("UIData :: reset display && is spheretocube");
    }
    if (UIData::resetBondDisplay) {
        DisplayMolecule::ResetBondDisplay();
        Log::Info("UIData :: reset bonddisplay ");
    }
    if (UIData::isOpenFile && !MoleculaCargada) StartCoroutine(loadLoadFile(), "loadLoadFile");
    UIData::EnableUpdate = true;
    // This request is good for one pass: interactive picks adding or deleting the physics, and the
    // flag is cleared so that the work is not repeated each frame.
    if (UIData::resetInteractive) {
        if (UIData::interactive)
            DisplayMolecule::AddAllPhysics();
        else
            DisplayMolecule::DeleteAllPhysics();
        UIData::resetInteractive = false;
    }
    // Unlike the request above, meshcombine is a state that this method leaves alone, so
    // AddCombineMesh is called on each pass that finds it set.
    if (UIData::meshcombine) DisplayMolecule::AddCombineMesh();
    UIData::resetMeshcombine = false;
}

// The target is tested before the step, so a value can pass it for one call and then snap back.
// From 1.0 to 0.5 by -0.2 the results are about 0.8, 0.6, 0.4 and then exactly 0.5. With a zero
// step a value that differs from its target never arrives.
float Molecule3D::transition(float val, float newVal, float deltaVal) {
    if ((val <= newVal && deltaVal < 0.0f) || (deltaVal > 0.0f && val >= newVal)) return newVal;
    return val + deltaVal;
}

void Molecule3D::ParameterTransition() {
    using C = GUIMoleculeController;
    // Set on each pass, before the early return, so the toggle takes effect even with no
    // transition running.
    C::transDelta = C::toggle_TN_TRANS ? 25.0f : 1.0f;
    if (!C::transMETAPHOR) return;
    C::globalRadius = transition(C::globalRadius, C::newGlobalRadius, C::deltaRadius);
    C::linkScale = transition(C::linkScale, C::newScale, C::deltaScale);
    C::shrink = transition(C::shrink, C::newShrink, C::deltaShrink);
    // Exact float comparison works here because transition returns the target itself on arrival.
    // The transition ends only when all three values have arrived; those that arrive early stay at
    // their targets meanwhile.
    if (C::globalRadius == C::newGlobalRadius && C::linkScale == C::newScale && C::shrink == C::newShrink)
        C::transMETAPHOR = false;
}

void Molecule3D::PushUpdaterStatics() {
    using C = GUIMoleculeController;
    // Runs after ParameterTransition, so the updaters get this frame's values. The radius goes to
    // balls and sticks alike, the link scale to lines and sticks. A value written straight to one
    // of these statics lasts only until the next push; change the controller's value instead.
    Molecule::View::LineUpdate::scale = C::linkScale;
    Molecule::View::BallUpdate::radiusFactor = C::globalRadius;
    Molecule::View::StickUpdate::radiusFactor = C::globalRadius;
    Molecule::View::StickUpdate::shrink = C::shrink;
    Molecule::View::StickUpdate::scale = C::linkScale;
    Molecule::View::TarnManager::depthFactor = C::depthfactor;
    Molecule::View::VellqManager::depthFactor = C::depthfactor;
    Molecule::View::BallUpdateTN::drag = C::drag;
    Molecule::View::BallUpdateTN::spring = C::spring;
    Molecule::View::BallUpdateTN::EnergyGrayColor = C::EnergyGrayColor->color;
    C::surfaceTextureDone = true;
    C::buildSurfaceDone = true;
}

// ---- Gaze commands

void Molecule3D::ExecuteOrder() {
    if (Order.empty()) return;
    // Taken before running: a scene command may end this component (a load outside a frame
    // happens at once).
    const std::string order = std::move(Order);
    // A moved-from string has an unspecified value, so it is emptied explicitly; Dwell and the
    // test above rely on empty meaning no command.
    Order.clear();
    if (order == "LoadPDB") {
        Log::Info("Cargamos el PDB");
        UIData::isclear = true;
        ClearSceneVar();
        UI::GUIDisplay::pdbID = ActPDBid;
        // msgtxt still holds the last text given to setTextMsg, even if CleanMsg has blanked the
        // label since. The Invoke below blanks the label again after three seconds.
        if (engine::ui::Text* line = LoadingMsg.get()) line->text = msgtxt + "\n\nLOADING MOLECULE";
        if (gUIDisplay) gUIDisplay->LoadPDBfromID(ActPDBid);
        SetActiveIfSet(PanelKeyboard, false);
        SetActiveIfSet(PanelMenuCircular, false);
        SetActiveIfSet(PanelInterface, true);
        Invoke("CleanMsg", 3.0f);
        setTextInstrMsg(kInstructionsLoaded);
    }
    if (order == "FilterYear") {
        Log::Info("Filtro por año");
        if (posicionadorJson* menu = posJsonScr.get()) menu->FilterByYear(yearSelect);
    }
    if (order == "FilterMonth") {
        Log::Info("Filtro por mes");
        // The year comes from the last year button gazed at: its setter keeps yearSelect when the
        // pointer leaves, so it is still there for the month.
        if (posicionadorJson* menu = posJsonScr.get()) menu->FilterByMonth(yearSelect, monthSelect);
    }
    if (order == "Delete") {
        // The entry code lives in several places: here, on the label, in GUIDisplay and in the
        // keyboard's text. All are emptied together, so that no old code is left to load or to
        // show.
        ActPDBid.clear();
        if (engine::ui::Text* label = TextCompPDBname.get()) label->text.clear();
        UI::GUIDisplay::pdbID.clear();
        if (VRKeyboard* keyboard = vrkeyb.get()) keyboard->DeleteText();
    }
    if (order == "ShowStructure") StartCoroutine(ShowStructure(), "ShowStructure");
    if (order == "ShowParticle") ShowParticleMode();
    if (order == "ShowLoad") {
        SetActiveIfSet(PanelKeyboard, true);
        ClearSceneVar();
        Molecule::View::DisplayMolecule::HideAtoms();
        // The keyboard is the menu now: the molecule's panel goes and the camera, placed for the
        // molecule, goes back to the menu rig and travels to the keyboard.
        SetActiveIfSet(PanelInterface, false);
        SetActiveIfSet(PanelMenuCircular, false);
        KeyboardActivo = true;
        if (GameObject* camera = LocCamera.get()) {
            camera->transform()->SetLocalPosition(engine::kZero);
            camera->transform()->SetLocalRotation(engine::QuaternionIdentity());
        }
        if (posicionadorJson* menu = posJsonScr.get()) menu->GoToMenuKeyboard();
        setTextInstrMsg(kInstructionsMenu);
    }
    if (order == "AR" || order == "3D") {
        CargarEscena(order == "AR" ? "MainAR" : "Main3D");
        // Nothing below may touch the component once a scene load has been asked for, hence the
        // return.
        return;
    }
    // The "Fly" button starts the same flight as a double tap, at the speed last chosen; with no
    // molecule there is nothing to fly along.
    if (order == "Play" && MoleculaCargada && !Animado) StartFlight();
    if (order == "Cartoon") ShowCartoon();
    if (order == "Balls") ShowSpheres();
    if (order == "Sticks") ShowBondLines();
    if (order == "Balls_Sticks") {
        // The state of the ball button decides for both: the stick button is switched on only when
        // the ball button was hidden.
        if (GameObject* balls = BallVrBtn.get(); balls && !balls->activeSelf()) {
            balls->SetActive(true);
            SetActiveIfSet(StickVrBtn, true);
        }
        ShowSphereMode(nullptr);
    }
    // Scene actions are matched after most of the table, so an order that shares a name with a
    // command above, such as "Delete", would run both. Give each action a name of its own.
    if (!actionOrder_.empty() && order == actionOrder_ && action_) {
        // The local copy keeps the function alive while it runs, even if the action sets a new
        // action_ or ends this component. The return keeps members from being used afterwards.
        const std::function<void()> action = action_;
        action();
        return;
    }
    // velpost is in seconds per path node, so a larger value is slower: ten nodes take about 9 s
    // at 0.9 and about 1 s at 0.1. Each command also tells the controller object by message.
    if (order == "VelSlow") {
        ControllerObject()->SendMessage("PonLento");
        velpost = 0.9f;
    }
    if (order == "VelMid") {
        ControllerObject()->SendMessage("PonMedio");
        velpost = 0.5f;
    }
    if (order == "VelHigh") {
        ControllerObject()->SendMessage("PonRapido");
        velpost = 0.1f;
    }
}

// The text is stored even when no label is set, because the loading message is built from msgtxt.
void Molecule3D::setTextMsg(const std::string& txt) {
    if (engine::ui::Text* line = LoadingMsg.get()) line->text = txt;
    msgtxt = txt;
}

void Molecule3D::setTextMsg(const std::string& txt, bool add) {
    if (!add) {
        setTextMsg(txt);
        return;
    }
    if (engine::ui::Text* line = LoadingMsg.get()) line->text += txt;
    msgtxt = txt;
}

void Molecule3D::setTextInstrMsg(const std::string& txt) {
    if (engine::ui::Text* line = InstruccionesMsg.get()) line->text = txt;
}

void Molecule3D::StartFlight() {
    Animado = true;
    ControllerObject()->SendMessage("SetAutoMove", false, SendMessageOptions::DontRequireReceiver);
    // PlayPathAnim is called only when no flight is under way, and its outcome is read from
    // StatusPlay, which is why the flag is tested again after the call.
    if (CamAnimPath* flight = Flight(); flight && !flight->StatusPlay) {
        flight->PlayPathAnim();
        // Without a path nothing flies, and taps go on acting as outside a flight.
        if (!flight->StatusPlay) {
            Animado = false;
            return;
        }
    }
    SetActiveIfSet(PanelInterface, false);
    setTextInstrMsg(kInstructionsFlight);
}

void Molecule3D::EndOfFlight() {
    if (!Animado) return;
    CamAnimPath* flight = Flight();
    GameObject* camera = LocCamera.get();
    auto* mover = camera ? camera->GetComponent<SplineInterpolator>() : nullptr;
    // The end is found by polling: the interpolator must be enabled, not paused, and in the state
    // "Stopped". A paused flight therefore stays a flight, however long the pause lasts.
    if (!flight || !mover || !mover->enabled() || mover->paused || mover->mState != "Stopped") return;
    // The last node reached: back where the molecule is in view, with its panel and the hint.
    flight->StatusPlay = false;
    flight->StopCamera();
    Animado = false;
    FrameMolecule();
    SetActiveIfSet(PanelInterface, true);
    setTextInstrMsg(kInstructionsLoaded);
}

void Molecule3D::SetPDBNameStr(const std::string& name) {
    // Both copies are set together: "LoadPDB" loads from ActPDBid, while pdbID is what GUIDisplay
    // holds. The code is not checked here; the SetPDBName overloads do that first.
    ActPDBid = name;
    UI::GUIDisplay::pdbID = name;
}

namespace {

bool OnCatalogue(posicionadorJson* menu, const std::string& code) {
    // Without a catalogue no code can be confirmed, so each one is refused and the log tells why.
    if (!menu) {
        Log::Error("Molecule3D: no catalogue to check the entry code against");
        return false;
    }
    return menu->isPDBonList(code);
}

}  // namespace

void Molecule3D::SetPDBName(engine::ui::InputField* name) {
    // A missing or empty field is ignored without a message. A refused code leaves the one
    // accepted before in ActPDBid.
    if (!name || name->text().empty()) return;
    const std::string code = name->text();
    if (OnCatalogue(posJsonScr.get(), code)) {
        Log::Info("SetPDBName");
        SetPDBNameStr(code);
        return;
    }
    Log::Error("Error en el nombre del PDB");
    ControllerObject()->SendMessage("errorMSG", kRejectedCode, SendMessageOptions::DontRequireReceiver);
    setTextMsg(kRejectedCode);
}

void Molecule3D::SetPDBName(engine::ui::Text* name) {
    if (!name || name->text.empty()) return;
    const std::string code = name->text;
    if (OnCatalogue(posJsonScr.get(), code)) {
        Log::Info("SetPDBName :: " + code);
        SetPDBNameStr(code);
        // An accepted code also clears the board, so a refusal shown for an earlier try does not
        // stay beside it.
        setTextMsg("");
        return;
    }
    Log::Error("Error en el nombre del PDB");
    ControllerObject()->SendMessage("errorMSG", code + "  ID dont exist on actual covid-19 list.",
                                    SendMessageOptions::DontRequireReceiver);
    setTextMsg("> " + code + " < id dont exist on our actual covid-19 list.");
    // The running dwell is dropped with the refused code. Otherwise a pending "LoadPDB" could
    // still fire and load the code accepted before.
    InitSeekey = false;
    Order.clear();
}

void Molecule3D::CleanMsg() {
    // Only the label is blanked; msgtxt keeps its text for the next loading message.
    if (engine::ui::Text* line = LoadingMsg.get()) line->text.clear();
}

void Molecule3D::EnableBtnModos() {
    if (engine::ui::Button* button = ParticleBTN.get()) button->SetInteractable(true);
    if (engine::ui::Button* button = StructureBTN.get()) button->SetInteractable(true);
}

void Molecule3D::DisableBtnModos() {
    if (engine::ui::Button* button = ParticleBTN.get()) button->SetInteractable(false);
    if (engine::ui::Button* button = StructureBTN.get()) button->SetInteractable(false);
}

void Molecule3D::CargarEscena(const std::string& nombre) { engine::SceneManager::LoadScene(nombre); }

void Molecule3D::PonVelPost() {
    // Hands the last chosen speed to the camera's object; the speed commands themselves only store
    // it.
    if (GameObject* camera = LocCamera.get()) camera->SendMessage("FixDuration", velpost);
}

void Molecule3D::PlayPathFly() {
    if (SplineController* controller = SplineControl.get()) controller->FollowSpline();
}

void Molecule3D::CloseApp() { engine::Application::Quit(); }

// An expired window needs no action of its own, since Taps has already handled the first tap on
// its release. Stopping the timer makes the next release a first tap again.
void Molecule3D::SingleClick() { _MouseSingleClickTimer.Stop(); }

// ---- Gaze-button setters

void Molecule3D::StartDwell(const char* order) {
    // There is one dwell at a time: a new one restarts the clock and replaces the pending command.
    // The text is copied into Order, so the pointer has to be valid only during the call.
    InitSeekey = true;
    timeSee = engine::Time::time();
    Order = order;
}

void Molecule3D::CancelDwell() {
    // Dwell sends nothing while InitSeekey is false, so the reticle must be emptied here or it
    // would stay partly filled.
    InitSeekey = false;
    Order.clear();
    SendReticle(0.0f);
}

void Molecule3D::EnterBtnLoad(bool status) {
    if (status) {
        StartDwell("LoadPDB");
        return;
    }
    CancelDwell();
    timeSee = 0.0f;
    // Leaving the load button also blanks the message line, which the other setters leave alone.
    if (engine::ui::Text* line = LoadingMsg.get()) line->text.clear();
}

void Molecule3D::EnterBtnYear(bool status, int Year) {
    Log::Info("EnterBtnYear");
    if (status) {
        StartDwell("FilterYear");
        yearSelect = Year;
        return;
    }
    // yearSelect is kept on purpose of the month filter, which needs it after the pointer has left
    // this button.
    CancelDwell();
    timeSee = 0.0f;
}

void Molecule3D::EnterBtnMonth(bool status, int Month) {
    if (status) {
        StartDwell("FilterMonth");
        monthSelect = Month;
        return;
    }
    CancelDwell();
    // The month, unlike the year, is reset on leaving; no later command reads it without a new
    // pointer enter.
    monthSelect = 0;
}

void Molecule3D::EnterBtnAction(bool status, const std::string& order, std::function<void()> action) {
    if (!status) {
        CancelDwell();
        return;
    }
    // The name and the action are stored before the dwell starts and stay after the pointer
    // leaves. That alone runs nothing, as CancelDwell empties Order and ExecuteOrder needs the two
    // names to match. An empty action is skipped there.
    actionOrder_ = order;
    action_ = std::move(action);
    StartDwell(actionOrder_.c_str());
}

// Each use defines one setter that starts the named dwell on enter and cancels it on exit. The
// string must match a comparison in ExecuteOrder letter for letter; otherwise the reticle fills
// and nothing happens.
#define BRIMVALE_GAZE_SETTER(Setter, Command) \
    void Molecule3D::Setter(bool status) {    \
        if (status)                           \
            StartDwell(Command);              \
        else                                  \
            CancelDwell();                    \
    }

BRIMVALE_GAZE_SETTER(EnterBtnAR, "AR")
BRIMVALE_GAZE_SETTER(EnterBtn3D, "3D")
BRIMVALE_GAZE_SETTER(EnterBtnDelete, "Delete")
BRIMVALE_GAZE_SETTER(EnterBtnShowLoad, "ShowLoad")
BRIMVALE_GAZE_SETTER(EnterBtnStructure, "ShowStructure")
BRIMVALE_GAZE_SETTER(EnterBtnParticle, "ShowParticle")
BRIMVALE_GAZE_SETTER(EnterBtnPlay, "Play")
BRIMVALE_GAZE_SETTER(EnterBtnCartoon, "Cartoon")
BRIMVALE_GAZE_SETTER(EnterBtnVelSlow, "VelSlow")
BRIMVALE_GAZE_SETTER(EnterBtnVelMid, "VelMid")
BRIMVALE_GAZE_SETTER(EnterBtnVelHigh, "VelHigh")
BRIMVALE_GAZE_SETTER(EnterBtnBall_Sticks, "Balls_Sticks")
BRIMVALE_GAZE_SETTER(EnterBtnBall, "Balls")
BRIMVALE_GAZE_SETTER(EnterBtnSticks, "Sticks")

#undef BRIMVALE_GAZE_SETTER

// ---- Rotation arrows

namespace {

void SetRotation(maxCamera* orbit, int horizontal, int vertical) {
    if (!orbit) return;
    // Manual turning switches the automatic movement off, and nothing here switches it back on, so
    // the camera rests after ExitRot.
    orbit->automove = false;
    orbit->RotHor = horizontal;
    orbit->RotVer = vertical;
}

}  // namespace

// Up and left are the positive directions. Each arrow sets both axes, so moving straight from one
// arrow to another leaves no turn of the first behind.
void Molecule3D::EnterRotUp() { SetRotation(maxC.get(), 0, 1); }
void Molecule3D::EnterRotDown() { SetRotation(maxC.get(), 0, -1); }
void Molecule3D::EnterRotLeft() { SetRotation(maxC.get(), 1, 0); }
void Molecule3D::EnterRotRight() { SetRotation(maxC.get(), -1, 0); }
void Molecule3D::ExitRot() { SetRotation(maxC.get(), 0, 0); }

// ---- Helpers

GameObject* Molecule3D::ControllerObject() {
    // Falls back to this component's own object when no "LoadBox" was found, so callers can use
    // the result without a test.
    if (GameObject* box = scenecontroller.get()) return box;
    return gameObject();
}

CamAnimPath* Molecule3D::Flight() const {
    // Looked up on each call rather than stored; null when the camera or its flight component is
    // missing, which callers must check.
    GameObject* camera = LocCamera.get();
    return camera ? camera->GetComponent<CamAnimPath>() : nullptr;
}

void Molecule3D::SendReticle(float percen) {
    // The value is the filled share of the reticle, from 0 for empty to 1 for full.
    if (GameObject* camera = LocCamera.get())
        camera->BroadcastMessage("percenImageOpen", percen, SendMessageOptions::DontRequireReceiver);
}

void Molecule3D::SyncMeasuringResult() {
    GameObject* result = toggleResultadoMedicion.get();
    if (!result) return;
    const MeasureDistance* distance = DistanceMeasure.get();
    const MeasureAngle* angle = AngleMeasure.get();
    const bool measuring = (distance && distance->enabled()) || (angle && angle->enabled());
    const GameObject* toggle = toggleMedirDistancia.get();
    // A toggle that is not set does not hide the bar, but one that is set and inactive does, even
    // with a tool on. The state is compared first, so SetActive is called only on a change.
    const bool shown = measuring && (!toggle || toggle->activeSelf());
    if (result->activeSelf() != shown) result->SetActive(shown);
}

void Molecule3D::SetActiveIfSet(const engine::Ref<GameObject>& object, bool active) {
    // Scene references are optional: one that is not set is skipped, so callers need no test.
    if (GameObject* o = object.get()) o->SetActive(active);
}
