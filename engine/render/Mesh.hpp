// A procedural mesh: vertices, normals, tangents, UVs, colours, 32-bit triangle lists per
// sub-mesh, bone weights and bind poses; uploaded to the GPU when first drawn after a change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Bounds.hpp"
#include "engine/render/GpuContext.hpp"

namespace engine {

class Mesh;

// A simpler mesh drawn instead while the object covers at most maxPixelRadius pixels.
struct MeshLevelOfDetail {
    float maxPixelRadius = 0.0f;
    std::shared_ptr<Mesh> mesh;
};

struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform{1.0f};
};

class Mesh {
public:
    Mesh();
    // Copies the data, not the GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();
    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }

    std::string name;

    // ---- Vertex data (arrays whose length differs from vertexCount() are not drawn)
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Also recomputes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);
    std::vector<Color32> colors32() const;
    void SetColors32(const std::vector<Color32>& colors);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // ---- Triangles (three indices per triangle, clockwise seen from the front)
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Every sub-mesh's triangles, one after the other.
    std::vector<int> triangles() const;
    void SetTriangles(std::vector<int> triangles) { SetTriangles(std::move(triangles), 0); }
    // Indices out of range, or a count that is not a multiple of three, are refused (logged).
    bool SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int subMesh) const;
    int triangleCount() const;

    // ---- Skinning
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> bindposes);

    // ---- Derived data
    // Each vertex normal is the normalised sum of the face normals of the triangles that use it
    // (zero-area triangles add nothing; a vertex of none gets (0, 0, 0)).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    Vector3 boundsCenter() const { return (bounds_.min + bounds_.max) * 0.5f; }
    Vector3 boundsExtents() const { return (bounds_.max - bounds_.min) * 0.5f; }
    // Radius of the bounding sphere about the bounds centre.
    float boundingRadius() const;

    // Drops every array; with keepVertexLayout the sub-mesh count stays.
    void Clear(bool keepVertexLayout = true);
    // The GPU layout is fixed; these only exist for callers written against other engines.
    void Optimize() {}
    void MarkDynamic() {}
    void UploadMeshData(bool markNoLongerReadable) { (void)markNoLongerReadable; }

    // Replaces this mesh with the given meshes' vertices (moved by their matrices when
    // useMatrices), in one sub-mesh when mergeSubMeshes, else one sub-mesh per entry.
    void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // Changes on every edit; unique across meshes.
    std::uint64_t version() const { return version_; }

    // Simpler stand-ins for small images of the mesh, smallest radius first (the primitive
    // sphere has them; each level keeps the sub-mesh layout).
    const std::vector<MeshLevelOfDetail>& levelsOfDetail() const { return levels_; }
    void SetLevelsOfDetail(std::vector<MeshLevelOfDetail> levels) { levels_ = std::move(levels); }
    // The mesh to draw for an image of that many pixels in radius.
    const Mesh& ForPixelRadius(float pixels) const {
        for (const auto& level : levels_)
            if (pixels <= level.maxPixelRadius && level.mesh) return *level.mesh;
        return *this;
    }

    // ---- For the renderer
    // Binds the vertex array, uploading first when the data changed; false when there is nothing to draw.
    bool BindForDraw();
    // First index and count of a sub-mesh in the index buffer.
    void SubMeshRange(int subMesh, int& first, int& count) const;
    // Vertices in the GPU buffer: after a few draws without edits, equal vertices are stored once.
    int gpuVertexCount() const { return gpuVertexCount_; }
    // The vertices as the GPU buffer holds them (position, normal, uv: floats; colour: RGBA8),
    // kPackedVertexBytes each, strideBytes apart from out on.
    static constexpr size_t kPackedVertexBytes = 36;
    void PackVertices(void* out, size_t strideBytes) const;
    // Points the bound vertex array's mesh attributes at packed vertices strideBytes apart.
    static void SetPackedVertexLayout(size_t strideBytes);

private:
    friend class RenderPipeline;
    // Versions come from one counter for all meshes, so a version names one mesh's contents
    // even after another mesh reuses a freed mesh's address.
    void Touch();
    void Upload(bool weld);
    void DeleteGpu();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
    std::vector<MeshLevelOfDetail> levels_;
    // Renderers that drew this mesh in the current pass (merging takes meshes of one user only).
    mutable std::uint64_t passStamp_ = 0;
    mutable int passUsers_ = 0;

    static constexpr int kWeldAfterDraws = 8;
    static constexpr size_t kWeldMinVertices = 256;
    bool gpuDirty_ = true;
    bool gpuWelded_ = false;  // equal vertices share one GPU copy
    int unchangedDraws_ = 0;  // binds since the last edit
    int gpuVertexCount_ = 0;
    GpuHandle vertexArray_;
    GpuHandle vertexBuffer_;
    GpuHandle indexBuffer_;
    std::vector<int> subMeshFirst_;
    size_t gpuVertexBytes_ = 0;
    size_t gpuIndexBytes_ = 0;
};

}  // namespace engine
