// The main controller's load and display sequence: scene clear, the load routines, the cartoon,
// the return to the menu, zoom and the desktop file-open entry.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/CamAnimPath.hpp"
#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "app/posicionadorJson.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/VRSettings.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/DisplayMolecule.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"

using engine::GameObject;
using engine::Log;
using engine::SendMessageOptions;
using engine::Transform;
using Molecule::Model::MoleculeModel;
using Molecule::View::DisplayMolecule;
using UI::GUIMoleculeController;
using UI::UIData;

namespace {

// Detaches the children of an object, last first, and destroys each after the delay.
void DetachAndDestroyChildren(GameObject* parent, float delay) {
    Transform* t = parent->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) {
        GameObject* child = t->GetChild(i)->gameObject();
        child->transform()->SetParent(nullptr);
        GameObject::Destroy(child, delay);
    }
}

bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

float Molecule3D::FramingDistance(const engine::Vector3& min, const engine::Vector3& max, const engine::Camera* lens) {
    const float radius = std::max(0.5f * engine::Distance(min, max), 1.0f);
    const float fov = lens ? lens->fieldOfView : 60.0f;
    float aspect = lens ? lens->aspect() : 16.0f / 9.0f;
    // Each eye sees half the screen in stereo.
    if (engine::VRSettings::enabled()) aspect *= 0.5f;
    const float vertical = 0.5f * fov * engine::kDeg2Rad;
    const float horizontal = std::atan(std::tan(vertical) * aspect);
    return 1.05f * radius / std::sin(std::min(vertical, horizontal));
}

namespace {

}  // namespace

// ---- Scene clear

void Molecule3D::ClearSceneVar() {
    // The "LoadPDB" command clears before it requests; while a load runs that request is ignored,
    // and so is its clear (it would empty the store under the running load).
    const bool loading = RunningCoroutineCount("loadLoadFile") > 0;
    if (UIData::isclear && loading) {
        Log::Warning("Molecule3D::ClearSceneVar > a load is running; the new load request is ignored");
        UIData::isclear = false;
        return;
    }
    // Any other clear ends the running load and cartoon build first, so that neither goes on
    // building over the emptied store.
    if (!loadEnding_ && (loading || RunningCoroutineCount("ShowStructure") > 0)) {
        Log::Warning("Molecule3D::ClearSceneVar > the running load is stopped before the scene is cleared");
        StopCoroutine("loadLoadFile");
        StopCoroutine("ShowStructure");
        SetActiveIfSet(PanelCargaMSG, false);
    }
    DisplayMolecule::DestroyFieldLine();
    DisplayMolecule::DestroyObject();
    DisplayMolecule::DestroyRingBlending();
    DisplayMolecule::DestroySugarRibbons();
    DisplayMolecule::DestroyOxySpheres();
    DisplayMolecule::DestroyBondObject();
    DisplayMolecule::DestroySurfaces();
    DisplayMolecule::DestroyElectIso();
    DisplayMolecule::DestroyRibbons();
    DisplayMolecule::ClearMemory();

    InitializeUIData();
    UIData::isCubeLoaded = false;
    UIData::isSphereLoaded = false;
    UIData::isTarnLoaded = false;

    GUIMoleculeController::buildSurfaceDone = false;
    GUIMoleculeController::surfaceTextureDone = false;
    GUIMoleculeController::toggle_RING_BLENDING = false;
    GUIMoleculeController::toggle_NA_HIDE = false;
    GUIMoleculeController::toggle_TWISTER = false;
    GUIMoleculeController::dxRead = false;
    GUIMoleculeController::toggle_HIDE_HYDROGEN = false;
    GUIMoleculeController::toggle_OXYGEN = false;
    UI::LoadTypeGUI::ColorationModeBond = 0;
    UI::LoadTypeGUI::ColorationModeRing = 0;

    UIData::isParticlesInitialized = false;
    GUIMoleculeController::globalRadius = 0.25f;
    UIData::secondarystruct = false;
    UIData::atomtype = AtomType::noatom;
    UIData::bondtype = BondType::nobond;

    MoleculeModel::existingName.clear();
    MoleculeModel::existingRes.clear();
    MoleculeModel::existingChain.clear();
    MoleculeModel::atomsLocalScaleList.clear();

    if (ParseData::ParsePDB::RequestPDB* request = requestPDB.get()) request->isDone = false;
    MoleculaCargada = false;
    ResetMeasuring();
    UIData::isclear = false;
    CleanSplineRoot();
}

