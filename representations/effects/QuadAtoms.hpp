// The atoms of the molecule store as flat quads facing the camera as it was at Init (they do not
// turn with it later), all in the one mesh of the component's object, or as plain spheres.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "model/MoleculeModel.hpp"

namespace engine {
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace Molecule::View {

class QuadAtoms : public engine::Component {
public:
    std::vector<engine::Vector3> atoms;
    std::vector<Model::AtomTypeRef> typeList;
    // Half the quad size.
    static inline float radius = 0.2f;
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::Camera> mCamera;
    std::vector<engine::Ref<engine::GameObject>> spheres;
    // Half-width and half-height of every quad, along the camera's right and up at Init.
    engine::Vector3 cX{0.0f};
    engine::Vector3 cY{0.0f};

    // Takes the store's atoms and the main camera's axes, then draws every atom's quad.
    void Init();
    // Writes atom i's quad (four vertices in its atom's colour) into the object's mesh.
    void DrawPlane(int i);
    // A sphere at atom i under this object, in its atom's colour, kept in spheres[i].
    void DrawSphere(int i);

private:
    void WriteQuad(std::size_t i);
    engine::Color ColorOf(std::size_t i) const;
    void Commit();

    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector3> vertices_, normals_;
    std::vector<engine::Vector2> uv_;
    std::vector<engine::Color> colors_;
};

}  // namespace Molecule::View
