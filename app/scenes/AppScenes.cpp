// The scenes "Main3D" and "MainAR": the representation objects, the controller object "LoadBox"
// with its components and the main camera with the flight, the circular menu, the gaze keyboard,
// the in-scene interface, the head-up texts and the message board.
#include "app/scenes/AppScenes.hpp"

#include <functional>
#include <type_traits>
#include <vector>

#include "app/CamAnimPath.hpp"
#include "app/EstadosUI.hpp"
#include "app/LoadScene.hpp"
#include "app/Molecule3D.hpp"
#include "app/MouseLook.hpp"
#include "app/MouseOverMolecule.hpp"
#include "app/MsgUiManager.hpp"
#include "app/ScenePreload.hpp"
#include "app/ScreenShot.hpp"
#include "app/SplashScreen.hpp"
#include "app/SplineController.hpp"
#include "app/SplineInterpolator.hpp"
#include "app/UpdateRefresh.hpp"
#include "app/UpdateTimeReticule.hpp"
#include "app/VRKey.hpp"
#include "app/VRKeyboard.hpp"
#include "app/VelocidadesVR.hpp"
#include "app/checkTablet.hpp"
#include "app/maxCamera.hpp"
#include "app/posicionadorJson.hpp"
#include "app/scenes/CatalogueWatch.hpp"
#include "app/scenes/DesktopLook.hpp"
#include "app/scenes/DesktopOrbit.hpp"
#include "app/scenes/GazeEntry.hpp"
#include "app/scenes/KeyGrid.hpp"
#include "app/scenes/PanelFollower.hpp"
#include "app/scenes/Resources.hpp"
#include "app/updateCalcBonds.hpp"
#include "cartoon/GenInterpolationArray.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadTracking.hpp"
#include "app/server/DataServer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIDisplay.hpp"
#include "model/RequestPDB.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "surfaces/ReadDX.hpp"
#include "tools/ClickAtom.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"
#include "tools/Measuring.hpp"
#include "tools/PlotManager.hpp"
#include "tools/VRPNAnalogController.hpp"
#include "tools/VeskiWiiCheck.hpp"

namespace app_scenes {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;

AppSceneSettings& Settings() {
    static AppSceneSettings settings;
    return settings;
}

std::string DataFolderProblem(const std::filesystem::path& folder, std::size_t entries) {
    std::error_code error;
    if (folder.empty()) return "No PDB data folder: give one with --data DIR";
    if (!std::filesystem::is_directory(folder, error)) return "No PDB data folder: " + folder.string() + " does not exist";
    if (entries == 0) return "No PDB files in " + folder.string();
    return {};
}

void UseServer(const std::string& baseUrl) {
    UI::UIData::server_url = baseUrl + "/";
    posicionadorJson::catalogueServer = baseUrl;
    posicionadorJson::thumbnailServer = baseUrl;
    UI::GUIDisplay::pdbServer = baseUrl + dataserver::DataServer::kStructurePath;
    UpdateRefresh::versionServer = baseUrl;
}

namespace {

// World canvases measure in canvas units of 1/100 of a world unit.
constexpr float kUnit = 0.01f;

constexpr const char* kInstructions =
    "Instructions:\nDouble Click: change between circular menu and search filter";

const Color kPanelColour(0.08f, 0.10f, 0.16f, 0.85f);
const Color kButtonColour(0.86f, 0.89f, 0.95f, 1.0f);
const Color kLabelColour(0.05f, 0.07f, 0.12f, 1.0f);
const Color kTextColour(0.92f, 0.95f, 1.0f, 1.0f);

// The canvas's rectangle, also before the canvas wakes (under the inactive "LoadBox").
RectTransform* RectOf(GameObject* object) {
    if (auto* rect = object->GetComponent<RectTransform>()) return rect;
    return object->AddComponent<RectTransform>();
}

Canvas* WorldCanvas(const std::string& name, GameObject* parent, Vector2 size) {
    Canvas* canvas = DefaultControls::CreateCanvas(name, RenderMode::WorldSpace, parent);
    canvas->transform()->SetLocalScale(Vector3(kUnit));
    RectOf(canvas->gameObject())->sizeDelta = size;
    return canvas;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
            int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* label = DefaultControls::CreateText(parent, name, text, size);
    label->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = kTextColour;
    label->raycastTarget = false;
    return label;
}

Image* Box(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color colour) {
    Image* image = DefaultControls::CreateImage(parent, name, size);
    image->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

Button* PlainButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
                    int fontSize = 16) {
    Button* button = DefaultControls::CreateButton(parent, name, text, size);
    button->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
    button->GetComponent<Image>()->color = kButtonColour;
    if (Text* label = button->GetComponentInChildren<Text>()) {
        label->fontSize = fontSize;
        label->color = kLabelColour;
    }
    return button;
}

// A gaze button: pointer enter and exit call the controller's setter with true and false.
Button* GazeButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
                   std::function<void(bool)> setter, int fontSize = 16) {
    Button* button = PlainButton(parent, name, text, at, size, fontSize);
    GameObject* target = button->gameObject();
    GazeEntry::Guard(target);
    auto* trigger = target->AddComponent<EventTrigger>();
    const Ref<GameObject> targetRef(target);
    trigger->AddListener(EventTriggerType::PointerEnter, [setter, targetRef](BaseEventData&) {
        if (GazeEntry::Arrived(targetRef.get())) setter(true);
    });
    trigger->AddListener(EventTriggerType::PointerExit, [setter](BaseEventData&) { setter(false); });
    return button;
}

// The card of one catalogue entry, 3 x 2 world units: child 0 the thumbnail, child 1 the id,
// child 2 the load button.
GameObject* BuildCard() {
    Canvas* canvas = DefaultControls::CreateCanvas("Ficha", RenderMode::WorldSpace);
    GameObject* card = canvas->gameObject();
    card->transform()->SetLocalScale(Vector3(kUnit));
    card->GetComponent<RectTransform>()->sizeDelta = {300.0f, 200.0f};
    card->AddComponent<Image>()->color = Color(0.93f, 0.95f, 0.98f, 0.92f);
    Image* thumbnail = DefaultControls::CreateImage(card, "Thumbnail", {120.0f, 120.0f});
    thumbnail->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 2.0f}, {120.0f, 120.0f});
    thumbnail->raycastTarget = false;
    Text* id = DefaultControls::CreateText(card, "ID", "", {280.0f, 34.0f});
    id->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 80.0f}, {280.0f, 34.0f});
    id->fontSize = 26;
    id->alignment = TextAnchor::MiddleCenter;
    id->color = kLabelColour;
    id->raycastTarget = false;
    Button* load = DefaultControls::CreateButton(card, "Load", "Load", {150.0f, 34.0f});
    load->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -78.0f}, {150.0f, 34.0f});
    load->GetComponent<Image>()->color = Color(0.25f, 0.62f, 0.33f, 1.0f);
    if (Text* label = load->GetComponentInChildren<Text>()) label->fontSize = 20;
    GazeEntry::Guard(card);
    GazeEntry::Guard(load->gameObject());
    return card;
}

