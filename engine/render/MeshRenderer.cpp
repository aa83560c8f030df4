// The mesh a MeshRenderer draws and its world bounds.
#include "engine/render/MeshRenderer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"

namespace engine {

// Finds the mesh through the object's MeshFilter, kept in filter_ and looked up again when that
// yields null, and derives a world-space box from the mesh's local bounds and the transform.
Mesh* MeshRenderer::drawnMesh() {
    MeshFilter* filter = filter_.get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        filter_ = filter;
        if (!filter) return nullptr;
    }
    return filter->sharedMesh().get();
}

Bounds MeshRenderer::bounds() const {
    auto* self = const_cast<MeshRenderer*>(this);
    Mesh* mesh = self->drawnMesh();
    if (!mesh) return Renderer::bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 center = mesh->boundsCenter(), extents = mesh->boundsExtents();
    Vector3 low(INFINITY), high(-INFINITY);
    // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (+x, -y, +z). All eight
    // corners are needed because rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = center + Vector3(i & 1 ? extents.x : -extents.x, i & 2 ? extents.y : -extents.y,
                                          i & 4 ? extents.z : -extents.z);
        Vector3 p(m * Vector4(corner, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return Bounds{low, high};
}

}  // namespace engine
