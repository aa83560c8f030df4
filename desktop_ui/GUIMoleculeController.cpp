// The desktop menu frame: the GUI pass entry, the window registrars, the camera-stop test and the
// small shared rows (label and slider, colour-picker opener, texture file callback).
#include "model/GUIMoleculeController.hpp"

#include "app/MouseOverMolecule.hpp"
#include "app/maxCamera.hpp"
#include "desktop_ui/ColorPicker.hpp"
#include "desktop_ui/ImprovedFileBrowser.hpp"
#include "desktop_ui/Pelorin.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Camera.hpp"
#include "model/GUIDisplay.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "tools/VRPNManager.hpp"

#include <algorithm>
#include <filesystem>

namespace UI {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using engine::gui::WindowKind;
using WindowFn = void (*)(int);

namespace {

// Declares a window at a rectangle of the layout table and keeps what the GUI returns.
void Fixed(int id, engine::Rect& rect, WindowFn function) {
    rect = GUI::Window(id, rect, function, GUIMoleculeController::emptyContent(), WindowKind::Fixed);
}

// A window sized by its content may grow past the right or bottom edge of a small screen: it is
// moved back in, from the next pass on.
void Layout(int id, engine::Rect& rect, WindowFn function) {
    rect = GUI::Window(id, rect, function, GUIMoleculeController::emptyContent(), WindowKind::Layout);
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    if (rect.x + rect.width > W) rect.x = std::max(0.0f, W - rect.width);
    if (rect.y + rect.height > H) rect.y = std::max(0.0f, H - rect.height);
}

// The custom surface texture on its way from disk; DisplayGUI keeps it once it arrived.
engine::HttpRequestPtr surfaceTextureRequest;

bool SurfaceFlag() { return GUIMoleculeController::showSurfaceMenu || GUIMoleculeController::showBfactorMenu; }

void SurfaceWindows() {
    Fixed(20, Rectangles::surfaceMenuRect, &LoadTypeGUI::Surface);
    if (engine::GameObject::FindWithTag("SurfaceManager"))
        Fixed(25, Rectangles::surfaceParametersRect, &LoadTypeGUI::SurfaceParams);
}

}  // namespace

const GUIContent& GUIMoleculeController::emptyContent() {
    static const GUIContent empty;
    return empty;
}

void GUIMoleculeController::DisplayGUI() {
    Rectangles::EnsureComputed();
    engine::gui::GUIStyle& window = GUI::skin().window;
    const int top = window.padding.top;
    window.padding.top = 5;
    GUI::Window(1, Rectangles::mainRect, &LoadTypeGUI::MainFun, emptyContent(), WindowKind::Fixed);
    GUI::skin().window.padding.top = top;

    if (firstpass) {
        firstpass = false;
        if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = engine::Color(0, 0, 0, 1);
    }
    // Held here for the pass: the picker's own "Close" drops it from the static.
    if (std::shared_ptr<ColorPicker> picker = m_colorPicker) picker->Draw();
    if (surfaceTextureRequest && surfaceTextureRequest->isDone()) {
        if (surfaceTextureRequest->texture()) extSurf = surfaceTextureRequest->texture();
        else engine::Log::Error("GUIMoleculeController > cannot load the surface texture " + m_textPath);
        surfaceTextureRequest.reset();
    }
    colorRed = BackgroundColor->color.r;
    colorGreen = BackgroundColor->color.g;
    colorBlue = BackgroundColor->color.b;
}

// ---- Registrars

void GUIMoleculeController::SetAtomMenu() {
    if (showAtomMenu) Fixed(10, Rectangles::atomMenuRect, &LoadTypeGUI::AtomMenu);
}

void GUIMoleculeController::SetAtomType() {
    if (showAtomType && showAtomMenu) Fixed(11, Rectangles::atomStyleRect, &LoadTypeGUI::AtomStyle);
}

void GUIMoleculeController::SetBondType() {
    if (showBondType && showAtomMenu) Fixed(11, Rectangles::bondTypeRect, &LoadTypeGUI::Bond);
}

void GUIMoleculeController::SetTarnel() {
    showTarnelsMenu = UIData::bondtype == UIData::BondType::velloq && !showBondType && !showAtomType && showAtomMenu;
    if (showTarnelsMenu) Fixed(12, Rectangles::tarnelRect, &LoadTypeGUI::TarnelStyle);
}

void GUIMoleculeController::SetCubeLineBond() {
    showCubeLineBondMenu = (UIData::bondtype == UIData::BondType::cube || UIData::bondtype == UIData::BondType::line) &&
                           !showBondType && !showAtomType && showAtomMenu;
    if (showCubeLineBondMenu) Fixed(13, Rectangles::cubeLineBondRect, &LoadTypeGUI::CubeLineBond);
}

void GUIMoleculeController::SetMetaphorType() {
    if (showMetaphorType && showAtomMenu) Fixed(23, Rectangles::metaphorRect, &LoadTypeGUI::Metaphor);
}

void GUIDisplay::SetAtomScales() {
    if (GUIMoleculeController::showSetAtomScales) Layout(41, Rectangles::atomScalesRect, &GUIDisplay::LoadMenu);
}

void GUIMoleculeController::SetPanels() { Layout(44, Rectangles::panelsMenuRect, &GUIDisplay::PanelsMenu); }
void GUIMoleculeController::SetAtomsExtended() {
    Layout(45, Rectangles::atomsExtendedMenuRect, &GUIDisplay::AtomsExtendedMenu);
}
void GUIMoleculeController::SetResidues() { Layout(46, Rectangles::residuesMenuRect, &GUIDisplay::ResiduesMenu); }
void GUIMoleculeController::SetChains() { Layout(47, Rectangles::chainsMenuRect, &GUIDisplay::ChainsMenu); }

void GUIMoleculeController::SetSecStructMenu() {
    if (showSecStructMenu) Fixed(587, Rectangles::secStructMenuRect, &LoadTypeGUI::SecStructMenu);
}

void GUIMoleculeController::setSugarMenu() {
    if (showSugarChainMenu) Fixed(454654, Rectangles::SugarMenuRect, &LoadTypeGUI::SugarM);
}

void GUIMoleculeController::setSugarRibbonsTuneMenu() {
    if (showSugarRibbonsTuneMenu) Fixed(4554, Rectangles::SugarRibbonsTuneRect, &LoadTypeGUI::SugarRibbonsTune);
}

void GUIMoleculeController::setColorTuneMenu() {
    if (showColorTuneMenu) Fixed(45154, Rectangles::ColorTuneRect, &LoadTypeGUI::ColorTuneMenu);
}

void GUIMoleculeController::SetSurfaceMenu() {
    if (showSurfaceMenu) SurfaceWindows();
}

void GUIMoleculeController::SetBfactorMenu() {
    if (showBfactorMenu) SurfaceWindows();
}

void GUIMoleculeController::SetHydroMenu() {
    if (showHydroMenu && showSurfaceMenu) Fixed(2001, Rectangles::hydroMenuRect, &LoadTypeGUI::HydroMenu);
}

void GUIMoleculeController::SetSurfaceTexture() {
    if (showSurfaceTexture && SurfaceFlag()) Fixed(41, Rectangles::textureRect, &LoadTypeGUI::SurfaceTexture);
}

void GUIMoleculeController::SetSurfaceCut() {
    if (!(showSurfaceCut && SurfaceFlag())) return;
    Fixed(21, Rectangles::surfaceCutRect, &LoadTypeGUI::SurfaceCut);
    const engine::Rect pad = Rectangles::movePlaneRect;
    Fixed(22, Rectangles::movePlaneRect, &LoadTypeGUI::MoveCutPlane);
    // Below its title strip a drag moves the cut plane, not the pad.
    if (!cutPlaneIsDraggable) Rectangles::movePlaneRect = pad;
}

void GUIMoleculeController::SetSurtfaceMobileCut() {
    if (showSurfaceMobileCut && SurfaceFlag())
        Fixed(21, Rectangles::surfaceMobileCutRect, &LoadTypeGUI::SurfaceMobileCut);
}

void GUIMoleculeController::SetFieldMenu() {
    if (showElectrostaticsMenu) Fixed(30, Rectangles::electroMenuRect, &LoadTypeGUI::Electrostatics);
    if (showFieldLines && showElectrostaticsMenu) Fixed(31, Rectangles::fieldLinesRect, &LoadTypeGUI::FieldLines);
}

void GUIMoleculeController::SetManipulatorMenu() {
    if (showManipulatorMenu) Fixed(42, Rectangles::manipulatorRect, &LoadTypeGUI::Display);
}

void GUIMoleculeController::SetMnipulatormove() {
    if (!showManipulatorMenu) Fixed(42, Rectangles::manipulatorMoveRect, &LoadTypeGUI::Manipulator);
}

void GUIMoleculeController::SetBackGroundType() {
    if (showBackgroundType) Fixed(43, Rectangles::backTypeRect, &LoadTypeGUI::Background);
}

void GUIMoleculeController::SetAdvMenu() {
    if (showAdvMenu) Layout(142, Rectangles::advOptionsRect, &LoadTypeGUI::AdvOptions);
}

void GUIMoleculeController::SetGuidedMenu() {
    if (showGuidedMenu) Layout(143, Rectangles::GuidedNavRect, &LoadTypeGUI::GuidedOptions);
}

void GUIMoleculeController::SetVRPNMenu() {
    if (showVRPNMenu) Fixed(419, Rectangles::vrpnMenuRect, &VRPNManager::VRPNM);
}

void GUIMoleculeController::SetPelorinMenu() {
    if (showPelorinMenu) Fixed(420, Rectangles::pelorinMenuRect, &Pelorin::PelorinM);
}

// ---- Camera stop

void GUIMoleculeController::CameraStop() {
    Rectangles::EnsureComputed();
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    const engine::Vector2 point{pointer.x, H - pointer.y};
    const bool stop = !engine::Rect{0, 0, W, H}.Contains(point) || GUI::hotControl() != 0 ||
                      (m_colorPicker && m_colorPicker->enabled() && Rectangles::colorPickerRect.Contains(point)) ||
                      (showSurfaceMenu && showSurfaceCut && Rectangles::movePlaneRect.Contains(point)) ||
                      (showBackgroundType && Rectangles::backTypeRect.Contains(point)) || toggle_NA_CAMLOCK ||
                      UIData::cameraStop || MouseOverMolecule::stopCamera;
    maxCamera::cameraStop = stop;
    UIData::cameraStop2 = stop;
}

// ---- Shared rows

void GUIMoleculeController::CreateColorPicker(std::shared_ptr<ColorObject> col, const std::string& title,
                                              std::optional<std::vector<std::string>> atomTarget,
                                              const std::string& residueTarget, const std::string& chainTarget) {
    Rectangles::EnsureComputed();
    m_colorPicker.reset();
    m_colorPicker = std::make_shared<ColorPicker>(Rectangles::colorPickerRect, std::move(col), std::move(atomTarget),
                                                  residueTarget, chainTarget, title, -1);
}

float GUIMoleculeController::LabelSlider(float sliderValue, float sliderMinValue, float sliderMaxValue,
                                         std::string_view labelText, std::string_view toolTip, bool enable,
                                         int sliderwidth, int labelwidth, bool newLine) {
    static GUIContent label;  // its storage is kept from pass to pass
    label.text.assign(labelText);
    label.tooltip.assign(toolTip);
    GUI::SetEnabled(enable);
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::MinWidth(static_cast<float>(labelwidth))});
    if (newLine) {
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal();
    }
    const float value = GUILayout::HorizontalSlider(sliderValue, sliderMinValue, sliderMaxValue,
                                                    {GUILayout::Width(static_cast<float>(sliderwidth))});
    GUILayout::EndHorizontal();
    Molecule::Model::MoleculeModel::newtooltip = GUI::tooltip();
    return value;
}