void Molecule3D::InitializeUIData() {
    UIData::Reset();
    destroyChilds(UIData::BondLineRoot.get());
    destroyChilds(UIData::AtomSphereRoot.get());
    UIData::CalcProgress = 0.0f;
}

void Molecule3D::CleanSplineRoot() {
    Transform* self = transform();
    if (self->childCount() == 0) return;
    GameObject* root = nullptr;
    if (auto* flight = self->GetChild(0)->GetComponent<CamAnimPath>()) root = flight->RootSpline.get();
    // The interpolator holds its own copy of the path: it goes with the nodes, or "Play" would
    // fly the previous molecule's path.
    if (auto* interpolator = self->GetChild(0)->GetComponent<SplineInterpolator>()) interpolator->Reset();
    UIData::indexSplineRoot = 0;
    if (root)
        root->SetActive(true);
    else
        root = GameObject::FindWithTag("SplineRoot");
    if (!root || root->transform()->childCount() == 0) return;
    root->SetActive(true);
    DetachAndDestroyChildren(root, 0.2f);
}

void Molecule3D::destroyChilds(GameObject* go) {
    if (!go || go->transform()->childCount() == 0) return;
    DetachAndDestroyChildren(go, 0.1f);
}

// ---- Load routines

engine::Routine Molecule3D::loadLoadFile() {
    UIData::isOpenFile = false;
    // Registered before its first step: more than one means another load is on its way.
    if (RunningCoroutineCount("loadLoadFile") > 1) {
        Log::Warning("Molecule3D::loadLoadFile > a load is running; the request for \"" + UI::GUIDisplay::pdbID +
                     "\" is ignored");
        co_return;
    }
    // The cartoon is drawn first in the frame that ends the load, where the display and the
    // camera are in place; the frames between its build and that one draw none of it. However
    // the load ends, the held pieces are drawn again.
    struct CartoonHeld {
        engine::Ref<Ribbons> cartoon;
        void Release() {
            if (Ribbons* r = cartoon.get()) r->ShowHeldPieces();
            cartoon.reset();
        }
        ~CartoonHeld() { Release(); }
    } held{ribbons};
    if (Ribbons* cartoon = held.cartoon.get()) cartoon->holdPieces = true;
    DisableBtnModos();
    SetActiveIfSet(PanelCargaMSG, true);
    co_await loadFile();
    held.Release();

    UIData::ScaleParticle = ScaleMolecule;
    if (requestPDB && requestPDB->isDone) {
        MoleculaCargada = true;
        Display();
        EnableBtnModos();
        // Nucleic acids and bare ligands give no cartoon: they are shown as balls and sticks,
        // as the "Balls_Sticks" command would show them.
        const GameObject* cartoonRoot = GameObject::FindWithTag("RibbonObj");
        if (UIData::atomtype == AtomType::ribbon && (!cartoonRoot || cartoonRoot->transform()->childCount() == 0)) {
            Log::Warning("Molecule3D::loadLoadFile > no cartoon for \"" + ActPDBid + "\"; shown as balls and sticks");
            ControllerObject()->SendMessage("normalMSG", std::string(kNoCartoonText),
                                            SendMessageOptions::DontRequireReceiver);
            ShowSphereMode(nullptr);
        }
        Animado = false;
        FrameMolecule();
    } else {
        MoleculaCargada = false;
        // Which entry, and why.
        std::string board = "Error al cargar el Fichero PDB";
        std::string reason = requestPDB ? requestPDB->failure : std::string("no PDB loader in the scene");
        if (reason.empty() && requestPDB && !UIData::fetchPDBFile) reason = "cannot read the file";
        board += "\n" + (ActPDBid.empty() ? std::string("(no entry)") : ActPDBid);
        if (!reason.empty()) board += ": " + reason;
        ControllerObject()->SendMessage("errorMSG", board, SendMessageOptions::DontRequireReceiver);
        setTextMsg("Error al cargar el fichero!");
    }
    SetActiveIfSet(PanelCargaMSG, false);
}

