// Updater of the plain cubes and the particle-group cubes of the cube builder.
#pragma once

#include "representations/updaters/BallUpdate.hpp"

namespace Molecule::View {

class BallUpdateCube : public BallUpdate {
public:
    static inline float maxV = 0.0f;

    // Takes the colour the builder gave the material.
    void Start() override;
};

}  // namespace Molecule::View
