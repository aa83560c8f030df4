/*
 * Turns a scalar grid into drawn surface objects through state held in static members.
 * BuildSurface stores its inputs there, then extracts the mesh, moves it to world coordinates,
 * smooths it, calculates normals and, for a negative threshold, reverses the winding. One
 * CreateSurfaceObjects runs that chain, splits the result and hands the pieces to the other, which
 * reads TAG, DADDY, CENTER and ELECTRO. GM makes an object from ready geometry without that state,
 * and the texture-coordinate and tangent functions work on a mesh the caller passes in.
 */
#include "surfaces/GenerateMesh.hpp"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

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
#include "surfaces/LargeLists.hpp"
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

// engine::Normalize, inlined for the normals' inner loop (the same operations, so the same bits).
inline engine::Vector3 UnitOrZero(const engine::Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > engine::kZeroLength ? v / length : engine::Vector3(0.0f);
}

// The cross product of two edges, scaled to unit length, so a large face weighs no more than a
// small one in a vertex sum. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); the opposite winding
// gives the negative, and a face without area gives zero.
inline engine::Vector3 FaceNormal(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    const engine::Vector3 u = b - a, w = c - a;
    return UnitOrZero(engine::Vector3(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x));
}

// Triangles worth a worker thread of their own; below two workers' worth one thread does it all.
constexpr std::size_t kTrianglesPerWorker = 1 << 17;

// Each worker sums the normals of a range of vertices over the runs of triangles that can reach
// it, in triangle order, so every vertex gets its faces added in the order one pass adds them.
// sums is sized (to zeros) here. A mesh whose triangles are not roughly in vertex order (as a
// marched one is) would make each range scan most triangles; false then, and nothing added.
bool SumNormalsByVertexRange(const MeshData& mesh, std::vector<engine::Vector3>& sums, int workers) {
    const auto& v = mesh.vertices;
    const auto& t = mesh.triangles;
    const std::size_t triangles = t.size() / 3;
    // Four ranges per worker let one that finishes early take another.
    const std::size_t ranges = static_cast<std::size_t>(workers) * 4;
    // Runs of triangles about an eighth of what a range of vertices is reached by.
    const std::size_t chunk = std::clamp<std::size_t>(triangles / (ranges * 8), 256, 8192);
    const std::size_t chunks = (triangles + chunk - 1) / chunk;
    std::vector<std::pair<int, int>> reach(chunks);  // lowest and highest vertex of each run
    std::vector<std::vector<std::size_t>> runs(ranges);
    // Hands each run, and after its reset each vertex range, to exactly one worker.
    std::atomic<std::size_t> next{0};
    bool split = true;
    std::barrier sync(workers);
    auto work = [&](int w) {
        // Worker 0 sizes sums while the others scan; nobody adds to it until both barriers are
        // passed.
        if (w == 0) surfaces::ResizeLarge(sums, v.size());
        for (std::size_t c; (c = next.fetch_add(1)) < chunks;) {
            const std::size_t end = std::min(triangles, (c + 1) * chunk) * 3;
            int low = INT_MAX, high = INT_MIN;
            for (std::size_t i = c * chunk * 3; i < end; ++i) low = std::min(low, t[i]), high = std::max(high, t[i]);
            reach[c] = {low, high};
        }
        // Each entry of reach must be written before worker 0 reads them below.
        sync.arrive_and_wait();
        if (w == 0) {
            std::size_t scanned = 0;
            for (std::size_t r = 0; r < ranges; ++r) {
                const long long lo = static_cast<long long>(v.size() * r / ranges);
                const long long hi = static_cast<long long>(v.size() * (r + 1) / ranges);
                // A run belongs to a range when its closed span low..high meets the half-open
                // lo..hi. With 100 vertices and 8 ranges, a run reaching 20 to 30 goes to ranges
                // 12..25 and 25..37. Ascending c keeps the runs in triangle order.
                for (std::size_t c = 0; c < chunks; ++c)
                    if (reach[c].first < hi && reach[c].second >= lo) runs[r].push_back(c);
                scanned += runs[r].size();
            }
            // Allows each run to be scanned about twice on average, plus one extra run per range:
            // 64 runs and 8 ranges give a limit of 136, where the worst case would be 512.
            split = scanned <= 2 * chunks + ranges;
            // Reset between the two barriers, while the other workers wait, because the loop over
            // ranges reuses the counter.
            next = 0;
        }
        // Holds the others until runs, split and next are final.
        sync.arrive_and_wait();
        if (!split) return;
        for (std::size_t r; (r = next.fetch_add(1)) < ranges;) {
            // The same bounds as in the planning step; neighbouring ranges share a bound, so each
            // vertex falls into exactly one range.
            const int lo = static_cast<int>(v.size() * r / ranges), hi = static_cast<int>(v.size() * (r + 1) / ranges);
            auto inside = [lo, hi](int i) { return i >= lo && i < hi; };
            for (std::size_t c : runs[r]) {
                const std::size_t end = std::min(triangles, (c + 1) * chunk) * 3;
                for (std::size_t i = c * chunk * 3; i < end; i += 3) {
                    const int a = t[i], b = t[i + 1], d = t[i + 2];
                    // A triangle that spans several ranges is visited in each of them, and each
                    // visit adds only to the corners inside its own range. That is why sums needs
                    // no lock.
                    if (!inside(a) && !inside(b) && !inside(d)) continue;
                    const engine::Vector3 face = FaceNormal(v[a], v[b], v[d]);
                    if (inside(a)) sums[a] += face;
                    if (inside(b)) sums[b] += face;
                    if (inside(d)) sums[d] += face;
                }
            }
            // Every run that can reach lo..hi has been added by now, so the sums are complete and
            // can be scaled.
            for (int i = lo; i < hi; ++i) sums[i] = UnitOrZero(sums[i]);
        }
    };
    std::vector<std::thread> pool;
    // The calling thread acts as worker 0. The barrier expects exactly workers arrivals, so the
    // number of threads started here must stay one less.
    for (int w = 1; w < workers; ++w) pool.emplace_back(work, w);
    work(0);
    // work refers to this function's locals, so every thread must end before the return.
    for (auto& thread : pool) thread.join();
    return split;
}

}  // namespace