// A key of the gaze keyboard: a highlight image, its label as child 0, a VRKey, and the
// triggers that tell the key the gaze is on it.
GameObject* BuildKey() {
    GameObject* key = DefaultControls::CreateUIObject("Key", nullptr);
    key->GetComponent<RectTransform>()->sizeDelta = {58.0f, 58.0f};
    auto* highlight = key->AddComponent<Image>();
    highlight->color = Color(1.0f, 0.78f, 0.2f, 0.9f);
    highlight->SetEnabled(false);
    Text* label = DefaultControls::CreateText(key, "Label", "", {58.0f, 58.0f});
    label->GetComponent<RectTransform>()->StretchToParent();
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = kTextColour;
    // The key's own box answers the gaze, also while its highlight is off.
    label->raycastTarget = true;
    auto* vrKey = key->AddComponent<VRKey>();
    const Ref<VRKey> keyRef(vrKey);
    GazeEntry::Guard(key);
    auto* trigger = key->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerEnter, [keyRef](BaseEventData&) {
        if (VRKey* k = keyRef.get(); k && GazeEntry::Arrived(k->gameObject())) k->SetKeyOn(true);
    });
    trigger->AddListener(EventTriggerType::PointerExit, [keyRef](BaseEventData&) {
        if (VRKey* k = keyRef.get()) k->SetKeyOn(false);
    });
    return key;
}

struct Built {
    GameObject* loadBox = nullptr;
    GameObject* camera = nullptr;
    GameObject* splineRoot = nullptr;
    Molecule3D* controller = nullptr;
    posicionadorJson* menu = nullptr;
    EstadosUI* states = nullptr;
    VelocidadesVR* speeds = nullptr;
    MsgUiManager* board = nullptr;
    LoadScene* loader = nullptr;
    UpdateRefresh* version = nullptr;
    ScreenShot* photo = nullptr;
    GameObject* hud = nullptr;
    GameObject* reticle = nullptr;
    GameObject* panelMenu = nullptr;
    GameObject* panelKeyboard = nullptr;
    GameObject* panelInterface = nullptr;
};

