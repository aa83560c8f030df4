// The C-alpha trace: the backbone trace smoothed into a denser curve whose points take their
// chain's colour, drawn by the atom and bond builders while UIData::secondarystruct is set.
#pragma once

#include <string>

class AlphaChainSmoother {
public:
    // Builds the trace at GenInterpolationPoint::smoothnessFactor samples per residue into the
    // store's trace lists and rebuilds their bonds. Returns "" on success, else the message for
    // the user; a molecule with two trace atoms or fewer then has no trace.
    static std::string ReSpline();
};
