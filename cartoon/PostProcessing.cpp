// End caps of the cartoon ribbon, the hand-over to the splitter and the mesh objects.
#include "cartoon/PostProcessing.hpp"

#include <array>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "meshing/Splitting.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/UIData.hpp"

namespace {

constexpr int kStepVertices = 32;

void AddCap(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
            std::vector<int>& triangles, std::vector<engine::Color32>& colors,
            const std::array<int, 6>& corners, const engine::Vector3& normal, int colorIndex) {
    const int s = static_cast<int>(vertices.size());
    const bool withColors = colors.size() == vertices.size();
    const bool withNormals = normals.size() == vertices.size();
    for (int corner : corners) {
        const engine::Vector3 copy = vertices[corner];
        vertices.push_back(copy);
    }
    if (withNormals)
        for (int i = 0; i < 6; ++i) normals.push_back(normal);
    if (withColors) {
        const engine::Color32 color = colors[colorIndex];
        for (int i = 0; i < 6; ++i) colors.push_back(color);
    }
    // Two quads, (a, c, c', a') and (c, b, b', c'), wound alike and the way the cap's normal
    // faces: the ribbon is lit by the normal its winding turns towards the eye.
    int caps[12] = {s, s + 1, s + 2, s + 1, s + 3, s + 2, s + 1, s + 4, s + 5, s + 1, s + 5, s + 3};
    const engine::Vector3 wound = glm::cross(vertices[static_cast<size_t>(s + 1)] - vertices[static_cast<size_t>(s)],
                                             vertices[static_cast<size_t>(s + 2)] - vertices[static_cast<size_t>(s)]);
    if (glm::dot(wound, normal) < 0.0f)
        for (int t = 0; t < 12; t += 3) std::swap(caps[t + 1], caps[t + 2]);
    triangles.insert(triangles.end(), std::begin(caps), std::end(caps));
}

}  // namespace

void PostProcessing::AddFirstFrontalFace(std::vector<engine::Vector3>& vertices,
                                         std::vector<engine::Vector3>& normals,
                                         std::vector<int>& triangles,
                                         std::vector<engine::Color32>& colors) {
    if (vertices.size() < static_cast<size_t>(kStepVertices)) return;
    const engine::Vector3 normal = engine::Normalize(vertices[8] - vertices[7]);
    AddCap(vertices, normals, triangles, colors, {0, 8, 3, 11, 12, 15}, normal, 0);
}

void PostProcessing::AddLastFrontalFace(std::vector<engine::Vector3>& vertices,
                                        std::vector<engine::Vector3>& normals,
                                        std::vector<int>& triangles,
                                        std::vector<engine::Color32>& colors) {
    const int s = static_cast<int>(vertices.size());
    const int L = s - 38;  // first vertex of the last step, behind the six of the first cap
    if (L < 0) return;
    const engine::Vector3 normal = engine::Normalize(vertices[L + 7] - vertices[L + 8]);
    AddCap(vertices, normals, triangles, colors, {L + 1, L + 2, L + 4, L + 5, L + 13, L + 16},
           normal, s - 7);
}

std::vector<MeshData> PostProcessing::CapAndSplit(MeshData& record, bool isGLIC) {
    AddFirstFrontalFace(record.vertices, record.normals, record.triangles, record.colors);
    AddLastFrontalFace(record.vertices, record.normals, record.triangles, record.colors);
    Splitting splitting;
    std::vector<MeshData> meshes = splitting.Split(static_cast<const MeshData&>(record), isGLIC);
    engine::Log::Info("Numero de meshes : " + std::to_string(meshes.size()));
    return meshes;
}

void PostProcessing::GenerateMeshes(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                    std::vector<int>& triangles, std::vector<engine::Color32>& colors,
                                    const std::vector<int>& ss, const std::string& tag,
                                    const std::string& gameobj) {
    // The lists lend their storage to the record and get it back, caps included.
    MeshData record;
    record.vertices.swap(vertices);
    record.normals.swap(normals);
    record.triangles.swap(triangles);
    record.colors.swap(colors);
    GenerateMeshes(record, ss, tag, gameobj);
    vertices.swap(record.vertices);
    normals.swap(record.normals);
    triangles.swap(record.triangles);
    colors.swap(record.colors);
}

