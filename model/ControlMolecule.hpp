// The scene component that turns PDB text into a usable molecule: read, centre and measure,
// group atoms into residue maps; and the bond list builders with the bond file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "model/MoleculeModel.hpp"
#include "model/ResidueDictionary.hpp"

namespace ParseData::ParsePDB {
class RequestPDB;
}

namespace Molecule::Control {

using Molecule::Model::BondList;

class ControlMolecule : public engine::Component {
public:
    // The reader whose ReadPDB the creation runs and whose isDone it sets (linked in the scene).
    engine::Ref<ParseData::ParsePDB::RequestPDB> request;
    // The store's component instance, made when this component starts; all its state is static.
    engine::Ref<Molecule::Model::MoleculeModel> MolMod;

    void Start() override;

    // Read, centre, residue maps (and the RNA base indices when UIData::loadHireRNA), trace
    // splines, over a few frames; true when the whole molecule was built, and then request's
    // isDone is set.
    engine::RoutineOf<bool> CreateMolecule(std::string text, std::string source = "PDB text");
    // Centres the store's atoms, sugar atoms and trace on the barycentre and measures the box.
    engine::Routine BuildMoleculeComponents();
    engine::Routine CreateResidues();
    engine::Routine CreateResiduesSugar2();
    // Trace splines, run by the creation: keeps the trace and its chain ids as the backups the
    // C-alpha and B-factor traces start from, and interpolates the trace through
    // traceInterpolator when one is set (the backbone interpolation lives with the cartoon),
    // else uses the trace points as they are.
    engine::Routine CreateSplines();
    static void CreateSplinesNow();
    static std::string CreateSequenceString();
    void CheckHiRERNAModel();
    // Base indices of a coarse-grained RNA model and the scale table "scale_RNA.dat" beside the
    // opened file; false (logged) when the table cannot be read.
    static bool BuildHireRnaHydrogenBondsStructures();
    void CreateAnimComp(const std::string& text) { (void)text; }

    // The creation without frames, for tools and benchmarks: read, centre, residue maps, splines.
    // Returns the error text ("" on success); a failed read leaves the store as it was.
    static std::string CreateMoleculeNow(std::string_view text, std::string_view source);
    // The three steps of the creation after the read, at once.
    static void CentreAndMeasure();
    static std::vector<Molecule::Model::ResidueDictionary> BuildResidueDictionaries();

    // ---- Bond list builders
    // Bonds by distance (or the CONECT bonds, or both, per UIData's connectivity flags); fills
    // bondEPDict, sets UIData::CalcProgress and writes the list to the bond file.
    static BondList CreateBondsEPList(const std::vector<engine::Vector3>& atomsLocationlist,
                                      const std::vector<Molecule::Model::AtomTypeRef>& atomsTypelist);
    // Short-window search: each atom with the next 79.
    static BondList CreateBondsList(const std::vector<engine::Vector3>& atomsLocationlist,
                                    const std::vector<Molecule::Model::AtomTypeRef>& atomsTypelist);
    // Consecutive trace points of the same chain.
    static BondList CreateBondsCAList(const std::vector<std::string>& caChainlist);
    static BondList CreateBondsList_HiRERNA(const std::vector<std::string>& atomnames);
    // Node-id pairs to node-index pairs through MoleculeModel::CSidList.
    static BondList CreateBondsCSList(const BondList& atomsLocationlist);

    // The bond file of the entry: GUIDisplay::pdbID + ".json" in the persistent folder, holding
    // the last distance run's list as one JSON line (each run replaces it, so it stays as large
    // as one molecule's bonds).
    static std::string BondFileName();

    // Interpolates trace points and their chain ids in place; set by the backbone interpolation.
    static inline std::function<void(std::vector<engine::Vector3>&, std::vector<std::string>&)> traceInterpolator;
};

}  // namespace Molecule::Control
