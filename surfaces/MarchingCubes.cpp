#include "surfaces/MarchingCubes.hpp"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "surfaces/LargeLists.hpp"

namespace {

// Where a cube's edge lies on the grid: the grid point it starts from, relative to the cube's
// point, and the axis it runs along.
struct EdgeSlot {
    int dx, dy, dz, axis;
};
constexpr EdgeSlot kEdgeSlots[12] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 1},
                                     {0, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 0}, {0, 0, 1, 1},
                                     {0, 0, 0, 2}, {1, 0, 0, 2}, {1, 1, 0, 2}, {0, 1, 0, 2}};

// Cells worth a worker thread of their own: fewer, and starting it (and waiting for it on a busy
// machine) costs more than it saves. Below two workers' worth one thread does it all.
constexpr std::size_t kCellsPerWorker = std::size_t{1} << 20;

// Only an edge vertex within the welding distance of a grid point can lie that close to the
// vertex of another edge (edges that share no grid point are a cell apart).
bool NearGridPoint(float along) {
    const float fraction = along - std::floor(along);
    return fraction <= 1.01f * VertexTree::THRESHOLD || fraction >= 1.0f - 1.01f * VertexTree::THRESHOLD;
}

// The nine flags from p on are equal in all four rows.
bool Uniform(const unsigned char* a, const unsigned char* b, const unsigned char* c, const unsigned char* d) {
    std::uint64_t wa, wb, wc, wd;
    std::memcpy(&wa, a, 8), std::memcpy(&wb, b, 8), std::memcpy(&wc, c, 8), std::memcpy(&wd, d, 8);
    if (wa != wb || wa != wc || wa != wd) return false;
    if (wa != 0 && wa != 0x0101010101010101ull) return false;
    const unsigned char last = a[0];
    return a[8] == last && b[8] == last && c[8] == last && d[8] == last;
}

bool AllFinite(const float* cube, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(cube[i])) return false;
    return true;
}

// A cube edge's vertex, in grid coordinates.
engine::Vector3 EdgeVertex(const engine::Vector3& pos, const float* cube, int e) {
    const int a = MarchingCubes::edgeConnection[e][0];
    const float offset = MarchingCubes::GetOffset(cube[a], cube[MarchingCubes::edgeConnection[e][1]]);
    const auto& corner = MarchingCubes::vertexOffset[a];
    const auto& direction = MarchingCubes::edgeDirection[e];
    return engine::Vector3(pos.x + corner[0] + offset * direction[0], pos.y + corner[1] + offset * direction[1],
                           pos.z + corner[2] + offset * direction[2]);
}

// The part of the surface in the cell columns [xa, xb), with vertex indices of its own. A grid
// edge gets one vertex, made by the first cube that meets it; the edges of the plane xa that
// run along y or z belong to the slab below (its last column meets them first), so a slab
// above the first refers to them by their place in that plane. Gluing the slabs together in
// order gives the vertices and triangles of one pass over the whole block.
struct Slab {
    int xa = 0, xb = 0;
    std::vector<engine::Vector3> vertices;
    // A vertex of the slab, or kBelow - place for an edge of the plane xa.
    std::vector<int> triangles;
    // Vertices close enough to a grid point to be welded to another edge's, in creation order.
    std::vector<int> nearGridPoint;
    // Place and vertex of each edge of the plane xb this slab made.
    std::vector<std::pair<int, int>> top;
    // Filled by the weld: the vertices near grid points given another's index, in order.
    std::vector<std::pair<int, int>> welded;
    std::size_t firstVertex = 0, firstTriangle = 0;
    static constexpr int kBelow = -2;
};

// Vertex of every grid edge the cubes of column x meet: those along y and z in the planes x
// and x + 1, and those along x between them.
struct EdgePlanes {
    int Z = 0;
    std::vector<int> planes[2];  // two slots, along y and along z, for each point (y, z)
    std::vector<int> alongX;     // one slot for each point (y, z)
    std::vector<int> used[2], usedX;  // slots given a vertex, so a reset costs what was used

    EdgePlanes(int Y, int z) : Z(z), alongX(static_cast<std::size_t>(Y) * Z, -1) {
        for (auto& plane : planes) plane.assign(static_cast<std::size_t>(Y) * Z * 2, -1);
    }
    static void Clear(std::vector<int>& slots, std::vector<int>& used) {
        for (int place : used) slots[place] = -1;
        used.clear();
    }
    void Clear() {
        Clear(planes[0], used[0]);
        Clear(planes[1], used[1]);
        Clear(alongX, usedX);
    }
    void Next() {
        planes[0].swap(planes[1]);
        used[0].swap(used[1]);
        Clear(planes[1], used[1]);
        Clear(alongX, usedX);
    }
    // The slot of an edge along x in alongX, of one along y or z in its plane.
    static int Place(int Z, int py, int pz, const EdgeSlot& s) {
        const int point = (py + s.dy) * Z + pz + s.dz;
        return s.axis == 0 ? point : point * 2 + s.axis - 1;
    }
};

