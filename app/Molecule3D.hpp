// The app's main controller on "LoadBox": start-up, taps and the double-tap window, the gaze
// dwell and its command table, the display requests of UIData, the load and display sequence,
// the representation switches, and the per-frame push of the display parameters.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/system/OneShotTimer.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "model/GUIDisplay.hpp"
#include "model/UIData.hpp"
#include "representations/ControllerScale.hpp"

class CamAnimPath;
class MeasureAngle;
class MeasureDistance;
class Ribbons;
class SplineController;
class VRKeyboard;
class maxCamera;
class posicionadorJson;

namespace ParseData::ParsePDB {
class RequestPDB;
}
namespace engine {
class Camera;
class Clock;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

class Molecule3D : public engine::Component,
                   public engine::ui::IPointerClickHandler,
                   public Molecule::View::MoleculeScaleSource {
public:
    using AtomType = UI::UIData::AtomType;
    using BondType = UI::UIData::BondType;

    // ---- References set in the scene
    engine::Ref<engine::GameObject> LocCamera;  // the main camera's object, with the flight
    engine::Ref<ParseData::ParsePDB::RequestPDB> requestPDB;
    engine::Ref<Ribbons> ribbons;
    engine::Ref<posicionadorJson> posJsonScr;
    engine::Ref<VRKeyboard> vrkeyb;
    engine::Ref<engine::ui::Text> LoadingMsg;
    engine::Ref<engine::ui::Text> InstruccionesMsg;
    engine::Ref<engine::ui::Text> TextCompPDBname;
    engine::Ref<engine::GameObject> PanelKeyboard;
    engine::Ref<engine::GameObject> PanelMenuCircular;
    engine::Ref<engine::GameObject> PanelInterface;
    engine::Ref<engine::GameObject> PanelCargaMSG;
    engine::Ref<engine::GameObject> BallVrBtn;
    engine::Ref<engine::GameObject> StickVrBtn;
    engine::Ref<engine::GameObject> toggleMedirDistancia;
    engine::Ref<engine::GameObject> toggleMedirAngulo;
    engine::Ref<engine::GameObject> toggleResultadoMedicion;
    engine::Ref<MeasureAngle> AngleMeasure;
    engine::Ref<MeasureDistance> DistanceMeasure;
    engine::Ref<engine::ui::Button> ParticleBTN;
    engine::Ref<engine::ui::Button> StructureBTN;
    bool VerBolasYPalos = false;
    // The phone app shows a loaded molecule as its cartoon; the desktop viewer as tarnel balls
    // with velloq sticks, the style its open requests ask for.
    bool cartoonOnLoad = true;

    // ---- Own values (the scene may override them)
    float limTimePress = 1.5f;
    float ZoomVel = 1.0f;
    float ScaleMolecule = 1.0f;
    AtomType previous_AtomType = AtomType::noatom;
    BondType previous_BondType = BondType::nobond;
    float sensitivityX = 1.5f;
    float sensitivityY = 1.5f;
    float rotationXX = 0.0f;
    float rotationYY = 0.0f;
    // The double-tap window, on the monotonic clock, looked at on the main thread.
    engine::OneShotTimer _MouseSingleClickTimer;

    // ---- Run-time state
    engine::Ref<engine::GameObject> scenecontroller;
    engine::Ref<maxCamera> maxC;
    std::unique_ptr<UI::GUIDisplay> gUIDisplay;
    engine::Ref<SplineController> SplineControl;
    // On the board when a loaded entry gives no cartoon and is shown as balls and sticks.
    static constexpr const char* kNoCartoonText = "No cartoon for this molecule: shown as balls and sticks";
    bool MoleculaCargada = false;
    bool Animado = false;
    bool KeyboardActivo = false;
    bool InitSeekey = false;
    float timeSee = 0.0f;
    std::string Order;
    std::string msgtxt;
    std::string ActPDBid;
    // Seconds per path node last chosen; the middle speed until a speed command picks one.
    float velpost = 0.5f;
    int yearSelect = 0;
    int monthSelect = 0;
    bool StopZoom = false;
    // The camera's distance from the molecule's centre after the last load; the zoom scales with it.
    float framedDistance = 0.0f;
    bool SplineAniPlay = false;  // written by the flight (true while flying)

    Molecule3D();
    ~Molecule3D() override;

    // The double-tap window reads this clock from now on (tests pass their frame clock).
    void SetTapClock(engine::Clock* clock);

    void Start() override;
    void Update() override;

    // ---- Commands and texts
    void ExecuteOrder();
    void setTextMsg(const std::string& txt);
    void setTextMsg(const std::string& txt, bool add);
    void setTextInstrMsg(const std::string& txt);
    void SetPDBNameStr(const std::string& name);
    void SetPDBName(engine::ui::InputField* name);
    void SetPDBName(engine::ui::Text* name);
    void CleanMsg();
    void EnableBtnModos();
    void DisableBtnModos();
    void CargarEscena(const std::string& nombre);
    void PonVelPost();
    void PlayPathFly();
    void CloseApp();
    AtomType PreviousAtomType() const { return previous_AtomType; }
    BondType PreviousBondType() const { return previous_BondType; }
    void toggleFPSLog() {}
    // Expiry of the double-tap window.
    void SingleClick();

    // ---- Gaze-button setters: true on pointer enter, false on pointer exit
    void EnterBtnLoad(bool status);
    void EnterBtnYear(bool status, int Year);
    void EnterBtnMonth(bool status, int Month);
    void EnterBtnAR(bool status);
    void EnterBtn3D(bool status);
    void EnterBtnDelete(bool status);
    void EnterBtnShowLoad(bool status);
    void EnterBtnStructure(bool status);
    void EnterBtnParticle(bool status);
    void EnterBtnPlay(bool status);
    void EnterBtnCartoon(bool status);
    void EnterBtnVelSlow(bool status);
    void EnterBtnVelMid(bool status);
    void EnterBtnVelHigh(bool status);
    void EnterBtnBall_Sticks(bool status);
    void EnterBtnBall(bool status);
    void EnterBtnSticks(bool status);
    // A gaze button of the scene that runs its own action when the dwell ends (stereo, photo,
    // the measuring toggles); the order names the dwell like the commands of the table.
    void EnterBtnAction(bool status, const std::string& order, std::function<void()> action);

    // ---- Rotation arrows
    void EnterRotUp();
    void EnterRotDown();
    void EnterRotLeft();
    void EnterRotRight();
    void ExitRot();

    // ---- Load and display sequence (Molecule3DLoad.cpp)
    void ClearSceneVar();
    void InitializeUIData();
    void CleanSplineRoot();
    void destroyChilds(engine::GameObject* go);
    engine::Routine loadLoadFile();
    engine::Routine loadFile();
    engine::Routine ShowStructure();
    void Display();
    // "Display" from a demo scene's preloader: the bonds of the loaded molecule, the display
    // and the camera framing it.
    void DisplayPreloaded();
    void RestoreMenu();
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    float MoleculeScale() const override { return ScaleMolecule; }
    void ZoomIn();
    void ZoomOut();
    void StopZoomProc();
    engine::Routine DoZoomIn();
    engine::Routine DoZoomOut();
    void FileOk(const std::string& path);

    // ---- Representation and visibility switches (RepresentationSwitches.cpp)
    void ShowCubeMode();
    void ShowTarnelMode();
    void ShowParticleMode();
    void ShowSphereMode(engine::ui::Text* txt);
    void ShowSphereModeCall();
    void ShowLineas();
    void ShowVelloc();
    void ShowCube();
    void ShowNone();
    void HideAtoms();
    void ShowAtoms();
    void ToParticle();
    void ToNotParticle();
    void ResetRoot();
    void hideAll();
    void ShowCartoon();
    void ShowSpheres();
    void ShowBondLines();
    void ShowAtomBtn();
    void ShowAtomStickeBtn();
    void ActiveMaxCam();
    void OpenMenuOperate();
    void OpenBoundOperate();
    void HiddenOperate();
    void MouseOperate();
    void SetCenter(int mode);
    void SetVolumetricDensity();

    // How far from the centre a camera with this lens sees the whole box (its bounding sphere).
    static float FramingDistance(const engine::Vector3& min, const engine::Vector3& max, const engine::Camera* lens);

    // The display-parameter step: newVal once val has reached or passed it in the step's
    // direction, else val + deltaVal.
    static float transition(float val, float newVal, float deltaVal);

private:
    engine::GameObject* ControllerObject();
    CamAnimPath* Flight() const;
    // "percenImageOpen" to the main camera's object and its children.
    void SendReticle(float percen);
    void StartDwell(const char* order);
    void CancelDwell();
    void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active);
    // A release of the primary pointer button: mouse button 0 or a touch.
    static bool TapReleased();
    void Taps(bool& skipRest);
    void Dwell();
    void DisplayRequests();
    static void ParameterTransition();
    static void PushUpdaterStatics();
    // After a sphere toggle: the measuring toggles follow the sphere root; hidden spheres switch
    // the measuring tools off.
    void ApplyMeasuringSet();
    void ConnectFlight();
    // The flight of a double tap or of the "Fly" button; its end shows the molecule again.
    void StartFlight();
    void EndOfFlight();
    // The camera on the x axis of the molecule's centre, with all of it in view.
    void FrameMolecule();
    // The measuring toggles hidden and their tools off, for the menu and the next molecule.
    void ResetMeasuring();
    // The measuring result bar only while a measuring tool is on.
    void SyncMeasuringResult();

    std::string actionOrder_;
    std::function<void()> action_;

    // Set while the load's own failure road clears the scene: that clear must not stop the load.
    bool loadEnding_ = false;
};
