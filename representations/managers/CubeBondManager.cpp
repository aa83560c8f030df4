/*
 * Keeps the cube bonds in step with their atoms and with the shared width and scale settings.
 * Update compares the settings with the values last applied and pushes differences to the bonds,
 * and it recolours them when BallUpdate::bondsReadyToBeReset is raised. The bond list is rescanned
 * only when the generation counter of BondCubeUpdate has moved, whereas showing and hiding walks
 * the scene hierarchy and does not use the list.
 */
#include "representations/managers/CubeBondManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "model/UIData.hpp"
#include "representations/managers/BallList.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/bonds/BondCubeStyle.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

using UI::UIData;

void CubeBondManager::RefreshList() {
    // An unchanged generation means the list still stands, which saves a search of the scene on
    // each call.
    if (listGeneration_ == BondCubeUpdate::generation()) return;
    BallList::Refresh(bonds);
    listGeneration_ = BondCubeUpdate::generation();
}

void CubeBondManager::SetChildRenderers(bool enabled) {
    for (engine::Transform* child : transform()->children()) SetRendererEnabled(child->gameObject(), enabled);
    if (engine::GameObject* parent = DisplayBond::BondCubeStyle::BondCubeParent.get())
        for (engine::Transform* child : parent->transform()->children())
            if (child->gameObject()->GetComponent<BondCubeUpdate>()) SetRendererEnabled(child->gameObject(), enabled);
}

void CubeBondManager::DisableRenderers() {
    SetChildRenderers(false);
    SetEnabled(false);
}

void CubeBondManager::EnableRenderers() {
    engine::Log::Info("CubeBondManager: EnableRenderers()");
    SetChildRenderers(true);
    SetEnabled(true);
}

void CubeBondManager::Init(float) {
    RefreshList();
    // Makes the next Update recolour the bonds, provided the bond type is cube by then.
    BallUpdate::bondsReadyToBeReset = true;
    SetEnabled(true);
    for (auto& ref : bonds)
        if (BondCubeUpdate* bond = ref.get()) SetColliderEnabled(bond->gameObject(), false);
}

// The operations below have no effect on bonds: colours arrive through ResetColors and widths
// through AdjustWidths. GetBall returns null here, so a caller has to check its result.
void CubeBondManager::DestroyAll() {}
void CubeBondManager::SetColor(engine::Color, const std::vector<std::string>&, const std::string&,
                               const std::string&) {}
void CubeBondManager::SetColor(engine::Color, int) {}
void CubeBondManager::SetRadii(const std::vector<std::string>&, const std::string&, const std::string&) {}
void CubeBondManager::SetRadii(int) {}
engine::GameObject* CubeBondManager::GetBall(int) { return nullptr; }
void CubeBondManager::ToggleDistanceCueing(bool) {}
void CubeBondManager::ResetPelorinPositions() {}

void CubeBondManager::ResetPositions() {
    RefreshList();
    for (auto& ref : bonds) {
        BondCubeUpdate* bond = ref.get();
        // A bond that has lost an atom stays where it is.
        if (!bond || !bond->HasBothAtoms()) continue;
        engine::Vector3 p1 = bond->atompointer1->transform()->position();
        engine::Vector3 p2 = bond->atompointer2->transform()->position();
        if (engine::Material* material = MaterialOf(bond->gameObject())) {
            material->SetVector("_Pos1", engine::Vector4(p1, 0.0f));
            material->SetVector("_Pos2", engine::Vector4(p2, 0.0f));
        }
        // A cube bond is centred between its atoms (a stick's object sits on its first atom).
        engine::Transform* t = bond->transform();
        engine::Vector3 local = t->localScale();
        // The z axis carries the bond length and x and y its width. For atoms at (0, 0, 0) and (0,
        // 0, 3), z becomes 3 and the centre (0, 0, 1.5).
        t->SetLocalScale({local.x, local.y, engine::Distance(p1, p2)});
        t->SetPosition((p1 + p2) * 0.5f);
        // Has to follow SetPosition, because the direction is taken from the bond's current
        // position to the second atom.
        t->LookAt(p2);
    }
}

void CubeBondManager::AdjustWidths() {
    float w = BondCubeUpdate::width;
    // Works on the list as last refreshed. The z scale is kept since it holds the length set by
    // ResetPositions.
    for (auto& ref : bonds)
        if (BondCubeUpdate* bond = ref.get())
            bond->transform()->SetLocalScale({w, w, bond->transform()->localScale().z});
    BondCubeUpdate::oldWidth = w;
}

void CubeBondManager::AdjustScales() {
    float s = BondCubeUpdate::scale;
    for (auto& ref : bonds)
        if (BondCubeUpdate* bond = ref.get())
            if (engine::Material* material = MaterialOf(bond->gameObject())) material->SetFloat("_Scale", s);
    BondCubeUpdate::oldscale = s;
}

void CubeBondManager::ResetColors() {
    // Leaving before the flag is cleared keeps the request pending for the manager of the active
    // bond type, such as LineManager.
    if (UIData::bondtype != UIData::BondType::cube) return;
    RefreshList();
    for (auto& ref : bonds)
        if (BondCubeUpdate* bond = ref.get()) bond->ColorVertices();
    BallUpdate::bondsReadyToBeReset = false;
}

void CubeBondManager::Update() {
    if (UIData::bondtype != UIData::BondType::cube) {
        // Once off, the manager is switched on again by Init or EnableRenderers.
        SetEnabled(false);
        return;
    }
    if (BondCubeUpdate::width != BondCubeUpdate::oldWidth) AdjustWidths();
    if (BondCubeUpdate::scale != BondCubeUpdate::oldscale) AdjustScales();
    if (BallUpdate::bondsReadyToBeReset) ResetColors();
}

}  // namespace Molecule::View