// Message line, instructions, reticle, loading panel, message board, screenshot note: on a
// canvas 2.5 units in front of the camera, seen by both eyes in stereo, never hit by the gaze,
// and drawn over the molecule, which comes nearer than that in a flight or a close zoom.
void BuildHud(Built& b, bool augmentedReality, bool desktop = false) {
    Canvas* hud = WorldCanvas("HUD", b.camera, {300.0f, 280.0f});
    hud->depthTest = false;
    hud->transform()->SetLocalPosition({0.0f, 0.0f, 2.5f});
    // Narrow enough for one eye's half of the screen in stereo.
    hud->transform()->SetLocalScale(Vector3(0.7f * kUnit));
    b.hud = hud->gameObject();
    Molecule3D* c = b.controller;

    if (!desktop)
        c->InstruccionesMsg = Label(b.hud, "InstruccionesMsg", kInstructions, {0.0f, 140.0f}, {300.0f, 36.0f}, 10);
    c->LoadingMsg = Label(b.hud, "LoadingMsg", "", {0.0f, 172.0f}, {300.0f, 30.0f}, 12);

    // The loading panel with the bond progress.
    Image* loading = Box(b.hud, "PanelCargaMSG", {0.0f, 0.0f}, {180.0f, 56.0f}, kPanelColour);
    Label(loading->gameObject(), "Text", "LOADING...", {0.0f, 8.0f}, {170.0f, 24.0f}, 16);
    Image* progress = Box(loading->gameObject(), "Progress", {0.0f, -15.0f}, {150.0f, 8.0f}, Color(0.3f, 0.8f, 0.4f, 1.0f));
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Horizontal;
    progress->gameObject()->AddComponent<updateCalcBonds>();
    c->PanelCargaMSG = loading->gameObject();

    // The message board, hidden until a message arrives.
    // Opaque, and tall enough for a server address and its reason on three lines.
    Image* boardPanel = Box(b.hud, "MsgBoard", {0.0f, 44.0f}, {290.0f, 104.0f}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    Text* title = Label(boardPanel->gameObject(), "msgTitle", "", {0.0f, 36.0f}, {280.0f, 24.0f}, 16);
    Text* body = Label(boardPanel->gameObject(), "msgText", "", {0.0f, -12.0f}, {280.0f, 72.0f}, 10);
    boardPanel->gameObject()->SetActive(false);
    b.board->MsgBoard = boardPanel->gameObject();
    b.board->msgTitle = title;
    b.board->msgText = body;

    // Photo confirmation.
    Image* saved = Box(b.hud, "CanvasSaveMsg", {0.0f, -60.0f}, {290.0f, 40.0f}, kPanelColour);
    Label(saved->gameObject(), "Text", "Photo saved", {0.0f, 0.0f}, {284.0f, 38.0f}, 10);
    saved->gameObject()->SetActive(false);
    b.photo->Canvas = b.hud;
    b.photo->CanvasSaveMsg = saved->gameObject();

    // Asked for a VR scene on a device that cannot run it.
    Image* phoneOnly = Box(b.hud, "msgMovil", {0.0f, 86.0f}, {260.0f, 26.0f}, kPanelColour);
    Label(phoneOnly->gameObject(), "Text", "VR scenes need a phone with a gyroscope", {0.0f, 0.0f}, {260.0f, 26.0f}, 11);
    phoneOnly->gameObject()->SetActive(false);
    b.loader->msgMovil = phoneOnly->gameObject();

    if (desktop) return;
    if (augmentedReality)
        Label(b.hud, "ARNotice", "AR scene: this device gives no camera feed; the molecule is shown on a plain background",
              {0.0f, -118.0f}, {300.0f, 30.0f}, 10);

    // The gaze reticle: its own small canvas, so it can follow the mouse in mono mode.
    Canvas* reticleCanvas = WorldCanvas("Reticle", b.camera, {20.0f, 20.0f});
    reticleCanvas->depthTest = false;
    reticleCanvas->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    // A dark rim round the light dot: seen on the dark background and on the light cards alike.
    Box(reticleCanvas->gameObject(), "Rim", {0.0f, 0.0f}, {12.0f, 12.0f}, Color(0.05f, 0.07f, 0.12f, 0.9f));
    Box(reticleCanvas->gameObject(), "Back", {0.0f, 0.0f}, {8.0f, 8.0f}, Color(1.0f, 1.0f, 1.0f, 0.95f));
    Image* fill = Box(reticleCanvas->gameObject(), "Fill", {0.0f, 0.0f}, {18.0f, 18.0f}, Color(0.2f, 0.85f, 1.0f, 0.9f));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = Image::Top360;
    fill->SetFillAmount(0.0f);
    reticleCanvas->gameObject()->AddComponent<UpdateTimeReticule>()->Ima = fill;
    b.reticle = reticleCanvas->gameObject();
}

// The circular menu: the card container, the year and month filters and the version alert.
void BuildMenu(Built& b) {
    b.panelMenu = GameObject::Create("PanelMenuCircular");
    GameObject* container = GameObject::Create("Contenedor", b.panelMenu);

    // Years: the catalogue labels and enables as many as its range needs (1987 to 2021 in the
    // bundled data: 35 of them).
    constexpr int kYears = 40, kYearColumns = 10;
    Canvas* years = WorldCanvas("PanelYears", b.panelMenu, {kYearColumns * 74.0f + 10.0f, 4 * 34.0f + 10.0f});
    years->transform()->SetPosition({0.0f, 2.45f, 9.5f});
    years->transform()->SetLocalScale(Vector3(0.8f * kUnit));
    years->gameObject()->AddComponent<Image>()->color = kPanelColour;
    for (int i = 0; i < kYears; ++i) {
        const int row = i / kYearColumns, column = i % kYearColumns;
        const Vector2 at{(static_cast<float>(column) - (kYearColumns - 1) * 0.5f) * 74.0f, (1.5f - static_cast<float>(row)) * 34.0f};
        GazeEntry::Guard(PlainButton(years->gameObject(), "Year" + std::to_string(i), "", at, {70.0f, 30.0f}, 15)->gameObject());
    }

    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Canvas* months = WorldCanvas("PanelMonth", b.panelMenu, {6 * 100.0f + 10.0f, 2 * 38.0f + 10.0f});
    months->transform()->SetPosition({0.0f, 1.4f, 9.5f});
    months->transform()->SetLocalScale(Vector3(0.8f * kUnit));
    months->gameObject()->AddComponent<Image>()->color = kPanelColour;
    for (int i = 0; i < 12; ++i) {
        const Vector2 at{(static_cast<float>(i % 6) - 2.5f) * 100.0f, (i < 6 ? 19.0f : -19.0f)};
        Button* month = PlainButton(months->gameObject(), "Month" + std::to_string(i + 1), kMonths[i], at, {96.0f, 34.0f}, 14);
        GazeEntry::Guard(month->gameObject());
        if (Text* name = month->GetComponentInChildren<Text>()) {
            name->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-14.0f, 0.0f}, {60.0f, 34.0f});
        }
        // Child 1: the number of cards of that month.
        Text* count = Label(month->gameObject(), "Count", "", {30.0f, 0.0f}, {36.0f, 34.0f}, 14);
        count->color = Color(0.1f, 0.45f, 0.2f, 1.0f);
    }

    // The version alert, hidden unless a newer version is announced.
    Canvas* alert = WorldCanvas("AlertNewVersion", b.panelMenu, {420.0f, 150.0f});
    alert->transform()->SetPosition({0.0f, 4.2f, 9.5f});
    alert->gameObject()->AddComponent<Image>()->color = Color(0.98f, 0.93f, 0.75f, 0.95f);
    Text* heading = Label(alert->gameObject(), "Title", "A new version is available", {0.0f, 55.0f}, {400.0f, 30.0f}, 18);
    heading->color = kLabelColour;
    Text* notes = Label(alert->gameObject(), "TextMsg", "", {0.0f, 5.0f}, {400.0f, 70.0f}, 13, TextAnchor::UpperLeft);
    notes->color = kLabelColour;
    Button* download = PlainButton(alert->gameObject(), "BtnDownload", "Download", {0.0f, -52.0f}, {160.0f, 32.0f});
    alert->gameObject()->SetActive(false);
    b.version->TextMsg = notes;
    b.version->BtnDownload = download;
    b.version->BtnAlertNewVersion = alert->gameObject();

    posicionadorJson* menu = b.menu;
    menu->cardTemplate = engine::ObjectTemplate{"Ficha", &BuildCard};
    menu->RootCamera = b.loadBox->transform();
    menu->Contenedor = container->transform();
    menu->PanelYears = years->gameObject();
    menu->PanelMonth = months->gameObject();
    menu->mol3D = b.controller;
    menu->radius = 10.0f;
    menu->numOnRow = std::max(1, Settings().cardsPerRing);
    menu->OffsetY = 3.0f;
    menu->YearMin = 2020;
    menu->YearMax = 2020;
    b.controller->PanelMenuCircular = b.panelMenu;
}

