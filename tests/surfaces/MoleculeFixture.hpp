// Puts a small molecule straight into the model's lists for the density and pipeline tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/AtomModel.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/MarchingCubes.hpp"
#include "surfaces/PDBtoDEN.hpp"

namespace surfacetest {

// The defaults let a brace list stop early: {{6, 0, 0}, "S"} sets position and element and keeps
// B-factor 10, record "ATOM" and residue "ALA".
struct TestAtom {
    engine::Vector3 position;
    std::string element = "C";
    float bfactor = 10.0f;
    std::string record = "ATOM";
    std::string residue = "ALA";
};

// The five lists run in parallel, index i meaning the same atom in all of them. The reset makes a
// second call replace the molecule instead of adding to it.
inline void SetMolecule(const std::vector<TestAtom>& atoms) {
    using Molecule::Model::AtomModel;
    using Molecule::Model::MoleculeModel;
    MoleculeModel::Reset();
    if (!AtomModel::IsAlive()) AtomModel::InitAtomic();
    engine::Vector3 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const auto& a = atoms[i];
        MoleculeModel::atomsLocationlist.push_back(a.position);
        auto type = AtomModel::GetModel(a.element);
        // An unknown element takes the type of "X", so this list gets an entry per atom like the
        // others.
        MoleculeModel::atomsTypelist.push_back(type ? type : AtomModel::GetModel("X"));
        MoleculeModel::BFactorList.push_back(a.bfactor);
        MoleculeModel::atomHetTypeList.push_back(a.record);
        MoleculeModel::atomsResnamelist.push_back(a.residue);
        // The first atom seeds both corners; starting from zero would stretch the box to the
        // origin. No atoms leaves both at zero.
        low = i == 0 ? a.position : engine::Min(low, a.position);
        high = i == 0 ? a.position : engine::Max(high, a.position);
    }
    MoleculeModel::MinValue = low;
    MoleculeModel::MaxValue = high;
}

inline void ResetSurfaceState() {
    Molecule::Model::MoleculeModel::Reset();
    UI::UIData::toggleSurf = true;
    UI::UIData::toggleBfac = false;
    PDBtoDEN::Reset();
    GenerateMesh::Reset();
    MarchingCubes::Reset();
}

}  // namespace surfacetest
