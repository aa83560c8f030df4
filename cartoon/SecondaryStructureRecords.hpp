// What the record-based secondary-structure classification reads of the molecule store.
#pragma once

#include <array>
#include <string>
#include <vector>

struct SecondaryStructureRecords {
    std::vector<std::string> existingChain;
    std::vector<std::string> resChainList2;
    std::vector<std::array<float, 4>> ssHelixList;  // {first residue, last residue, length, class}
    std::vector<std::string> helixChainList;
    std::vector<std::array<float, 2>> ssStrandList;  // {first residue, last residue}
    std::vector<std::string> strandChainList;
    int firstresnb = 0;
    bool guided = false;  // UIData::guided

    // The records of the loaded molecule (MoleculeModel, UIData) as they are now.
    static SecondaryStructureRecords FromMoleculeModel();
};
