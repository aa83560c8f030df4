// The desktop GUI pass host and the frame-rate measure.
#include "desktop_ui/DesktopMenus.hpp"

#include "app/Molecule3D.hpp"
#include "app/scenes/AppScenes.hpp"
#include "desktop_ui/ColorPicker.hpp"
#include "desktop_ui/MainMenu.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "desktop_ui/ImprovedFileBrowser.hpp"
#include "desktop_ui/OpenMenu.hpp"
#include "desktop_ui/Pelorin.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Time.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/SurfaceManager.hpp"
#include "tools/ClickAtom.hpp"

using UI::GUIMoleculeController;

void DesktopMenus::Awake() { engine::gui::ImmediateGui::Install(); }

void DesktopMenus::HandInSceneParts() {
    app_scenes::Desktop().menus = [](engine::GameObject& loadBox, Molecule3D& controller) {
        UI::OpenMenu::Reset();
        // Read once per run: the tables are never emptied and a second read meets its keys again.
        if (UI::GUIDisplay::panelDict.empty()) UI::GUIDisplay::InitRenderDict();
        if (UI::GUIDisplay::textureMenuList.empty()) UI::GUIDisplay::InitTextureMenuList();
        loadBox.AddComponent<DesktopMenus>()->controller = &controller;
        // The surface windows build under "SurfaceManager" and recolour through "NewSurfaceManager";
        // the surfaces hang from the molecule's root so that they turn with its atoms.
        engine::GameObject* surfaces = engine::GameObject::Create("SurfaceManager");
        if (engine::Transform* root = UI::UIData::RootPrinc.get()) {
            surfaces->transform()->SetParent(root, false);
            if (engine::GameObject* iso = engine::GameObject::Find("ElectIsoManager"))
                iso->transform()->SetParent(root, false);
        }
        engine::GameObject* colouring = engine::GameObject::Create("SurfaceColoring");
        colouring->SetTag("NewSurfaceManager");
        colouring->AddComponent<SurfaceManager>();
        Pelorin::ResetStatics();
        Pelorin::RegisterTemplates();
    };
    app_scenes::Desktop().chooser = [](engine::GameObject& chooser) { chooser.AddComponent<MainMenu>(); };
    // A click on the open colour picker belongs to the picker, not to the atom behind it.
    ClickAtom::pointerOverColorPicker = [](const engine::Vector2& point) {
        const auto& picker = GUIMoleculeController::m_colorPicker;
        return picker && picker->enabled() && UI::Rectangles::colorPickerRect.Contains(point);
    };
}

void DesktopMenus::Update() {
    fpsTime_ += engine::Time::unscaledDeltaTime();
    ++fpsFrames_;
    if (fpsTime_ < 0.5f) return;
    Molecule::Model::MoleculeModel::FPS = engine::FormatFloat(static_cast<float>(fpsFrames_) / fpsTime_, 1);
    fpsTime_ = 0.0f;
    fpsFrames_ = 0;
}

void DesktopMenus::OnGUI() {
    if (Molecule3D* main = controller.get()) Pass(*main);
}

void DesktopMenus::Pass(Molecule3D& controller) {
    UI::GUIDisplay* display = controller.gUIDisplay.get();
    if (!display || !display->gUIMoleculeController) return;
    GUIMoleculeController& menus = *display->gUIMoleculeController;

    menus.DisplayGUI();
    if (GUIMoleculeController::showOpenMenu) UI::OpenMenu::Draw();

    GUIMoleculeController::SetAtomMenu();
    GUIMoleculeController::SetAtomType();
    GUIMoleculeController::SetBondType();
    GUIMoleculeController::SetTarnel();
    GUIMoleculeController::SetCubeLineBond();
    GUIMoleculeController::SetMetaphorType();
    UI::GUIDisplay::SetAtomScales();
    if (GUIMoleculeController::showPanelsMenu) GUIMoleculeController::SetPanels();
    if (GUIMoleculeController::showAtomsExtendedMenu) GUIMoleculeController::SetAtomsExtended();
    if (GUIMoleculeController::showResiduesMenu) GUIMoleculeController::SetResidues();
    if (GUIMoleculeController::showChainsMenu) GUIMoleculeController::SetChains();
    GUIMoleculeController::SetSecStructMenu();
    GUIMoleculeController::setSugarMenu();
    GUIMoleculeController::setSugarRibbonsTuneMenu();
    GUIMoleculeController::setColorTuneMenu();
    GUIMoleculeController::SetSurfaceMenu();
    GUIMoleculeController::SetBfactorMenu();
    GUIMoleculeController::SetHydroMenu();
    GUIMoleculeController::SetSurfaceTexture();
    GUIMoleculeController::SetSurfaceCut();
    GUIMoleculeController::SetSurtfaceMobileCut();
    GUIMoleculeController::SetFieldMenu();
    GUIMoleculeController::SetManipulatorMenu();
    GUIMoleculeController::SetMnipulatormove();
    GUIMoleculeController::SetBackGroundType();
    GUIMoleculeController::SetAdvMenu();
    GUIMoleculeController::SetGuidedMenu();
    GUIMoleculeController::SetVRPNMenu();
    GUIMoleculeController::SetPelorinMenu();

    // Browsers the texture windows open; held for the pass, their callbacks drop them.
    if (std::shared_ptr<ImprovedFileBrowser> browser = GUIMoleculeController::m_fileBrowser) browser->Draw();
    if (std::shared_ptr<ImprovedFileBrowser> browser = display->m_fileBrowser) browser->Draw();

    menus.RenderHelp();
    // The help text promises the tooltip of the control under the pointer in the bottom left.
    if (const std::string& tip = engine::gui::GUI::tooltip(); !tip.empty()) {
        static engine::gui::GUIContent shown;  // its storage is kept from pass to pass
        shown.text = tip;
        const engine::Rect& info = UI::Rectangles::fpsInfosRect;
        // Above the information label, which grows upwards to its three lines.
        engine::gui::GUI::Label(engine::Rect{info.x + 4.0f, info.yMax() - 90.0f, 600.0f, 22.0f}, shown);
    }
    GUIMoleculeController::CameraStop();
}
