// The molecule scale of the main controller on the object tagged "LoadBox" (its ScaleMolecule),
// which the atom and bond builders copy into UIData::ScaleParticle.
#pragma once

#include <optional>

namespace Molecule::View {

// Absent when there is no "LoadBox" object or no controller on it.
std::optional<float> ControllerMoleculeScale();

}  // namespace Molecule::View