engine::Routine Molecule3D::loadFile() {
    if (ActPDBid.empty()) co_await engine::NextFrame{};
    SetActiveIfSet(PanelCargaMSG, true);
    ParseData::ParsePDB::RequestPDB* request = requestPDB.get();
    if (!request) {
        Log::Error("Molecule3D::loadFile > no RequestPDB in the scene; nothing loaded");
    } else if (!UIData::fetchPDBFile && !UI::GUIDisplay::file_base_name.empty()) {
        // A file opened on the desktop is read from disk, not asked of the server by its name.
        std::string path = UI::GUIDisplay::file_base_name;
        if (!UI::GUIDisplay::file_extension.empty()) path += "." + UI::GUIDisplay::file_extension;
        request->isDone = false;
        request->failure.clear();
        std::optional<std::string> text = engine::Files::ReadAllText(path);
        if (!text) {
            Log::Error("Molecule3D::loadFile > cannot read " + path);
            request->failure = "cannot read " + path;
        }
        else if (Molecule::Control::ControlMolecule* builder = request->CtrlMol.get())
            co_await builder->CreateMolecule(std::move(*text), path);
        else
            Log::Error("Molecule3D::loadFile > no ControlMolecule linked to read " + path);
    } else {
        co_await request->FetchPDB_VeskWebRequest(UI::GUIDisplay::pdbServer, ActPDBid, request->CtrlMol.get());
    }

    if (requestPDB && requestPDB->isDone) {
        // Ball-and-stick needs the bond list; the reader builds none.
        MoleculeModel::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(
            MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
        // The molecule's count, whichever representation shows it.
        MoleculeModel::bondsnumber = static_cast<std::int64_t>(MoleculeModel::bondEPList.size());
        GUIMoleculeController::showAtomMenu = true;
        if (cartoonOnLoad) {
            co_await ShowStructure();
        } else {
            // Drawn by the Display below.
            UIData::atomtype = AtomType::tarnel;
            UIData::bondtype = BondType::velloq;
        }
        ControllerObject()->SendMessage("modoNormal");
        if (VerBolasYPalos) ShowSphereMode(nullptr);
        if (GameObject* cubes = Molecule::View::DisplayAtom::AtomCubeStyle::AtomCubeParent.get())
            cubes->SetActive(!cartoonOnLoad);
        co_await engine::NextFrame{};
    } else {
        loadEnding_ = true;
        RestoreMenu();
        loadEnding_ = false;
        co_await engine::NextFrame{};
    }
}

engine::Routine Molecule3D::ShowStructure() {
    if (UIData::atomtype == AtomType::ribbon) {
        co_await engine::NextFrame{};
        co_return;
    }
    ResetRoot();
    hideAll();
    // The sticks have no manager to hide them with the atoms: the cartoon comes alone.
    if (GameObject* bonds = UIData::BondLineRoot.get()) bonds->SetActive(false);
    ApplyMeasuringSet();
    const engine::Ref<GameObject> cartoonRoot = GameObject::FindWithTag("RibbonObj");
    if (GameObject* root = cartoonRoot.get()) DetachAndDestroyChildren(root, 0.2f);
    UIData::atomtype = AtomType::ribbon;
    const float start = engine::Time::realtimeSinceStartup();
    if (Ribbons* cartoon = ribbons.get())
        co_await cartoon->CreateRibbons();
    else
        Log::Error("Molecule3D::ShowStructure > no Ribbons component in the scene; no cartoon");
    Log::Info("Tiempo CreateRibbons " + engine::FormatFloat(engine::Time::realtimeSinceStartup() - start));
    if (GameObject* root = cartoonRoot.get()) root->transform()->SetLocalScale(engine::Vector3(ScaleMolecule));
    co_await engine::NextFrame{};
}

void Molecule3D::FrameMolecule() {
    // An empty molecule has no bounds: the camera then keeps its place.
    GameObject* camera = LocCamera.get();
    if (!camera || !IsFinite(MoleculeModel::MinValue) || !IsFinite(MoleculeModel::MaxValue) ||
        !IsFinite(MoleculeModel::Center))
        return;
    // On the x axis as before, far enough for the whole bounding sphere to be in view (1.5 x the
    // largest x cuts off molecules that are wider in y or z).
    const engine::Camera* lens = camera->GetComponent<engine::Camera>();
    framedDistance = FramingDistance(MoleculeModel::MinValue, MoleculeModel::MaxValue, lens);
    const engine::Vector3& centre = MoleculeModel::Center;
    camera->transform()->SetPosition({centre.x + framedDistance, centre.y, centre.z});
    camera->transform()->LookAt(centre);
}

void Molecule3D::ResetMeasuring() {
    SetActiveIfSet(toggleMedirAngulo, false);
    SetActiveIfSet(toggleMedirDistancia, false);
    SetActiveIfSet(toggleResultadoMedicion, false);
    if (MeasureDistance* tool = DistanceMeasure.get()) tool->SetEnabled(false);
    if (MeasureAngle* tool = AngleMeasure.get()) tool->SetEnabled(false);
}

void Molecule3D::Display() {
    Log::Debug("DISPLAY");
    DisplayMolecule::Display();
    DisplayMolecule::DisplayFieldLine();
    GUIMoleculeController::InitMoleculeParameters();
}

void Molecule3D::DisplayPreloaded() {
    MoleculeModel::bondEPList =
        UIData::ffType == UIData::FFType::HiRERNA
            ? Molecule::Control::ControlMolecule::CreateBondsList_HiRERNA(MoleculeModel::atomsNamelist)
            : Molecule::Control::ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist,
                                                                    MoleculeModel::atomsTypelist);
    MoleculeModel::bondsnumber = static_cast<std::int64_t>(MoleculeModel::bondEPList.size());
    MoleculaCargada = true;
    Display();
    FrameMolecule();
}

