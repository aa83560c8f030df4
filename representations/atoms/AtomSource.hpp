// The atoms the builders read: the interpolated trace under UIData::secondarystruct, else the
// atoms of the store; and the type record to use for an atom whose record is missing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/AtomModel.hpp"

namespace Molecule::View {

const std::vector<engine::Vector3>& SourcePositions();
const std::vector<std::shared_ptr<Model::AtomModel>>& SourceTypes();
// The record of atom i; the table's "X" record (or a black one of radius 1.4 without a table)
// when the list has none for it, so that every position still gets its object.
const Model::AtomModel& TypeOrDefault(const std::vector<std::shared_ptr<Model::AtomModel>>& types, std::size_t i);

}  // namespace Molecule::View
