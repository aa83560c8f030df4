// Bonds by distance with element-dependent cut-offs, hydrogens kept to one bond. A spatial grid
// finds the candidates; pairs are taken in the order of the plain loop "for each i, for each
// j > i" (the hydrogen rule and the bond cap depend on that order).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/MoleculeModel.hpp"

namespace Molecule::Model {

// No atom gets more bonds than this (a hydrogen gets one): overlapping copies of atoms
// (dummy atoms, alternate locations) would otherwise bond to every copy near them. Real
// structures stay far below it (at most 7 in the shared entries).
constexpr int kMaxBondsPerAtom = 16;
// The search grid's cells are cubes twice as wide as the molecule's largest cut-off, anchored at
// its lowest coordinates; only the first atoms of a cell, in file order, up to this many, take
// part in the search, the others get no distance bonds. Real structures hold at most 13 atoms
// in a cell of 3.4-3.8 Angstrom (47 in the 7 Angstrom cells of a molecule with a "CAL" atom and
// oxygens); the cap bounds the work of each atom, so the search is linear in the atom count for
// any input.
constexpr int kMaxAtomsPerCell = 128;

// Squared cut-offs, first match wins: atom j named "CAL" with an oxygen i 12.25; either atom S
// 3.6481; either P 2.89; O with H 3.3856; anything else 2.89. Two hydrogens never bond. A null
// type counts as "other". The lists are parallel; only the common length is searched. A pair is
// kept when both atoms are still below their bond limit.
BondList FindDistanceBonds(const std::vector<engine::Vector3>& positions, const std::vector<AtomTypeRef>& types,
                           const std::vector<std::string>& names);

}  // namespace Molecule::Model
