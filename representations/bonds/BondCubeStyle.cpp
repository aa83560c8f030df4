/*
 * Builds one object per visited bond for the three bond types it handles. DisplayBonds fetches the
 * bond list, looks up the atom manager, and sends each visited index to one of three builders.
 * Each builder finds the two atom objects, makes a primitive or clip, and attaches an updater that
 * holds both atoms. The atoms must therefore be built first, as a bond with a missing end is
 * skipped. The shared parent collects the bonds, and its children mark the build as done.
 */
#include "representations/bonds/BondCubeStyle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/FunctionConfig.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BondCubeUpdate.hpp"
#include "representations/bonds/BondList.hpp"
#include "representations/managers/ManagerRegistry.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/effects/CameraFacingBillboard.hpp"
#include "representations/effects/ClipQuad.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace Molecule::View::DisplayBond {

using engine::GameObject;
using Model::MoleculeModel;
using UI::UIData;

namespace {

GameObject* CubeParent() {
    if (!BondCubeStyle::BondCubeParent) BondCubeStyle::BondCubeParent = GameObject::Create("BondCubeParent");
    return BondCubeStyle::BondCubeParent.get();
}

// Does nothing when no object carries the tag or the object has no GenericManager.
void InitManager(const char* tag) {
    if (GameObject* object = GameObject::FindWithTag(tag))
        if (auto* manager = object->GetComponent<GenericManager>()) manager->Init(1.0f);
}

}  // namespace

BondCubeStyle::BondCubeStyle() {
    // The step through the bond list, copied once; a later change of the setting does not reach
    // this builder.
    number = UI::FunctionConfig::number;
    CubeParent();
}

// Particles are indexed directly. Otherwise the index is reversed, because the manager lists its
// balls newest first: with 10 atoms, atom 0 is ball 9 and atom 9 is ball 0. The manager pointer is
// set only while DisplayBonds runs, so outside it a non-particle lookup gives null.
GameObject* BondCubeStyle::AtomObject(int k) const {
    int count = static_cast<int>(MoleculeModel::atoms.size());
    if (UIData::atomtype == UIData::AtomType::particleball)
        return k >= 0 && k < count ? MoleculeModel::atoms[static_cast<std::size_t>(k)].get() : nullptr;
    return atomManager_ ? atomManager_->GetBall(count - 1 - k) : nullptr;
}

void BondCubeStyle::DisplayBonds() {
    bool cubes = UIData::bondtype == UIData::BondType::cube;
    bool sticks = UIData::bondtype == UIData::BondType::velloq || UIData::bondtype == UIData::BondType::bbvelloq;
    if (!cubes && !sticks) return;
    GameObject* parent = CubeParent();
    // The bonds exist until a redisplay destroys them.
    if (parent->transform()->childCount() > 0) return;
    parent->transform()->SetParent(UIData::RootPrinc.get(), true);

    bondEPList = CurrentBondList();
    // One look-up of the atom manager for the whole build.
    auto managers = ManagerRegistry::Current();
    // With no manager registered, cube and velloq bonds can only be built for particle atoms.
    atomManager_ = managers.empty() ? nullptr : managers.front();
    std::size_t visited = VisitedBondCount(bondEPList.size(), number);
    for (std::size_t k = 0; k < visited; ++k) {
        // A step of 3 visits bonds 0, 3, 6 and so on. Objects are named after this index, not
        // after k.
        std::size_t i = k * static_cast<std::size_t>(number);
        if (cubes)
            CreateCylinder(i);
        else if (UIData::bondtype == UIData::BondType::bbvelloq)
            CreateBBCylinderByShader(i);
        else
            CreateCylinderByShader(i);
    }
    // Dropped after the loop so that no pointer to a manager outlives the build.
    atomManager_ = nullptr;
    // Runs after the loop, when the bonds are already in place.
    if (UIData::bondtype == UIData::BondType::velloq) InitManager("VellqManager");
    if (cubes) InitManager("CubeBondManager");
}