// The gaze keyboard, above the rings: the menu camera rises to it on a double tap.
void BuildKeyboard(Built& b) {
    Molecule3D* c = b.controller;
    Canvas* panel = WorldCanvas("PanelKeyboard", nullptr, {700.0f, 380.0f});
    panel->transform()->SetPosition({0.0f, 12.0f, 7.0f});
    panel->gameObject()->AddComponent<Image>()->color = kPanelColour;
    b.panelKeyboard = panel->gameObject();
    Text* typed = Label(b.panelKeyboard, "TextCompPDBname", "", {0.0f, 150.0f}, {400.0f, 44.0f}, 30);
    Box(b.panelKeyboard, "TypedBack", {0.0f, 150.0f}, {400.0f, 44.0f}, Color(0.0f, 0.0f, 0.0f, 0.5f));
    typed->transform()->SetAsLastSibling();

    GameObject* keys = DefaultControls::CreateUIObject("Keyboard", b.panelKeyboard);
    keys->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 10.0f}, {660.0f, 260.0f});
    auto* keyboard = keys->AddComponent<VRKeyboard>();
    keyboard->KeyPref = engine::ObjectTemplate{"Key", &BuildKey};
    keyboard->ShowTextInput = typed;
    keys->AddComponent<KeyGrid>();

    const Ref<Molecule3D> controller(c);
    const Ref<Text> typedRef(typed);
    GazeButton(b.panelKeyboard, "Delete", "Delete", {-120.0f, -160.0f}, {180.0f, 40.0f}, [controller](bool on) {
        if (Molecule3D* m = controller.get()) m->EnterBtnDelete(on);
    });
    // The typed code is checked against the catalogue before its load is armed.
    GazeButton(b.panelKeyboard, "LoadCode", "Load", {120.0f, -160.0f}, {180.0f, 40.0f}, [controller, typedRef](bool on) {
        Molecule3D* m = controller.get();
        if (!m) return;
        m->EnterBtnLoad(on);
        if (on) m->SetPDBName(typedRef.get());
    });
    b.panelKeyboard->SetActive(false);

    c->PanelKeyboard = b.panelKeyboard;
    c->vrkeyb = keyboard;
    c->TextCompPDBname = typed;
}

