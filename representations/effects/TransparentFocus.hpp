// Settings of a transparency effect on the atoms in front of a target, and its two shaders.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace engine {
class Shader;
}

namespace Molecule::View {

// Apart from its data the component has a single step, Start, which fills the two shader pointers.
class TransparentFocus : public engine::Component {
public:
    engine::Vector3 target{0.0f};
    // Both shader pointers are null until Start has run, and nothing here frees them.
    engine::Shader* shaderDifuse = nullptr;
    engine::Shader* shaderTransparent = nullptr;
    float targetAlpha = 180.0f;
    float time = 0.5f;
    engine::Ref<engine::GameObject> o;
    bool mustFadeBack = false;
    engine::Ref<engine::ParticleSystem> pSystem;
    // Static, so one value is shared by all instances.
    static inline int pNumber = 0;
    engine::Ref<engine::GameObject> parentObj;
    std::vector<engine::Particle> sourceParticles;
    std::vector<engine::Particle> particles;
    std::vector<engine::RaycastHit> backupHits;
    bool hitting = true;
    int count = 0;
    // Fixed room for 1000 references: valid indexes are 0 to 999.
    std::array<engine::Ref<engine::GameObject>, 1000> AtomsHit{};
    bool empty = true;

    void Start() override;
};

}  // namespace Molecule::View
