// A test world with the representation scene objects, every shared static reset, and small
// molecules written straight into the molecule store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "model/AtomModel.hpp"
#include "model/FunctionConfig.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/atoms/AtomSphereStyle.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/bonds/BondCubeStyle.hpp"
#include "representations/bonds/BondLineStyle.hpp"
#include "representations/bonds/BondTubeStyle.hpp"
#include "representations/managers/GenericManager.hpp"
#include "representations/updaters/LineUpdate.hpp"
#include "representations/atoms/ParticleArray.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "representations/managers/ShurikenParticleManager.hpp"

namespace repr_test {

using Molecule::Model::MoleculeModel;
using UI::UIData;

// One atom of a hand-made molecule.
struct TestAtom {
    std::string element;  // key of the type table: "C", "N", "O", ...
    engine::Vector3 position;
    std::string name = "CA";
    std::string residue = "ALA";
    int residueId = 1;
    std::string chain = "A";
};

// Writes the atoms into the per-atom lists of the store as a read would (colours from the type
// table, local scales 100, residues grouped by number).
inline void LoadAtoms(const std::vector<TestAtom>& atoms) {
    MoleculeModel::Reset();
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const TestAtom& atom = atoms[i];
        auto type = Molecule::Model::AtomModel::GetModel(atom.element);
        MoleculeModel::atomsLocationlist.push_back(atom.position);
        MoleculeModel::atomsTypelist.push_back(type);
        MoleculeModel::atomsNamelist.push_back(atom.name);
        MoleculeModel::atomsResnamelist.push_back(atom.residue);
        MoleculeModel::residueIds.push_back(atom.residueId);
        MoleculeModel::atomsChainList.push_back(atom.chain);
        MoleculeModel::atomsColorList.push_back(type ? type->baseColor : engine::Color::black());
        MoleculeModel::atomsLocalScaleList.push_back(100.0f);
        MoleculeModel::atomsNumberList.push_back(static_cast<int>(i) + 1);
        MoleculeModel::residues[atom.residueId].push_back(static_cast<int>(i));
    }
    UIData::hasResidues = true;
    UIData::hasChains = true;
}

// A small molecule: five atoms on a line along x, bonded in a chain.
inline std::vector<TestAtom> FiveAtoms() {
    return {{"N", {-4.0f, 0.0f, 0.0f}, "N", "GLY", 1, "A"},
            {"C", {-2.0f, 0.0f, 0.0f}, "CA", "GLY", 1, "A"},
            {"O", {0.0f, 0.0f, 0.0f}, "O", "ALA", 2, "A"},
            {"S", {2.0f, 0.0f, 0.0f}, "SG", "CYS", 3, "B"},
            {"C", {4.0f, 0.0f, 0.0f}, "CB", "CYS", 3, "B"}};
}

inline Molecule::Model::BondList ChainBonds(int atomCount) {
    Molecule::Model::BondList bonds;
    for (int i = 0; i + 1 < atomCount; ++i) bonds.push_back({i, i + 1});
    return bonds;
}

// Every static the representations share, back to its start value.
inline void ResetSharedState() {
    UIData::ResetToDefaults();
    MoleculeModel::Reset();
    Molecule::Model::AtomModel::InitAtomic();
    UI::GUIDisplay::Reset();
    UI::GUIMoleculeController::Reset();
    UI::FunctionConfig::Reset();
    Molecule::View::BallUpdate::ResetStatics();
    Molecule::View::LineUpdate::ResetStatics();
    Molecule::View::ParticleArray::p.clear();
    Molecule::View::ParticleArray::atom.clear();
    Molecule::View::ShurikenParticleManager::pNumber = 0;
    Molecule::View::ShurikenParticleManager::radiusFactor = 1.0f;
    Molecule::View::DisplayAtom::AtomCubeStyle::atomOrderList.clear();
    Molecule::View::DisplayAtom::AtomCubeStyle::atomOrderListArray.clear();
}

class RepresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        ResetSharedState();
        fixture = Molecule::View::BuildRepresentationFixture();
    }

    void TearDown() override {
        harness.reset();
        ResetSharedState();
    }

    template <class T>
    static T* Manager(const char* tag) {
        engine::GameObject* object = engine::GameObject::FindWithTag(tag);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Objects whose name starts with the prefix, in creation order.
    static std::vector<engine::GameObject*> Named(const std::string& prefix, bool includeInactive = true) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* object : engine::World::Current().allObjects(includeInactive))
            if (object->name().rfind(prefix, 0) == 0 && !object->pendingDestroy()) found.push_back(object);
        return found;
    }

    std::unique_ptr<engine::TestHarness> harness;
    Molecule::View::RepresentationFixture fixture;
};

}  // namespace repr_test
