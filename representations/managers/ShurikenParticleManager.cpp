/*
 * Shows the atoms as the particles of a single particle system. Init copies the builder's array,
 * scales the copy and hands it over, and it must run before the resets because it fills the arrays
 * and the count they rely on. The unscaled source particles are kept so that a later resize can
 * start from them. Update hides the system when another atom type is chosen or no molecule is
 * displayed, and otherwise resizes the particles once the global radius factor has changed. Calls
 * that address single atoms by colour, radius or object have no effect here.
 */
#include "representations/managers/ShurikenParticleManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/AtomSource.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/atoms/ParticleArray.hpp"

namespace Molecule::View {

using UI::UIData;

// Starts from a copy, so colour and the remaining fields pass through unchanged. For example, a
// source size of 2 with ScaleParticle 10 and a radius factor of 1.5 gives 2 x 0.5 x 10 x 1.5 = 15.
// The offset is added after scaling and so is not scaled itself.
engine::Particle ShurikenParticleManager::Scaled(const engine::Particle& source) {
    engine::Particle particle = source;
    particle.position = source.position * UIData::ScaleParticle + LITTLE_OFFSET;
    particle.startSize = source.startSize * 0.5f * UIData::ScaleParticle * BallUpdate::radiusFactor;
    return particle;
}

// With no particle system assigned, only the manager's own enabled state changes.
void ShurikenParticleManager::DisableRenderers() {
    if (engine::ParticleSystem* system = pSystem.get()) system->SetEnabled(false);
    SetEnabled(false);
}

void ShurikenParticleManager::EnableRenderers() {
    if (engine::ParticleSystem* system = pSystem.get()) system->SetEnabled(true);
    SetEnabled(true);
}

// The scale argument is ignored; UIData::ScaleParticle is used instead. The arrays are snapshots,
// so Init has to run again after the builder has refilled ParticleArray.
void ShurikenParticleManager::Init(float) {
    engine::Log::Info("Shuriken Initializing");
    sourceParticles = ParticleArray::p;
    particleAtoms = ParticleArray::atom;
    // The count is static and therefore shared by all instances; the later resets size and limit
    // their work by it.
    pNumber = static_cast<int>(sourceParticles.size());
    engine::Log::Info("Found: " + std::to_string(pNumber) + " particles" + engine::FormatFloat(UIData::ScaleParticle));
    particles.clear();
    particles.reserve(sourceParticles.size());
    for (const engine::Particle& source : sourceParticles) particles.push_back(Scaled(source));
    if (engine::ParticleSystem* system = pSystem.get()) {
        system->SetParticles(particles, pNumber);
        system->SetEnabled(true);
    }
    SetEnabled(true);
    engine::Log::Info("Shuriken Initialized");
}

void ShurikenParticleManager::DestroyAll() {}
void ShurikenParticleManager::SetColor(engine::Color, const std::vector<std::string>&, const std::string&,
                                       const std::string&) {}
void ShurikenParticleManager::SetColor(engine::Color, int) {}
void ShurikenParticleManager::SetRadii(const std::vector<std::string>&, const std::string&, const std::string&) {}
void ShurikenParticleManager::SetRadii(int) {}
// Particles have no scene object of their own, so callers must be ready for null.
engine::GameObject* ShurikenParticleManager::GetBall(int) { return nullptr; }
void ShurikenParticleManager::ToggleDistanceCueing(bool) {}
void ShurikenParticleManager::ResetPelorinPositions() {}

// Each particle back on its own atom (the particles are in the builder's order, not the
// atoms'), in the units Init gave them; the atoms are those the builder read.
void ShurikenParticleManager::ResetPositions() {
    const auto& positions = SourcePositions();
    for (std::size_t i = 0; i < particles.size() && i < particleAtoms.size(); ++i) {
        const int atom = particleAtoms[i];
        // A particle whose atom number is negative or past the position list stays where it was.
        if (atom < 0 || static_cast<std::size_t>(atom) >= positions.size()) continue;
        // This is the same formula as in Scaled; the two must change together, or particles would
        // jump when positions are reset.
        particles[i].position = positions[static_cast<std::size_t>(atom)] * UIData::ScaleParticle + LITTLE_OFFSET;
    }
    if (engine::ParticleSystem* system = pSystem.get()) system->SetParticles(particles, pNumber);
}

// Works on the particles read back from the system, so their current positions and colours survive
// and only startSize changes. Live particle i is paired with source particle i, which relies on
// the system keeping the order it was given.
void ShurikenParticleManager::ResetRadii() {
    engine::ParticleSystem* system = pSystem.get();
    if (system) {
        std::vector<engine::Particle> current(static_cast<std::size_t>(pNumber));
        int count = system->GetParticles(current);
        // Drops the unfilled tail of the buffer: with pNumber 100 and 80 particles returned, 80
        // are kept and handed back.
        current.resize(static_cast<std::size_t>(std::min(count, pNumber)));
        // From the source sizes rather than by the ratio of the factors, so that a factor of 0
        // on the way does not leave every particle at size 0.
        for (std::size_t i = 0; i < current.size() && i < sourceParticles.size(); ++i)
            current[i].startSize = Scaled(sourceParticles[i]).startSize;
        system->SetParticles(current);
    }
    engine::Log::Info("Resetting Particles radii");
    // Recorded even without a particle system; otherwise Update would see a difference and come
    // back here every frame.
    BallUpdate::oldRadiusFactor = BallUpdate::radiusFactor;
}

// Touches only the shared flags: it takes back the colour request and lets the bonds go ahead. For
// another atom type the request is left standing for that type's manager.
void ShurikenParticleManager::ResetColors() {
    if (UIData::atomtype != UIData::AtomType::particleball) return;
    BallUpdate::resetColors = false;
    BallUpdate::bondsReadyToBeReset = true;
}

// A diagnostic that changes nothing: one debug line with position and colour per particle, then
// whether the system is enabled.
void ShurikenParticleManager::CheckParticles() {
    engine::ParticleSystem* system = pSystem.get();
    if (!system) return;
    std::vector<engine::Particle> current;
    int count = std::min(system->GetParticles(current), pNumber);
    for (int i = 0; i < count; ++i) {
        const engine::Particle& particle = current[static_cast<std::size_t>(i)];
        engine::Log::Debug(engine::FormatFloat(particle.position.x) + " " + engine::FormatFloat(particle.position.y) +
                          " " + engine::FormatFloat(particle.position.z) + " " +
                          std::to_string(particle.startColor.r) + " " + std::to_string(particle.startColor.g) + " " +
                          std::to_string(particle.startColor.b) + " " + std::to_string(particle.startColor.a));
    }
    engine::Log::Info(system->enabled() ? "True" : "False");
}

void ShurikenParticleManager::Update() {
    if (UIData::atomtype != UIData::AtomType::particleball || !UIData::hasMoleculeDisplay) {
        DisableRenderers();
        return;
    }
    // Exact comparison of floats is enough, because ResetRadii copies the very same value into
    // oldRadiusFactor.
    if (BallUpdate::radiusFactor != BallUpdate::oldRadiusFactor) ResetRadii();
}

}  // namespace Molecule::View
