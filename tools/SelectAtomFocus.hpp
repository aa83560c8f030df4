// On a camera: a click on an atom writes the atom's name and world position to the debug log.
#pragma once

#include "engine/core/Component.hpp"

class SelectAtomFocus : public engine::Component {
public:
    void Update() override;
};
