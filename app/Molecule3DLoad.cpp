// The main controller's load and display sequence: scene clear, load routines, cartoon, return
// to the menu, zoom and the desktop file-open entry.
//
// MINIMAL BODIES: the members marked "minimal" only do what the rest of the controller needs
// today; the load sequence fills them.
#include "app/CamAnimPath.hpp"
#include "app/Molecule3D.hpp"
#include "app/posicionadorJson.hpp"
#include "engine/core/Log.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/DisplayMolecule.hpp"

using engine::GameObject;
using UI::UIData;

// Minimal: the flag part of the clear; destroying the displayed objects, the store lists and the
// path nodes come with the load sequence.
void Molecule3D::ClearSceneVar() {
    InitializeUIData();
    UIData::isParticlesInitialized = false;
    UI::GUIMoleculeController::globalRadius = 0.25f;
    UIData::secondarystruct = false;
    UIData::atomtype = AtomType::noatom;
    UIData::bondtype = BondType::nobond;
    MoleculaCargada = false;
    UIData::isclear = false;
    CleanSplineRoot();
}

// Minimal: the flag writes; the roots' children are not destroyed yet.
void Molecule3D::InitializeUIData() {
    UIData::Reset();
    UIData::CalcProgress = 0.0f;
}

// Minimal: nothing is removed yet.
void Molecule3D::CleanSplineRoot() {}

// Minimal: nothing is destroyed yet.
void Molecule3D::destroyChilds(GameObject*) {}

// Minimal: takes the request (so one request starts one routine) and reports that nothing is
// loaded.
engine::Routine Molecule3D::loadLoadFile() {
    UIData::isOpenFile = false;
    engine::Log::Warning("loadLoadFile: the load sequence is not built; nothing loaded");
    co_return;
}

// Minimal: loads nothing.
engine::Routine Molecule3D::loadFile() { co_return; }

// Minimal: builds no cartoon.
engine::Routine Molecule3D::ShowStructure() {
    engine::Log::Warning("ShowStructure: the cartoon build is not connected; nothing built");
    co_return;
}

void Molecule3D::Display() {
    engine::Log::Warning("DISPLAY");
    Molecule::View::DisplayMolecule::Display();
    Molecule::View::DisplayMolecule::DisplayFieldLine();
    UI::GUIMoleculeController::InitMoleculeParameters();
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

// Minimal: the zoom routines are not built yet.
void Molecule3D::ZoomIn() { engine::Log::Info("ZoomIn"); }
void Molecule3D::ZoomOut() { engine::Log::Info("ZoomOut"); }
void Molecule3D::StopZoomProc() {}
engine::Routine Molecule3D::DoZoomIn() { co_return; }
engine::Routine Molecule3D::DoZoomOut() { co_return; }

// Minimal: the desktop file-open entry is not built yet.
void Molecule3D::FileOk(const std::string&) { engine::Log::Info("Cargamos desde el panel"); }