struct Block {
    const ScalarGrid& voxels;
    int y0, yEnd, z0, zEnd;
};

// With a tree, a slab that is the whole block welds as it goes, as the other slabs' weld does
// later: a vertex near a grid point that matches an earlier one is not kept, and its edge takes
// the earlier index.
void MarchSlab(const Block& block, Slab& slab, bool below, EdgePlanes& edges, std::vector<unsigned char> (&low)[2],
               VertexTree* tree = nullptr) {
    const ScalarGrid& voxels = block.voxels;
    const float target = MarchingCubes::target;
    const std::size_t cells = static_cast<std::size_t>(slab.xb - slab.xa) * (block.yEnd - block.y0) * (block.zEnd - block.z0);
    // Room for a surface as dense as a molecular one; pages never written cost nothing.
    slab.vertices.reserve(cells / 24 + 64);
    slab.triangles.reserve(cells / 4 + 192);
    edges.Clear();
    // Which points are at or below the threshold, for the planes x and x + 1: most cubes have
    // all eight corners on one side and are skipped on these flags alone. The plane x + 1 is
    // classified a row ahead of the cubes, while its values are still in the nearest cache for
    // the cubes that read them.
    auto classify = [&](int x, std::vector<unsigned char>& flags, int firstRow, int lastRow) {
        const std::size_t from = static_cast<std::size_t>(firstRow) * voxels.Z, to = static_cast<std::size_t>(lastRow + 1) * voxels.Z;
        const float* __restrict values = &voxels.values[voxels.Index(x, 0, 0)];
        unsigned char* __restrict out = flags.data();
        for (std::size_t i = from; i < to; ++i) out[i] = values[i] <= target;
    };
    classify(slab.xa, low[1], block.y0, block.yEnd - 1);
    float cube[8];
    for (int x = slab.xa; x < slab.xb; ++x) {
        if (x > slab.xa) edges.Next();
        low[0].swap(low[1]);
        classify(x + 1, low[1], block.y0, block.y0);
        const bool belowPlane = below && x == slab.xa;
        for (int y = block.y0; y < block.yEnd - 1; ++y) {
            classify(x + 1, low[1], y + 1, y + 1);
            const unsigned char* a = &low[0][static_cast<std::size_t>(y) * voxels.Z];
            const unsigned char* b = &low[1][static_cast<std::size_t>(y) * voxels.Z];
            const unsigned char* c = b + voxels.Z;
            const unsigned char* d = a + voxels.Z;
            for (int z = block.z0; z < block.zEnd - 1; ++z) {
                // Eight cubes at a time while the four rows of points stay on one side.
                if (z + 9 <= block.zEnd && Uniform(a + z, b + z, c + z, d + z)) {
                    z += 7;
                    continue;
                }
                const int kase = a[z] | b[z] << 1 | c[z] << 2 | d[z] << 3 | a[z + 1] << 4 | b[z + 1] << 5 |
                                 c[z + 1] << 6 | d[z + 1] << 7;
                if (kase == 0 || kase == 255) continue;
                MarchingCubes::FillCube(x, y, z, voxels, cube);
                if (!AllFinite(cube, 8)) continue;
                const engine::Vector3 pos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                int index[12];
                std::fill(std::begin(index), std::end(index), -1);
                const int* row = MarchingCubes::triangleConnectionTable[kase];
                for (int k = 0; k < 15 && row[k] >= 0; ++k) {
                    const int e = row[k];
                    if (index[e] == -1) {
                        const EdgeSlot& s = kEdgeSlots[e];
                        const int place = EdgePlanes::Place(voxels.Z, y, z, s);
                        if (belowPlane && s.dx == 0 && s.axis != 0) {
                            index[e] = Slab::kBelow - place;
                        } else {
                            int& slot = s.axis == 0 ? edges.alongX[place] : edges.planes[s.dx][place];
                            if (slot < 0) {
                                const engine::Vector3 v = EdgeVertex(pos, cube, e);
                                const int own = static_cast<int>(slab.vertices.size());
                                (s.axis == 0 ? edges.usedX : edges.used[s.dx]).push_back(place);
                                const float along = s.axis == 2 ? v.z : (s.axis == 1 ? v.y : v.x);
                                slot = own;
                                if (NearGridPoint(along)) {
                                    if (tree) slot = tree->AddVertex(v, own);
                                    else slab.nearGridPoint.push_back(own);
                                }
                                if (slot == own) slab.vertices.push_back(v);
                            }
                            index[e] = slot;
                        }
                    }
                    slab.triangles.push_back(index[e]);
                }
            }
        }
    }
    slab.top.reserve(edges.used[1].size());
    for (int place : edges.used[1]) slab.top.emplace_back(place, edges.planes[1][place]);
}

