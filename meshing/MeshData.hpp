// A generated mesh as plain lists (cartoon slabs, marching-cubes surfaces), before it is cut
// into engine meshes by Splitting.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

struct MeshData {
    std::vector<int> triangles;        // three vertex indices per triangle
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;    // one per vertex
    std::vector<engine::Color32> colors;   // one per vertex, or empty when the mesh has none
};
