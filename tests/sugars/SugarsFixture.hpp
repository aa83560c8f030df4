// A test world for the carbohydrate representations: every model static reset around each test,
// hand-made rings written straight into the molecule store, and the objects the builds leave.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "model/ControlMolecule.hpp"
#include "model/ModelFixture.hpp"
#include "model/MoleculeModel.hpp"
#include "model/SugarBonds.hpp"

namespace sugars_test {

using engine::GameObject;
using engine::Vector3;
using Molecule::Model::BondList;
using Molecule::Model::MoleculeModel;

struct Atom {
    std::string name;
    std::string residue;
    Vector3 position;
};

// Writes the atoms and bonds into the store as a load would: all-atom lists, the sugar lists
// (atoms of residues named as sugars) and both bond lists; one chain "A" entry per residue given.
inline void Store(const std::vector<Atom>& atoms, const BondList& bonds, int residueCount) {
    using M = MoleculeModel;
    M::Reset();
    for (const Atom& atom : atoms) {
        M::atomsLocationlist.push_back(atom.position);
        M::atomsNamelist.push_back(atom.name);
        M::atomsResnamelist.push_back(atom.residue);
        bool sugar = false;
        for (const auto& s : M::sugarResname) sugar = sugar || s == atom.residue;
        if (sugar) {
            M::atomsSugarLocationlist.push_back(atom.position);
            M::atomsSugarNamelist.push_back(atom.name);
            M::atomsSugarResnamelist.push_back(atom.residue);
        }
    }
    M::resChainList.assign(static_cast<std::size_t>(residueCount), "A");
    M::resSugarChainList = M::resChainList;
    M::bondEPList = bonds;
    Molecule::Model::StoreSugarBonds(bonds);
}

// A planar regular ring of pyranose atom names (C1 ... O5 for six) about centre in the xy
// plane, radius 1.4; the atoms at increasing angles, or decreasing ones when reversed.
inline std::vector<Atom> Ring(int size, const std::string& residue, const Vector3& centre, bool reversed = false) {
    static const char* six[] = {"C1", "C2", "C3", "C4", "C5", "O5"};
    static const char* five[] = {"C1", "C2", "C3", "C4", "O4"};
    std::vector<Atom> atoms;
    for (int k = 0; k < size; ++k) {
        const float angle = (reversed ? -1.0f : 1.0f) * 6.2831853f * static_cast<float>(k) / static_cast<float>(size);
        const std::string name = size == 6 ? six[k] : size == 5 ? five[k] : "C" + std::to_string(k + 1);
        atoms.push_back({name, residue, centre + 1.4f * Vector3(std::cos(angle), std::sin(angle), 0.0f)});
    }
    return atoms;
}

inline void AddCycle(BondList& bonds, int first, int size) {
    for (int k = 0; k < size; ++k) bonds.push_back({first + k, first + (k + 1) % size});
}

class SugarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        model_test::ResetModelState();
    }
    void TearDown() override {
        harness.reset();
        model_test::ResetModelState();
    }

    static std::vector<GameObject*> Tagged(const std::string& tag) {
        std::vector<GameObject*> live;
        for (GameObject* object : GameObject::FindGameObjectsWithTag(tag))
            if (!object->pendingDestroy()) live.push_back(object);
        return live;
    }
    static engine::Mesh* MeshOf(GameObject* object) {
        auto* filter = object->GetComponent<engine::MeshFilter>();
        return filter ? filter->sharedMesh().get() : nullptr;
    }
    static void LoadEntry(const std::string& entry) {
        const std::string text = model_test::ReadFile(model_test::EntryPath(entry));
        ASSERT_FALSE(text.empty()) << entry;
        ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text, entry), "");
        MoleculeModel::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(
            MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
    }

    std::unique_ptr<engine::TestHarness> harness;
};

}  // namespace sugars_test
