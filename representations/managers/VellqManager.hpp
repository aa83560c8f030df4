// Manager of the shader sticks (bond type velloq): feeds every stick's material from its two
// atoms (end colours, lit-sphere textures, radii and positions) and pushes the stick-wide
// shrink, scale, brightness and distance cueing. Lives on the object tagged "VellqManager".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "representations/managers/GenericManager.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace Molecule::View {

class VellqManager : public GenericManager {
public:
    // The sticks, in the order of the scene's search by type.
    static inline std::vector<engine::Ref<StickUpdate>> sticks;
    static inline bool xgmml = false;
    static inline float depthFactor = 1.0f;
    static inline bool resetBrightness = false;
    static inline float oldDepthFactor = 1.0f;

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

    // Only while the bond type is velloq.
    void ResetColors();
    void ResetTextures();
    void AdjustStickRadii();
    void ResetBrightness();

    void Update() override;

    static void ResetStatics();

private:
    void RefreshList();
    // Sets a float on every stick; false (and "error" logged) when a stick's object is gone.
    bool PushToAll(int property, float value);

    static inline std::uint64_t listGeneration_ = 0;
    // Version of the molecule root's pose last followed by the stick ends.
    std::uint64_t followedRootVersion_ = 0;
};

}  // namespace Molecule::View