// The in-scene interface: representation, flight, speed, scene and rotation buttons, kept in
// front of the camera and below its line of sight.
void BuildInterface(Built& b) {
    Molecule3D* c = b.controller;
    Canvas* panel = WorldCanvas("PanelInterface", nullptr, {560.0f, 150.0f});
    panel->transform()->SetLocalScale(Vector3(0.6f * kUnit));
    panel->gameObject()->AddComponent<Image>()->color = kPanelColour;
    auto* follower = panel->gameObject()->AddComponent<PanelFollower>();
    follower->eye = b.camera;
    follower->distance = 4.5f;
    follower->drop = 1.1f;
    b.panelInterface = panel->gameObject();
    GameObject* p = b.panelInterface;
    const Ref<Molecule3D> ctl(c);
    using Setter = void (Molecule3D::*)(bool);
    auto gaze = [&](const char* name, const char* text, Vector2 at, Setter setter) {
        return GazeButton(p, name, text, at, {84.0f, 34.0f}, [ctl, setter](bool on) {
            if (Molecule3D* m = ctl.get()) (m->*setter)(on);
        }, 14);
    };
    const float x0 = -230.0f, dx = 92.0f;
    // Balls and Sticks show only after the first Ball+Stick: at the end of the row, so they
    // leave no gap before that.
    gaze("Cartoon", "Cartoon", {x0, 50.0f}, &Molecule3D::EnterBtnCartoon);
    gaze("BallsSticks", "Ball+Stick", {x0 + dx, 50.0f}, &Molecule3D::EnterBtnBall_Sticks);
    Button* particles = gaze("ParticleBTN", "Particles", {x0 + 2 * dx, 50.0f}, &Molecule3D::EnterBtnParticle);
    Button* structure = gaze("StructureBTN", "Structure", {x0 + 3 * dx, 50.0f}, &Molecule3D::EnterBtnStructure);
    Button* balls = gaze("BallVrBtn", "Balls", {x0 + 4 * dx, 50.0f}, &Molecule3D::EnterBtnBall);
    Button* sticks = gaze("StickVrBtn", "Sticks", {x0 + 5 * dx, 50.0f}, &Molecule3D::EnterBtnSticks);
    balls->gameObject()->SetActive(false);
    sticks->gameObject()->SetActive(false);
    c->BallVrBtn = balls->gameObject();
    c->StickVrBtn = sticks->gameObject();
    c->ParticleBTN = particles;
    c->StructureBTN = structure;

    gaze("Play", "Fly", {x0, 8.0f}, &Molecule3D::EnterBtnPlay);
    Button* slow = gaze("Slow", "Slow", {x0 + dx, 8.0f}, &Molecule3D::EnterBtnVelSlow);
    Button* middle = gaze("Middle", "Middle", {x0 + 2 * dx, 8.0f}, &Molecule3D::EnterBtnVelMid);
    Button* fast = gaze("Fast", "Fast", {x0 + 3 * dx, 8.0f}, &Molecule3D::EnterBtnVelHigh);
    gaze("Scene3D", "3D", {x0 + 4 * dx, 8.0f}, &Molecule3D::EnterBtn3D);
    gaze("SceneAR", "AR", {x0 + 5 * dx, 8.0f}, &Molecule3D::EnterBtnAR);
    b.speeds->btnLento = slow->GetComponent<Image>();
    b.speeds->btnMedio = middle->GetComponent<Image>();
    b.speeds->btnRapido = fast->GetComponent<Image>();

    gaze("ShowLoad", "Menu", {x0, -34.0f}, &Molecule3D::EnterBtnShowLoad);
    // These answer the gaze like the others, and a click as well; a click ends the dwell it
    // started, so that resting on after it does not undo it.
    auto gazeAction = [&](const char* name, const char* text, Vector2 at, Vector2 size, int fontSize,
                          std::function<void()> action) {
        Button* button = GazeButton(p, name, text, at, size, [ctl, name, action](bool on) {
            if (Molecule3D* m = ctl.get()) m->EnterBtnAction(on, name, action);
        }, fontSize);
        button->onClick.AddListener([ctl, name, action] {
            if (Molecule3D* m = ctl.get()) m->EnterBtnAction(false, name, {});
            action();
        });
        return button;
    };
    const Ref<LoadScene> loader(b.loader);
    gazeAction("Stereo", "Stereo", {x0 + dx, -34.0f}, {84.0f, 34.0f}, 14, [loader] {
        if (LoadScene* l = loader.get()) l->ToggleVR();
    });
    const Ref<ScreenShot> photo(b.photo);
    gazeAction("Photo", "Photo", {x0 + 2 * dx, -34.0f}, {84.0f, 34.0f}, 14, [photo] {
        if (ScreenShot* s = photo.get()) s->TakePhoto();
    });
    using Rotation = void (Molecule3D::*)();
    auto arrow = [&](const char* name, const char* text, Vector2 at, Rotation enter) {
        GazeButton(p, name, text, at, {40.0f, 34.0f}, [ctl, enter](bool on) {
            if (Molecule3D* m = ctl.get()) on ? (m->*enter)() : m->ExitRot();
        }, 16);
    };
    arrow("RotLeft", "<", {x0 + 3 * dx - 22.0f, -34.0f}, &Molecule3D::EnterRotLeft);
    arrow("RotRight", ">", {x0 + 3 * dx + 22.0f, -34.0f}, &Molecule3D::EnterRotRight);
    arrow("RotUp", "^", {x0 + 4 * dx - 22.0f, -34.0f}, &Molecule3D::EnterRotUp);
    arrow("RotDown", "v", {x0 + 4 * dx + 22.0f, -34.0f}, &Molecule3D::EnterRotDown);

    // The measuring toggles switch the camera's tools on and off; the results show on the HUD.
    // The controller shows all three while the balls are shown.
    const Ref<MeasureDistance> distanceTool(c->DistanceMeasure.get());
    const Ref<MeasureAngle> angleTool(c->AngleMeasure.get());
    Button* measureDistance = gazeAction("toggleMedirDistancia", "Dist.", {x0 + 5 * dx - 22.0f, -34.0f}, {40.0f, 34.0f}, 11,
                                         [distanceTool] {
                                             if (MeasureDistance* t = distanceTool.get()) t->SetEnabled(!t->enabled());
                                         });
    Button* measureAngle = gazeAction("toggleMedirAngulo", "Angle", {x0 + 5 * dx + 22.0f, -34.0f}, {40.0f, 34.0f}, 11,
                                      [angleTool] {
                                          if (MeasureAngle* t = angleTool.get()) t->SetEnabled(!t->enabled());
                                      });
    // Below the instructions, clear of their two lines.
    Image* results = Box(b.hud, "toggleResultadoMedicion", {0.0f, 104.0f}, {220.0f, 22.0f}, kPanelColour);
    c->DistanceMeasure->Result = Label(results->gameObject(), "Result", "", {-55.0f, 0.0f}, {110.0f, 22.0f}, 11);
    c->AngleMeasure->TextExit = Label(results->gameObject(), "TextExit", "", {55.0f, 0.0f}, {110.0f, 22.0f}, 11);
    c->toggleMedirDistancia = measureDistance->gameObject();
    c->toggleMedirAngulo = measureAngle->gameObject();
    c->toggleResultadoMedicion = results->gameObject();
    for (GameObject* shown : {measureDistance->gameObject(), measureAngle->gameObject(), results->gameObject()})
        shown->SetActive(false);
    c->PanelInterface = b.panelInterface;
}

