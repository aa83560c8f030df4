// Bonds by distance with element-dependent cut-offs, hydrogens kept to one bond. A spatial grid
// finds the candidates; the result is exactly the pairs, in exactly the order, of the plain loop
// "for each i, for each j > i" (the hydrogen rule depends on that order).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/MoleculeModel.hpp"

namespace Molecule::Model {

// Squared cut-offs, first match wins: atom j named "CAL" with an oxygen i 12.25; either atom S
// 3.6481; either P 2.89; O with H 3.3856; anything else 2.89. Two hydrogens never bond. A null
// type counts as "other". The lists are parallel; only the common length is searched.
BondList FindDistanceBonds(const std::vector<engine::Vector3>& positions, const std::vector<AtomTypeRef>& types,
                           const std::vector<std::string>& names);

}  // namespace Molecule::Model
