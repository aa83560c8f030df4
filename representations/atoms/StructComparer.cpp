#include "representations/atoms/StructComparer.hpp"

#include <cmath>
#include <vector>

namespace Molecule::View {

namespace {

int CompareFirst(float a, float b) {
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The first element of a float array held by the any, or false when it holds none.
bool FirstFloat(const std::any& value, float& first) {
    if (auto* record = std::any_cast<AxisRecord>(&value)) {
        first = (*record)[0];
        return true;
    }
    if (auto* list = std::any_cast<std::vector<float>>(&value)) {
        if (list->empty()) return false;
        first = list->front();
        return true;
    }
    return false;
}

}  // namespace

int StructComparer::Compare(const std::any& x, const std::any& y) const {
    float a = 0.0f, b = 0.0f;
    if (!FirstFloat(x, a) || !FirstFloat(y, b)) return 0;
    return CompareFirst(a, b);
}

int StructComparer::Compare(const AxisRecord& x, const AxisRecord& y) const { return CompareFirst(x[0], y[0]); }

}  // namespace Molecule::View