// The main camera, first child of "LoadBox": the flight, head tracking, mouse-look for a paused
// flight, the desktop look-around and the measuring tools.
void BuildCamera(Built& b, const Molecule::View::RepresentationFixture& fixture) {
    GameObject* camera = fixture.camera->gameObject();
    camera->transform()->SetParent(b.loadBox->transform(), false);
    camera->transform()->SetAsFirstSibling();
    camera->transform()->SetLocalPosition(engine::kZero);
    camera->transform()->SetLocalRotation(engine::QuaternionIdentity());
    engine::Camera* lens = fixture.camera.get();
    lens->backgroundColor = Color(0.03f, 0.04f, 0.08f, 1.0f);
    lens->nearClipPlane = 0.1f;
    lens->farClipPlane = 2000.0f;
    b.camera = camera;

    auto* head = camera->AddComponent<engine::HeadTracking>();
    auto* look = camera->AddComponent<MouseLook>();
    look->SetEnabled(false);
    auto* flight = camera->AddComponent<CamAnimPath>();
    auto* path = camera->AddComponent<SplineController>();
    auto* mover = camera->AddComponent<SplineInterpolator>();
    path->SetEnabled(false);
    mover->SetEnabled(false);
    path->SplineRoot = b.splineRoot;
    path->mSplineInterp = mover;
    path->AutoClose = false;  // the flight ends at the last node
    path->Duration = VelocidadesVR::kMiddle;
    mover->Duracion = VelocidadesVR::kMiddle;
    flight->RootSpline = b.splineRoot;
    flight->MaxCam = b.loadBox->GetComponent<maxCamera>();
    flight->headVR = head;
    flight->camControlPause = look;
    flight->Mole3D = b.loadBox;
    b.speeds->SplinCTRL = path;
    b.speeds->splinInter = mover;

    b.controller->DistanceMeasure = camera->AddComponent<MeasureDistance>();
    b.controller->AngleMeasure = camera->AddComponent<MeasureAngle>();
    // Off until their toggles switch them on.
    b.controller->DistanceMeasure->SetEnabled(false);
    b.controller->AngleMeasure->SetEnabled(false);
    b.controller->LocCamera = camera;
}

}  // namespace

