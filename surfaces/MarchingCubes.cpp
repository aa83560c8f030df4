#include "surfaces/MarchingCubes.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Where a cube's edge lies on the grid: the grid point it starts from, relative to the cube's
// point, and the axis it runs along.
struct EdgeSlot {
    int dx, dy, dz, axis;
};
constexpr EdgeSlot kEdgeSlots[12] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 1},
                                     {0, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 0}, {0, 0, 1, 1},
                                     {0, 0, 0, 2}, {1, 0, 0, 2}, {1, 1, 0, 2}, {0, 1, 0, 2}};

// Vertex index of every grid edge of the two grid planes x and x + 1 that the cubes of the
// current x column touch. Neighbouring cubes compute the vertex of a shared edge from opposite
// ends; the cache gives both the index of the first, as the welding tree would, without a tree
// lookup for every triangle corner.
struct EdgeCache {
    int Y = 0, Z = 0, x = 0;
    std::vector<int> planes[2];
    // Slots given an index since the plane was last cleared, so clearing costs what was used.
    std::vector<int*> touched[2];

    EdgeCache(int y, int z, int firstX) : Y(y), Z(z), x(firstX) {
        for (auto& plane : planes) plane.assign(static_cast<std::size_t>(Y) * Z * 3, -1);
    }
    void Advance(int newX) {
        if (newX == x) return;
        planes[0].swap(planes[1]);
        touched[0].swap(touched[1]);
        for (int* slot : touched[1]) *slot = -1;
        touched[1].clear();
        if (newX != x + 1) {
            for (int* slot : touched[0]) *slot = -1;
            touched[0].clear();
        }
        x = newX;
    }
    // The slot of a cube edge; a free one is noted as used, since the caller fills it.
    int* Slot(int py, int pz, int edge) {
        const EdgeSlot& s = kEdgeSlots[edge];
        int* slot = &planes[s.dx][((static_cast<std::size_t>(py + s.dy) * Z) + pz + s.dz) * 3 + s.axis];
        if (*slot < 0) touched[s.dx].push_back(slot);
        return slot;
    }
};

EdgeCache* activeCache = nullptr;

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

}  // namespace

void MarchingCubes::Reset() {
    target = 0.5f;
    windingOrder = {0, 1, 2};
    Mode_Func = &MarchCube;
    vertexTree.reset();
}

void MarchingCubes::FillCube(int x, int y, int z, const ScalarGrid& voxels, float* cube) {
    for (int i = 0; i < 8; ++i) cube[i] = voxels(x + vertexOffset[i][0], y + vertexOffset[i][1], z + vertexOffset[i][2]);
}

