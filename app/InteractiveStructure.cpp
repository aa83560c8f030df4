/*
 * Turns a held right button into a growing chain of physics-driven atoms. Each frame LateUpdate
 * converts the pointer into a world point, and AddAtom builds the ball there, enters it in the
 * static MoleculeModel lists and ties it to the atom in last. That reference is what carries the
 * chain from frame to frame; when it is empty, a new chain begins. An atom's index is the number
 * of positions before it is added, so it must be read before the lists grow.
 */
#include "app/InteractiveStructure.hpp"

#include <cmath>

#include "app/MouseOverMolecule.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "model/AtomModel.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/bonds/BondCubeStyle.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using UI::GUIMoleculeController;
using UI::UIData;

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The parent of that kind of object under the molecule's root, made when missing.
engine::GameObject* ParentOf(engine::Ref<engine::GameObject>& parent, const char* name) {
    // The reference belongs to the cube style and is shared with it, so a parent that already
    // exists is reused and a new one becomes visible to the style.
    if (!parent) {
        parent = engine::GameObject::Create(name);
        parent->transform()->SetParent(UIData::RootPrinc.get(), true);
    }
    return parent.get();
}

template <class T>
void AppendIfParallel(std::vector<T>& list, std::size_t atoms, T value) {
    // Only a list that held exactly one entry per atom grows. With 20 atoms, a list of 20 gets its
    // 21st entry, while an empty or shorter one is left alone, because the value would land at
    // another atom's index.
    if (list.size() == atoms) list.push_back(std::move(value));
}

// One more atom in every per-atom list (those that run parallel to the positions), at the
// molecule root's frame as the loaded atoms are.
void AddToModel(const engine::Vector3& world, int previous) {
    // Both the old atom count and the new atom's index; it has to be read before the push below.
    const std::size_t n = MoleculeModel::atomsLocationlist.size();
    engine::Transform* root = UIData::RootPrinc.get();
    MoleculeModel::atomsLocationlist.push_back(root ? root->InverseTransformPoint(world) : world);
    // The atom models must be set up before GetModel is asked for one.
    if (!Molecule::Model::AtomModel::IsAlive()) Molecule::Model::AtomModel::InitAtomic();
    AppendIfParallel(MoleculeModel::atomsTypelist, n, Molecule::Model::AtomModel::GetModel("C"));
    AppendIfParallel(MoleculeModel::atomsNamelist, n, std::string("C"));
    // Numbering continues from the last entry: 150 is followed by 151, and an empty list starts at
    // 1. Residue ids work the same way, so each drawn atom gets a residue of its own.
    const int number = MoleculeModel::atomsNumberList.empty() ? 1 : MoleculeModel::atomsNumberList.back() + 1;
    AppendIfParallel(MoleculeModel::atomsNumberList, n, number);
    AppendIfParallel(MoleculeModel::atomsResnamelist, n, std::string("UNK"));
    const int residue = MoleculeModel::residueIds.empty() ? 1 : MoleculeModel::residueIds.back() + 1;
    AppendIfParallel(MoleculeModel::residueIds, n, residue);
    AppendIfParallel(MoleculeModel::atomsColorList, n, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    AppendIfParallel(MoleculeModel::atomHetTypeList, n, std::string("HETATM"));
    AppendIfParallel(MoleculeModel::atomsLocalScaleList, n, 100.0f);
    AppendIfParallel(MoleculeModel::atomsChainList, n, std::string("Z"));
    AppendIfParallel(MoleculeModel::BFactorList, n, 0.0f);
    ++MoleculeModel::atomsnumber;
    // The table is indexed by atom, so the new atom needs a slot even when it has no bond: index
    // 20 requires 21 slots.
    if (MoleculeModel::bondEPDict.size() <= n) MoleculeModel::bondEPDict.resize(n + 1);
    // A negative index marks the first atom of a chain, which has no bond to record.
    if (previous < 0) return;
    MoleculeModel::bondEPList.push_back({previous, static_cast<int>(n)});
    // The bond is entered under the earlier atom only.
    MoleculeModel::bondEPDict[static_cast<std::size_t>(previous)].push_back(static_cast<int>(n));
    ++MoleculeModel::bondsnumber;
}

}  // namespace

// These are global settings, so they affect the whole scene and not just the drawn chain.
void InteractiveStructure::Start() {
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = UIData::BondType::velloq;
    GUIMoleculeController::toggle_NA_INTERACTIVE = true;
}

