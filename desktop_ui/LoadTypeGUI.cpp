// The menu bar (window 1) with its twelve entries, and the title rows every window starts with.
#include "model/LoadTypeGUI.hpp"

#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/managers/TarnManager.hpp"
#include "tools/VRPNManager.hpp"

namespace UI {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

// The values index the table in EntryContent, so the two must keep the same order: Surface is 3
// and entries[3] holds the "Surface" caption. A new entry goes into both at the same position.
enum class Entry { File, Atoms, SecStructures, Surface, Electrostat, Display, Advanced, Guided, Sugar, VRPN, Pelorin, Reset };

const GUIContent& EntryContent(Entry entry) {
    // Built on the first call and kept, so later passes draw the bar from the same contents
    // without constructing strings again.
    static const GUIContent entries[] = {
        {"File", "Open the File Open dialogue"},
        {"Atoms", "Open the Atom appearance dialogue"},
        {"Sec. Structures", "Open the secondary structures dialogue"},
        {"Surface", "Open the Surface rendering dialogue"},
        {"Electrostat.", "Open the electrostatics field lines dialogue"},
        {"Display", "Open display configuration menu"},
        {"Advanced", "Opens the advanced options menu"},
        {"Guided Nav.", "Opens the guided navigation menu"},
        {"Sugar", "Opens the Sugar visualisation menu"},
        {"VRPN", "Configure and run a VRPN client"},
        {"Pelorin", "Configure and run a molecular dynamics simulation"},
        {"Reset", "Resets the molecule to its original position"},
    };
    return entries[static_cast<int>(entry)];
}

// Sets the enabled state before drawing, so an entry does not inherit its neighbour's state. The
// state stays set after the call, which is why MainFun turns it back on behind the last entry.
bool Pressed(Entry entry, bool enabled) {
    GUI::SetEnabled(enabled);
    return GUILayout::Button(EntryContent(entry));
}

// Null when the scene box is gone or carries no maxCamera; both callers test the result before
// using it.
maxCamera* Orbit() {
    engine::GameObject* box = GUIMoleculeController::scenecontroller.get();
    return box ? box->GetComponent<maxCamera>() : nullptr;
}

void PressFile() {
    using C = GUIMoleculeController;
    // A press while the window is open only closes it and leaves the other flags alone; the
    // clearing below belongs to opening.
    if (C::showOpenMenu) {
        C::showOpenMenu = false;
        return;
    }
    C::showOpenMenu = true;
    C::showAtomMenu = C::showSurfaceMenu = C::showBfactorMenu = C::showElectrostaticsMenu = false;
    C::showManipulatorMenu = C::showSetAtomScales = C::showPanelsMenu = false;
    C::m_colorPicker.reset();
    C::showSurfaceButton = C::showBackgroundType = C::showSurfaceCut = C::showSurfaceMobileCut = false;
    C::showSurfaceTexture = C::showAtomsExtendedMenu = C::showResiduesMenu = C::showChainsMenu = false;
    C::toggle_NA_SWITCH = C::showSugarChainMenu = C::showVRPNMenu = C::showPelorinMenu = false;
}

void PressReset() {
    if (maxCamera* orbit = Orbit()) orbit->ToCenter();
    // The camera is recentred for any atom type, but atom positions are put back only while the
    // tarnel representation is the current one.
    if (UIData::atomtype != UIData::AtomType::tarnel) return;
    if (engine::GameObject* holder = engine::GameObject::FindWithTag("TarnManager"))
        if (auto* manager = holder->GetComponent<Molecule::View::TarnManager>()) manager->ResetPositions();
}

}  // namespace