MeshData MarchingCubes::CreateMesh(const ScalarGrid& voxels, int xStart, int xEnd, int yStart, int yEnd, int zStart,
                                   int zEnd) {
    std::vector<engine::Vector3> vertList;
    std::vector<int> indexList;
    float cube[8];
    vertexTree = std::make_shared<VertexTree>(engine::Vector3(0.0f),
                                              engine::Vector3(static_cast<float>(voxels.X), static_cast<float>(voxels.Y),
                                                              static_cast<float>(voxels.Z)));
    const int x0 = xStart > 0 ? xStart - 1 : xStart;
    const int y0 = yStart > 0 ? yStart - 1 : yStart;
    const int z0 = zStart > 0 ? zStart - 1 : zStart;
    const bool cubes = Mode_Func == &MarchCube;
    std::unique_ptr<EdgeCache> cache;
    if (cubes && x0 < xEnd - 1 && y0 < yEnd - 1 && z0 < zEnd - 1) cache = std::make_unique<EdgeCache>(voxels.Y, voxels.Z, x0);
    activeCache = cache.get();
    if (cache) {
        // Room for a surface as dense as a molecular one; pages never written cost nothing.
        vertList.reserve(voxels.Size() / 24 + 64);
        indexList.reserve(voxels.Size() / 4 + 192);
    }
    if (!cubes) {
        for (int x = x0; x < xEnd - 1; ++x)
            for (int y = y0; y < yEnd - 1; ++y)
                for (int z = z0; z < zEnd - 1; ++z) {
                    FillCube(x, y, z, voxels, cube);
                    Mode_Func(engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                              cube, vertList, indexList);
                }
    } else if (cache) {
        // Which points are at or below the threshold, for the planes x and x + 1: most cubes
        // have all eight corners on one side and are skipped on these flags alone.
        const std::size_t planeSize = static_cast<std::size_t>(voxels.Y) * voxels.Z;
        std::vector<unsigned char> low[2] = {std::vector<unsigned char>(planeSize), std::vector<unsigned char>(planeSize)};
        auto classify = [&](int x, std::vector<unsigned char>& flags) {
            const float* values = &voxels.values[voxels.Index(x, 0, 0)];
            for (std::size_t i = 0; i < planeSize; ++i) flags[i] = values[i] <= target;
        };
        classify(x0, low[1]);
        for (int x = x0; x < xEnd - 1; ++x) {
            cache->Advance(x);
            low[0].swap(low[1]);
            classify(x + 1, low[1]);
            for (int y = y0; y < yEnd - 1; ++y) {
                const unsigned char* a = &low[0][static_cast<std::size_t>(y) * voxels.Z];
                const unsigned char* b = &low[1][static_cast<std::size_t>(y) * voxels.Z];
                const unsigned char* c = b + voxels.Z;
                const unsigned char* d = a + voxels.Z;
                for (int z = z0; z < zEnd - 1; ++z) {
                    // Eight cubes at a time while the four rows of points stay on one side.
                    if (z + 9 <= zEnd && Uniform(a + z, b + z, c + z, d + z)) {
                        z += 7;
                        continue;
                    }
                    const int kase = a[z] | b[z] << 1 | c[z] << 2 | d[z] << 3 | a[z + 1] << 4 | b[z + 1] << 5 |
                                     c[z + 1] << 6 | d[z + 1] << 7;
                    if (kase == 0 || kase == 255) continue;
                    FillCube(x, y, z, voxels, cube);
                    MarchCube(engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)), cube,
                              vertList, indexList);
                }
            }
        }
    }
    activeCache = nullptr;
    MeshData mesh;
    mesh.triangles = std::move(indexList);
    mesh.vertices = std::move(vertList);
    return mesh;
}

void MarchingCubes::MarchCube(const engine::Vector3& pos, const float* cube, std::vector<engine::Vector3>& vertList,
                              std::vector<int>& indexList) {
    int flagIndex = 0;
    for (int i = 0; i < 8; ++i)
        if (cube[i] <= target) flagIndex |= 1 << i;
    const int edgeFlags = cubeEdgeFlags[flagIndex];
    if (edgeFlags == 0 || !AllFinite(cube, 8)) return;

    const int py = static_cast<int>(pos.y), pz = static_cast<int>(pos.z);
    engine::Vector3 edgeVertex[12];
    int* slots[12] = {};
    for (int e = 0; e < 12; ++e) {
        if (!(edgeFlags & (1 << e))) continue;
        if (activeCache) {
            slots[e] = activeCache->Slot(py, pz, e);
            if (*slots[e] >= 0) continue;
        }
        const int a = edgeConnection[e][0];
        const float offset = GetOffset(cube[a], cube[edgeConnection[e][1]]);
        edgeVertex[e] = engine::Vector3(pos.x + vertexOffset[a][0] + offset * edgeDirection[e][0],
                                        pos.y + vertexOffset[a][1] + offset * edgeDirection[e][1],
                                        pos.z + vertexOffset[a][2] + offset * edgeDirection[e][2]);
    }

    const int* row = triangleConnectionTable[flagIndex];
    for (int t = 0; t < 5 && row[3 * t] >= 0; ++t) {
        int n = static_cast<int>(vertList.size());
        for (int k = 0; k < 3; ++k) {
            const int e = row[3 * t + k];
            if (slots[e] && *slots[e] >= 0) {
                indexList.push_back(*slots[e]);
                continue;
            }
            const engine::Vector3& v = edgeVertex[e];
            const float along = e >= 8 ? v.z : ((e & 1) ? v.y : v.x);
            const int index = (!slots[e] || NearGridPoint(along)) ? vertexTree->AddVertex(v, n) : n;
            if (index == n) {
                indexList.push_back(n);
                vertList.push_back(v);
                ++n;
            } else {
                indexList.push_back(index);
            }
            if (slots[e]) *slots[e] = index;
        }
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
