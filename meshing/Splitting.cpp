// Mesh splitting: one mesh below the vertex limit, else chunks re-indexed in order of first use.
#include "meshing/Splitting.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "model/UIData.hpp"

namespace {

// Record vertex -> chunk vertex, valid where stamp is the current chunk's. Kept per thread and
// reused, so a split touches no fresh memory for it once it has grown.
struct Slot {
    std::uint32_t stamp;
    int index;
};
thread_local std::vector<Slot> t_slots;
thread_local std::uint32_t t_stamp = 0;

// Grows the table to one slot per vertex and hands out a new stamp, so the previous chunk's
// entries become stale without being cleared. New slots carry 0, a value this function does not
// return, so a fresh slot cannot look filled.
std::uint32_t NextStamp(size_t vertexCount) {
    if (t_slots.size() < vertexCount) t_slots.resize(vertexCount, Slot{0, 0});
    if (++t_stamp == 0) {  // wrapped: forget every old stamp
        for (Slot& slot : t_slots) slot.stamp = 0;
        t_stamp = 1;
    }
    return t_stamp;
}

// Tells whether a per-vertex list may be copied by vertex index. An empty list on a record with
// vertices is refused silently, since having none is normal; 10 normals for 12 vertices are
// refused with a warning.
template <class T>
bool Parallel(const std::vector<T>& list, size_t vertexCount, const char* what) {
    if (list.size() == vertexCount) return true;
    if (!list.empty())
        engine::Log::Warning(std::string("Splitting::Split > ") + std::to_string(list.size()) + " " +
                             what + " for " + std::to_string(vertexCount) +
                             " vertices; the meshes get none.");
    return false;
}

void LogBadIndex(int g, size_t vertexCount) {
    engine::Log::Error("Splitting::Split > triangle index " + std::to_string(g) + " outside the " +
                       std::to_string(vertexCount) + " vertices.");
}

// Needed where a record is kept whole, because its triangles are then copied or moved without
// being looked at. FillChunk makes the same test on each index as it reads it.
bool IndicesValid(const std::vector<int>& triangles, size_t vertexCount) {
    for (int g : triangles) {
        if (g < 0 || static_cast<size_t>(g) >= vertexCount) {
            LogBadIndex(g, vertexCount);
            return false;
        }
    }
    return true;
}

}  // namespace

// Resets the state a split depends on and decides which way it goes: true means the record stays
// one mesh. The comparison is strict, so at the default limit 64999 vertices stay whole and 65000
// go through FillChunk.
bool Splitting::Prepare(const MeshData& mData, bool isGLIC) {
    meshes.clear();
    currentIndex = 0;
    lastIndex = static_cast<int>(mData.triangles.size());
    record_ = &mData;
    failed_ = false;
    if (isGLIC) vertexLimit = GLIC_VERTEX_LIMIT;
    copyNormals_ = Parallel(mData.normals, mData.vertices.size(), "normals");
    copyColors_ = Parallel(mData.colors, mData.vertices.size(), "colours");
    // Below the limit the record stays one mesh as it is.
    return mData.vertices.size() < static_cast<size_t>(vertexLimit);
}

std::vector<MeshData> Splitting::Split(const MeshData& mData, bool isGLIC) {
    if (Prepare(mData, isGLIC)) {
        if (!IndicesValid(mData.triangles, mData.vertices.size())) return {};
        MeshData mesh;
        mesh.triangles = mData.triangles;
        mesh.vertices = mData.vertices;
        if (copyNormals_) mesh.normals = mData.normals;
        if (copyColors_) mesh.colors = mData.colors;
        meshes.push_back(std::move(mesh));
    } else {
        while (currentIndex < lastIndex && !failed_) FillMesh();
        // Chunks finished before the bad index are dropped too, so a caller gets the whole record
        // or nothing.
        if (failed_) meshes.clear();
    }
    // The record belongs to the caller and may be gone after the return; with null here a later
    // FillMesh does nothing.
    record_ = nullptr;
    // A member is not moved implicitly on return, so without the move every chunk would be copied.
    return std::move(meshes);
}

std::vector<MeshData> Splitting::Split(MeshData&& mData, bool isGLIC) {
    if (!Prepare(mData, isGLIC)) return Split(static_cast<const MeshData&>(mData), isGLIC);
    record_ = nullptr;
    if (!IndicesValid(mData.triangles, mData.vertices.size())) return {};
    // The record itself becomes the mesh, so a list of the wrong length has to be emptied here or
    // it would travel along.
    if (!copyNormals_) mData.normals.clear();
    if (!copyColors_) mData.colors.clear();
    meshes.push_back(std::move(mData));
    return std::move(meshes);
}

std::vector<MeshData> Splitting::Split(const MeshData& mData) { return Split(mData, UI::UIData::isGLIC); }

std::vector<MeshData> Splitting::Split(MeshData&& mData) { return Split(std::move(mData), UI::UIData::isGLIC); }

void Splitting::FillMesh() { FillChunk(false); }