void GenerateMesh::InitGenMesh(const ScalarGrid& vox, float thresh, engine::Vector3 d, engine::Vector3 o,
                               const std::string& t) {
    // Only the address is kept: the grid must outlive its use through VOXELS, which Release and
    // Reset clear.
    VOXELS = &vox;
    DELTA = d;
    ORIGIN = o;
    OFFSET_ORIGIN = o;
    TAG = t;
    DADDY = engine::GameObject::Find("SurfaceManager");
    // The threshold reaches the extraction through this static, so it has to be set before
    // CreateMesh runs.
    MarchingCubes::target = thresh;
    MarchingCubes::SetModeToCubes();
}

void GenerateMesh::SetDims() {
    // Without a grid the dimensions become 0.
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
        // The cast gives null both when there is no reader and when the reader is of another type;
        // the arguments then stay in force.
        if (auto* dx = dynamic_cast<ReadDX*>(UI::GUIMoleculeController::readdx.get())) {
            delta = dx->GetDelta();
            origin = dx->GetOrigin();
        } else {
            engine::Log::Warning("GenerateMesh: no OpenDX reader; the grid's own spacing and origin are used");
        }
    }
    // Checked before the build, so a scene without the parent object costs no extraction.
    if (!engine::GameObject::Find("SurfaceManager")) {
        engine::Log::Error("GenerateMesh::CreateSurfaceObjects: no object named \"SurfaceManager\" to hold the surface");
        return;
    }
    // Set before BuildSurface, which passes TAG on to InitGenMesh instead of taking a tag of its
    // own.
    TAG = tag;
    MeshData mesh = BuildSurface(voxels, threshold, delta, origin, electro);
    // Copies the whole surface's vertices before the mesh is moved into the split.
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
    // Runs before smoothing and normals, so both work on world coordinates.
    OffsetVertices(mesh);
    lastTimes.offset = Since(start);

    start = Clock::now();
    AdjacencySets sets(static_cast<int>(mesh.triangles.size()));
    sets.AddAllTriangles(mesh.triangles);
    SmoothFilter::AdjSetsSmoother(mesh, sets);
    lastTimes.smoothing = Since(start);
    engine::Log::Info("Smoothing time: " + engine::FormatDouble(lastTimes.smoothing));

    start = Clock::now();
    // Has to follow the smoothing, so that the normals fit the final vertex positions.
    ProperlyCalculateNormals(mesh);
    lastTimes.normals = Since(start);

    engine::Log::Info(engine::FormatFloat(threshold));
    // Only the index order changes here; the normals stay as calculated from the unflipped
    // triangles.
    if (threshold < 0.0f) FlipTriangles(mesh);
    return mesh;
}

