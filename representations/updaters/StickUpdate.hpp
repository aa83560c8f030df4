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
class Renderer;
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

    // The stick's own material and the materials of its two ends (end 1 or 2), or null. They are
    // looked up once and kept (the managers read them every frame for every stick) until an end
    // gets another atom or ForgetMaterials is called.
    engine::Material* OwnMaterial();
    engine::Material* AtomMaterial(int end);
    void ForgetMaterials();

    // What the end radii were last computed from; the stick manager recomputes them only when
    // one of these changed (same values, without the work).
    struct RadiusInputs {
        const void* firstSource = nullptr;
        const void* secondSource = nullptr;
        std::uint64_t first = 0, second = 0, own = 0;
        int mode = 0;
        friend bool operator==(const RadiusInputs&, const RadiusInputs&) = default;
    };
    RadiusInputs radiusInputs;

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
    struct CachedMaterial {
        engine::Ref<engine::GameObject> owner;
        std::shared_ptr<engine::Material> material;
    };
    // The first material of the object's renderer, made its own; null without a renderer.
    static engine::Material* Lookup(CachedMaterial& cache, const engine::Ref<engine::GameObject>& object);

    CachedMaterial own_, end1_, end2_;
    static inline std::uint64_t generation_ = 1;
};

}  // namespace Molecule::View
