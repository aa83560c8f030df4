/*
 * Picks, at each call, between the interpolated trace and the atom lists of the store by one flag,
 * so positions and types come from the same pair as long as the flag stays put between the two
 * calls.
 */
#include "representations/atoms/AtomSource.hpp"

#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace Molecule::View {

using Model::MoleculeModel;

const std::vector<engine::Vector3>& SourcePositions() {
    return UI::UIData::secondarystruct ? MoleculeModel::CaSplineList : MoleculeModel::atomsLocationlist;
}

const std::vector<std::shared_ptr<Model::AtomModel>>& SourceTypes() {
    return UI::UIData::secondarystruct ? MoleculeModel::CaSplineTypeList : MoleculeModel::atomsTypelist;
}

const Model::AtomModel& TypeOrDefault(const std::vector<std::shared_ptr<Model::AtomModel>>& types, std::size_t i) {
    if (i < types.size() && types[i]) return *types[i];
    if (auto other = Model::AtomModel::GetModel("X")) return *other;
    // Built on first use and kept, so the returned reference stays valid.
    static const Model::AtomModel fallback("X", 1.4f, 100.0f, engine::Color::black(), "");
    return fallback;
}

}  // namespace Molecule::View
