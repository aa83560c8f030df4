// Gradient background by a camera and a plane of vertex colours.
#include "app/GradientBackground.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

bool GradientBackground::Build() {
    // Layers are bits of a 32-bit mask, so an index outside 0 to 31 could not be shifted below.
    gradientLayer = std::clamp(gradientLayer, 0, 31);
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("Must attach GradientBackground script to the camera");
        return false;
    }
    // Shifting an unsigned 1 keeps layer 31 valid; layer 7 gives 128.
    const int layerBit = static_cast<int>(1u << static_cast<unsigned>(gradientLayer));
    // Clearing depth alone keeps the colours the gradient camera has already drawn.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    // Hides the plane from this camera, which would otherwise draw it as part of the scene.
    camera->cullingMask &= ~layerBit;

    engine::GameObject* camObject = engine::GameObject::Create("Gradient Cam");
    auto* gradientCam = camObject->AddComponent<engine::Camera>();
    gradientCam->depth = camera->depth - 1.0f;
    gradientCam->cullingMask = layerBit;
    gradientCamera = camObject;

    auto mesh = engine::Mesh::Create();
    // Vertices 0 and 1 form the top edge, 2 and 3 the bottom; the colour list must keep this
    // order. Neither new object is moved, so z = 1 is what puts the plane in front of the gradient
    // camera.
    mesh->SetVertices({{-100.0f, 0.577f, 1.0f}, {100.0f, 0.577f, 1.0f}, {-100.0f, -0.577f, 1.0f}, {100.0f, -0.577f, 1.0f}});
    mesh->SetColors({topColor, topColor, bottomColor, bottomColor});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});

    engine::GameObject* plane = engine::GameObject::Create("Gradient Plane");
    plane->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Vertex Color Only"));
    plane->SetLayer(gradientLayer);
    gradientPlane = plane;
    return true;
}
