// The bond list the bond builders draw and the stride they visit it by.
#pragma once

#include "model/MoleculeModel.hpp"

namespace Molecule::View {

// bondCAList under UIData::secondarystruct, else bondEPList.
const Model::BondList& CurrentBondList();
// Bonds visited with the stride: count / stride of them (none for a stride of 0 or below).
std::size_t VisitedBondCount(std::size_t count, int stride);

}  // namespace Molecule::View
