/*
 * Picks the bond list by display mode and turns a stride into a visit count.
 */
#include "representations/bonds/BondList.hpp"

#include "model/UIData.hpp"

namespace Molecule::View {

const Model::BondList& CurrentBondList() {
    return UI::UIData::secondarystruct ? Model::MoleculeModel::bondCAList : Model::MoleculeModel::bondEPList;
}

std::size_t VisitedBondCount(std::size_t count, int stride) {
    // The test comes before the cast, which would turn a negative stride into a huge unsigned one.
    return stride > 0 ? count / static_cast<std::size_t>(stride) : 0;
}

}  // namespace Molecule::View
