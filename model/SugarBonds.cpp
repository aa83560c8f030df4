// Sugar bonds from the all-atom bond list.
#include "model/SugarBonds.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.hpp"

namespace Molecule::Model {

namespace {

// Sugar-list index of each atom, -1 for the others.
std::vector<int> SugarIndexOf(const std::vector<std::string>& resnames) {
    const std::unordered_set<std::string> sugars(MoleculeModel::sugarResname.begin(), MoleculeModel::sugarResname.end());
    std::vector<int> index(resnames.size(), -1);
    // Counts sugar atoms only, so the numbering has no gaps: with residues protein, sugar,
    // protein, sugar the result is -1, 0, -1, 1.
    int next = 0;
    for (std::size_t i = 0; i < resnames.size(); ++i)
        if (sugars.count(resnames[i])) index[i] = next++;
    return index;
}

}  // namespace

BondList SugarBondsOf(const BondList& bonds, const std::vector<std::string>& resnames) {
    const std::vector<int> index = SugarIndexOf(resnames);
    const long long n = static_cast<long long>(index.size());
    BondList sugarBonds;
    for (const auto& [a, b] : bonds) {
        // Must come before the lookups below, since a negative or too large atom number would read
        // outside the index. The size is held as a signed number so that the comparison stays
        // signed.
        if (a < 0 || b < 0 || a >= n || b >= n) continue;
        if (index[a] >= 0 && index[b] >= 0) sugarBonds.push_back({index[a], index[b]});
    }
    return sugarBonds;
}

void StoreSugarBonds(const BondList& bonds) {
    using M = MoleculeModel;
    const std::vector<int> index = SugarIndexOf(M::atomsResnamelist);
    const auto count = static_cast<std::size_t>(std::count_if(index.begin(), index.end(), [](int k) { return k >= 0; }));
    // Emptied before the size check, so the early return can't leave bonds of a previously loaded
    // molecule behind.
    M::bondEPSugarList.clear();
    if (count != M::atomsSugarLocationlist.size()) {
        engine::Log::Warning("Sugar bonds: " + std::to_string(count) + " atoms of sugar residues but " +
                             std::to_string(M::atomsSugarLocationlist.size()) + " sugar atom positions; none made");
        return;
    }
    // The positions and the residue names agree in number here, so each index written is below the
    // size of the sugar position list.
    M::bondEPSugarList = SugarBondsOf(bonds, M::atomsResnamelist);
}

}  // namespace Molecule::Model
