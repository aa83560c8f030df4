/*
 * Feeds a stick's material from the materials and positions of its two atoms. The pushes go
 * through cached material lookups, so repeated calls avoid searching for the renderer. Start
 * pushes colours, positions and textures once; later pushes come from callers. Colours and
 * textures are copied, so an atom's material must be up to date before its stick reads it.
 */
#include "representations/updaters/StickUpdate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdateTN.hpp"

namespace Molecule::View {

namespace {

struct Ids {
    int color = engine::Shader::PropertyToID("_Color");
    int color2 = engine::Shader::PropertyToID("_Color2");
    int texPos1 = engine::Shader::PropertyToID("_TexPos1");
    int texPos2 = engine::Shader::PropertyToID("_TexPos2");
    int matCap = engine::Shader::PropertyToID("_MatCap");
    int matCap2 = engine::Shader::PropertyToID("_MatCap2");
};

// The property names are resolved once, on first use, and not while the program loads.
const Ids& ids() {
    static const Ids value;
    return value;
}

// Needs a non-null atom; PushPositions checks both ends before calling it.
engine::Vector4 Point(const engine::GameObject* atom) { return engine::Vector4(atom->transform()->position(), 0.0f); }

engine::Color ColorOf(const engine::Material* material) {
    return material ? material->GetColor("_Color") : engine::Color::white();
}

}  // namespace

engine::Material* StickUpdate::Lookup(CachedMaterial& cache, const engine::Ref<engine::GameObject>& object) {
    // A hit needs the same owner and a material. A failed lookup is therefore repeated on the next
    // call, while a material swapped on the same object goes unnoticed until ForgetMaterials.
    if (cache.material && cache.owner == object) return cache.material.get();
    cache.owner = object;
    cache.material.reset();
    engine::GameObject* target = object.get();
    engine::Renderer* renderer = target ? target->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) return nullptr;
    // Called for its effect: it gives the renderer a material of its own, which sharedMaterial
    // then returns as the pointer to keep. Without it, writing to the cached material could change
    // other objects that share it.
    renderer->material();
    cache.material = renderer->sharedMaterial();
    return cache.material.get();
}

engine::Material* StickUpdate::OwnMaterial() { return Lookup(own_, engine::Ref<engine::GameObject>(gameObject())); }

engine::Material* StickUpdate::AtomMaterial(int end) {
    return end == 1 ? Lookup(end1_, atompointer1) : Lookup(end2_, atompointer2);
}

// Also drops the cached owners, so the next access to each material searches the renderer again.
void StickUpdate::ForgetMaterials() {
    own_ = {};
    end1_ = {};
    end2_ = {};
}

void StickUpdate::Start() {
    if (!HasBothAtoms()) return;
    PushColors();
    PushPositions();
    // Reads the balls' "_MatCap" as it is at this moment; a texture set on a ball later needs
    // another push.
    PushTextures(UI::UIData::atomtype == UI::UIData::AtomType::tarnel);
}

void StickUpdate::OnEnable() { ++generation_; }
void StickUpdate::OnDisable() { ++generation_; }

bool StickUpdate::HasBothAtoms() const { return atompointer1.get() && atompointer2.get(); }

void StickUpdate::PushColors() {
    engine::Material* material = OwnMaterial();
    if (!material || !HasBothAtoms()) return;
    // The source is the atom's "_Color", not BallUpdate::atomcolor. After a change of atomcolor
    // the ball materials must be pushed first, or the stick copies the old colour.
    material->SetColor(ids().color, ColorOf(AtomMaterial(1)));
    material->SetColor(ids().color2, ColorOf(AtomMaterial(2)));
}

void StickUpdate::PushPositions() {
    engine::Material* material = OwnMaterial();
    if (!material || !HasBothAtoms()) return;
    engine::Vector4 p1 = Point(atompointer1.get());
    material->SetVector(ids().texPos1, p1);
    // The stick's origin is its first atom, not the midpoint, so the bounds of the proxy mesh are
    // measured from that end.
    transform()->SetPosition(engine::Vector3(p1));
    material->SetVector(ids().texPos2, Point(atompointer2.get()));
}

void StickUpdate::PushTextures(bool fromAtoms) {
    engine::Material* material = OwnMaterial();
    if (!material) return;
    if (fromAtoms) {
        if (!HasBothAtoms()) return;
        engine::Material* first = AtomMaterial(1);
        engine::Material* second = AtomMaterial(2);
        material->SetTexture(ids().matCap, first ? first->GetTexture(ids().matCap) : nullptr);
        // The second atom's "_MatCap" lands in the stick's "_MatCap2". An atom without a material
        // gives a null texture, not the default one.
        material->SetTexture(ids().matCap2, second ? second->GetTexture(ids().matCap) : nullptr);
        return;
    }
    auto texture = DefaultLitSphere();
    material->SetTexture(ids().matCap, texture);
    material->SetTexture(ids().matCap2, texture);
}

void StickUpdate::ResetColors() {
    for (StickUpdate* stick : engine::GameObject::FindObjectsOfType<StickUpdate>()) stick->PushColors();
    // Cleared only after the loop, once the sticks found have been pushed.
    resetColors = false;
}

std::shared_ptr<engine::Texture> StickUpdate::DefaultLitSphere() {
    return engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05");
}

std::shared_ptr<engine::Mesh> StickUpdate::ProxyMesh() { return BallUpdateTN::ProxyMesh(); }

void StickUpdate::ResetStatics() {
    resetColors = false;
    shrink = 0.01f;
    oldshrink = 0.01f;
    scale = 1.0f;
    oldscale = 1.0f;
    radiusFactor = 1.0f;
}

}  // namespace Molecule::View
