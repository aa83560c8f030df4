// Mesh splitting: one mesh below the vertex limit, else chunks re-indexed in order of first use.
#include "cartoon/Splitting.hpp"

#include <string>
#include <utility>

#include "engine/core/Log.hpp"

namespace {

// A per-vertex list is carried over only when it has one entry per vertex.
template <class T>
bool Parallel(const std::vector<T>& list, size_t vertexCount, const char* what) {
    if (list.size() == vertexCount) return true;
    // An empty list just means the record has no such data, so only a wrong, non-empty length is
    // logged.
    if (!list.empty())
        engine::Log::Warning(std::string("Splitting::Split > ") + std::to_string(list.size()) + " " +
                             what + " for " + std::to_string(vertexCount) +
                             " vertices; the meshes get none.");
    return false;
}

bool IndicesValid(const std::vector<int>& triangles, size_t vertexCount) {
    for (int g : triangles) {
        if (g < 0 || static_cast<size_t>(g) >= vertexCount) {
            engine::Log::Error("Splitting::Split > triangle index " + std::to_string(g) +
                               " outside the " + std::to_string(vertexCount) + " vertices.");
            return false;
        }
    }
    return true;
}

}  // namespace

// Moves the record into the members, which FillMesh reads, and resets the cursor and chunk counter
// so that one object can split several records in turn. Any triangle index out of range makes the
// whole result empty, even when earlier chunks were already filled.
std::vector<MeshData> Splitting::Split(MeshData mData, bool isGLIC) {
    triangles = std::move(mData.triangles);
    vertices = std::move(mData.vertices);
    normals = std::move(mData.normals);
    colors = std::move(mData.colors);
    meshes.clear();
    currentIndex = 0;
    lastIndex = 0;
    chunk_ = 0;

    if (isGLIC) vertexLimit = GLIC_VERTEX_LIMIT;
    copyNormals_ = Parallel(normals, vertices.size(), "normals");
    copyColors_ = Parallel(colors, vertices.size(), "colours");
    // The single-mesh path below moves these lists out unconditionally, so a mismatched one has to
    // be emptied first.
    if (!copyNormals_) normals.clear();
    if (!copyColors_) colors.clear();

    // The test is strict: a record with exactly vertexLimit vertices goes through the chunk path,
    // which also drops vertices no triangle uses.
    if (vertices.size() < static_cast<size_t>(vertexLimit)) {
        if (!IndicesValid(triangles, vertices.size())) return {};
        MeshData mesh;
        mesh.triangles = std::move(triangles);
        mesh.vertices = std::move(vertices);
        mesh.normals = std::move(normals);
        mesh.colors = std::move(colors);
        meshes.push_back(std::move(mesh));
        return std::move(meshes);
    }

    lastIndex = static_cast<int>(triangles.size());
    // Chunk numbers start at 0, so -1 marks a vertex that no chunk has taken yet.
    chunkOf_.assign(vertices.size(), -1);
    chunkIndex_.assign(vertices.size(), 0);
    while (currentIndex < lastIndex) {
        const size_t before = meshes.size();
        FillMesh();
        if (meshes.size() == before) return {};  // a bad index; FillMesh logged it
    }
    chunkOf_ = {};
    chunkIndex_ = {};
    return std::move(meshes);
}

// Fills one chunk from currentIndex on and appends it to meshes. On a bad index it appends
// nothing, which is how Split notices the failure.
void Splitting::FillMesh() {
    if (chunkOf_.size() != vertices.size()) {
        chunkOf_.assign(vertices.size(), -1);
        chunkIndex_.assign(vertices.size(), 0);
    }
    // A chunk may begin its last triangle with exactly vertexLimit vertices and gain three more,
    // so it holds at most 65003 at the default limit.
    const size_t reserve = static_cast<size_t>(vertexLimit) + 3;
    MeshData mesh;
    mesh.vertices.reserve(reserve);
    if (copyNormals_) mesh.normals.reserve(reserve);
    if (copyColors_) mesh.colors.reserve(reserve);
    mesh.triangles.reserve(reserve * 2);

    const size_t vertexCount = vertices.size();
    int k = 0;
    while (currentIndex < lastIndex) {
        const int g = triangles[currentIndex];
        if (g < 0 || static_cast<size_t>(g) >= vertexCount) {
            IndicesValid({g}, vertexCount);
            currentIndex = lastIndex;
            return;
        }
        // Comparing with the chunk number makes all older entries stale once chunk_ advances,
        // without clearing the map. In a new chunk the indices 7, 2, 7 store vertices 7 and 2 and
        // become 0, 1, 0.
        if (chunkOf_[g] == chunk_) {
            mesh.triangles.push_back(chunkIndex_[g]);
        } else {
            chunkOf_[g] = chunk_;
            chunkIndex_[g] = k;
            mesh.vertices.push_back(vertices[g]);
            if (copyNormals_) mesh.normals.push_back(normals[g]);
            if (copyColors_) mesh.colors.push_back(colors[g]);
            mesh.triangles.push_back(k);
            ++k;
        }
        ++currentIndex;
        // Stopping only at a multiple of three keeps each triangle's corners in one chunk.
        if (k > vertexLimit && currentIndex % 3 == 0) break;
    }
    meshes.push_back(std::move(mesh));
    ++chunk_;
}