void LoadTypeGUI::MainFun(int) {
    // The cast gives null both for an empty reference and for a component of another type, and
    // then the atoms' visibility is left as it is. Otherwise the toggle is applied again on each
    // call, so changing toggle_NA_HIDE elsewhere is enough to hide or show them.
    if (auto* controller = dynamic_cast<Molecule3D*>(Molecule3DComp.get())) {
        if (toggle_NA_HIDE)
            controller->HideAtoms();
        else
            controller->ShowAtoms();
    }

    // Read once for the whole bar: without a displayed molecule, File is the one entry that can be
    // pressed.
    const bool molecule = UIData::hasMoleculeDisplay;
    GUILayout::BeginHorizontal();
    if (Pressed(Entry::File, true)) PressFile();
    if (Pressed(Entry::Atoms, molecule)) {
        // Closing takes the atom scale window along with it, while opening closes the file window,
        // so these two are not opened side by side from here.
        if (showAtomMenu) {
            showAtomMenu = false;
            showSetAtomScales = false;
        } else {
            showAtomMenu = true;
            showOpenMenu = false;
        }
    }
    if (Pressed(Entry::SecStructures, molecule)) showSecStructMenu = !showSecStructMenu;
    if (Pressed(Entry::Surface, molecule)) {
        if (showSurfaceMenu) {
            showSurfaceMenu = false;
            showSurfaceTexture = false;
        } else {
            showSurfaceMenu = true;
            showBfactorMenu = false;
            showOpenMenu = false;
        }
        // Stands outside the branch above, so it runs on the closing press as well as the opening
        // one. It acts only when the surface mode is not yet chosen: it switches the mode over
        // from toggleBfac and clears pdbGen.
        if (!UIData::toggleSurf) {
            UIData::toggleBfac = false;
            UIData::toggleSurf = true;
            pdbGen = false;
        }
    }
    // Needs a field file as well as a molecule; OpenMenu::OpenFile sets dxFileExists according to
    // whether a ".dx" file lies beside the opened one.
    if (Pressed(Entry::Electrostat, molecule && Molecule::Model::MoleculeModel::dxFileExists)) {
        if (showElectrostaticsMenu) {
            showElectrostaticsMenu = false;
            showGrayColor = false;
            m_colorPicker.reset();
        } else {
            showElectrostaticsMenu = true;
            showOpenMenu = false;
        }
    }
    if (Pressed(Entry::Display, molecule)) showManipulatorMenu = !showManipulatorMenu;
    if (Pressed(Entry::Advanced, molecule)) showAdvMenu = !showAdvMenu;
    if (Pressed(Entry::Guided, molecule)) showGuidedMenu = !showGuidedMenu;
    if (Pressed(Entry::Sugar, molecule)) showSugarChainMenu = !showSugarChainMenu;
    if (Pressed(Entry::VRPN, molecule)) {
        showVRPNMenu = !showVRPNMenu;
        VRPNManager::CreateFromMenu();
    }
    if (Pressed(Entry::Pelorin, molecule)) showPelorinMenu = !showPelorinMenu;
    if (Pressed(Entry::Reset, molecule)) PressReset();
    GUILayout::EndHorizontal();
    // The enabled state is shared by the whole GUI. Without this line, a bar drawn with no
    // molecule would leave the controls drawn after it disabled.
    GUI::SetEnabled(true);

    if (maxCamera* orbit = Orbit()) {
        // Acts only when the toggle and the camera disagree, so the box is put back to its stored
        // rotation and position once, at the moment the orbit is switched off, and can be moved
        // freely afterwards.
        if (toggle_NA_MAXCAM && !orbit->enabled()) {
            orbit->SetEnabled(true);
        } else if (!toggle_NA_MAXCAM && orbit->enabled()) {
            orbit->SetEnabled(false);
            engine::Transform* box = scenecontroller->transform();
            box->SetRotation(NA_SCCROT);
            box->SetPosition(NA_SCCPOS);
        }
        if (toggle_NA_AUTOMOVE != orbit->automove) orbit->automove = toggle_NA_AUTOMOVE;
    }
    // Taken after the buttons are drawn, so that it can hold the tooltip of the entry under the
    // pointer.
    Molecule::Model::MoleculeModel::newtooltip = GUI::tooltip();
}

namespace {

// A window title as a label's content; its storage is kept, so drawing titles allocates nothing.
const GUIContent& TitleContent(std::string_view s) {
    // One object serves both title functions and the next call overwrites its text, so the
    // returned reference has to be drawn at once and not kept.
    static GUIContent title;
    title.text.assign(s);
    return title;
}

}  // namespace

void LoadTypeGUI::SetTitle(std::string_view s) {
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(TitleContent(s));
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
}

// Returns whether the window stays open: true normally, false in the pass where "X" is pressed. A
// caller can therefore assign the result straight to its show flag, as OpenMenu::Window does.
bool LoadTypeGUI::SetTitleExit(std::string_view s) {
    static const GUIContent close("X", "Close window");
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(TitleContent(s));
    GUILayout::FlexibleSpace();
    const bool pressed = GUILayout::Button(close);
    GUILayout::EndHorizontal();
    return !pressed;
}

}  // namespace UI
