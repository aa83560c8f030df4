// The C-alpha trace.
#include "cartoon/AlphaChainSmoother.hpp"

#include <utility>
#include <vector>

#include "cartoon/GenInterpolationArray.hpp"
#include "cartoon/TraceAtoms.hpp"
#include "engine/core/Log.hpp"
#include "model/AtomModel.hpp"
#include "model/MoleculeModel.hpp"

using engine::Vector3;
using Molecule::Model::AtomModel;
using Molecule::Model::AtomTypeRef;
using Molecule::Model::MoleculeModel;

namespace {
// Turns the backbone points and their chain ids into a smoothed trace: check, drop alternate
// positions, interpolate, then store with one colour type per sample. Points and chains are
// parallel lists, so each step has to keep them the same length.
std::string Refuse(std::string message) {
    engine::Log::Warning(message);
    return message;
}
}  // namespace

std::string AlphaChainSmoother::ReSpline() {
    // Working copies, since the steps below change both lists in place.
    std::vector<Vector3> points = MoleculeModel::CatomsLocationlist;
    std::vector<std::string> chains = MoleculeModel::backupCaSplineChainList;
    if (points.size() != chains.size())
        return Refuse("C-alpha trace: the molecule has " + std::to_string(points.size()) + " trace atoms but " +
                      std::to_string(chains.size()) + " chain ids; load it again");
    if (points.size() <= 2) {
        TraceAtoms::ClearTrace();
        return Refuse("C-alpha trace: the molecule has " + std::to_string(points.size()) +
                      " C-alpha atoms; a trace needs at least 3");
    }
    if (auto atoms = TraceAtoms::AtomOfEachEntry(points.size()))
        TraceAtoms::RemoveAlternatePositions(points, chains, *atoms, true);
    else
        engine::Log::Warning("C-alpha trace: the trace does not match the atom names; alternate positions are kept");
    GenInterpolationArray::InterpolateTrace(points, chains);

    // Filled only after the interpolation, as chains now has one entry per sample. A type is
    // looked up where the chain changes and otherwise repeated, so A A A B B needs two lookups.
    std::vector<AtomTypeRef> types;
    types.reserve(chains.size());
    for (std::size_t i = 0; i < chains.size(); ++i)
        types.push_back(i > 0 && chains[i] == chains[i - 1] ? types.back() : AtomModel::GetModel("chain" + chains[i]));
    TraceAtoms::StoreTrace(std::move(points), std::move(chains), std::move(types));
    return {};
}