GameObject* BondCubeStyle::CreateCylinderByShader(std::size_t start) {
    if (start >= bondEPList.size()) return nullptr;
    GameObject* atom1 = AtomObject(bondEPList[start][0]);
    GameObject* atom2 = AtomObject(bondEPList[start][1]);
    // Checked before anything is created, so a skipped bond leaves no half-built object behind.
    if (!atom1 || !atom2) return nullptr;
    GameObject* stick = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    stick->SetName("Stick" + std::to_string(start));
    // The cube only supplies the object and its components; the mesh drawn is the proxy of
    // StickUpdate.
    if (auto* filter = stick->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(StickUpdate::ProxyMesh());
    if (auto* renderer = stick->GetComponent<engine::MeshRenderer>()) {
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
    }
    engine::Material* material = MaterialOf(stick);
    if (material) material->SetShader(engine::Shader::Find("Zorvex/Stick Tarnels 2 OpenGL"));
    auto* update = stick->AddComponent<StickUpdate>();
    update->atompointer1 = atom1;
    update->atompointer2 = atom2;
    // Enabled only after both ends are assigned, since the updater works from the two atoms.
    update->SetEnabled(true);
    if (material) material->SetFloat("_Shrink", StickUpdate::shrink);
    stick->SetTag("Club");
    SetColliderEnabled(stick, false);
    // Placed at the first atom in world space while the stick has no parent yet.
    stick->transform()->SetPosition(atom1->transform()->position());
    engine::Log::Info("--<>>>Z>ZZ>");
    stick->transform()->SetParent(CubeParent()->transform(), true);
    return stick;
}

// Reads MoleculeModel::atoms directly for every atom type, so the index is not reversed and no
// manager is needed. An index outside the list gives null, and the bond is skipped.
GameObject* BondCubeStyle::CreateBBCylinderByShader(std::size_t i) {
    if (i >= bondEPList.size()) return nullptr;
    auto atomAt = [](int k) -> GameObject* {
        return k >= 0 && k < static_cast<int>(MoleculeModel::atoms.size()) ? MoleculeModel::atoms[static_cast<std::size_t>(k)].get()
                                                                          : nullptr;
    };
    GameObject* atom1 = atomAt(bondEPList[i][0]);
    GameObject* atom2 = atomAt(bondEPList[i][1]);
    if (!atom1 || !atom2) return nullptr;
    GameObject* stick =
        UIData::toggleClip ? Clip4Velloq::CreateClip() : engine::CreatePrimitive(engine::PrimitiveType::Plane);
    stick->transform()->SetRotation(engine::Euler(0.0f, -180.0f, 0.0f));
    auto* billboard = stick->AddComponent<CameraFacingBillboard>();
    // Without an object named "Camera" the billboard keeps its default target.
    if (GameObject* camera = GameObject::Find("Camera"))
        billboard->cameraToLookAt = engine::Ref<engine::Camera>(camera->GetComponent<engine::Camera>());
    engine::Material* material = MaterialOf(stick);
    if (material) material->SetShader(engine::Shader::Find("Zorvex/Stick Tarnels 2 OpenGL"));
    auto* update = stick->AddComponent<StickUpdate>();
    update->atompointer1 = atom1;
    update->atompointer2 = atom2;
    update->SetEnabled(true);
    // A fixed value here, while CreateCylinderByShader takes StickUpdate::shrink; changing that
    // one leaves these sticks as they are.
    if (material) material->SetFloat("_Shrink", 0.01f);
    stick->SetTag("Club");
    stick->transform()->SetParent(CubeParent()->transform(), true);
    return stick;
}

GameObject* BondCubeStyle::CreateCylinder(std::size_t i) {
    if (i >= bondEPList.size()) return nullptr;
    GameObject* atom1 = AtomObject(bondEPList[i][0]);
    GameObject* atom2 = AtomObject(bondEPList[i][1]);
    if (!atom1 || !atom2) return nullptr;
    GameObject* bond = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    bond->SetName("Cylinder" + std::to_string(i));
    // If the material cannot be loaded, the cube keeps the one it was created with.
    if (auto* renderer = bond->GetComponent<engine::MeshRenderer>())
        if (auto material = engine::TextureLibrary::LoadMaterial("Materials/CubeBoneMaterial"))
            renderer->SetSharedMaterial(material);
    auto* update = bond->AddComponent<BondCubeUpdate>();
    update->atompointer1 = atom1;
    update->atompointer2 = atom2;
    // The long axis is z: 0.1 by 0.1 across and 1 along, so any code that turns the bond must
    // treat z as its direction.
    bond->transform()->SetLocalScale({0.1f, 0.1f, 1.0f});
    bond->SetTag("Club");
    bond->transform()->SetParent(CubeParent()->transform(), true);
    return bond;
}

}  // namespace Molecule::View::DisplayBond
