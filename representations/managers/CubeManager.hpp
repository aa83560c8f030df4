// Manager of the plain cubes of the cube builder (also the hidden cubes under the cartoon). It has
// no per-frame step: cube colours and sizes come from the builder.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "representations/updaters/BallUpdateCube.hpp"
#include "representations/managers/GenericManager.hpp"

namespace Molecule::View {

class CubeManager : public GenericManager {
public:
    // Newest first, as last refreshed.
    std::vector<engine::Ref<BallUpdateCube>> cubes;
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

    // Only while the atom type is cube; nothing calls them.
    void ResetColors();
    void ResetRadii();
    engine::Color GetColor(const engine::Vector3& pos);
};

}  // namespace Molecule::View
