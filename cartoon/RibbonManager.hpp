// Representation manager of the cartoon, on the cartoon root "RibbonObj": hides, shows and clears
// the ribbon meshes. The cartoon has no atom objects, so the atom operations do nothing.
#pragma once

#include <string>
#include <vector>

#include "representations/managers/GenericManager.hpp"

namespace Molecule::View {

class RibbonManager : public GenericManager {
public:
    void DisableRenderers() override;
    void EnableRenderers() override;
    void Init(float scale) override;
    // Destroys every child of the root (at the end of the frame).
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

    void AdjustWidths() {}
    void AdjustScales() {}
    void ResetColors() {}

private:
    void SwitchRenderers(bool on);
};

}  // namespace Molecule::View
