// One layout row for an element: its name, "-" and "+" repeat buttons stepping its scale by 10,
// the scale field, a colour button and a count label.
#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace UI {

class AtomAttribution {
public:
    engine::Rect addRect, subRect;
    int data = 0;

    void Display(const std::string& name, std::string& scale, const std::string& color, const std::string& number,
                 bool& displayColors, int& AtomType);
};

}  // namespace UI
