/*
 * Receives the bond particles by message and instantiates the effect under this object, at its
 * position and rotation.
 */
#include "representations/effects/ParticleEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "model/UIData.hpp"
#include "representations/bonds/BondParticleStyle.hpp"

namespace Molecule::View {

void ParticleEffect::Awake() {
    RegisterMessage("SpawnEffect", [this](const engine::MessageArg& arg) {
        atomcount = arg.AsInt(0);
        // Copies the static vector the sender filled just before the message, so later builds do
        // not alter p.
        p = DisplayBond::BondParticleStyle::spawnedParticles;
        SpawnEffect();
    });
}

void ParticleEffect::SpawnEffect() {
    if (!particleEffect.valid()) return;
    engine::GameObject* instance =
        engine::Instantiate(particleEffect, transform()->position(), transform()->rotation(), transform());
    if (!instance) return;
    effectObject = instance->ref();
    // Set only once an instance exists; both early returns leave the flag as it was.
    UI::UIData::isParticlesInitialized = true;
}

}  // namespace Molecule::View
