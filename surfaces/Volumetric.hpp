// A volumetric cloud: one soft particle per grid cell whose value is strong enough, its opacity
// following the value, drawn by the particle system of the scene object tagged "Volumetric".
// The kinds (atom density, negative potential, whole potential) fill the particles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "surfaces/ScalarGrid.hpp"

class Volumetric : public engine::Component {
public:
    // The main controller ends a shown cloud with the message "Clear".
    Volumetric() { RegisterMessage("Clear", [this] { Clear(); }); }

    float ALPHA_THRESHOLD = 0.05f;
    float ALPHA_FACTOR = 7.0f;
    bool raise = false;
    const ScalarGrid* density = nullptr;
    std::vector<engine::Particle> dynPoints;
    std::vector<engine::Particle> points;
    int pNumber = 0;
    engine::Ref<engine::ParticleSystem> pSystem;
    engine::Ref<engine::GameObject> parentObj;

    static inline float particleScale = 2.5f;
    static inline engine::Vector3 delta{0.0f};
    static inline engine::Vector3 origin{0.0f};

    // Prepares the grid of the kind and shows the cloud; "" or why nothing is shown.
    virtual std::string Init() = 0;
    virtual void CreatePoints() = 0;

    std::string SetParticleSystem();
    void BuildParticleArray();
    // Drops the particles, hides the cloud and destroys this component (at the end of the frame).
    void Clear();
    void AlphaCulling();

    // Channels clamped to 0..1, times 255, halves to the even neighbour.
    static engine::Color32 ToBytes(const engine::Color& color);
    // A particle as the clouds make them: every other attribute zero.
    static engine::Particle MakeParticle(const engine::Vector3& position, const engine::Color& color, float size);
    static void Reset();
};
