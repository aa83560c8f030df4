// Cuts a MeshData into meshes that stay under a vertex limit, each closing at a triangle boundary.
#pragma once

#include <vector>

#include "cartoon/MeshData.hpp"

class Splitting {
public:
    static constexpr int DEFAULT_VERTEX_LIMIT = 65000;
    static constexpr int GLIC_VERTEX_LIMIT = 59520;
    // Lowered for good once a split runs in the five-chain spreading mode.
    static inline int vertexLimit = DEFAULT_VERTEX_LIMIT;
    static void ResetVertexLimit() { vertexLimit = DEFAULT_VERTEX_LIMIT; }

    // The record being split.
    std::vector<int> triangles;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Color32> colors;
    int currentIndex = 0;
    int lastIndex = 0;
    std::vector<MeshData> meshes;

    // isGLIC: the flag of the chain-spreading mode at the time of the split. A record below the
    // limit comes back as one mesh, moved rather than copied when passed as an rvalue.
    std::vector<MeshData> Split(MeshData mData, bool isGLIC);
    void FillMesh();

private:
    // Map from record vertex to chunk vertex, valid where chunkOf equals the current chunk.
    std::vector<int> chunkOf_;
    std::vector<int> chunkIndex_;
    int chunk_ = 0;
    bool copyNormals_ = false;
    bool copyColors_ = false;
};