// The controller object both app scenes share, up to the cartoon builder; it stays inactive so
// that it wakes with every field in place.
struct LoadBoxCore {
    maxCamera* orbit;
    ParseData::ParsePDB::RequestPDB* request;
    Ribbons* ribbons;
};

LoadBoxCore BuildLoadBoxCore(Built& b, const Molecule::View::RepresentationFixture& fixture) {
    b.loadBox = GameObject::Create("LoadBox");
    b.loadBox->SetTag("LoadBox");
    b.loadBox->SetActive(false);
    auto* orbit = b.loadBox->AddComponent<maxCamera>();
    orbit->targetRoot = fixture.moleculeRoot.get();
    b.states = b.loadBox->AddComponent<EstadosUI>();
    b.speeds = b.loadBox->AddComponent<VelocidadesVR>();
    b.board = b.loadBox->AddComponent<MsgUiManager>();
    b.loadBox->AddComponent<ReadDX>();
    auto* request = b.loadBox->AddComponent<ParseData::ParsePDB::RequestPDB>();
    auto* builder = b.loadBox->AddComponent<Molecule::Control::ControlMolecule>();
    request->CtrlMol = builder;
    builder->request = request;
    Molecule::Control::ControlMolecule::traceInterpolator = GenInterpolationArray::InterpolateTrace;
    auto* ribbons = b.loadBox->AddComponent<Ribbons>();
    ribbons->SplineRoot = b.splineRoot;
    return {orbit, request, ribbons};
}

AppScene BuildMainScene(bool augmentedReality) {
    Built b;
    Molecule::View::RepresentationFixture fixture = Molecule::View::BuildRepresentationFixture();
    // The hidden cubes every load builds go here; the load hides it before they are made.
    Molecule::View::DisplayAtom::AtomCubeStyle::AtomCubeParent = GameObject::Create("AtomCubeParent");
    b.splineRoot = GameObject::Create("SplineRoot");
    b.splineRoot->SetTag("SplineRoot");
    // The turn controls turn the molecule root: the cartoon, the particles and the flight path
    // hang from it beside the balls and sticks, so every representation turns as one.
    engine::Transform* moleculeRoot = fixture.moleculeRoot->transform();
    for (const char* tag : {"RibbonObj", "ShurikenParticleManager"})
        if (GameObject* part = GameObject::FindWithTag(tag)) part->transform()->SetParent(moleculeRoot, false);
    b.splineRoot->transform()->SetParent(moleculeRoot, false);

    GameObject* splash = GameObject::Create("Splash");
    auto* splashScreen = splash->AddComponent<SplashScreen>();
    // Nothing of this scene outlives it: a scene command builds it anew.
    splashScreen->splashType = SplashScreen::SplashType::FadeOutThenLoadNextLevel;
    splash->AddComponent<checkTablet>();

    auto [orbit, request, ribbons] = BuildLoadBoxCore(b, fixture);
    b.menu = b.loadBox->AddComponent<posicionadorJson>();
    b.loader = b.loadBox->AddComponent<LoadScene>();
    // Phones start the 3D scene in the viewer; the AR scene is held in the hand.
    b.loader->VREnabled = !augmentedReality;
    b.version = b.loadBox->AddComponent<UpdateRefresh>();
    b.photo = b.loadBox->AddComponent<ScreenShot>();
    b.controller = b.loadBox->AddComponent<Molecule3D>();
    b.controller->requestPDB = request;
    b.controller->ribbons = ribbons;
    b.controller->posJsonScr = b.menu;
    auto* watch = b.loadBox->AddComponent<CatalogueWatch>();
    watch->menu = b.menu;
    watch->controller = b.controller;
    watch->reason = Settings().emptyCatalogueReason.empty()
                        ? "No catalogue from " + b.menu->URL + ": the server did not answer or lists no entry"
                        : Settings().emptyCatalogueReason;

    BuildCamera(b, fixture);
    BuildHud(b, augmentedReality);
    BuildMenu(b);
    BuildKeyboard(b);
    BuildInterface(b);
    if (auto* desk = b.camera->AddComponent<DesktopLook>()) {
        desk->controller = b.controller;
        desk->reticle = b.reticle;
    }

    // UI states: the start shows the circular menu; the normal state (a molecule on screen, or a
    // flight ended) and the play state (flying) leave the panels to the controller.
    b.states->ObjetosActivosInicio = {b.panelMenu->ref()};
    b.states->ObjetosNoActivosInicio = {b.panelKeyboard->ref(), b.panelInterface->ref()};
    b.states->ObjetosNoActivosNormal = {b.panelKeyboard->ref()};
    b.states->ObjetosNoActivosPlay = {b.panelInterface->ref(), b.panelMenu->ref()};

    EventSystem::EnsureExists()->pointerMode = PointerMode::Auto;
    b.loadBox->SetActive(true);

    AppScene scene;
    scene.loadBox = b.loadBox;
    scene.camera = b.camera;
    scene.controller = b.controller;
    scene.menu = b.menu;
    return scene;
}