// The welding tree sees the vertices near grid points in the order one pass would make them; a
// welded vertex takes the index it matched, and the vertices after it move down. Slabs are
// welded in order; next and triangles count what the slabs before have.
void Weld(Slab& slab, VertexTree& tree, std::size_t& next, std::size_t& triangles) {
    slab.firstVertex = next;
    slab.firstTriangle = triangles;
    triangles += slab.triangles.size();
    for (int local : slab.nearGridPoint) {
        const int own = static_cast<int>(next + local - slab.welded.size());
        const int index = tree.AddVertex(slab.vertices[local], own);
        if (index != own) slab.welded.emplace_back(local, index);
    }
    next += slab.vertices.size() - slab.welded.size();
}

// Where a vertex of a welded slab went in the whole mesh.
int GlobalIndex(const Slab& slab, int local) {
    const auto after = std::lower_bound(slab.welded.begin(), slab.welded.end(), std::pair<int, int>(local, INT_MIN));
    if (after != slab.welded.end() && after->first == local) return after->second;
    return static_cast<int>(slab.firstVertex + local - (after - slab.welded.begin()));
}

// Each vertex's index in the whole mesh, and the kept vertices copied to theirs (to may be the
// slab's own list: a kept vertex never moves up).
void PlaceVertices(const Slab& slab, std::vector<int>& global, engine::Vector3* to) {
    global.resize(slab.vertices.size());
    auto welded = slab.welded.begin();
    int next = static_cast<int>(slab.firstVertex);
    for (std::size_t i = 0; i < slab.vertices.size(); ++i) {
        if (welded != slab.welded.end() && static_cast<std::size_t>(welded->first) == i) {
            global[i] = welded->second;
            ++welded;
            continue;
        }
        global[i] = next;
        to[next++] = slab.vertices[i];
    }
}

// Copies a welded slab's triangles into the whole mesh; false when one refers to an edge the
// slab below did not make (a cube there was left out for a non-finite corner).
bool PlaceTriangles(const Slab& slab, const Slab* below, const std::vector<int>& global, std::vector<int>& belowPlane,
                    int* out) {
    if (below)
        for (const auto& [place, local] : below->top) belowPlane[place] = GlobalIndex(*below, local);
    bool complete = true;
    for (int entry : slab.triangles) {
        if (entry >= 0) {
            *out++ = global[entry];
            continue;
        }
        const int index = below ? belowPlane[Slab::kBelow - entry] : -1;
        complete = complete && index >= 0;
        *out++ = index;
    }
    if (below)
        for (const auto& entry : below->top) belowPlane[entry.first] = -1;
    return complete;
}