// Walks the triangles from currentIndex, giving each vertex the next free chunk index k when first
// met and reusing that index afterwards. Record indices 7, 9, 4, 4, 9, 8 become 0, 1, 2, 2, 1, 3,
// with four vertices copied.
bool Splitting::FillChunk(bool mustClose) {
    if (!record_) return false;
    const MeshData& record = *record_;
    const size_t vertexCount = record.vertices.size();
    const std::uint32_t stamp = NextStamp(vertexCount);
    Slot* const slots = t_slots.data();
    const int* const source = record.triangles.data();
    const int limit = vertexLimit;
    const int base = vertexBase_;

    // A chunk ends with at most vertexLimit + 3 vertices, and each remaining index adds at most
    // one; sized up front, cut to size at the end.
    const size_t remaining = static_cast<size_t>(lastIndex - currentIndex);
    // With a limit of 65000, a chunk holding exactly 65000 vertices is still open; a triangle of
    // three new ones takes it to 65003, and there it closes.
    const size_t capacity = std::min(static_cast<size_t>(limit) + 3, remaining);
    MeshData mesh;
    mesh.vertices.resize(capacity);
    if (copyNormals_) mesh.normals.resize(capacity);
    if (copyColors_) mesh.colors.resize(capacity);
    mesh.triangles.reserve(std::min(capacity * 2, remaining));
    const bool withNormals = copyNormals_;
    const bool withColors = copyColors_;
    // These pointers hold as long as the three lists keep their size, so the lists are cut down
    // only after the loop.
    engine::Vector3* const vertices = mesh.vertices.data();
    engine::Vector3* const normals = mesh.normals.data();
    engine::Color32* const colors = mesh.colors.data();

    int index = currentIndex;
    const int end = lastIndex;
    int k = 0;
    bool closed = false;
    while (index < end) {
        // Triangles carry the record's own indices, while the vertices at hand may start at
        // vertexBase_; g is the position within them.
        const int g = source[index] - base;
        if (g < 0 || static_cast<size_t>(g) >= vertexCount) {
            LogBadIndex(g + base, static_cast<size_t>(base) + vertexCount);
            failed_ = true;
            // Jumping to the end stops the callers' loops, which run while currentIndex is below
            // lastIndex.
            currentIndex = lastIndex;
            return false;
        }
        Slot& slot = slots[g];
        if (slot.stamp == stamp) {
            mesh.triangles.push_back(slot.index);
        } else {
            slot.stamp = stamp;
            slot.index = k;
            vertices[k] = record.vertices[static_cast<size_t>(g)];
            if (withNormals) normals[k] = record.normals[static_cast<size_t>(g)];
            if (withColors) colors[k] = record.colors[static_cast<size_t>(g)];
            mesh.triangles.push_back(k);
            ++k;
        }
        ++index;
        // The limit may be passed at a triangle's first or second corner; waiting for a multiple
        // of three keeps that triangle in one chunk.
        if (k > limit && index % 3 == 0) {
            closed = true;
            break;
        }
    }
    // Nothing has been stored yet: currentIndex is unchanged and the partial mesh is discarded, so
    // the same triangles are read again once more have been appended.
    if (mustClose && !closed) return false;
    currentIndex = index;
    mesh.vertices.resize(static_cast<size_t>(k));
    if (withNormals) mesh.normals.resize(static_cast<size_t>(k));
    if (withColors) mesh.colors.resize(static_cast<size_t>(k));
    meshes.push_back(std::move(mesh));
    return true;
}

bool Splitting::SplitGrowing(MeshData& window, int& vertexBase, bool isGLIC, bool last, int keepTail) {
    // Prepare does not run on this path, so a failure in one call carries over and refuses the
    // later ones too.
    if (failed_) return false;
    if (isGLIC) vertexLimit = GLIC_VERTEX_LIMIT;
    record_ = &window;
    vertexBase_ = vertexBase;
    // Chunks close at a multiple of three, so the window's positions keep the record's modulo 3.
    currentIndex = 0;
    lastIndex = static_cast<int>(window.triangles.size());
    copyNormals_ = Parallel(window.normals, window.vertices.size(), "normals");
    copyColors_ = Parallel(window.colors, window.vertices.size(), "colours");
    while (currentIndex < lastIndex && FillChunk(!last)) {
    }
    record_ = nullptr;
    if (failed_) {
        meshes.clear();
        return false;
    }
    // What the remaining triangles use, and the tail the caller still needs.
    const int windowEnd = vertexBase + static_cast<int>(window.vertices.size());
    int keepFrom = std::max(vertexBase, windowEnd - keepTail);
    // Lowers keepFrom to the smallest index a leftover triangle uses. With vertexBase 100, 50
    // vertices and keepTail 10 it starts at 140; a leftover index 120 brings it to 120, so 20
    // vertices go and vertexBase becomes 120.
    for (int i = currentIndex; i < lastIndex; ++i)
        keepFrom = std::max(vertexBase, std::min(keepFrom, window.triangles[static_cast<size_t>(i)]));
    const auto drop = [](auto& list, size_t count) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
    };
    const size_t dropped = static_cast<size_t>(keepFrom - vertexBase);
    drop(window.vertices, dropped);
    drop(window.normals, dropped);
    drop(window.colors, dropped);
    drop(window.triangles, static_cast<size_t>(currentIndex));
    // The leftover triangles keep the record's indices; moving the base is enough, and none of
    // them has to be rewritten.
    vertexBase = keepFrom;
    currentIndex = 0;
    lastIndex = static_cast<int>(window.triangles.size());
    return true;
}
