// The per-atom particle data of the particle representation (position, size, colour per atom),
// filled by the cube builder's particle path and shown by the particle manager. It belongs with
// the molecule store's display bookkeeping; it is kept here because the store holds no engine
// particle types.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.hpp"

namespace Molecule::View {

struct ParticleArray {
    static inline std::vector<engine::Particle> p;
    // The atom each particle stands for (particles follow the builder's sort, not atom order);
    // -1 for a slot the builder has not filled.
    static inline std::vector<int> atom;
};

}  // namespace Molecule::View