void InteractiveStructure::LateUpdate() {
    if (!engine::Input::GetMouseButton(1)) return;
    auto* own = GetComponent<engine::Camera>();
    engine::Camera* main = engine::Camera::main();
    if (!own || !main) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::RaycastHit hit;
    // Any collider under the pointer blocks drawing, so a pointer resting on the ball just made
    // adds no more until it moves off.
    if (engine::Physics::Raycast(own->ScreenPointToRay(pointer), hit)) return;
    if (MoleculeModel::atomsLocationlist.size() >= maxAtoms) return;
    // Under the pointer, at the depth of the chain's end so the chain stays facing the viewer.
    float depth = firstDepth;
    if (engine::GameObject* end = last.get()) depth = main->WorldToScreenPoint(end->transform()->position()).z;
    // A chain end at or behind the near plane, or a depth that is not a number, gives no usable
    // point, so the chain falls back to the starting distance.
    if (!std::isfinite(depth) || depth <= main->nearClipPlane) depth = firstDepth;
    const engine::Vector3 at = main->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    // A non-finite position must not reach the shared atom list or the physics body.
    if (!Finite(at)) return;
    engine::Log::Debug("InteractiveStructure > new atom at (" + engine::FormatFloat(at.x) + ", " +
                       engine::FormatFloat(at.y) + ", " + engine::FormatFloat(at.z) + ")");
    AddAtom(at);
}

engine::GameObject* InteractiveStructure::AddAtom(const engine::Vector3& world) {
    using namespace Molecule::View;
    engine::GameObject* previous = last.get();
    const BallUpdate* previousBall = previous ? previous->GetComponent<BallUpdate>() : nullptr;
    // Without a BallUpdate the previous object has no atom number to bond to, so it is treated as
    // absent: index -1, no stick, and a spring without a partner.
    if (!previousBall) previous = nullptr;
    const int previousIndex = previousBall ? static_cast<int>(previousBall->number) : -1;
    // Read before AddToModel, which computes the same value for its lists; that keeps the ball's
    // number equal to its place in the model.
    const int index = static_cast<int>(MoleculeModel::atomsLocationlist.size());

    engine::GameObject* atom = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    atom->SetName("CubeTN" + std::to_string(index));
    atom->SetTag("C");
    atom->transform()->SetPosition(world);
    atom->transform()->SetParent(ParentOf(DisplayAtom::AtomCubeStyle::AtomCubeParent, "AtomCubeParent")->transform(), true);
    auto material = engine::Material::Create("Zorvex/Single Cube Sphere Raycasting new");
    material->SetColor("_Color", engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    auto* renderer = atom->GetComponent<engine::Renderer>();
    renderer->SetSharedMaterial(material);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    if (auto* filter = atom->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(BallUpdateTN::ProxyMesh());
    auto* ball = atom->AddComponent<BallUpdateTN>();
    ball->rayon = 1.0f;
    ball->atomcolor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    ball->number = index;
    auto* body = atom->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    // Drag and spring strength are copied at creation, so later changes to the global settings do
    // not reach this atom through this code.
    body->drag = GUIMoleculeController::drag;
    // The first atom holds on to where it was drawn, every later one to its predecessor.
    auto* spring = atom->AddComponent<engine::SpringJoint>();
    spring->spring = GUIMoleculeController::spring;
    if (previous)
        if (auto* previousBody = previous->GetComponent<engine::Rigidbody>()) spring->SetConnectedBody(previousBody);
    atom->AddComponent<MouseOverMolecule>();
    MoleculeModel::atoms.emplace_back(atom);
    AddToModel(world, previousIndex);

    if (previous) {
        engine::GameObject* stick = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        // Follows the bond's atom order: atom 20 drawn after atom 19 gives "Stick19-20", matching
        // the pair {19, 20} in the bond list.
        stick->SetName("Stick" + std::to_string(previousIndex) + "-" + std::to_string(index));
        stick->SetTag("Club");
        auto stickMaterial = engine::Material::Create("Zorvex/Hyperbole Stick new");
        stickMaterial->SetFloat("_Shrink", 0.03f);
        auto* stickRenderer = stick->GetComponent<engine::Renderer>();
        stickRenderer->SetSharedMaterial(stickMaterial);
        stickRenderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        if (auto* filter = stick->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(StickUpdate::ProxyMesh());
        // A stick must not catch the pointer ray that draws the chain.
        if (auto* collider = stick->GetComponent<engine::Collider>()) collider->SetEnabled(false);
        auto* update = stick->AddComponent<StickUpdate>();
        update->atompointer1 = previous;
        update->atompointer2 = atom;
        update->atomnumber1 = previousIndex;
        update->atomnumber2 = index;
        stick->transform()->SetParent(ParentOf(DisplayBond::BondCubeStyle::BondCubeParent, "BondCubeParent")->transform(), true);
        // Called once both ends, both numbers and the parent are set.
        update->PushPositions();
        MoleculeModel::clubs.emplace_back(stick);
    }
    // Moved on only at the end, since everything above still needs the former chain end.
    last = atom;
    ++atomsAdded_;
    return atom;
}
