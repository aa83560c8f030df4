// A mutable colour shared by reference: a control and all its users hold the same object, so a
// change made through one holder is seen by every other.
#pragma once

#include "engine/core/Math.hpp"

namespace UI {

class ColorObject {
public:
    ColorObject() = default;
    explicit ColorObject(const engine::Color& c) : color(c) {}

    engine::Color color = engine::Color::white();
};

}  // namespace UI
