// The angle tool's component.
#include "tools/MeasureAngle.hpp"

MeasureAngle::~MeasureAngle() = default;
