// Small mesh helpers shared by the carbohydrate representations.
#pragma once

#include <string>
#include <vector>

#include "meshing/MeshData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace SugarMesh {

// Per-vertex normals: the sum of the (area-weighted) normals of the triangles at the vertex,
// made unit length; zero for a vertex of no or only degenerate triangles.
void RecalculateNormals(MeshData& mesh);

// The zigzag triangulation of a convex polygon of n vertices (none for fewer than 4): a hexagon
// gives (0,5,4), (0,4,1), (1,4,3), (1,3,2).
std::vector<int> ZigzagTriangles(int n);

// A new root object with the mesh, a mesh renderer and a new material of the shader.
engine::GameObject* MakeObject(const MeshData& mesh, const std::string& name, const std::string& tag,
                               const std::string& shader);

}  // namespace SugarMesh
