// pdbinfo FILE: reads a local PDB file through the model's reader and builder (first model only)
// and prints a one-object JSON summary; a file that fails to read exits non-zero.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TextEncoding.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/DistanceBonds.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace {

double Rounded(float value) {
    const double r = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

nlohmann::json Point(const engine::Vector3& p) { return {Rounded(p.x), Rounded(p.y), Rounded(p.z)}; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pdbinfo FILE\n";
        return 2;
    }
    const std::string path = argv[1];
    engine::Log::SetEcho(false);
    const auto text = engine::Files::ReadAllText(path);
    if (!text) {
        std::cerr << "pdbinfo: cannot read " << path << "\n";
        return 1;
    }

    using Molecule::Model::MoleculeModel;
    Molecule::Model::AtomModel::InitAtomic();
    UI::UIData::connectivity_PDB = true;  // count the CONECT bonds too
    const std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path);
    if (!error.empty()) {
        std::cerr << "pdbinfo: " << error << "\n";
        return 1;
    }
    // The builder's distance search itself, without the bond file the app appends to.
    const auto bonds = Molecule::Model::FindDistanceBonds(MoleculeModel::atomsLocationlist,
                                                          MoleculeModel::atomsTypelist, MoleculeModel::atomsNamelist);

    std::size_t hetero = 0;
    for (const auto& kind : MoleculeModel::atomHetTypeList) hetero += kind == "HETATM";
    nlohmann::json chains = nlohmann::json::array();
    bool seen[256] = {};
    for (const auto& chain : MoleculeModel::atomsChainList) {
        const auto c = static_cast<unsigned char>(chain[0]);
        if (!seen[c]) {
            seen[c] = true;
            chains.push_back(engine::ToUtf8(chain));  // chain ids may be any byte
        }
    }

    nlohmann::json summary = {
        {"file", engine::ToUtf8(path)},
        {"atoms", MoleculeModel::atomsLocationlist.size()},
        {"heteroAtoms", hetero},
        {"chains", chains},
        {"residues", MoleculeModel::residueDictionaries.size()},
        {"helices", MoleculeModel::ssHelixList.size()},
        {"strands", MoleculeModel::ssStrandList.size()},
        {"tracePoints", MoleculeModel::CatomsLocationlist.size()},
        {"distanceBonds", bonds.size()},
        {"conectBonds", MoleculeModel::BondListFromPDB.size()},
        {"bounds", {{"min", Point(MoleculeModel::MinValue)}, {"max", Point(MoleculeModel::MaxValue)}}},
        {"centre", Point(MoleculeModel::Center)},
        {"offset", Point(MoleculeModel::Offset)},
    };
    std::cout << summary.dump() << "\n";
    return 0;
}
