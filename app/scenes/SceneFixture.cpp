/*
 * Builds the set of objects that the molecule representations work with: a root, the manager
 * objects, a light and a camera. Resources are registered first, then the root is published
 * through UI::UIData::RootPrinc, and the managers follow. The returned fixture names only the
 * root, the light and the camera; the other objects have to be found by tag or name.
 */
#include "app/scenes/SceneFixture.hpp"

#include "app/scenes/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "model/UIData.hpp"
#include "cartoon/RibbonManager.hpp"
#include "representations/managers/CubeBondManager.hpp"
#include "representations/managers/CubeManager.hpp"
#include "representations/managers/DirLightManager.hpp"
#include "representations/managers/LineManager.hpp"
#include "representations/bonds/Meshcombine.hpp"
#include "representations/managers/ShurikenParticleManager.hpp"
#include "representations/managers/SphereManager.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"
#include "surfaces/FieldLineModel.hpp"

namespace Molecule::View {

using engine::GameObject;

namespace {

// Uses the name as the tag too, so a lookup by either one finds the object.
GameObject* Tagged(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetTag(name);
    return object;
}

}  // namespace

RepresentationFixture BuildRepresentationFixture() {
    app_scenes::RegisterResources();
    RepresentationFixture fixture;

    GameObject* root = GameObject::Create("MoleculeRoot");
    // RootPrinc is shared state, also read by PanelFollower, so building another fixture points it
    // at the new root.
    UI::UIData::RootPrinc = root->transform();
    fixture.moleculeRoot = root;

    Tagged("TarnManager")->AddComponent<TarnManager>();
    Tagged("SphereManager")->AddComponent<SphereManager>();
    Tagged("CubeManager")->AddComponent<CubeManager>();
    GameObject* particles = Tagged("ShurikenParticleManager");
    auto* system = particles->AddComponent<engine::ParticleSystem>();
    // The manager gets the particle system on its own object, which is why that component is added
    // first.
    particles->AddComponent<ShurikenParticleManager>()->pSystem = system;
    Tagged("LineManager")->AddComponent<LineManager>();
    // The bond managers start switched off: their builders switch them on with Init once there
    // are bonds, so until then they leave the atom managers' requests alone.
    Tagged("CubeBondManager")->AddComponent<CubeBondManager>()->SetEnabled(false);
    Tagged("VellqManager")->AddComponent<VellqManager>()->SetEnabled(false);
    Tagged("RibbonObj")->AddComponent<RibbonManager>();

    // Not tagged: the field lines it draws carry the tag "FieldLineManager" and are destroyed by it.
    GameObject::Create("FieldLineManager")->AddComponent<FieldLineModel>();
    // Left without components here, like ParticleStickManager below; only the named object is
    // provided.
    GameObject::Create("ElectIsoManager");
    // The volumetric clouds draw through this particle system; it stays off until one is shown.
    Tagged("Volumetric")->AddComponent<engine::ParticleSystem>()->SetEnabled(false);
    GameObject* batch = GameObject::Create("SpriteBatch");
    batch->AddComponent<engine::MeshFilter>();
    batch->AddComponent<engine::MeshRenderer>();
    // Added last, so the mesh filter and renderer are already on the object when Meshcombine
    // arrives.
    batch->AddComponent<Meshcombine>();
    GameObject::Create("ParticleStickManager");

    GameObject* lightObject = GameObject::Create("Directional Light");
    // Tilts the light 50 degrees downward and turns it 30 degrees to the left, so that it falls on
    // the molecule at a slant.
    lightObject->transform()->SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    auto* light = lightObject->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->shadows = engine::LightShadows::Soft;
    lightObject->AddComponent<DirLightManager>();
    fixture.light = light;

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    // Stands 60 units from the origin along z and keeps its initial rotation.
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -60.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    fixture.camera = camera;
    return fixture;
}

}  // namespace Molecule::View
