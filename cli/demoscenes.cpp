// demoscenes [--out FOLDER] [--pdb-dir DIR]: writes the demo-scene files the project makes from
// the shared entries (DIR, and its sibling dx/ for the potential):
// - 17RA_gg.pdb, the coarse-grained RNA model: the atoms of 1y26.pdb mapped onto RNA beads;
// - Scenes/fieldlines/fieldline.pdb, .obj and .json: ubiquitin (1ubq.pdb), its density surface
//   as OBJ, and field lines traced through the gradient of its potential (1ubq.dx) from points of
//   that surface, in the JSON form of the field-line reader; all in the PDB file's own frame.
// FOLDER defaults to the "share" folder beside the app's data folder, where the RNA scene and
// the embedded server read them.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RnaBeads.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/vecFieldLoader.hpp"

namespace {

constexpr const char* kUsage = "usage: demoscenes [--out FOLDER] [--pdb-dir DIR]\n";

bool WriteRna(const std::filesystem::path& pdbDir, const std::filesystem::path& out) {
    const auto source = pdbDir / "1y26.pdb";
    const auto text = engine::Files::ReadAllText(source);
    if (!text) {
        std::cerr << "demoscenes: cannot read " << source << "\n";
        return false;
    }
    const auto model = Molecule::Model::MapAtomsToRnaBeads(*text, source.string());
    const auto target = out / "17RA_gg.pdb";
    if (!engine::Files::WriteAllText(target, Molecule::Model::RnaBeadsToPdb(model))) return false;
    std::cout << target.string() << ": " << model.beads.size() << " beads of " << model.nucleotides
              << " nucleotides (" << model.missingBeads.size() << " beads missing, "
              << model.skippedResidues.size() << " residues skipped)\n";
    return true;
}

using Molecule::Model::MoleculeModel;

// The scene frame mirrors x and adds the offset; the files keep the PDB file's frame.
engine::Vector3 ToFileFrame(const engine::Vector3& p) {
    const engine::Vector3& o = MoleculeModel::Offset;
    return {o.x - p.x, p.y - o.y, p.z - o.z};
}

std::string ObjText(const MeshData& mesh) {
    std::string out = "# density surface of 1ubq: " + std::to_string(mesh.vertices.size()) + " vertices\n";
    for (const auto& v : mesh.vertices) {
        const engine::Vector3 p = ToFileFrame(v);
        out += "v " + engine::FormatFloat(p.x, 4) + ' ' + engine::FormatFloat(p.y, 4) + ' ' + engine::FormatFloat(p.z, 4) + '\n';
    }
    for (const auto& n : mesh.normals)
        out += "vn " + engine::FormatFloat(-n.x, 4) + ' ' + engine::FormatFloat(n.y, 4) + ' ' + engine::FormatFloat(n.z, 4) + '\n';
    // Mirroring x reverses the winding; triangles welded to fewer than three corners are left out.
    const auto& t = mesh.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] == t[i + 1] || t[i + 1] == t[i + 2] || t[i] == t[i + 2]) continue;
        const std::string a = std::to_string(t[i + 2] + 1), b = std::to_string(t[i + 1] + 1), c = std::to_string(t[i] + 1);
        out += "f " + a + "//" + a + ' ' + b + "//" + b + ' ' + c + "//" + c + '\n';
    }
    return out;
}

bool WriteFieldlines(const std::filesystem::path& pdbDir, const std::filesystem::path& out) {
    const auto source = pdbDir / "1ubq.pdb";
    const auto potential = pdbDir / ".." / "dx" / "1ubq.dx";
    const auto text = engine::Files::ReadAllText(source);
    if (!text) {
        std::cerr << "demoscenes: cannot read " << source << "\n";
        return false;
    }
    Molecule::Model::AtomModel::InitAtomic();
    if (std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, source.string()); !error.empty()) {
        std::cerr << "demoscenes: " << error << "\n";
        return false;
    }
    if (std::string refused = PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true); !refused.empty()) {
        std::cerr << "demoscenes: " << refused << "\n";
        return false;
    }
    const MeshData surface = GenerateMesh::BuildSurface(PDBtoDEN::GridS(), 0.5f, PDBtoDEN::delta, PDBtoDEN::origin, false);

    engine::GameObject* box = engine::GameObject::Create("LoadBox");
    auto* reader = box->AddComponent<ReadDX>();
    UI::GUIMoleculeController::readdx = engine::Ref<engine::Component>(reader);
    if (std::string refused = reader->ReadFile(potential.string(), MoleculeModel::Offset); !refused.empty()) {
        std::cerr << "demoscenes: " << refused << "\n";
        return false;
    }
    // Seeds on the molecular surface: the tracer starts a line at every tenth of them.
    MoleculeModel::vertices.clear();
    for (std::size_t v = 0; v < surface.vertices.size(); v += 4) MoleculeModel::vertices.push_back(surface.vertices[v]);
    auto* tracer = box->AddComponent<vecFieldLoader>();
    if (std::string failed = tracer->CalcFieldline(reader->X, reader->Y, reader->Z, reader->_delta, reader->_origin);
        !failed.empty()) {
        std::cerr << "demoscenes: " << failed << "\n";
        return false;
    }
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : tracer->lines) {
        if (line.size() < 3) continue;
        nlohmann::json numbers = nlohmann::json::array();
        for (const auto& point : line) {
            const engine::Vector3 p = ToFileFrame(point);
            for (float c : {p.x, p.y, p.z}) numbers.push_back(std::round(c * 1000.0f) / 1000.0f);
        }
        lines.push_back(std::move(numbers));
    }
    const auto folder = out / "Scenes" / "fieldlines";
    const std::size_t count = lines.size();
    if (!engine::Files::WriteAllText(folder / "fieldline.pdb", *text) ||
        !engine::Files::WriteAllText(folder / "fieldline.obj", ObjText(surface)) ||
        !engine::Files::WriteAllText(folder / "fieldline.json", nlohmann::json{{"lines", std::move(lines)}}.dump()))
        return false;
    std::cout << (folder / "fieldline.json").string() << ": " << count << " field lines; "
              << (folder / "fieldline.obj").string() << ": " << surface.vertices.size() << " vertices\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = engine::Files::dataPath() / ".." / "share";
    std::filesystem::path pdbDir = BRIMVALE_PDB_DIR;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if ((arg == "--out" || arg == "--pdb-dir") && k + 1 < argc) {
            (arg == "--out" ? out : pdbDir) = argv[++k];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "demoscenes: unknown argument \"" << arg << "\"\n" << kUsage;
            return 2;
        }
    }
    engine::Log::SetEcho(false);
    try {
        if (!WriteRna(pdbDir, out) || !WriteFieldlines(pdbDir, out)) return 1;
    } catch (const std::exception& error) {
        std::cerr << "demoscenes: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
