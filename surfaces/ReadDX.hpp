// The OpenDX grid reader component that lives on "LoadBox". The model keeps a reference to it,
// found by its type name; the iso-surface pipeline reads the grid's spacing and origin from it.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class ReadDX : public engine::Component {
public:
    engine::Vector3 delta{1.0f};   // unit length per cell
    engine::Vector3 origin{0.0f};  // in the scene frame, x mirrored
    engine::Vector3 GetDelta() const { return delta; }
    engine::Vector3 GetOrigin() const { return origin; }
};
