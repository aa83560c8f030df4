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

}  // namespace

void LoadTypeGUI::GuidedOptions(int) { Closable("Guided Navigation", C::showGuidedMenu); }

}  // namespace UI
