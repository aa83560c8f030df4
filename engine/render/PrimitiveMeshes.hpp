// The shared meshes of the built-in primitives: sphere (diameter 1), cube (side 1), cylinder and
// capsule (height 2, diameter 1, along y), plane (10 x 10 in x-z, facing up) and quad (1 x 1,
// facing -z). Every primitive of a type shares one mesh, so they draw as one instanced batch.
#pragma once

#include <memory>

namespace engine {

class Mesh;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);

}  // namespace engine
