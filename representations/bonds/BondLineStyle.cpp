/*
 * Builds a line object for each visited bond and ties it to its two atom objects through a
 * LineUpdate. DisplayBonds stores the bond list, which CreateLine then reads by index, so the list
 * must be filled first. The atoms must exist too, because their objects supply both the ends and
 * the colours. Once the lines are made, the parent is hung under RootPrinc and the line manager is
 * initialised. Each call adds a new set of lines.
 */
#include "representations/bonds/BondLineStyle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "model/FunctionConfig.hpp"
#include "model/UIData.hpp"
#include "representations/bonds/BondList.hpp"
#include "representations/managers/ManagerRegistry.hpp"
#include "representations/managers/LineManager.hpp"
#include "representations/updaters/LineUpdate.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View::DisplayBond {

using Model::MoleculeModel;
using UI::UIData;

namespace {

engine::GameObject* LineParent() {
    if (!BondLineStyle::BondLineParent) BondLineStyle::BondLineParent = engine::GameObject::Create("BondLineParent");
    return BondLineStyle::BondLineParent.get();
}

// The object of atom k: from the atom list for particles, else from the atom manager's ball
// list, which is newest first.
engine::GameObject* AtomObject(int k, GenericManager* atomManager) {
    int count = static_cast<int>(MoleculeModel::atoms.size());
    if (UIData::atomtype == UIData::AtomType::particleball)
        return k >= 0 && k < count ? MoleculeModel::atoms[static_cast<std::size_t>(k)].get() : nullptr;
    // With 5 atoms, atom 1 is ball 5 - 1 - 1 = 3.
    return atomManager ? atomManager->GetBall(count - 1 - k) : nullptr;
}

}  // namespace

BondLineStyle::BondLineStyle() {
    number = UI::FunctionConfig::number;
    LineParent();
}

void BondLineStyle::DisplayBonds() {
    bondEPList = CurrentBondList();
    // Counts the whole list, even when the step below passes over some bonds.
    MoleculeModel::bondsnumber = static_cast<std::int64_t>(bondEPList.size());
    engine::Log::Info("DisplayBonds??bondEPList.Count " + std::to_string(bondEPList.size()));
    engine::Log::Info(std::string("UIData.EnableUpdate ") + (UIData::EnableUpdate ? "True" : "False"));
    std::size_t visited = VisitedBondCount(bondEPList.size(), number);
    // The step is number: with 2, the bonds 0, 2, 4 and so on are drawn.
    for (std::size_t k = 0; k < visited; ++k) CreateLine(k * static_cast<std::size_t>(number));

    engine::GameObject* parent = LineParent();
    parent->transform()->SetParent(UIData::RootPrinc.get(), true);
    if (engine::GameObject* managerObject = engine::GameObject::FindWithTag("LineManager"))
        if (auto* manager = managerObject->GetComponent<LineManager>()) manager->Init(1.0f);
    UIData::BondLineRoot = parent;
}

void BondLineStyle::CreateLine(std::size_t i) {
    if (i >= bondEPList.size()) return;
    // Looked up on each call, so CreateLine does not depend on state left by DisplayBonds other
    // than the bond list.
    auto managers = ManagerRegistry::Current();
    GenericManager* atomManager = managers.empty() ? nullptr : managers.front();
    engine::GameObject* atom1 = AtomObject(bondEPList[i][0], atomManager);
    engine::GameObject* atom2 = AtomObject(bondEPList[i][1], atomManager);
    if (!atom1 || !atom2) return;

    engine::GameObject* object = engine::GameObject::Create("Line" + std::to_string(i));
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetMaterial(engine::Material::Create("Particles/Alpha Blended"));
    // Points are read in the object's own space, so the line follows when the parent is moved,
    // turned or scaled.
    line->SetUseWorldSpace(false);
    auto* update = object->GetComponent<LineUpdate>();
    if (!update) update = object->AddComponent<LineUpdate>();
    update->atompointer1 = atom1;
    update->atompointer2 = atom2;
    // The atom colours are read once, at build time, so the atoms must have theirs already.
    line->SetColors(MaterialColor(atom1), MaterialColor(atom2));
    update->SetEnabled(true);
    object->SetTag("Club");
    object->transform()->SetParent(LineParent()->transform(), true);
}

}  // namespace Molecule::View::DisplayBond
