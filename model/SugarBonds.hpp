// The bonds between atoms of sugar residues, renumbered into the store's sugar atom lists.
#pragma once

#include <string>
#include <vector>

#include "model/MoleculeModel.hpp"

namespace Molecule::Model {

// Each bond of `bonds` (indices into the all-atom lists) whose two atoms are both in a residue
// named in MoleculeModel::sugarResname, as indices into the sugar atom lists (the sugar atoms in
// file order), in the order of `bonds`. Bonds naming atoms outside `resnames` are left out.
BondList SugarBondsOf(const BondList& bonds, const std::vector<std::string>& resnames);

// Fills MoleculeModel::bondEPSugarList from the bonds just computed; leaves it empty (with a
// warning) when the sugar atom lists do not match the residue names.
void StoreSugarBonds(const BondList& bonds);

}  // namespace Molecule::Model
