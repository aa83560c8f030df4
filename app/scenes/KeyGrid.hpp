// Lays the children of a UI element out in rows (the keys the gaze keyboard creates at its
// origin), again whenever their number changes.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class KeyGrid : public engine::Component {
public:
    int columns = 10;
    engine::Vector2 cell{64.0f, 64.0f};  // spacing in canvas units
    engine::Vector2 size{58.0f, 58.0f};  // each child's size

    void LateUpdate() override;

private:
    int laidOut_ = -1;
};
