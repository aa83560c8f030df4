// Builder of the drawn field lines: one animated line object per loaded field line, under the
// scene object "FieldLineManager".
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace Molecule::View {

class FieldLineStyle {
public:
    // Draws MoleculeModel::FieldLineList when MoleculeModel::fieldLineFileExists; else nothing.
    static void DisplayFieldLine();

    // The points a field line is drawn through: the first one, then, each time the length
    // walked since the last emitted point exceeds 1, two points per unit of that length on the
    // straight way from the last emitted point to the current one.
    static std::vector<engine::Vector3> Resample(const std::vector<engine::Vector3>& line);
};

}  // namespace Molecule::View
