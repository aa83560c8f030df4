// Updater of the ray-cast balls: keeps "_Rayon" and "_Color" of its material in step while the
// ray-casting representation is current, and its renderer off otherwise.
#pragma once

#include "representations/updaters/BallUpdate.hpp"

namespace Molecule::View {

class BallUpdateRC : public BallUpdate {
public:
    static inline float maxV = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace Molecule::View
