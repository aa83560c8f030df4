// The distance tool's component.
#include "tools/MeasureDistance.hpp"

MeasureDistance::~MeasureDistance() = default;
