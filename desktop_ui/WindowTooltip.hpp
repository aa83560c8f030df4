// The tooltip of the control under the pointer, kept for the status corner after each window.
#pragma once

#include "engine/imgui/GUI.hpp"
#include "model/MoleculeModel.hpp"

namespace UI {

inline void CopyTooltip() { Molecule::Model::MoleculeModel::newtooltip = engine::gui::GUI::tooltip(); }

}  // namespace UI
