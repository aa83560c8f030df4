// Shared and own meshes of a MeshFilter.
#include "engine/render/MeshFilter.hpp"

#include "engine/render/Mesh.hpp"

namespace engine {

// Switches between a mesh that may be shared and one held as its own; owned_ decides whether
// mesh() hands out mesh_ directly or copies it first.
void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

Mesh* MeshFilter::mesh() {
    if (!owned_ || !mesh_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : Mesh::Create();
        owned_ = true;
    }
    return mesh_.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = true;
}

}  // namespace engine
