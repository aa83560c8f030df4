// The iso-surface pipeline: marching cubes over a grid, from grid to world coordinates, one
// smoothing pass, vertex normals, the winding flip of negative thresholds, the split below the
// engine's vertex limit and one "SurfaceOBJ" object per mesh under "SurfaceManager".
// Class-level state: one build at a time.
#pragma once

#include <string>
#include <vector>

#include "meshing/MeshData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "surfaces/ScalarGrid.hpp"

namespace engine {
class Mesh;
}

// Seconds spent in each step of the last build.
struct SurfaceStepTimes {
    double marchingCubes = 0.0;
    double offset = 0.0;
    double smoothing = 0.0;
    double normals = 0.0;
};

class GenerateMesh {
public:
    static inline const ScalarGrid* VOXELS = nullptr;  // the grid of the build in progress
    static inline engine::Vector3 DELTA{0.0f};
    static inline engine::Vector3 ORIGIN{0.0f};
    static inline engine::Vector3 OFFSET_ORIGIN{0.0f};
    static inline engine::Ref<engine::GameObject> DADDY;
    static inline std::string TAG;
    static inline int XDIM = 0, YDIM = 0, ZDIM = 0;
    static inline engine::Vector3 CENTER{0.0f};
    static constexpr float S_FUDGE_FACTOR = 18.0f;
    static inline const engine::Vector3 FUDGE_FACTOR{18.0f, 18.0f, 18.0f};
    static inline bool ELECTRO = false;
    static inline int SLICE_WIDTH = 80;
    static inline SurfaceStepTimes lastTimes;
    // Worker threads for the vertex normals of large meshes; 0 takes the machine's cores.
    static inline int threads = 0;

    // The whole chain for one grid. delta: cells per unit length for density grids; with electro
    // the OpenDX reader's spacing and origin replace delta and origin. colors is accepted and
    // not applied. Without a "SurfaceManager" object the build is logged and makes nothing.
    static void CreateSurfaceObjects(const ScalarGrid& voxels, float threshold, engine::Vector3 delta,
                                     engine::Vector3 origin, const std::vector<engine::Color>* colors,
                                     const std::string& tag, bool electro);
    // Steps from the extraction to the flip: the welded, smoothed surface in world coordinates
    // with its normals, as one record (for callers without a scene).
    static MeshData BuildSurface(const ScalarGrid& voxels, float threshold, engine::Vector3 delta,
                                 engine::Vector3 origin, bool electro);
    // One object per mesh with TAG, DADDY, CENTER and the material ELECTRO chooses.
    static void CreateSurfaceObjects(std::vector<MeshData> meshes);
    // One surface object from ready vertices and triangles (surfaceNb is not used).
    void GM(std::vector<engine::Vector3> Mvertices, std::vector<int> Mtriangles, engine::Vector3 center,
            int surfaceNb, std::vector<engine::Color> Colors, const std::string& tag);

    static void InitGenMesh(const ScalarGrid& vox, float thresh, engine::Vector3 d, engine::Vector3 o,
                            const std::string& t);
    static void SetDims();
    static void OffsetVertices(MeshData& mData);
    static void ProperlyCalculateNormals(MeshData& mData);
    static void FlipTriangles(MeshData& mData);
    static void FlipNormals(MeshData& mData);
    static engine::Mesh& GenerateTextureCoordinates(engine::Mesh& mesh);
    static engine::Mesh& CalculateMeshTangents(engine::Mesh& mesh);
    static void DebugDims();
    // Drops the reference to the grid of the last build.
    static void Release() { VOXELS = nullptr; }
    static void Reset();
};
