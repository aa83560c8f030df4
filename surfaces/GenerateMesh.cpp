#include "surfaces/GenerateMesh.hpp"

#include <chrono>

#include "meshing/Splitting.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/AdjacencySets.hpp"
#include "surfaces/MarchingCubes.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/SmoothFilter.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::shared_ptr<engine::Material> MatCapMaterial() {
    auto material = engine::Material::Create("Mat Cap Cut");
    material->SetTexture("_MatCap", engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo1"));
    return material;
}

}  // namespace

void GenerateMesh::InitGenMesh(const ScalarGrid& vox, float thresh, engine::Vector3 d, engine::Vector3 o,
                               const std::string& t) {
    VOXELS = &vox;
    DELTA = d;
    ORIGIN = o;
    OFFSET_ORIGIN = o;
    TAG = t;
    DADDY = engine::GameObject::Find("SurfaceManager");
    MarchingCubes::target = thresh;
    MarchingCubes::SetModeToCubes();
}

void GenerateMesh::SetDims() {
    XDIM = VOXELS ? VOXELS->X : 0;
    YDIM = VOXELS ? VOXELS->Y : 0;
    ZDIM = VOXELS ? VOXELS->Z : 0;
}

void GenerateMesh::CreateSurfaceObjects(const ScalarGrid& voxels, float threshold, engine::Vector3 delta,
                                        engine::Vector3 origin, const std::vector<engine::Color>* colors,
                                        const std::string& tag, bool electro) {
    (void)colors;
    engine::Log::Info(electro ? "True" : "False");
    if (electro) {
        if (auto* dx = dynamic_cast<ReadDX*>(UI::GUIMoleculeController::readdx.get())) {
            delta = dx->GetDelta();
            origin = dx->GetOrigin();
        } else {
            engine::Log::Warning("GenerateMesh: no OpenDX reader; the grid's own spacing and origin are used");
        }
    }
    if (!engine::GameObject::Find("SurfaceManager")) {
        engine::Log::Error("GenerateMesh::CreateSurfaceObjects: no object named \"SurfaceManager\" to hold the surface");
        return;
    }
    TAG = tag;
    MeshData mesh = BuildSurface(voxels, threshold, delta, origin, electro);
    Molecule::Model::MoleculeModel::vertices = mesh.vertices;
    Splitting splitting;
    CreateSurfaceObjects(splitting.Split(std::move(mesh)));
}

MeshData GenerateMesh::BuildSurface(const ScalarGrid& voxels, float threshold, engine::Vector3 delta,
                                    engine::Vector3 origin, bool electro) {
    ELECTRO = electro;
    InitGenMesh(voxels, threshold, delta, origin, TAG);
    SetDims();
    lastTimes = {};

    auto start = Clock::now();
    MeshData mesh = MarchingCubes::CreateMesh(voxels, 0, XDIM, 0, YDIM, 0, ZDIM);
    lastTimes.marchingCubes = Since(start);
    engine::Log::Info("Entire surface contains " + std::to_string(mesh.vertices.size()) + " vertices.");
    engine::Log::Info("GenerateMesh::MarchingCubes time: " + engine::FormatDouble(lastTimes.marchingCubes * 10.0));

    start = Clock::now();
    OffsetVertices(mesh);
    lastTimes.offset = Since(start);

    start = Clock::now();
    AdjacencySets sets(static_cast<int>(mesh.triangles.size()));
    sets.AddAllTriangles(mesh.triangles);
    SmoothFilter::AdjSetsSmoother(mesh, sets);
    lastTimes.smoothing = Since(start);
    engine::Log::Info("Smoothing time: " + engine::FormatDouble(lastTimes.smoothing));

    start = Clock::now();
    ProperlyCalculateNormals(mesh);
    lastTimes.normals = Since(start);

    engine::Log::Info(engine::FormatFloat(threshold));
    if (threshold < 0.0f) FlipTriangles(mesh);
    return mesh;
}

void GenerateMesh::OffsetVertices(MeshData& mData) {
    for (auto& v : mData.vertices) v = ELECTRO ? v * DELTA + OFFSET_ORIGIN : (v - FUDGE_FACTOR) / DELTA + OFFSET_ORIGIN;
}

void GenerateMesh::ProperlyCalculateNormals(MeshData& mData) {
    std::vector<engine::Vector3> sums(mData.vertices.size(), engine::Vector3(0.0f));
    const auto& v = mData.vertices;
    const auto& t = mData.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const engine::Vector3 face = engine::Normalize(engine::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        sums[t[i]] += face;
        sums[t[i + 1]] += face;
        sums[t[i + 2]] += face;
    }
    for (auto& n : sums) n = engine::Normalize(n);
    mData.normals = std::move(sums);
}

void GenerateMesh::FlipTriangles(MeshData& mData) {
    for (std::size_t i = 0; i + 2 < mData.triangles.size(); i += 3) std::swap(mData.triangles[i], mData.triangles[i + 2]);
}

void GenerateMesh::FlipNormals(MeshData& mData) {
    for (auto& n : mData.normals) n = -n;
}