// The cube-mode surface of the cell columns [x0, xEnd - 1) in slabs of columns, marched by the
// given number of threads; none when a slab found no vertex for an edge that the slab below
// should have made.
std::optional<MeshData> MarchCubes(const Block& block, int x0, int xEnd, int workers, VertexTree& tree) {
    const ScalarGrid& voxels = block.voxels;
    const int columns = xEnd - 1 - x0;
    workers = std::clamp(workers, 1, std::min(columns, 64));
    const std::size_t planeSize = static_cast<std::size_t>(voxels.Y) * voxels.Z;
    std::vector<unsigned char> low[2] = {std::vector<unsigned char>(planeSize), std::vector<unsigned char>(planeSize)};
    if (workers == 1) {
        Slab slab;
        slab.xa = x0;
        slab.xb = xEnd - 1;
        EdgePlanes edges(voxels.Y, voxels.Z);
        MarchSlab(block, slab, false, edges, low, &tree);
        MeshData mesh;
        mesh.vertices = std::move(slab.vertices);
        mesh.triangles = std::move(slab.triangles);
        return mesh;
    }
    // More slabs than workers, taken in turn, so a worker that drew empty space takes another.
    const int count = std::min(columns, workers * 4);
    std::vector<Slab> slabs(count);
    for (int k = 0; k < count; ++k) {
        slabs[k].xa = x0 + static_cast<int>(static_cast<long long>(columns) * k / count);
        slabs[k].xb = x0 + static_cast<int>(static_cast<long long>(columns) * (k + 1) / count);
    }
    MeshData mesh;
    std::atomic<int> nextSlab{0};
    std::atomic<bool> complete{true};
    std::unique_ptr<std::atomic<bool>[]> marched(new std::atomic<bool>[count]);
    for (int k = 0; k < count; ++k) marched[k] = false;
    // The weld runs while slabs are still being marched: whichever worker finds the welder free
    // welds every slab marched so far in order.
    std::mutex welder;
    int welded = 0;
    std::size_t vertices = 0, triangles = 0;
    auto weldMarched = [&] {
        while (welded < count && marched[welded]) Weld(slabs[welded++], tree, vertices, triangles);
    };
    std::barrier sync(workers);
    auto work = [&](int w) {
        {
            EdgePlanes edges(voxels.Y, voxels.Z);
            std::vector<unsigned char> ownLow[2];
            auto& flags = w == 0 ? low : ownLow;
            if (w != 0) ownLow[0].resize(planeSize), ownLow[1].resize(planeSize);
            for (int k; (k = nextSlab.fetch_add(1)) < count;) {
                MarchSlab(block, slabs[k], k > 0, edges, flags);
                marched[k] = true;
                std::unique_lock lock(welder, std::try_to_lock);
                if (lock) weldMarched();
            }
        }
        sync.arrive_and_wait();
        if (w == 0) {
            weldMarched();
            surfaces::ResizeLarge(mesh.vertices, vertices);
            nextSlab = 0;
        } else if (w == 1) {
            std::size_t total = 0;
            for (const Slab& slab : slabs) total += slab.triangles.size();
            surfaces::ResizeLarge(mesh.triangles, total);
        }
        sync.arrive_and_wait();
        std::vector<int> global, belowPlane(planeSize * 2, -1);
        for (int k; (k = nextSlab.fetch_add(1)) < count;) {
            PlaceVertices(slabs[k], global, mesh.vertices.data());
            if (!PlaceTriangles(slabs[k], k > 0 ? &slabs[k - 1] : nullptr, global, belowPlane,
                                mesh.triangles.data() + slabs[k].firstTriangle))
                complete = false;
        }
    };
    std::vector<std::thread> pool;
    for (int w = 1; w < workers; ++w) pool.emplace_back(work, w);
    work(0);
    for (auto& thread : pool) thread.join();
    if (!complete) return std::nullopt;
    return mesh;
}

}  // namespace

void MarchingCubes::Reset() {
    target = 0.5f;
    windingOrder = {0, 1, 2};
    Mode_Func = &MarchCube;
    threads = 0;
    vertexTree.reset();
}

void MarchingCubes::FillCube(int x, int y, int z, const ScalarGrid& voxels, float* cube) {
    for (int i = 0; i < 8; ++i) cube[i] = voxels(x + vertexOffset[i][0], y + vertexOffset[i][1], z + vertexOffset[i][2]);
}

MeshData MarchingCubes::CreateMesh(const ScalarGrid& voxels, int xStart, int xEnd, int yStart, int yEnd, int zStart,
                                   int zEnd) {
    auto newTree = [&] {
        vertexTree = std::make_shared<VertexTree>(
            engine::Vector3(0.0f),
            engine::Vector3(static_cast<float>(voxels.X), static_cast<float>(voxels.Y), static_cast<float>(voxels.Z)));
    };
    newTree();
    const int x0 = xStart > 0 ? xStart - 1 : xStart;
    const int y0 = yStart > 0 ? yStart - 1 : yStart;
    const int z0 = zStart > 0 ? zStart - 1 : zStart;
    if (Mode_Func != &MarchCube) {
        MeshData mesh;
        float cube[8];
        for (int x = x0; x < xEnd - 1; ++x)
            for (int y = y0; y < yEnd - 1; ++y)
                for (int z = z0; z < zEnd - 1; ++z) {
                    FillCube(x, y, z, voxels, cube);
                    Mode_Func(engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                              cube, mesh.vertices, mesh.triangles);
                }
        return mesh;
    }
    if (x0 >= xEnd - 1 || y0 >= yEnd - 1 || z0 >= zEnd - 1) return {};
    const Block block{voxels, y0, yEnd, z0, zEnd};
    const std::size_t cells = static_cast<std::size_t>(xEnd - 1 - x0) * (yEnd - 1 - y0) * (zEnd - 1 - z0);
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const int workers = threads > 0 ? threads
                        : cells < 2 * kCellsPerWorker ? 1
                                                      : static_cast<int>(std::min(cores, cells / kCellsPerWorker));
    std::optional<MeshData> mesh = MarchCubes(block, x0, xEnd, workers, *vertexTree);
    if (!mesh) {
        // A cube left out for a non-finite corner: the edge it would have made first is made
        // by the cube above it, which one pass does in its own order.
        newTree();
        mesh = MarchCubes(block, x0, xEnd, 1, *vertexTree);
    }
    return std::move(*mesh);
}

