// The B-factor trace: the smoothed backbone trace whose points fall in ten classes "BF1" ...
// "BF10" by the mean B-factor of their residue, normalised over the molecule or over a range the
// user types; the atom-type table gives each class its colour and radius.
#pragma once

#include <string>
#include <vector>

class BFactorRep {
public:
    // Lower end and width of the range the last build used.
    static inline float minValue = 0.0f;
    static inline float maxValue = 0.0f;
    // The range's ends as text, shown and edited by the desktop menu; read by the build while
    // UIData::isRescale is set.
    static inline std::string minval;
    static inline std::string maxval;

    // Builds the trace at GenInterpolationPoint_BF::smoothnessFactor samples per residue into the
    // store's trace lists, rebuilds their bonds and writes the range used back to minval and
    // maxval. Returns "" on success, else the message for the user: a typed range that is not
    // two numbers with the lower end at most the upper one is refused and the trace is kept; a
    // molecule with two trace atoms or fewer has no trace.
    static std::string CreateBFRep();

    // The smallest and the largest value; 0 for an empty list.
    static float GetMin(const std::vector<float>& ListValues);
    static float GetMax(const std::vector<float>& ListValues);
    // The class of a normalised value, compared in double precision with the upper bounds 0.1,
    // 0.2, ... 0.9 (half-open classes): "BF1" below 0.1, "BF10" from 0.9 on and for NaN.
    static std::string GetBFStyle(float BFValue);

    static void Reset();
};
