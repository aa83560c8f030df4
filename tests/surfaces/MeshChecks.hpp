// Checks over triangle meshes shared by the surface tests.
#pragma once

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "meshing/MeshData.hpp"
#include "engine/core/Math.hpp"

namespace surfacetest {

// Closed and consistently wound: every directed edge a->b of a triangle is matched by as many
// b->a (edges of a vertex with itself, from welded degenerate triangles, are ignored).
inline bool IsClosed(const std::vector<int>& triangles) {
    std::map<std::pair<int, int>, int> balance;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = triangles[t + k], b = triangles[t + (k + 1) % 3];
            if (a == b) continue;
            if (a < b) ++balance[{a, b}];
            else --balance[{b, a}];
        }
    for (const auto& [edge, count] : balance)
        if (count != 0) return false;
    return true;
}

inline engine::Vector3 FaceCross(const MeshData& m, std::size_t t) {
    const auto& a = m.vertices[m.triangles[t]];
    const auto& b = m.vertices[m.triangles[t + 1]];
    const auto& c = m.vertices[m.triangles[t + 2]];
    return engine::Cross(b - a, c - a);
}

// A triangle whose corners were welded into fewer than three vertices.
inline bool Degenerate(const MeshData& m, std::size_t t) {
    const int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    return a == b || b == c || a == c;
}

inline double Area(const MeshData& m) {
    double area = 0.0;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) area += 0.5 * engine::Magnitude(FaceCross(m, t));
    return area;
}

// Smallest distance between two different vertices (brute force over a small mesh).
inline float SmallestVertexGap(const std::vector<engine::Vector3>& v) {
    float best = 1e30f;
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j) best = std::min(best, engine::Distance(v[i], v[j]));
    return best;
}

}  // namespace surfacetest
