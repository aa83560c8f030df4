// Manager of the sphere representation: pushes the atoms' colours and radii into the spheres
// when the dirty flags of BallUpdate ask for it, and colours or resizes selected atoms.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/managers/GenericManager.hpp"

namespace engine {
class Material;
}

namespace Molecule::View {

class SphereManager : public GenericManager {
public:
    // Newest first, as last refreshed.
    std::vector<engine::Ref<BallUpdateSphere>> balls;
    std::shared_ptr<engine::Material> Mat;
    static inline bool mouseOvers = false;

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

    // Only while the atom type is sphere.
    void ResetColors();
    void ResetRadii();
    engine::Color GetColor(const engine::Vector3& pos);

    void Update() override;
};

}  // namespace Molecule::View
