// Mesh helpers of the carbohydrate representations.
#include "cartoon/SugarMesh.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace SugarMesh {

// Supplies the mesh steps shared by the representations: normals from triangles, triangles for a
// ring outline, and a scene object from finished mesh data. Normals are the sum of the
// unnormalised cross products of the adjoining triangles, so larger triangles weigh more, and the
// winding decides the side they point to. MakeObject passes on the normals it is given, so
// RecalculateNormals has to run before it when the data has none.
void RecalculateNormals(MeshData& mesh) {
    const std::size_t n = mesh.vertices.size();
    mesh.normals.assign(n, engine::Vector3(0.0f));
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // A triangle with an index out of range adds nothing to the normals but stays in the
        // triangle list.
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n ||
            static_cast<std::size_t>(c) >= n)
            continue;
        const engine::Vector3 face =
            engine::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        mesh.normals[a] = mesh.normals[a] + face;
        mesh.normals[b] = mesh.normals[b] + face;
        mesh.normals[c] = mesh.normals[c] + face;
    }
    for (auto& normal : mesh.normals) normal = engine::Normalize(normal);
}

// Closes an n-point outline with n - 2 triangles and no centre vertex, working inwards from both
// ends. For n = 6 it gives {0,5,4}, {0,4,1}, {1,4,3}, {1,3,2}; fewer than four points give none.
std::vector<int> ZigzagTriangles(int n) {
    std::vector<int> triangles;
    if (n < 4) return triangles;
    int m = n - 1;
    const int c = (n - 2) / 2;
    for (int i = 1; i <= c; ++i) {
        triangles.insert(triangles.end(), {i - 1, m, m - 1});
        m = m - 1;
        triangles.insert(triangles.end(), {i - 1, m, i});
        // An odd count leaves one triangle in the middle: for n = 5 this adds {1,3,2}.
        if (n % 2 == 1 && i == c) triangles.insert(triangles.end(), {i, m, c + 1});
    }
    return triangles;
}

engine::GameObject* MakeObject(const MeshData& data, const std::string& name, const std::string& tag,
                               const std::string& shader) {
    auto mesh = engine::Mesh::Create();
    mesh->name = name;
    mesh->SetVertices(data.vertices);
    mesh->SetNormals(data.normals);
    if (!data.colors.empty()) mesh->SetColors32(data.colors);
    mesh->SetTriangles(data.triangles, 0, true);
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(shader));
    return object;
}

}  // namespace SugarMesh