DesktopParts& Desktop() {
    static DesktopParts parts;
    return parts;
}

AppScene BuildDesktopScene() {
    Built b;
    Molecule::View::RepresentationFixture fixture = Molecule::View::BuildRepresentationFixture();
    Molecule::View::DisplayAtom::AtomCubeStyle::AtomCubeParent = GameObject::Create("AtomCubeParent");
    b.splineRoot = GameObject::Create("SplineRoot");
    b.splineRoot->SetTag("SplineRoot");

    auto [orbit, request, ribbons] = BuildLoadBoxCore(b, fixture);
    b.loader = b.loadBox->AddComponent<LoadScene>();
    b.photo = b.loadBox->AddComponent<ScreenShot>();
    // Inert until the "VRPN Client" window adds the 3-D mouse.
    b.loadBox->AddComponent<VRPNAnalogController>();
    b.controller = b.loadBox->AddComponent<Molecule3D>();
    b.controller->requestPDB = request;
    b.controller->ribbons = ribbons;
    b.controller->cartoonOnLoad = false;

    BuildCamera(b, fixture);
    BuildHud(b, false, true);
    b.camera->AddComponent<DesktopOrbit>()->orbit = orbit;
    // Atom picking, on while the atom window's "Atom selection" toggle is set.
    b.camera->AddComponent<ClickAtom>()->SetEnabled(false);
    GameObject::Create("PlotManager")->AddComponent<PlotManager>();
    b.controller->LocCamera = b.camera;
    if (Desktop().menus)
        Desktop().menus(*b.loadBox, *b.controller);
    else
        engine::Log::Error("Molecule scene: no desktop menus were handed in; the viewer has no menu bar");

    EventSystem::EnsureExists()->pointerMode = PointerMode::Auto;
    b.loadBox->SetActive(true);

    AppScene scene;
    scene.loadBox = b.loadBox;
    scene.camera = b.camera;
    scene.controller = b.controller;
    return scene;
}

void BuildChooserScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    GameObject* chooser = GameObject::Create("MainMenu");
    if (Desktop().chooser)
        Desktop().chooser(*chooser);
    else
        engine::Log::Error("MainMenu scene: no chooser was handed in");
}

// The Wii-remote probe alone: a camera and the label of found remotes.
void BuildWiiCheckScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.05f, 0.05f, 0.1f, 1.0f);
    GameObject::Create("WiiCheck")->AddComponent<VeskiWiiCheck>();
}

namespace {

// After the first frame: the controller's start has set up the atom tables by then.
engine::Routine AfterFirstFrame(engine::Routine init) {
    co_await engine::NextFrame{};
    co_await std::move(init);
}

template <class Preloader>
void BuildDemoScene() {
    AppScene scene = BuildDesktopScene();
    // The surface loaded as OBJ hangs under this object (the desktop's menus make it when present).
    if (!GameObject::Find("SurfaceManager")) GameObject::Create("SurfaceManager");
    auto* preloader = scene.loadBox->AddComponent<Preloader>();
    ParseData::ParsePDB::RequestPDB* request = scene.controller ? scene.controller->requestPDB.get() : nullptr;
    if constexpr (!std::is_same_v<Preloader, ScenePreload_Network>)
        preloader->StartCoroutine(AfterFirstFrame(preloader->InitScene(request)), "InitScene");
}

}  // namespace

AppScene CurrentAppScene() {
    AppScene scene;
    GameObject* box = GameObject::Find("LoadBox");
    if (!box) return scene;
    scene.loadBox = box;
    if (engine::Transform* first = box->transform()->GetChild(0)) scene.camera = first->gameObject();
    scene.controller = box->GetComponent<Molecule3D>();
    scene.menu = box->GetComponent<posicionadorJson>();
    return scene;
}

void RegisterAppScenes() {
    RegisterResources();
    MouseOverMolecule::AttachToInteractiveBalls();
    engine::SceneManager::Register("Main3D", [] { BuildMainScene(false); });
    engine::SceneManager::Register("MainAR", [] { BuildMainScene(true); });
    engine::SceneManager::Register("Molecule", [] { BuildDesktopScene(); });
    engine::SceneManager::Register("MainMenu", [] { BuildChooserScene(); });
    engine::SceneManager::Register("WiiCheck", [] { BuildWiiCheckScene(); });
    engine::SceneManager::Register("1KX2", [] { BuildDemoScene<ScenePreload_1KX2>(); });
    engine::SceneManager::Register("Fieldlines", [] { BuildDemoScene<ScenePreload_Fieldlines>(); });
    engine::SceneManager::Register("Network", [] { BuildDemoScene<ScenePreload_Network>(); });
    engine::SceneManager::Register("FromPDB", [] { BuildDemoScene<PreloadFromPDB>(); });
    engine::SceneManager::Register("RNA", [] { BuildDemoScene<ScenePreload_RNA>(); });
    engine::SceneManager::Register("Anim", [] { BuildAnimScene(); });
}

}  // namespace app_scenes
