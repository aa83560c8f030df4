// Bond builder of the particle sticks (bond type particlestick): one yellow particle per bond,
// at the bond's middle, handed to the particle effect on "ParticleStickManager": it receives the
// message "SpawnEffect" with the particle count and takes the particles from spawnedParticles.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/bonds/IBondStyle.hpp"

namespace Molecule::View::DisplayBond {

class BondParticleStyle : public IBondStyle {
public:
    BondParticleStyle();

    int number = 1;
    Model::BondList bondList;
    Model::BondList bondEPList;
    std::vector<engine::Particle> p;
    int bondindex = 0;

    void DisplayBonds() override;
    // Particles start + bondindex onward, one per bond from index start of the list, up to end.
    void CreateCylinderByParticle(std::size_t start, std::size_t end);

    // Radius of the particle path's table by element ("C" 1.7 ... "H" 1.2; 1 for any other).
    static float ElementRadius(const std::string& type);

    // The particles of the last build.
    static inline std::vector<engine::Particle> spawnedParticles;
};

}  // namespace Molecule::View::DisplayBond
