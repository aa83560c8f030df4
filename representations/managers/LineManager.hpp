// Manager of the line bonds: recolours the lines from their atoms when the atom colours change,
// applies width changes, shows and hides them. It works on the lines under "BondLineParent",
// where the line builder puts them.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"
#include "representations/managers/GenericManager.hpp"
#include "representations/updaters/LineUpdate.hpp"

namespace Molecule::View {

class LineManager : public GenericManager {
public:
    // The line renderer last worked on.
    engine::Ref<engine::LineRenderer> lineRenderer;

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

    // Only while the bond type is line.
    void ResetColors();
    void AdjustWidths();

    void Update() override;

private:
    // The line objects (children of the line root) that carry a LineUpdate, in child order.
    std::vector<LineUpdate*> Lines() const;
};

}  // namespace Molecule::View
