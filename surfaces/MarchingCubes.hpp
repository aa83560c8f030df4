// Marching cubes over a scalar grid, in grid coordinates (a vertex at (2.5, 7, 3) lies half-way
// between grid points 2 and 3 along x). Class-level state: one threshold, one mode, one
// extraction at a time.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "meshing/MeshData.hpp"
#include "engine/core/Math.hpp"
#include "surfaces/MarchingCubesTables.hpp"
#include "surfaces/ScalarGrid.hpp"
#include "surfaces/VertexTree.hpp"

class MarchingCubes {
public:
    using MODE_FUNC = void (*)(const engine::Vector3& pos, const float* cube, std::vector<engine::Vector3>& vertList,
                               std::vector<int>& indexList);

    // A corner whose value is less than or equal to target sets its bit in the case index.
    static inline float target = 0.5f;
    static inline std::array<int, 3> windingOrder{0, 1, 2};  // tetrahedron mode only
    static void MarchCube(const engine::Vector3& pos, const float* cube, std::vector<engine::Vector3>& vertList,
                          std::vector<int>& indexList);
    static void MarchCubeTetrahedron(const engine::Vector3& pos, const float* cube,
                                     std::vector<engine::Vector3>& vertList, std::vector<int>& indexList);
    static inline MODE_FUNC Mode_Func = &MarchCube;
    // Worker threads of the cube mode, each marching slabs of x columns; 0 takes the machine's
    // cores for large grids. The mesh is the same whatever the count.
    static inline int threads = 0;
    // The welding tree of the last extraction.
    static inline std::shared_ptr<VertexTree> vertexTree;

    static constexpr int vertexOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    static constexpr const int (&edgeConnection)[12][2] = MarchingCubesTables::edgeCorners;
    static constexpr float edgeDirection[12][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0},
                                                   {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0},
                                                   {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    static constexpr const std::array<int, 256>& cubeEdgeFlags = MarchingCubesTables::edgeTable;
    static constexpr const int (&triangleConnectionTable)[256][16] = MarchingCubesTables::triTable;

    static constexpr int tetrahedronsInACube[6][4] = {{0, 5, 1, 6}, {0, 1, 2, 6}, {0, 2, 3, 6},
                                                      {0, 3, 7, 6}, {0, 7, 4, 6}, {0, 4, 5, 6}};
    static constexpr int tetrahedronEdgeConnection[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    static constexpr int tetrahedronEdgeFlags[16] = {0, 13, 19, 30, 38, 43, 53, 56, 56, 53, 43, 38, 30, 19, 13, 0};
    static constexpr int tetrahedronTriangles[16][7] = {
        {-1, -1, -1, -1, -1, -1, -1}, {0, 3, 2, -1, -1, -1, -1}, {0, 1, 4, -1, -1, -1, -1},
        {1, 4, 2, 2, 4, 3, -1},       {1, 2, 5, -1, -1, -1, -1}, {0, 3, 5, 0, 5, 1, -1},
        {0, 2, 5, 0, 5, 4, -1},       {5, 4, 3, -1, -1, -1, -1}, {3, 4, 5, -1, -1, -1, -1},
        {4, 5, 0, 5, 2, 0, -1},       {1, 5, 0, 5, 3, 0, -1},    {5, 2, 1, -1, -1, -1, -1},
        {3, 4, 2, 2, 4, 1, -1},       {4, 1, 0, -1, -1, -1, -1}, {2, 3, 0, -1, -1, -1, -1},
        {-1, -1, -1, -1, -1, -1, -1}};
    // The 3x3x3 neighbourhood: layers y = -1, 0, +1; in each, the (x, z) ring then the centre.
    static constexpr int m_sampler[27][3] = {
        {1, -1, 0}, {1, -1, 1}, {0, -1, 1}, {-1, -1, 1}, {-1, -1, 0}, {-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {0, -1, 0},
        {1, 0, 0},  {1, 0, 1},  {0, 0, 1},  {-1, 0, 1},  {-1, 0, 0},  {-1, 0, -1},  {0, 0, -1},  {1, 0, -1},  {0, 0, 0},
        {1, 1, 0},  {1, 1, 1},  {0, 1, 1},  {-1, 1, 1},  {-1, 1, 0},  {-1, 1, -1},  {0, 1, -1},  {1, 1, -1},  {0, 1, 0}};

    // The surface of the block of cells between the bounds (an end bound at most the grid's
    // length); each axis starts one cell early when its start bound is above 0. Cubes with a
    // non-finite corner value emit nothing.
    static MeshData CreateMesh(const ScalarGrid& voxels, int xStart, int xEnd, int yStart, int yEnd, int zStart,
                               int zEnd);
    static MeshData CreateMesh(const ScalarGrid& voxels) { return CreateMesh(voxels, 0, voxels.X, 0, voxels.Y, 0, voxels.Z); }

    static void SetModeToCubes() { Mode_Func = &MarchCube; }
    static void SetModeToTetrahedrons() { Mode_Func = &MarchCubeTetrahedron; }
    static void SetTarget(float tar) { target = tar; }
    static void SetWindingOrder(int v1, int v2, int v3) { windingOrder = {v1, v2, v3}; }
    // Each interior cell becomes the mean of its 3x3x3 neighbourhood; the outer layer is 0.
    static ScalarGrid SmoothVoxels(const ScalarGrid& m_voxels);
    // Threshold, winding order, mode, threads and tree back to their first-use state.
    static void Reset();

    static void FillCube(int x, int y, int z, const ScalarGrid& voxels, float* cube);
    // Fraction along an edge where the threshold is crossed; 0.5 when both values are equal.
    static float GetOffset(float v1, float v2) {
        const float delta = v2 - v1;
        return delta == 0.0f ? 0.5f : (target - v1) / delta;
    }
    static void MarchTetrahedron(const engine::Vector3* tetrahedronPosition, const float* tetrahedronValue,
                                 std::vector<engine::Vector3>& vertList, std::vector<int>& indexList);
};
