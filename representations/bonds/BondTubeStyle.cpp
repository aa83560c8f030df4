/*
 * Builds a tube object for each visited bond under one static parent that all instances share.
 * DisplayBonds attaches and scales that parent, copies the current bond list and calls CreateTube,
 * which gives the tube a Tuberenderer2 and a TubeUpdate tied to the two atom objects. A bond whose
 * atom index leads to no object gets no tube.
 */
#include "representations/bonds/BondTubeStyle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "model/FunctionConfig.hpp"
#include "model/UIData.hpp"
#include "representations/bonds/BondList.hpp"
#include "representations/ControllerScale.hpp"
#include "representations/updaters/TubeUpdate.hpp"
#include "representations/bonds/Tuberenderer2.hpp"

namespace Molecule::View::DisplayBond {

using Model::MoleculeModel;
using UI::UIData;

namespace {

// Creates the parent on first use and again whenever the reference is found empty.
engine::GameObject* TubeParent() {
    if (!BondTubeStyle::BondtubeParent) BondTubeStyle::BondtubeParent = engine::GameObject::Create("BondTubeParent");
    return BondTubeStyle::BondtubeParent.get();
}

engine::GameObject* AtomObject(int index) {
    if (index < 0 || index >= static_cast<int>(MoleculeModel::atoms.size())) return nullptr;
    return MoleculeModel::atoms[static_cast<std::size_t>(index)].get();
}

}  // namespace

BondTubeStyle::BondTubeStyle() {
    number = UI::FunctionConfig::number;
    TubeParent();
}

void BondTubeStyle::DisplayBonds() {
    engine::Log::Debug("DisplayBonds!!!");
    engine::GameObject* parent = TubeParent();
    // Children mean the tubes already exist: they have to be removed before another call can build
    // from a changed list.
    if (parent->transform()->childCount() > 0) return;

    UIData::BondLineRoot = parent;
    // Without a controller scale the previous ScaleParticle stays in force.
    if (auto scale = ControllerMoleculeScale()) UIData::ScaleParticle = *scale;
    parent->transform()->SetParent(UIData::RootPrinc.get(), true);
    parent->transform()->SetLocalScale(engine::Vector3(UIData::ScaleParticle));
    engine::Log::Info("UIData.ScaleParticle " + engine::FormatFloat(UIData::ScaleParticle));
    parent->transform()->SetLocalPosition(engine::Vector3(0.0f));

    bondEPList = CurrentBondList();
    // Counts the whole list, not just the bonds the stride visits.
    MoleculeModel::bondsnumber = static_cast<std::int64_t>(bondEPList.size());
    engine::Log::Info("DisplayBonds??bondEPList.Count " + std::to_string(bondEPList.size()));
    engine::Log::Info(std::string("UIData.EnableUpdate ") + (UIData::EnableUpdate ? "True" : "False"));
    std::size_t visited = VisitedBondCount(bondEPList.size(), number);
    // CreateTube takes a list index, not a visit number: 7 bonds at stride 2 give 3 visits, to
    // bonds 0, 2 and 4.
    for (std::size_t k = 0; k < visited; ++k) CreateTube(k * static_cast<std::size_t>(number));
}

void BondTubeStyle::CreateTube(std::size_t i) {
    if (i >= bondEPList.size()) return;
    engine::GameObject* atom1 = AtomObject(bondEPList[i][0]);
    engine::GameObject* atom2 = AtomObject(bondEPList[i][1]);
    if (!atom1 || !atom2) return;
    engine::GameObject* tube = engine::GameObject::Create();
    tube->AddComponent<Tuberenderer2>();
    // A TubeUpdate already on the object is reused, so that a second one is not added beside it.
    auto* update = tube->GetComponent<TubeUpdate>();
    if (!update) update = tube->AddComponent<TubeUpdate>();
    update->SetAtoms(atom1, atom2);
    update->SetEnabled(true);
    tube->SetTag("Club");
    tube->transform()->SetParent(TubeParent()->transform(), true);
}

}  // namespace Molecule::View::DisplayBond
