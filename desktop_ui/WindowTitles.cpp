// The desktop windows of the registrar table, each with its title row: closable windows write
// the result of their "X" into their own show flag. Their controls are drawn below the title.
#include "engine/imgui/GUI.hpp"
#include "model/GUIDisplay.hpp"
#include "model/LoadTypeGUI.hpp"
#include "model/MoleculeModel.hpp"

namespace UI {

namespace {

using C = GUIMoleculeController;

void Closable(const char* title, bool& flag) {
    flag = LoadTypeGUI::SetTitleExit(title);
    Molecule::Model::MoleculeModel::newtooltip = engine::gui::GUI::tooltip();
    engine::gui::GUI::DragWindow();
}

void Titled(const char* title) {
    LoadTypeGUI::SetTitle(title);
    engine::gui::GUI::DragWindow();
}

}  // namespace

void LoadTypeGUI::SugarM(int) { Closable("Sugar", C::showSugarChainMenu); }
void LoadTypeGUI::SugarRibbonsTune(int) { Closable("Tune Menu", C::showSugarRibbonsTuneMenu); }
void LoadTypeGUI::ColorTuneMenu(int) { Closable("ColorTune Menu", C::showColorTuneMenu); }
void LoadTypeGUI::Surface(int) { Closable("Surface", C::showSurfaceMenu); }
void LoadTypeGUI::SurfaceParams(int) { Titled("Parameters"); }
void LoadTypeGUI::HydroMenu(int) { Titled("Hydrophobic scales"); }

void LoadTypeGUI::SurfaceCut(int) { Closable("Cut Parameters", C::showSurfaceCut); }
void LoadTypeGUI::MoveCutPlane(int) { Titled("Move cut plane"); }
void LoadTypeGUI::SurfaceMobileCut(int) { Titled("Surface Mobile Cut"); }
void LoadTypeGUI::Electrostatics(int) { Closable("Electrostatics", C::showElectrostaticsMenu); }
void LoadTypeGUI::FieldLines(int) { engine::gui::GUI::DragWindow(); }
void LoadTypeGUI::Display(int) { Closable("Display", C::showManipulatorMenu); }
void LoadTypeGUI::Manipulator(int) { Titled("Molecule Manipulator"); }
void LoadTypeGUI::Background(int) { Closable("Background", C::showBackgroundType); }
void LoadTypeGUI::AdvOptions(int) { Closable("Advanced Options", C::showAdvMenu); }
void LoadTypeGUI::GuidedOptions(int) { Closable("Guided Navigation", C::showGuidedMenu); }


}  // namespace UI
