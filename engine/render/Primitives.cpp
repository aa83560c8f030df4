// Primitive factory.
#include "engine/render/Primitives.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

// Assembles ready-made objects from shared parts. CreatePrimitive makes the object, gives it the
// one mesh of its type and the one default material, then a collider chosen by type;
// DefaultMaterial makes that material on its first call and returns the same one afterwards.
// Changing either shared part changes every primitive that still uses it.
std::shared_ptr<Material> DefaultMaterial() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Standard"));
        m->name = "Default-Material";
        return m;
    }();
    return material;
}

GameObject* CreatePrimitive(PrimitiveType type) {
    GameObject* object = GameObject::Create(PrimitiveName(type));
    auto mesh = PrimitiveMesh(type);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(DefaultMaterial());
    switch (type) {
        case PrimitiveType::Sphere: object->AddComponent<SphereCollider>(); break;
        case PrimitiveType::Capsule: object->AddComponent<CapsuleCollider>(); break;
        case PrimitiveType::Cylinder: object->AddComponent<CapsuleCollider>(); break;
        case PrimitiveType::Cube: object->AddComponent<BoxCollider>(); break;
        case PrimitiveType::Plane:
        // Flat shapes collide through the same triangles that are drawn.
        case PrimitiveType::Quad: object->AddComponent<MeshCollider>()->SetMesh(mesh->vertices(), mesh->triangles()); break;
    }
    return object;
}

}  // namespace engine
