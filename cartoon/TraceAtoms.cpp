// Trace entries paired with their atoms, and alternate C-alpha positions.
#include "cartoon/TraceAtoms.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

using Molecule::Model::MoleculeModel;

namespace TraceAtoms {

namespace {
bool IsTraceAtomName(const std::string& name) {
    return (name.size() >= 2 && name[0] == 'C' && name[1] == 'A') || name == "C5'";
}
}  // namespace

std::optional<std::vector<std::size_t>> AtomOfEachEntry(std::size_t traceLength) {
    const auto& names = MoleculeModel::atomsNamelist;
    std::vector<std::size_t> atoms;
    atoms.reserve(traceLength);
    for (std::size_t a = 0; a < names.size() && atoms.size() < traceLength; ++a)
        if (IsTraceAtomName(names[a])) atoms.push_back(a);
    if (atoms.size() < traceLength) return std::nullopt;
    return atoms;
}

std::size_t RemoveAlternatePositions(std::vector<engine::Vector3>& points, std::vector<std::string>& chains,
                                     std::vector<std::size_t>& atoms, bool logEachRemoval) {
    const auto& names = MoleculeModel::atomsNamelist;
    const auto& residues = MoleculeModel::residueIds;
    auto alternate = [&](std::size_t a) {
        return a > 0 && a < names.size() && a < residues.size() && names[a] == "CA" && names[a - 1] == "CA" &&
               residues[a] == residues[a - 1];
    };
    const std::size_t n = std::min({points.size(), chains.size(), atoms.size()});
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (alternate(atoms[k])) {
            if (logEachRemoval) engine::Log::Info("Remove");
            continue;
        }
        if (kept != k) {
            points[kept] = points[k];
            chains[kept] = std::move(chains[k]);
            atoms[kept] = atoms[k];
        }
        ++kept;
    }
    points.resize(kept);
    chains.resize(kept);
    atoms.resize(kept);
    return n - kept;
}

void StoreTrace(std::vector<engine::Vector3> points, std::vector<std::string> chains,
                std::vector<Molecule::Model::AtomTypeRef> types) {
    using Molecule::Control::ControlMolecule;
    using M = MoleculeModel;
    M::CaSplineList = std::move(points);
    M::CaSplineTypeList = std::move(types);
    M::CaSplineChainList = std::move(chains);
    // The atoms' own bonds do not change with the trace: the distance search runs only when the
    // load has not made them yet (running it again would also add every partner to bondEPDict
    // a second time).
    if (UI::UIData::ffType == UI::UIData::FFType::HiRERNA)
        M::bondEPList = ControlMolecule::CreateBondsList_HiRERNA(M::atomsNamelist);
    else if (M::bondEPList.empty())
        M::bondEPList = ControlMolecule::CreateBondsEPList(M::atomsLocationlist, M::atomsTypelist);
    // Rebuilt for both kinds of model: a list left from an earlier trace would join the wrong points.
    M::bondCAList = ControlMolecule::CreateBondsCAList(M::CaSplineChainList);
    M::atomsnumber = static_cast<std::int64_t>(M::atomsLocationlist.size());
    M::bondsnumber = static_cast<std::int64_t>(M::bondEPList.size());
}

void ClearTrace() {
    MoleculeModel::CaSplineList.clear();
    MoleculeModel::CaSplineTypeList.clear();
    MoleculeModel::CaSplineChainList.clear();
    MoleculeModel::bondCAList.clear();
}

}  // namespace TraceAtoms