void GenerateMesh::CreateSurfaceObjects(std::vector<MeshData> meshes) {
    engine::GameObject* parent = DADDY.get();
    for (MeshData& data : meshes) {
        engine::GameObject* object = engine::GameObject::Create("SurfaceOBJ");
        object->SetTag(TAG);
        if (parent) object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition(CENTER);

        auto mesh = engine::Mesh::Create();
        mesh->name = "SurfaceOBJ";
        mesh->SetVertices(std::move(data.vertices));
        mesh->SetNormals(std::move(data.normals));
        mesh->SetTriangles(std::move(data.triangles), 0, false);
        mesh->RecalculateBounds();
        mesh->Optimize();
        object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto material = ELECTRO ? engine::Material::Create("Diffuse") : MatCapMaterial();
        renderer->SetSharedMaterial(material);
        engine::Log::Info(material->shader() ? material->shader()->name() : std::string());
    }
}

void GenerateMesh::GM(std::vector<engine::Vector3> Mvertices, std::vector<int> Mtriangles, engine::Vector3 center,
                      int surfaceNb, std::vector<engine::Color> Colors, const std::string& tag) {
    (void)surfaceNb;
    engine::Log::Info("Entering :: GM: " + tag);
    engine::GameObject* parent = engine::GameObject::Find("SurfaceManager");
    if (!parent) {
        engine::Log::Error("GenerateMesh::GM: no object named \"SurfaceManager\" to hold the surface");
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("SurfaceOBJ");
    object->SetTag(tag);
    object->transform()->SetParent(parent->transform(), false);
    auto mesh = engine::Mesh::Create();
    mesh->name = "SurfaceOBJ";
    object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MatCapMaterial());
    object->transform()->SetLocalPosition(center);

    mesh->Clear();
    Molecule::Model::MoleculeModel::vertices = Mvertices;
    mesh->SetVertices(std::move(Mvertices));
    engine::Log::Info("Exiting :: vertices filled");
    mesh->SetTriangles(std::move(Mtriangles), 0, false);
    if (Colors.size() == static_cast<std::size_t>(mesh->vertexCount())) mesh->SetColors(std::move(Colors));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
}

engine::Mesh& GenerateMesh::GenerateTextureCoordinates(engine::Mesh& mesh) {
    std::vector<engine::Vector2> uv;
    uv.reserve(mesh.vertices().size());
    for (const auto& v : mesh.vertices()) uv.emplace_back(v.x, v.z);
    mesh.SetUV(std::move(uv));
    return mesh;
}

engine::Mesh& GenerateMesh::CalculateMeshTangents(engine::Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const std::vector<int> triangles = mesh.triangles();
    std::vector<engine::Vector2> uv = mesh.uv();
    if (uv.size() != vertices.size()) uv.assign(vertices.size(), engine::Vector2(0.0f));
    std::vector<engine::Vector3> tan1(vertices.size(), engine::Vector3(0.0f)), tan2(vertices.size(), engine::Vector3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i1 = triangles[t], i2 = triangles[t + 1], i3 = triangles[t + 2];
        const engine::Vector3 e1 = vertices[i2] - vertices[i1], e2 = vertices[i3] - vertices[i1];
        const float s1 = uv[i2].x - uv[i1].x, s2 = uv[i3].x - uv[i1].x;
        const float t1 = uv[i2].y - uv[i1].y, t2 = uv[i3].y - uv[i1].y;
        const float det = s1 * t2 - s2 * t1;
        if (det == 0.0f) continue;  // no texture-space direction on this triangle
        const float r = 1.0f / det;
        const engine::Vector3 sdir = (t2 * e1 - t1 * e2) * r, tdir = (s1 * e2 - s2 * e1) * r;
        for (int i : {i1, i2, i3}) tan1[i] += sdir, tan2[i] += tdir;
    }
    std::vector<engine::Vector4> tangents(vertices.size(), engine::Vector4(0.0f));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3(0.0f);
        const engine::Vector3 t = engine::Normalize(tan1[i] - n * engine::Dot(n, tan1[i]));
        const float w = engine::Dot(engine::Cross(n, tan1[i]), tan2[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = engine::Vector4(t, w);
    }
    mesh.SetTangents(std::move(tangents));
    mesh.SetUV(std::move(uv));
    return mesh;
}

void GenerateMesh::DebugDims() {
    engine::Log::Info(std::to_string(SLICE_WIDTH));
    engine::Log::Info("GenerateMesh::CreateSurfaceObjects > Voxel grid dimensions (x,y,z):");
    engine::Log::Info(std::to_string(XDIM));
    engine::Log::Info(std::to_string(YDIM));
    engine::Log::Info(std::to_string(ZDIM));
}

void GenerateMesh::Reset() {
    VOXELS = nullptr;
    DELTA = ORIGIN = OFFSET_ORIGIN = CENTER = engine::Vector3(0.0f);
    DADDY = {};
    TAG.clear();
    XDIM = YDIM = ZDIM = 0;
    ELECTRO = false;
    SLICE_WIDTH = 80;
    lastTimes = {};
}
