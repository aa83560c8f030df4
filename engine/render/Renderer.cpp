// Material ownership and registration of renderers.
#include "engine/render/Renderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

// Manages a renderer's material slots and its registration with the pipeline on enable and
// disable. materials_ and ownsMaterial_ run in parallel, and each setter keeps them the same
// length. A false flag means the slot's material may be shared, so material() and materials()
// replace it with a copy before handing out a pointer that can be edited.
Renderer::~Renderer() {
    if (registrySlot_ >= 0) {
        if (isMeshRenderer()) RenderPipeline::instance().Remove(static_cast<MeshRenderer*>(this));
        else RenderPipeline::instance().RemoveOther(this);
    }
}

void Renderer::OnEnable() {
    if (isMeshRenderer()) RenderPipeline::instance().Add(static_cast<MeshRenderer*>(this));
    else RenderPipeline::instance().AddOther(this);
    if (World* w = world()) Graphics::EnsureInstalled(*w);
}

void Renderer::OnDisable() {
    if (isMeshRenderer()) RenderPipeline::instance().Remove(static_cast<MeshRenderer*>(this));
    else RenderPipeline::instance().RemoveOther(this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    // Once material() has made a copy, slot 0 holds that copy and this returns it, not the
    // material first assigned.
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownsMaterial_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        // Clearing the flag makes the next material() call copy again; the other slots are
        // untouched.
        ownsMaterial_[0] = false;
    }
}

Material* Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        ownsMaterial_.push_back(false);
    }
    // The null test covers a slot marked as owned but holding nothing, as after
    // SetMaterial(nullptr). The returned pointer stays owned by the slot.
    if (!ownsMaterial_[0] || !materials_[0]) {
        materials_[0] = materials_[0] ? std::make_shared<Material>(*materials_[0])
                                      : std::make_shared<Material>(Shader::Find("Standard"));
        ownsMaterial_[0] = true;
    }
    return materials_[0].get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which makes sure slot 0 exists and clears its flag. No copy
    // is made, so a caller that keeps its pointer sees later edits.
    ownsMaterial_[0] = true;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Decided slot by slot: with flags {true, false, false} and no null slots, only the last
        // two are copied. An empty list stays empty, whereas material() would add a slot.
        if (!ownsMaterial_[i] || !materials_[i]) {
            materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                          : std::make_shared<Material>(Shader::Find("Standard"));
            ownsMaterial_[i] = true;
        }
        result.push_back(materials_[i].get());
    }
    return result;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const {
    Vector3 p = transform()->position();
    return Bounds{p, p};
}

}  // namespace engine
