/*
 * Rebuilds the index list from the first triangle met on each set of three vertices, keeping the
 * order and winding of the survivors. The vertices themselves are not touched.
 */
#include "surfaces/CullTriangles.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "engine/core/Log.hpp"

void CullTriangles::Cull(MeshData& mesh) {
    std::set<std::array<int, 3>> seen;
    std::vector<int> culledTriangles;
    culledTriangles.reserve(mesh.triangles.size());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        std::array<int, 3> key = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        // Sorting makes the key independent of winding: (2, 0, 1) and (1, 2, 0) both become (0, 1,
        // 2).
        std::sort(key.begin(), key.end());
        if (!seen.insert(key).second) continue;
        culledTriangles.insert(culledTriangles.end(), mesh.triangles.begin() + static_cast<std::ptrdiff_t>(t),
                               mesh.triangles.begin() + static_cast<std::ptrdiff_t>(t) + 3);
    }
    mesh.triangles = std::move(culledTriangles);
    const std::string kept = std::to_string(mesh.triangles.size() / 3);
    engine::Log::Info("CullTriangles::Cull() > Number of triangles after culling:");
    engine::Log::Info(kept);
    engine::Log::Info(kept);
}