void PostProcessing::GenerateMeshes(MeshData& record, const std::vector<int>& ss, const std::string& tag,
                                    const std::string& gameobj) {
    (void)ss;
    SubGenerateMeshes(CapAndSplit(record, UI::UIData::isGLIC), tag, gameobj);
}

void PostProcessing::SubGenerateMeshes(std::vector<MeshData> meshes, const std::string& tag,
                                       const std::string& gameobj) {
    engine::GameObject* root = engine::GameObject::FindWithTag("RibbonObj");
    if (!root) {
        engine::Log::Error("PostProcessing::SubGenerateMeshes: no object tagged \"RibbonObj\"; " +
                           std::to_string(meshes.size()) + " cartoon meshes not made");
        return;
    }
    const std::shared_ptr<engine::Material> material = engine::Material::Create("Custom/Ribbons");
    for (MeshData& data : meshes) {
        auto mesh = engine::Mesh::Create();
        mesh->name = gameobj;
        mesh->SetVertices(std::move(data.vertices));
        mesh->SetNormals(std::move(data.normals));
        if (!data.colors.empty()) mesh->SetColors32(data.colors);
        mesh->SetTriangles(std::move(data.triangles), 0, false);

        engine::GameObject* object = engine::GameObject::Create(gameobj);
        // A chain's pieces carry "RibbonObj" + its chain id, so the chain spreading finds them; the
        // bare "RibbonObj" stays the root's alone.
        if (!tag.empty() && tag != "RibbonObj") object->SetTag(tag);
        object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        engine::Transform* transform = object->transform();
        transform->SetPosition(CENTER);
        transform->SetLocalPosition(CENTER);
        transform->SetParent(root->transform(), true);
        transform->SetLocalScale(engine::Vector3(1.0f));
    }
    root->transform()->SetLocalRotation(engine::QuaternionIdentity());
}

void PostProcessing::DuplicateVertices(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                                       std::vector<int>& triangles, std::vector<engine::Color32>& colors) {
    constexpr int kBlock = 16;
    const int s = static_cast<int>(vertices.size());
    const bool withColors = !colors.empty();
    if (static_cast<int>(normals.size()) < s || (withColors && static_cast<int>(colors.size()) < s)) {
        engine::Log::Error("PostProcessing::DuplicateVertices: " + std::to_string(s) + " vertices but " +
                           std::to_string(normals.size()) + " normals and " + std::to_string(colors.size()) +
                           " colours; nothing duplicated");
        return;
    }
    vertices.reserve(vertices.size() + s);
    normals.reserve(normals.size() + s);
    colors.reserve(colors.size() + s);
    triangles.reserve(triangles.size() + static_cast<std::size_t>(s / kBlock) * 24);
    for (int i = 0; i + kBlock <= s; i += kBlock) {
        // The last four copies are pushed along the normals of the block's first and centre points.
        const int normalOf[kBlock] = {i,     i + 1, i + 2, i + 3, i + 4,  i + 5,  i + 6, i + 7,
                                      i + 8, i + 9, i + 10, i + 11, i,     i + 1, i + 6, i + 7};
        for (int j = 0; j < kBlock; ++j) vertices.push_back(vertices[i + j] - 0.6f * normals[normalOf[j]]);
        if (withColors)
            for (int j = 0; j < kBlock; ++j) colors.push_back(colors[i + j]);
        for (int j = 0; j < kBlock; ++j) normals.push_back(j < 12 ? -normals[i + j] : normals[i + j]);
        const int d = s + i;
        const int block[24] = {d,      d + 1,  d + 2,  d + 3,  d + 4,  d + 5,  d + 6,  d + 7,
                               d + 8,  d + 9,  d + 10, d + 11, i + 12, i + 13, d + 12, d + 12,
                               d + 13, i + 13, d + 14, i + 15, i + 14, d + 14, d + 15, i + 15};
        triangles.insert(triangles.end(), block, block + 24);
    }
}
