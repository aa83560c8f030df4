// Reads the HELIX/SHEET records and residue chains of the loaded molecule for the cartoon.
#include "cartoon/SecondaryStructureRecords.hpp"

#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

// Copies the lists and flags by value, so the result is a snapshot that later changes to the
// molecule store or to the guided flag do not reach; call it again after another molecule is
// loaded.
SecondaryStructureRecords SecondaryStructureRecords::FromMoleculeModel() {
    using Molecule::Model::MoleculeModel;
    SecondaryStructureRecords records;
    records.existingChain = MoleculeModel::existingChain;
    records.resChainList2 = MoleculeModel::resChainList2;
    records.ssHelixList = MoleculeModel::ssHelixList;
    records.helixChainList = MoleculeModel::helixChainList;
    records.ssStrandList = MoleculeModel::ssStrandList;
    records.strandChainList = MoleculeModel::strandChainList;
    records.firstresnb = MoleculeModel::firstresnb;
    records.guided = UI::UIData::guided;
    return records;
}
