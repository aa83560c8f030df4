// Resampling of a whole backbone trace: the key points are cut into runs of neighbours with the
// same type (the chain id) and each run is resampled on its own, so the curve never joins two
// chains. The B-factor twin carries one value per key point along.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class GenInterpolationArray {
public:
    std::vector<engine::Vector3> InputKeyNodes;
    std::vector<std::string> InputTypeArray;
    std::vector<engine::Vector3> OutputKeyNodes;
    std::vector<std::string> OutputTypeArray;

    // Replaces both outputs. Key points past the end of the shorter input list are left out.
    void CalculateSplineArray();

    // The trace and its chain ids, resampled in place (the molecule builder's spline step).
    static void InterpolateTrace(std::vector<engine::Vector3>& points, std::vector<std::string>& chains);
};

class GenInterpolationArray_BF {
public:
    std::vector<engine::Vector3> InputKeyNodes;
    std::vector<std::string> InputTypeArray;
    std::vector<float> InputBfactArray;
    std::vector<engine::Vector3> OutputKeyNodes;
    std::vector<std::string> OutputTypeArray;
    std::vector<float> OutputBfactArray;

    // Replaces the three outputs; a key point without a B-factor counts as 0.
    void CalculateSplineArray();
};