void Molecule3D::RestoreMenu() {
    if (CamAnimPath* flight = Flight()) {
        flight->StatusPlay = false;
        flight->StopCamera();
    }
    SetActiveIfSet(PanelMenuCircular, true);
    Animado = false;
    ClearSceneVar();
    if (posicionadorJson* menu = posJsonScr.get()) menu->GoToMenuCircular();
    // Nothing of the molecule stays over the menu.
    SetActiveIfSet(PanelInterface, false);
    setTextInstrMsg("Instructions:\nDouble Click: change between circular menu and search filter");
}

void Molecule3D::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (eventData.clickCount != 2) return;
    if (CamAnimPath* flight = Flight()) {
        flight->StatusPlay = false;
        flight->StopCamera();
    }
    SetActiveIfSet(PanelKeyboard, true);
    Animado = false;
    ClearSceneVar();
}

// ---- Zoom

void Molecule3D::ZoomIn() {
    Log::Info("ZoomIn");
    if (maxCamera* orbit = maxC.get()) orbit->SetEnabled(false);
    if (!StopZoom) StartCoroutine("DoZoomIn");
    StopZoom = true;
}

void Molecule3D::ZoomOut() {
    Log::Info("ZoomOut");
    if (maxCamera* orbit = maxC.get()) orbit->SetEnabled(false);
    if (!StopZoom) StartCoroutine("DoZoomOut");
    StopZoom = true;
}

