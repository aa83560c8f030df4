// One shader stick between two atoms: copies the atoms' colours, positions and lit-sphere
// textures into the stick's material when it first runs; the stick-wide shrink and scale are
// class-level values that VellqManager pushes to every stick.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace Molecule::View {

class StickUpdate : public engine::Component {
public:
    static inline bool resetColors = false;
    static inline float shrink = 0.01f;
    static inline float oldshrink = 0.01f;
    static inline float scale = 1.0f;
    static inline float oldscale = 1.0f;
    static inline float radiusFactor = 1.0f;

    engine::Ref<engine::GameObject> atompointer1;
    engine::Ref<engine::GameObject> atompointer2;
    int atomnumber1 = 0;
    int atomnumber2 = 0;
    // End radii last pushed by VellqManager.
    float oldrayon1 = 2.0f;
    float oldrayon2 = 2.0f;
    bool independant = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // "_Color" and "_Color2" of every stick of the scene from its atoms.
    static void ResetColors();

    // Both atom objects are set and alive.
    bool HasBothAtoms() const;
    // "_Color", "_Color2" from the atoms.
    void PushColors();
    // "_TexPos1", "_TexPos2" from the atoms' world positions; the stick object moves to the first.
    void PushPositions();
    // "_MatCap", "_MatCap2": the atoms' own under tarnel balls, else the default lit sphere.
    void PushTextures(bool fromAtoms);

    // The lit sphere the sticks use when their atoms have none ("lit_spheres/divers/kelvo05").
    static std::shared_ptr<engine::Texture> DefaultLitSphere();
    // The proxy every stick draws on: a unit cube whose bounds hold a stick of a few atoms' length.
    static std::shared_ptr<engine::Mesh> ProxyMesh();
    // Changes whenever a stick is made, destroyed, enabled or disabled: the stick lists are
    // searched again only then.
    static std::uint64_t generation() { return generation_; }

    // The statics back to their start values (tests).
    static void ResetStatics();

private:
    static inline std::uint64_t generation_ = 1;
};

}  // namespace Molecule::View
