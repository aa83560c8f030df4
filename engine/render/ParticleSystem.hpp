// A particle system fed with explicit particles: each is drawn as a round camera-facing sprite
// at its position, with its size and colour, until the particles are replaced. Nothing is
// emitted and nothing expires. The component is its own renderer (enable it to show them).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Mesh;

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};         // kept, not simulated
    float startSize = 1.0f;         // diameter
    Color32 startColor{255, 255, 255, 255};
    float startLifetime = 1.0f;     // kept, never counted down
    float remainingLifetime = 1.0f;
    float rotation = 0.0f;
};

enum class ParticleSystemSimulationSpace { Local, World };

class ParticleSystem final : public Renderer {
public:
    ParticleSystem();

    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

    // The first count particles (all when count < 0) replace the current ones.
    void SetParticles(const std::vector<Particle>& particles, int count = -1);
    // Copies the current particles into out (resized when smaller); returns how many there are.
    int GetParticles(std::vector<Particle>& out) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void Clear();
    // Kept for callers; there is no simulation to run.
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    Bounds bounds() const override;
    void Submit(RenderPipeline& pipeline, const CameraView& view) override;

private:
    void Rebuild();

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    bool dirty_ = true;
    bool playing_ = true;
    Vector3 low_{0.0f}, high_{0.0f};
};

}  // namespace engine
