// Built-in primitive objects: the shared mesh, a mesh renderer with the default material and
// the matching collider (sphere, capsule for capsules and cylinders, box, mesh for planes and quads).
#pragma once

#include <memory>

#include "engine/render/PrimitiveMeshes.hpp"

namespace engine {

class GameObject;
class Material;

// A new root object named after the primitive ("Sphere", "Cube", ...).
GameObject* CreatePrimitive(PrimitiveType type);

// The white "Standard" material every primitive starts with, shared by all of them.
std::shared_ptr<Material> DefaultMaterial();

}  // namespace engine
