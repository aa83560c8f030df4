// The molecule scale of the main controller on the object tagged "LoadBox" (its ScaleMolecule),
// which the atom and bond builders copy into UIData::ScaleParticle. The controller lives above
// the representations, so it publishes its scale through this interface.
#pragma once

#include <optional>

namespace Molecule::View {

class MoleculeScaleSource {
public:
    virtual ~MoleculeScaleSource() = default;
    virtual float MoleculeScale() const = 0;
};

// Absent when there is no "LoadBox" object or no scale source on it.
std::optional<float> ControllerMoleculeScale();

}  // namespace Molecule::View
