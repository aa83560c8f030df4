// Updater of the spheres of the sphere builder; rescales itself on the message "UpdateRadius".
#pragma once

#include "representations/updaters/BallUpdate.hpp"

namespace Molecule::View {

class BallUpdateSphere : public BallUpdate {
public:
    static inline float maxV = 0.0f;

    void Awake() override;
    // Takes the colour the builder gave the material.
    void Start() override;
    // Sets the global radius factor and this sphere's scale to rayon x radiusFactor x rayonFactor.
    void UpdateRadius(float newRadius);
};

}  // namespace Molecule::View
