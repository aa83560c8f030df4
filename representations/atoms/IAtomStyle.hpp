// Contract of the atom builders: one build of the atom objects for a representation.
#pragma once

#include "model/UIData.hpp"

namespace Molecule::View::DisplayAtom {

class IAtomStyle {
public:
    virtual ~IAtomStyle() = default;
    // Replaces MoleculeModel::atoms by the objects made and initialises the manager.
    // force_display only matters for particleball (rebuild although particles exist).
    virtual void DisplayAtoms(UI::UIData::AtomType type_atom, bool force_display) = 0;
};

}  // namespace Molecule::View::DisplayAtom
