// Re-indexes a finished triangle mesh so that vertices closer than the welding distance become one.
#pragma once

#include <vector>

#include "meshing/MeshData.hpp"
#include "engine/core/Math.hpp"

class Welding {
public:
    // Rewrites triangles in place through the map from each old vertex to its welded one and
    // returns them with the welded vertices (first occurrence kept, in order). b0 and b1 bound
    // the welding tree. A triangle entry outside the vertices becomes -1.
    static MeshData Weld(std::vector<int>& triangles, const std::vector<engine::Vector3>& vertices,
                         const engine::Vector3& b0, const engine::Vector3& b1);
    // Linear-search counterpart of the tree: a position of the list within threshold of vertex.
    static bool isIn(const std::vector<engine::Vector3>& vList, const engine::Vector3& vertex, float threshold);
};
