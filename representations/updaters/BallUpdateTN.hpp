// Updater of the shader-drawn balls (tarnel): a cube drawn by "Zorvex/Ball Tarnels OpenGL" as a
// lit sphere of radius "_Rayon". When it first runs it takes its colour from its material and
// gives the material the lit-sphere texture named by `texture`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "representations/updaters/BallUpdate.hpp"

namespace engine {
class Mesh;
class Texture2D;
}  // namespace engine

namespace Molecule::View {

class BallUpdateTN : public BallUpdate {
public:
    // The node's z of a network file.
    float z = 0.0f;
    bool hasMouseOverMolecule = false;

    static inline bool hide = false;
    static inline float maxV = 0.0f;
    static inline float drag = 0.6f;
    static inline float spring = 5.0f;
    static inline engine::Color EnergyGrayColor = engine::Color::black();
    static inline std::string texture = "lit_spheres/divers/kelvo05";
    static inline std::shared_ptr<engine::Texture2D> text2D;
    static inline engine::Vector4 cutplane{0.0f};
    static inline float cut = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Rescales rayon from the previous factor to rf and pushes "_Rayon"; nothing for the same factor.
    void SetRayonFactor(float rf) override;
    // rayon x radiusFactor x 2 (rayonFactor is not part of it).
    float GetRealRadius() const override;

    static void SetTexture(std::shared_ptr<engine::Texture2D> text);
    // "_Color" := atomcolor on every ball of the scene.
    static void ResetColors();
    static engine::Color HexToColor(std::string_view hexColor);

    // The proxy cube every ball, ellipsoid and stick draws on. Its bounds are wide enough for
    // the largest balls and for sticks reaching their second atom, so culling never drops one
    // that shows.
    static std::shared_ptr<engine::Mesh> ProxyMesh();
    // Changes whenever a ball is made, destroyed, enabled or disabled.
    static std::uint64_t generation() { return generation_; }

    // The statics back to their start values (tests).
    static void ResetStatics();

private:
    static inline std::uint64_t generation_ = 1;
};

}  // namespace Molecule::View