void GenerateMesh::OffsetVertices(MeshData& mData) {
    // With electro DELTA is a spacing and multiplies; otherwise it is cells per unit and divides,
    // so no component may be 0. For a coordinate of 20, DELTA 2 and origin 5, the results are 20 *
    // 2 + 5 = 45 and (20 - 18) / 2 + 5 = 6.
    for (auto& v : mData.vertices) v = ELECTRO ? v * DELTA + OFFSET_ORIGIN : (v - FUDGE_FACTOR) / DELTA + OFFSET_ORIGIN;
}

void GenerateMesh::ProperlyCalculateNormals(MeshData& mData) {
    std::vector<engine::Vector3> sums;
    const auto& v = mData.vertices;
    const auto& t = mData.triangles;
    const std::size_t triangles = t.size() / 3;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // A positive threads applies whatever the mesh size. Otherwise 300000 triangles exceed the
    // 262144 needed for two workers, and 300000 / 131072 gives 2, if the machine has that many
    // cores. At most 64 are used.
    const int workers = threads > 0 ? threads
                        : triangles < 2 * kTrianglesPerWorker ? 1
                                                              : static_cast<int>(std::min(cores, triangles / kTrianglesPerWorker));
    if (workers <= 1 || !SumNormalsByVertexRange(mData, sums, std::min(workers, 64))) {
        // After a refused split sums already has its size and holds only zeros; with one worker it
        // is still empty.
        if (sums.size() != v.size()) surfaces::ResizeLarge(sums, v.size());
        // The bound i + 2 leaves out an incomplete triple at the end.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const engine::Vector3 face = FaceNormal(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
            sums[t[i]] += face;
            sums[t[i + 1]] += face;
            sums[t[i + 2]] += face;
        }
        for (auto& n : sums) n = UnitOrZero(n);
    }
    mData.normals = std::move(sums);
}

void GenerateMesh::FlipTriangles(MeshData& mData) {
    // Swapping the outer corners reverses the winding: (4, 7, 9) becomes (9, 7, 4).
    for (std::size_t i = 0; i + 2 < mData.triangles.size(); i += 3) std::swap(mData.triangles[i], mData.triangles[i + 2]);
}

void GenerateMesh::FlipNormals(MeshData& mData) {
    // Leaves the winding alone, as FlipTriangles leaves the normals alone.
    for (auto& n : mData.normals) n = -n;
}

