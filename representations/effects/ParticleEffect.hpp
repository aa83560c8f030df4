// The particle effect of the particle sticks: an instance of its template, made a child of its
// object when the bond builder sends "SpawnEffect" to the object "ParticleStickManager".
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace Molecule::View {

class ParticleEffect : public engine::Component {
public:
    engine::ObjectTemplate particleEffect;
    engine::Ref<engine::GameObject> effectObject;
    static inline float radiusFactor = 1.0f;
    float radiusFactorold = 1.0f;
    // Number of bonds and their particles, as the builder handed them over.
    int atomcount = 0;
    std::vector<engine::Particle> p;
    std::vector<engine::Particle> pn;

    // The message carries the particle count; the particles are the builder's last ones.
    void Awake() override;
    void SpawnEffect();
    void killCurrentEffects() {}
};

}  // namespace Molecule::View
