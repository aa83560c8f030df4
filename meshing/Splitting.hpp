// Cuts a MeshData into meshes that stay under a vertex limit, each closing at a triangle boundary.
#pragma once

#include <vector>

#include "meshing/MeshData.hpp"

class Splitting {
public:
    static constexpr int DEFAULT_VERTEX_LIMIT = 65000;
    static constexpr int GLIC_VERTEX_LIMIT = 59520;
    // Lowered for good once a split runs in the five-chain spreading mode.
    static inline int vertexLimit = DEFAULT_VERTEX_LIMIT;
    static void ResetVertexLimit() { vertexLimit = DEFAULT_VERTEX_LIMIT; }

    int currentIndex = 0;  // next position in the record's triangles
    int lastIndex = 0;     // length of the record's triangles
    std::vector<MeshData> meshes;

    // isGLIC: the chain-spreading mode flag at the time of the split. A record with fewer
    // vertices than the limit comes back as one mesh as it is (moved when passed as an rvalue);
    // a larger one as chunks re-indexed in order of first use. A per-vertex list (normals,
    // colours) that does not have one entry per vertex is left out; a triangle index outside the
    // vertices refuses the record (logged) and gives no meshes.
    std::vector<MeshData> Split(const MeshData& mData, bool isGLIC);
    std::vector<MeshData> Split(MeshData&& mData, bool isGLIC);
    // The same with the mode flag as UIData holds it now.
    std::vector<MeshData> Split(const MeshData& mData);
    std::vector<MeshData> Split(MeshData&& mData);
    // One chunk from currentIndex on; used by Split.
    void FillMesh();

    // The split of a record that grows at its end, in the same chunks as Split makes of the
    // whole: window holds the record's vertices from vertexBase on (with their normals and
    // colours) and its triangles from the first one not yet in a chunk, with the record's own
    // indices. Each call takes from it the chunks that close within it, unless last, when it
    // takes all that is left; vertexBase and window then drop what no remaining triangle uses
    // but the last keepTail vertices. Triangles appended later must use only vertices from the
    // new vertexBase on. The record must not have fewer vertices than the limit (Split keeps
    // such a record whole); isGLIC as for Split. False once an index fell outside the window
    // (logged); the split then gives no meshes.
    bool SplitGrowing(MeshData& window, int& vertexBase, bool isGLIC, bool last, int keepTail);

private:
    bool Prepare(const MeshData& mData, bool isGLIC);
    // One chunk from currentIndex on, with the record's indices less vertexBase_; when
    // mustClose, a chunk that reaches the end of the triangles without closing is not made
    // (false).
    bool FillChunk(bool mustClose);
    int vertexBase_ = 0;
    const MeshData* record_ = nullptr;
    bool copyNormals_ = false;
    bool copyColors_ = false;
    bool failed_ = false;
};
