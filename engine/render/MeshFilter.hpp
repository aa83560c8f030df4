// Holds the mesh its object's MeshRenderer draws: shared (primitives, templates) or its own.
#pragma once

#include <memory>

#include "engine/core/Component.hpp"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This object's own mesh: a copy of the shared one made on first access (or a new empty
    // mesh when there is none).
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace engine
