// Orders the five-float atom records of the particle path {x, y, z, element code, atom index}
// by their x; anything that is not an array of floats compares equal to everything.
#pragma once

#include <any>
#include <array>

namespace Molecule::View {

using AxisRecord = std::array<float, 5>;

class StructComparer {
public:
    // Negative, zero or positive. A NaN orders before every number and equal to another NaN.
    int Compare(const std::any& x, const std::any& y) const;
    int Compare(const AxisRecord& x, const AxisRecord& y) const;
    // For std::sort: a strict weak order, NaNs first.
    bool operator()(const AxisRecord& x, const AxisRecord& y) const { return Compare(x, y) < 0; }
};

}  // namespace Molecule::View
