// Draws the mesh of the object's MeshFilter with its materials: material i draws sub-mesh i
// (extra materials draw the last sub-mesh again). Renderers sharing a mesh and a shader are
// drawn together in one instanced call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    // The mesh drawn: the MeshFilter's, or nullptr.
    Mesh* drawnMesh();
    Bounds bounds() const override;

private:
    friend class RenderPipeline;
    bool isMeshRenderer() const override { return true; }

    Ref<MeshFilter> filter_;
    // Cached by the pipeline: the world bounding sphere for the transform version it was made at.
    std::uint64_t cachedTransformVersion_ = ~std::uint64_t{0};
    const Mesh* cachedMesh_ = nullptr;
    std::uint64_t cachedMeshVersion_ = 0;
    Vector3 sphereCenter_{0.0f};
    float sphereRadius_ = 0.0f;
    std::vector<int> batchHints_;
    int stablePasses_ = 0;  // passes since the transform or the mesh last changed
};

}  // namespace engine