std::string GUIMoleculeController::queryBestTextures() { return onlyBestTextures ? "On" : "Off"; }

void GUIMoleculeController::FileSelectedCallback(const std::optional<std::string>& path) {
    m_fileBrowser.reset();
    if (path) {
        m_textPath = *path;
        m_last_extSurf_Path = std::filesystem::path(*path).parent_path().string();
        externalSurfaceTexture = true;
        surfaceTextureDone = false;
        extSurf.reset();
        surfaceTextureRequest = engine::Http::GetTexture("file://" + *path);
        engine::Log::Info(*path);
    }
    surfaceTexture = false;
    FileBrowser_show2 = false;
}

void GUIMoleculeController::VisualControl() {
    GUILayout::BeginHorizontal();
    GUILayout::Label(GUIContent("Visual"), {GUILayout::MaxWidth(50)});
    UIData::toggleMouse = GUILayout::Toggle(UIData::toggleMouse, GUIContent("Mouse"));
    UIData::toggleKey = !UIData::toggleMouse;
    UIData::toggleKey = GUILayout::Toggle(UIData::toggleKey, GUIContent("Key"));
    UIData::toggleMouse = !UIData::toggleKey;
    GUILayout::EndHorizontal();
}

const engine::gui::GUIStyle& GUIMoleculeController::CentredText() {
    if (!m_centredText) {
        m_centredText = std::make_shared<engine::gui::GUIStyle>(GUI::skin().label);
        m_centredText->alignment = engine::gui::TextAnchor::MiddleCenter;
    }
    return *m_centredText;
}

}  // namespace UI
