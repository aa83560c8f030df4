// Base of everything drawn: materials (shared or per-object instances), shadow flags and the
// registration with the renderer while the component is active and enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Bounds.hpp"

namespace engine {

class Material;
class RenderPipeline;
struct CameraView;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    ~Renderer() override;

    // ---- Materials
    // The first material as assigned (shared with other renderers).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material, made from the shared one on first access
    // (or a new material of the "Standard" shader when there is none).
    Material* material();
    // Takes the material as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Own copies of every material (made on first access, as material()).
    std::vector<Material*> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // ---- Shadows
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // World-space box of what is drawn (empty at the object's position when nothing is).
    virtual Bounds bounds() const;

    // Draws submitted by the renderers that are not plain meshes (lines, particles, skinned).
    virtual void Submit(RenderPipeline& pipeline, const CameraView& view) { (void)pipeline, (void)view; }

protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Plain mesh renderers take the fast path of the pipeline; the others are asked to Submit.
    virtual bool isMeshRenderer() const { return false; }

private:
    friend class RenderPipeline;
    friend struct PipelineAccess;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
    int registrySlot_ = -1;
};

}  // namespace engine