void Molecule3D::StopZoomProc() {
    if (!StopZoom) return;
    Log::Info("StopZoomProc");
    StopZoom = false;
    StopCoroutine("DoZoomIn");
    StopCoroutine("DoZoomOut");
    if (maxCamera* orbit = maxC.get()) orbit->SetEnabled(true);
}

namespace {

// Zoom ticks every 0.01 s along the camera's local x (sign -1 zooms out) until the gesture ends.
engine::Routine ZoomTicks(Molecule3D& self, float sign) {
    while (true) {
        // The steps and the far limit grow with the molecule: a spike entry is framed from
        // about 300 units, where a limit of 100 would jump into it.
        const float framed = self.framedDistance;
        const float step = sign * self.ZoomVel * std::max(1.0f, framed / 50.0f);
        const float nearest = framed > 0.0f ? std::min(20.0f, 0.5f * framed) : 20.0f;
        const float farthest = std::max(100.0f, 2.0f * framed);
        if (GameObject* camera = self.LocCamera.get()) {
            Transform* t = camera->transform();
            engine::Vector3 p = t->localPosition();
            p.x = engine::Clamp(p.x + step, nearest, farthest);
            t->SetLocalPosition(p);
        }
        if (GameObject* panel = self.PanelInterface.get()) {
            Transform* t = panel->transform();
            engine::Vector3 p = t->localPosition();
            p.x = std::min(std::max(p.x + step, 0.0f), -self.transform()->position().x);
            t->SetLocalPosition(p);
        }
        co_await engine::WaitForSeconds{0.01f};
        // In the stereo scenes nothing ends the gesture but an explicit stop.
        if (!engine::Contains(engine::SceneManager::activeSceneName(), "VR")) {
            if (engine::Application::isMobilePlatform()) {
                if (engine::Input::touchCount() == 0) self.StopZoomProc();
            } else if (engine::Input::GetAxis("Mouse ScrollWheel") == 0.0f) {
                GameObject* box = self.scenecontroller.get();
                (box ? box : self.gameObject())->SendMessage("StopZoomProc");
            }
        }
        if (!self.StopZoom) co_return;
    }
}

}  // namespace

engine::Routine Molecule3D::DoZoomIn() { return ZoomTicks(*this, 1.0f); }
engine::Routine Molecule3D::DoZoomOut() { return ZoomTicks(*this, -1.0f); }

// ---- Desktop file-open entry

void Molecule3D::FileOk(const std::string& path) {
    Log::Info("Cargamos desde el panel");
    if (RunningCoroutineCount("loadLoadFile") > 0) {
        Log::Warning("Molecule3D::FileOk > a load is running; " + path + " is not opened");
        return;
    }
    SetActiveIfSet(PanelCargaMSG, true);
    Log::Info("SetPDBName");
    ClearSceneVar();
    if (UIData::loadHireRNA) {
        UIData::ffType = UIData::FFType::HiRERNA;
        Molecule::Model::AtomModel::InitHiRERNA();
    } else {
        UIData::ffType = UIData::FFType::atomic;
        Molecule::Model::AtomModel::InitAtomic();
    }
    const std::filesystem::path file(path);
    const std::string directory = file.parent_path().string();
    UI::GUIDisplay::directorypath = directory;
    UI::GUIDisplay::file_base_name = (file.parent_path() / file.stem()).string();
    const std::string extension = file.extension().string();
    UI::GUIDisplay::file_extension = extension.empty() ? extension : extension.substr(1);
    UI::GUIDisplay::pdbID = file.stem().string();
    ActPDBid = UI::GUIDisplay::pdbID;
    UIData::fetchPDBFile = false;
    UIData::isOpenFile = true;
}
