// A mesh bent by bones: each vertex follows its bones (bone weights of the mesh) through the
// bones' current world matrices times the mesh's bind poses. Skinned on the CPU each frame the
// bones move; meant for small meshes (the two-bone clip quads).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Mesh;
class Transform;

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer();

    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    std::vector<Transform*> bones() const;
    void SetBones(const std::vector<Transform*>& bones);

    // The mesh as last skinned, in world space (tests, picking).
    const Mesh& skinnedMesh();
    Bounds bounds() const override;
    void Submit(RenderPipeline& pipeline, const CameraView& view) override;

private:
    void Skin();

    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    std::shared_ptr<Mesh> skinned_;
    std::vector<std::uint64_t> boneVersions_;
    std::uint64_t meshVersion_ = 0;
    std::uint64_t ownVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