void GenerateMesh::CreateSurfaceObjects(std::vector<MeshData> meshes) {
    // DADDY was looked up by InitGenMesh; when it is null the objects are still made, without a
    // parent.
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
        // ELECTRO keeps the value of the last build, so meshes passed in directly get that build's
        // material.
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
    // Copied first, because the next line moves Mvertices away.
    Molecule::Model::MoleculeModel::vertices = Mvertices;
    mesh->SetVertices(std::move(Mvertices));
    engine::Log::Info("Exiting :: vertices filled");
    mesh->SetTriangles(std::move(Mtriangles), 0, false);
    // Colours are applied only when there is exactly one per vertex. The count comes from the
    // mesh, since Mvertices has been moved.
    if (Colors.size() == static_cast<std::size_t>(mesh->vertexCount())) mesh->SetColors(std::move(Colors));
    mesh->RecalculateBounds();
    // Needs the vertices and triangles in place, as GM receives no normals.
    mesh->RecalculateNormals();
}

engine::Mesh& GenerateMesh::GenerateTextureCoordinates(engine::Mesh& mesh) {
    std::vector<engine::Vector2> uv;
    uv.reserve(mesh.vertices().size());
    // Projects along y without scaling: vertex (3, 7, 5) gets (3, 5), so values can lie outside 0
    // to 1.
    for (const auto& v : mesh.vertices()) uv.emplace_back(v.x, v.z);
    mesh.SetUV(std::move(uv));
    return mesh;
}

engine::Mesh& GenerateMesh::CalculateMeshTangents(engine::Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const std::vector<int> triangles = mesh.triangles();
    std::vector<engine::Vector2> uv = mesh.uv();
    // Zero coordinates make det 0 for every triangle, so all tangents end as (0, 0, 0, 1).
    if (uv.size() != vertices.size()) uv.assign(vertices.size(), engine::Vector2(0.0f));
    std::vector<engine::Vector3> tan1(vertices.size(), engine::Vector3(0.0f)), tan2(vertices.size(), engine::Vector3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i1 = triangles[t], i2 = triangles[t + 1], i3 = triangles[t + 2];
        const engine::Vector3 e1 = vertices[i2] - vertices[i1], e2 = vertices[i3] - vertices[i1];
        const float s1 = uv[i2].x - uv[i1].x, s2 = uv[i3].x - uv[i1].x;
        const float t1 = uv[i2].y - uv[i1].y, t2 = uv[i3].y - uv[i1].y;
        // Twice the signed area of the triangle in texture space. Coordinates (0,0), (1,0), (0,1)
        // give 1, and then sdir is e1 and tdir is e2.
        const float det = s1 * t2 - s2 * t1;
        if (det == 0.0f) continue;  // no texture-space direction on this triangle
        const float r = 1.0f / det;
        const engine::Vector3 sdir = (t2 * e1 - t1 * e2) * r, tdir = (s1 * e2 - s2 * e1) * r;
        for (int i : {i1, i2, i3}) tan1[i] += sdir, tan2[i] += tdir;
    }
    std::vector<engine::Vector4> tangents(vertices.size(), engine::Vector4(0.0f));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3(0.0f);
        // Subtracting the part along the normal makes the tangent perpendicular to a unit normal
        // before it is scaled.
        const engine::Vector3 t = engine::Normalize(tan1[i] - n * engine::Dot(n, tan1[i]));
        // Records handedness: -1 where the texture is mirrored on the surface, otherwise 1, also
        // when the product is 0.
        const float w = engine::Dot(engine::Cross(n, tan1[i]), tan2[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = engine::Vector4(t, w);
    }
    mesh.SetTangents(std::move(tangents));
    // Writes back the zero-filled set if the mesh had no matching coordinates.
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
    // The values set here must match the initial ones in the class. MarchingCubes::target and its
    // mode are not touched.
    VOXELS = nullptr;
    DELTA = ORIGIN = OFFSET_ORIGIN = CENTER = engine::Vector3(0.0f);
    DADDY = {};
    TAG.clear();
    XDIM = YDIM = ZDIM = 0;
    ELECTRO = false;
    SLICE_WIDTH = 80;
    lastTimes = {};
    threads = 0;
}
