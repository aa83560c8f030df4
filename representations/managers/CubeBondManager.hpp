// Manager of the cube bonds (bond type cube): applies width and scale changes and recolours the
// bonds' vertices from their atoms. The cube-bond builder puts the bonds under "BondCubeParent";
// the manager shows and hides the bonds there and the direct children of its own object. Lives
// on the object tagged "CubeBondManager".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "representations/updaters/BondCubeUpdate.hpp"
#include "representations/managers/GenericManager.hpp"

namespace Molecule::View {

class CubeBondManager : public GenericManager {
public:
    std::vector<engine::Ref<BondCubeUpdate>> bonds;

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

    void AdjustWidths();
    void AdjustScales();
    // Only while the bond type is cube.
    void ResetColors();

    void Update() override;

private:
    void RefreshList();
    void SetChildRenderers(bool enabled);

    std::uint64_t listGeneration_ = 0;
};

}  // namespace Molecule::View
