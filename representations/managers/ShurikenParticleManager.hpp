// Manager of the particle representation: one particle per atom in a particle system, taken
// from the particle array and kept in step with the global radius.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "representations/managers/GenericManager.hpp"

namespace Molecule::View {

class ShurikenParticleManager : public GenericManager {
public:
    // Set in the scene.
    engine::Ref<engine::ParticleSystem> pSystem;
    // The particle array as taken by the last Init.
    std::vector<engine::Particle> sourceParticles;
    // The scaled particles handed to the particle system.
    std::vector<engine::Particle> particles;
    // The atom of each particle, as taken by the last Init.
    std::vector<int> particleAtoms;

    static inline engine::Vector3 LITTLE_OFFSET{0.0f, 0.0f, 0.0f};
    static inline int pNumber = 0;
    static inline float radiusFactor = 1.0f;

    void DisableRenderers() override;
    void EnableRenderers() override;
    void Init(float scale) override;
    void DestroyAll() override;
    void SetColor(engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
                  const std::string& chain) override;
    void SetColor(engine::Color col, int atomNum) override;
    void SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                  const std::string& chain) override;
    void SetRadii(int atomNum) override;
    engine::GameObject* GetBall(int id) override;
    void ToggleDistanceCueing(bool enabling) override;
    void ResetPositions() override;
    void ResetPelorinPositions() override;

    // Sizes := source size x 0.5 x UIData::ScaleParticle x BallUpdate::radiusFactor.
    void ResetRadii();
    void ResetColors();
    void CheckParticles();

    void Update() override;

    // The particle the system shows for a source particle at the current scale and radius.
    static engine::Particle Scaled(const engine::Particle& source);
};

}  // namespace Molecule::View
