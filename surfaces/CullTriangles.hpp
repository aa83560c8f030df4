// Drops repeated triangles: two triangles on the same three vertices are one, whatever their
// winding; the first one met survives.
#pragma once

#include "meshing/MeshData.hpp"

class CullTriangles {
public:
    static void Cull(MeshData& mesh);
};
