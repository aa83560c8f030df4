/*
 * Builds quads that can be stretched by moving two child objects. The three CreateClip factories
 * pass their corners and bone height to BuildClip, which makes the mesh, ties each corner fully to
 * one bone and records the bind poses. Vertices, weights and bones are matched by index alone, so
 * their orders must stay in step.
 */
#include "representations/effects/ClipQuad.hpp"

#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace Molecule::View {

namespace {

// Corners in the order lower-left, lower-right, upper-left, upper-right of the quad's own
// texture; h is the height of each bone above or below the clip's origin.
engine::GameObject* BuildClip(const std::array<engine::Vector2, 4>& corners, float h) {
    engine::GameObject* clip = engine::GameObject::Create("Clip");
    auto* renderer = clip->AddComponent<engine::SkinnedMeshRenderer>();
    auto mesh = engine::Mesh::Create();
    std::vector<engine::Vector3> vertices;
    for (const engine::Vector2& corner : corners) vertices.push_back({corner.x, corner.y, 0.0f});
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    mesh->RecalculateNormals();
    renderer->SetSharedMaterial(engine::Material::Create(" Diffuse"));

    std::vector<engine::BoneWeight> weights(4);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Vertices 0 and 1 are the lower corners and follow bone 0; 2 and 3 are the upper ones and
        // follow bone 1. With weight 1 a corner moves exactly with its bone: raising "Upper" by 1
        // takes the billboard's top edge from 0.5 to 1.5.
        weights[i].boneIndex0 = i < 2 ? 0 : 1;
        weights[i].weight0 = 1.0f;
    }
    mesh->SetBoneWeights(std::move(weights));

    std::vector<engine::Transform*> bones;
    std::vector<engine::Matrix4x4> bindposes;
    // The order sets the bone indices used by the weights: "Lower" is 0 and "Upper" is 1.
    const std::pair<const char*, float> placements[] = {{"Lower", -h}, {"Upper", h}};
    for (const auto& [name, y] : placements) {
        engine::GameObject* bone = engine::GameObject::Create(name, clip);
        bone->transform()->SetLocalRotation(engine::QuaternionIdentity());
        bone->transform()->SetLocalPosition({0.0f, y, 0.0f});
        bones.push_back(bone->transform());
        // Taken after the bone is placed, so the quad is undistorted in this pose and only later
        // bone movement deforms it.
        bindposes.push_back(bone->transform()->worldToLocalMatrix() * clip->transform()->localToWorldMatrix());
    }
    mesh->SetBindposes(std::move(bindposes));
    renderer->SetBones(bones);
    renderer->SetSharedMesh(mesh);
    return clip;
}

}  // namespace

engine::GameObject* Clip4Billboard::CreateClip() {
    return BuildClip({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}}, 0.5f);
}

engine::GameObject* Clip4Velloq::CreateClip() {
    // The bones sit at 10 while the corners reach 20; the bind poses absorb the difference, so the
    // quad keeps its full size.
    return BuildClip({{{20.0f, -20.0f}, {-20.0f, -20.0f}, {20.0f, 20.0f}, {-20.0f, 20.0f}}}, 10.0f);
}

engine::GameObject* Clip4RayCasting::CreateClip() {
    return BuildClip({{{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}}, 1.0f);
}

}  // namespace Molecule::View
