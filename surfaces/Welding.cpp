#include "surfaces/Welding.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "surfaces/VertexTree.hpp"

MeshData Welding::Weld(std::vector<int>& triangles, const std::vector<engine::Vector3>& vertices,
                       const engine::Vector3& b0, const engine::Vector3& b1) {
    VertexTree tree(b0, b1);
    MeshData welded;
    // The index each vertex got when it was met, not a second lookup of its position: a leaf
    // split after the match can move the matched position out of the leaf the position finds.
    std::vector<int> map(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int next = static_cast<int>(welded.vertices.size());
        map[i] = tree.AddVertex(vertices[i], next);
        if (map[i] == next) welded.vertices.push_back(vertices[i]);
    }
    int largest = -1;
    for (int& entry : triangles) {
        entry = entry >= 0 && static_cast<std::size_t>(entry) < map.size() ? map[entry] : -1;
        largest = std::max(largest, entry);
    }
    engine::Log::Info("GenerateMesh::AutoWeld > Number of new vertices in list, and max triangle index in new triangle array.");
    engine::Log::Info(std::to_string(welded.vertices.size()));
    engine::Log::Info(std::to_string(largest));
    welded.triangles = triangles;
    return welded;
}

bool Welding::isIn(const std::vector<engine::Vector3>& vList, const engine::Vector3& vertex, float threshold) {
    for (const auto& v : vList)
        if (engine::Distance(v, vertex) <= threshold) return true;
    return false;
}