void MarchingCubes::MarchCube(const engine::Vector3& pos, const float* cube, std::vector<engine::Vector3>& vertList,
                              std::vector<int>& indexList) {
    int flagIndex = 0;
    for (int i = 0; i < 8; ++i)
        if (cube[i] <= target) flagIndex |= 1 << i;
    const int edgeFlags = cubeEdgeFlags[flagIndex];
    if (edgeFlags == 0 || !AllFinite(cube, 8)) return;

    engine::Vector3 edgeVertex[12];
    for (int e = 0; e < 12; ++e)
        if (edgeFlags & (1 << e)) edgeVertex[e] = EdgeVertex(pos, cube, e);

    const int* row = triangleConnectionTable[flagIndex];
    for (int k = 0; k < 15 && row[k] >= 0; ++k) {
        const engine::Vector3& v = edgeVertex[row[k]];
        const int n = static_cast<int>(vertList.size());
        const int index = vertexTree->AddVertex(v, n);
        indexList.push_back(index);
        if (index == n) vertList.push_back(v);
    }
}

void MarchingCubes::MarchCubeTetrahedron(const engine::Vector3& pos, const float* cube,
                                         std::vector<engine::Vector3>& vertList, std::vector<int>& indexList) {
    if (!AllFinite(cube, 8)) return;
    engine::Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = pos + engine::Vector3(static_cast<float>(vertexOffset[i][0]), static_cast<float>(vertexOffset[i][1]),
                                           static_cast<float>(vertexOffset[i][2]));
    engine::Vector3 position[4];
    float value[4];
    for (const auto& tetrahedron : tetrahedronsInACube) {
        for (int j = 0; j < 4; ++j) {
            position[j] = corners[tetrahedron[j]];
            value[j] = cube[tetrahedron[j]];
        }
        MarchTetrahedron(position, value, vertList, indexList);
    }
}

void MarchingCubes::MarchTetrahedron(const engine::Vector3* tetrahedronPosition, const float* tetrahedronValue,
                                     std::vector<engine::Vector3>& vertList, std::vector<int>& indexList) {
    int flagIndex = 0;
    for (int i = 0; i < 4; ++i)
        if (tetrahedronValue[i] <= target) flagIndex |= 1 << i;
    const int edgeFlags = tetrahedronEdgeFlags[flagIndex];
    if (edgeFlags == 0) return;
    engine::Vector3 edgeVertex[6];
    for (int e = 0; e < 6; ++e) {
        if (!(edgeFlags & (1 << e))) continue;
        const int a = tetrahedronEdgeConnection[e][0], b = tetrahedronEdgeConnection[e][1];
        const float offset = GetOffset(tetrahedronValue[a], tetrahedronValue[b]);
        edgeVertex[e] = (1.0f - offset) * tetrahedronPosition[a] + offset * tetrahedronPosition[b];
    }
    for (int t = 0; t < 2 && tetrahedronTriangles[flagIndex][3 * t] >= 0; ++t) {
        const int n = static_cast<int>(vertList.size());
        for (int k = 0; k < 3; ++k) {
            indexList.push_back(n + windingOrder[k]);
            vertList.push_back(edgeVertex[tetrahedronTriangles[flagIndex][3 * t + k]]);
        }
    }
}

ScalarGrid MarchingCubes::SmoothVoxels(const ScalarGrid& m_voxels) {
    ScalarGrid smoothed(m_voxels.X, m_voxels.Y, m_voxels.Z);
    for (int x = 1; x < m_voxels.X - 1; ++x)
        for (int y = 1; y < m_voxels.Y - 1; ++y)
            for (int z = 1; z < m_voxels.Z - 1; ++z) {
                float sum = 0.0f;
                for (const auto& s : m_sampler) sum += m_voxels(x + s[0], y + s[1], z + s[2]);
                smoothed(x, y, z) = sum / 27.0f;
            }
    return smoothed;
}
