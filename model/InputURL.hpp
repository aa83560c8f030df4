// Address input of the desktop menu: the public download prefix an entry id is appended to, and
// the per-element scales and colours the desktop open window edits.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace UI {

class InputURL {
public:
    InputURL();

    std::string id;
    std::string url;
    std::string s;
    float Unknown = 0.0f, Oxygen = 0.0f, Sulphur = 0.0f, Carbon = 0.0f, Nitrogen = 0.0f, Phosphorus = 0.0f;
    bool scaleFlag = false, hasMolecule = false, resumeFlag = false;
    engine::Color UnknownColor{0, 0, 0, 0}, OxygenColor{0, 0, 0, 0}, SulphurColor{0, 0, 0, 0},
        CarbonColor{0, 0, 0, 0}, NitrogenColor{0, 0, 0, 0}, PhosphorusColor{0, 0, 0, 0};
};

}  // namespace UI
