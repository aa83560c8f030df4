/*
 * Builds one sphere object per source atom under a parent shared by all instances, then
 * initialises the sphere manager and scales the parent. DisplayAtoms empties the atom list first,
 * and DisplayAtomMethodBySphere refills it in source order, so entry i is the sphere of atom i.
 * Radius, colour and index travel to the screen through the BallUpdateSphere of each object. The
 * manager is set up last, once the objects exist.
 */
#include "representations/atoms/AtomSphereStyle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/atoms/AtomSource.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/ControllerScale.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/SphereManager.hpp"

namespace Molecule::View::DisplayAtom {

using Model::MoleculeModel;
using UI::UIData;

namespace {

engine::GameObject* SphereParent() {
    if (!AtomSphereStyle::AtomSphereParent) AtomSphereStyle::AtomSphereParent = engine::GameObject::Create("AtomSphereParent");
    return AtomSphereStyle::AtomSphereParent.get();
}

// Spheres ray-cast on a camera-facing quad: two triangles an atom, lit as the standard specular
// surfaces. Not a shadow caster: thousands of small casters cost a pass of their own.
engine::Shader* ImpostorShader() {
    // Made on the first call and kept for later builds. A null result is allowed for: the builder
    // then keeps the sphere mesh and uses the standard specular shader.
    static const std::unique_ptr<engine::Shader> shader = MakeQuadImpostorShader("atomsphere.glsl", "Hidden/Atom Sphere");
    return shader.get();
}

std::shared_ptr<engine::Mesh> ImpostorQuad() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto quad = engine::Mesh::Create();
        quad->name = "Atom sphere";
        quad->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
        quad->SetNormals(std::vector<engine::Vector3>(4, engine::kForward));
        quad->SetUV({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
        // Both triangles share the diagonal between corners 1 and 2; corner 3 is (0.5, 0.5).
        quad->SetTriangles({0, 1, 2, 2, 1, 3});
        // Culled as the unit sphere it stands for.
        engine::Bounds bounds;
        // The four corners all lie at z = 0, so bounds taken from them would have no depth; these
        // reach 0.5 to each side on all three axes.
        bounds.min = engine::Vector3(-0.5f);
        bounds.max = engine::Vector3(0.5f);
        quad->SetBounds(bounds);
        return quad;
    }();
    return mesh;
}

}  // namespace

AtomSphereStyle::AtomSphereStyle() { SphereParent(); }

void AtomSphereStyle::DisplayAtoms(UIData::AtomType type_atom, bool force_display) {
    engine::Log::Debug("DisplayAtoms Sphere");
    // Leaves before the atom list is cleared, so the particles already made stay registered. With
    // force_display the call goes on.
    if (type_atom == UIData::AtomType::particleball && UIData::isParticlesInitialized && !force_display) return;
    engine::GameObject* parent = SphereParent();
    MoleculeModel::atoms.clear();
    atomtype = type_atom;
    // Other types build nothing here, yet the list is already cleared and the manager and scale
    // steps below still run.
    if (type_atom == UIData::AtomType::sphere) DisplayAtomMethodBySphere(SourcePositions(), SourceTypes());

    sphereManagerObj = engine::GameObject::FindWithTag("SphereManager");
    // Without a tagged object the manager reference is null and its initialisation is skipped.
    sphereManager = sphereManagerObj ? sphereManagerObj->GetComponent<SphereManager>() : nullptr;
    if (sphereManager) sphereManager->Init(1.0f);
    UIData::isSphereLoaded = true;
    UIData::AtomSphereRoot = parent;
    // When the controller gives no scale, the last ScaleParticle stays in force. Setting it on the
    // parent scales distances between atoms and sphere sizes together.
    if (auto scale = ControllerMoleculeScale()) UIData::ScaleParticle = *scale;
    parent->transform()->SetLocalScale(engine::Vector3(UIData::ScaleParticle));
    engine::Log::Info("UIData.ScaleParticle " + engine::FormatFloat(UIData::ScaleParticle));
}

void AtomSphereStyle::DisplayAtomMethodBySphere(const std::vector<engine::Vector3>& alist,
                                                const std::vector<std::shared_ptr<Model::AtomModel>>& typelist) {
    // Set before the check for children, so the count follows the list even when nothing is built.
    MoleculeModel::atomsnumber = static_cast<std::int64_t>(alist.size());
    engine::GameObject* parent = SphereParent();
    if (parent->transform()->childCount() > 0) return;

    engine::Shader* impostor = ImpostorShader();
    engine::Shader* shader = impostor ? impostor : engine::Shader::Find("Standard (Specular setup)");
    MoleculeModel::atoms.reserve(alist.size());
    for (std::size_t i = 0; i < alist.size(); ++i) {
        const Model::AtomModel& type = TypeOrDefault(typelist, i);
        engine::GameObject* sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
        // Each sphere gets a material of its own because its colour is written into it below.
        auto material = engine::Material::Create(shader);
        auto* renderer = sphere->GetComponent<engine::Renderer>();
        renderer->SetMaterial(material);
        if (impostor) {
            sphere->GetComponent<engine::MeshFilter>()->SetSharedMesh(ImpostorQuad());
            renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        }
        sphere->SetName("Spehere" + std::to_string(i));
        // The sphere's local position under the parent is its atom's coordinates.
        sphere->transform()->SetParent(parent->transform(), false);
        sphere->transform()->SetLocalPosition(alist[i]);
        MoleculeModel::atoms.emplace_back(sphere);

        auto* ball = sphere->AddComponent<BallUpdateSphere>();
        // The field holds the diameter, not the radius: a radius of 1.4 gives 2.8.
        ball->rayon = 2.0f * type.radius;
        ball->number = static_cast<std::int64_t>(i);
        ball->SetEnabled(true);
        ball->atomcolor = type.baseColor;
        material->SetColor("_Color", type.baseColor);
        // The scale is a percentage: 100 gives a factor of 1, 50 gives 0.5.
        ball->SetRayonFactor(type.scale / 100.0f);
        sphere->SetTag(type.type);
    }
    parent->transform()->SetParent(UIData::RootPrinc.get(), true);
    // Cleared after the change of parent, so that atom coordinates count from the origin of
    // RootPrinc whatever offset the move left.
    parent->transform()->SetLocalPosition(engine::Vector3(0.0f));
}

}  // namespace Molecule::View::DisplayAtom
