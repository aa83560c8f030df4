// The fixed-column PDB text reader: one pass over the text up to the first ENDMDL into a fresh
// result, which goes into the molecule store only when the whole text was read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/MoleculeModel.hpp"
#include "model/ResidueAtomMap.hpp"

namespace ParseData::ParsePDB {

struct PdbReadOptions {
    bool readHetAtom = true;
    bool readWater = false;
    bool connectivityPDB = false;
    bool hiRERNA = false;  // look types up by atom (bead) name and colour by type

    // The options UIData holds now.
    static PdbReadOptions FromUIData();
};

// Everything one read produces, before it reaches the store.
struct PdbReadResult {
    // Lists that replace the store's.
    std::vector<engine::Vector3> atomsLocationlist;
    std::vector<Molecule::Model::AtomTypeRef> atomsTypelist;
    std::vector<std::string> atomsNamelist;
    std::vector<int> atomsNumberList;
    std::vector<std::string> atomsResnamelist;
    std::vector<int> residueIds;
    std::vector<engine::Color> atomsColorList;
    std::vector<std::string> atomsChainList;
    std::vector<float> BFactorList;
    std::vector<engine::Vector3> CatomsLocationlist;
    std::vector<std::string> CaSplineChainList;
    std::vector<int> splits;
    std::vector<std::array<float, 4>> ssHelixList;
    std::vector<std::array<float, 2>> ssStrandList;

    // Lists appended to the store's.
    std::vector<std::string> atomHetTypeList;
    Molecule::Model::ResidueAtomMap residues;
    std::vector<std::string> residueFirstChain;  // by residue slot: chain of its first atom
    std::vector<char> residueFirstIsSugar;       // by residue slot
    std::vector<std::string> resChainList2;
    std::vector<Molecule::Model::AtomTypeRef> atomsSugarTypelist;
    std::vector<engine::Vector3> atomsSugarLocationlist;
    std::vector<std::string> atomsSugarResnamelist;
    std::vector<std::string> atomsSugarNamelist;
    std::vector<std::string> helixChainList;
    std::vector<std::string> strandChainList;
    // CONECT bonds already mapped from serial numbers to atom indices of this read.
    Molecule::Model::BondList BondListFromPDB;

    std::vector<std::string> distinctNames;   // first-occurrence order
    std::vector<std::string> distinctChains;  // first-occurrence order
    std::optional<int> firstresnb;
    int terCount = 0;
    int linesRead = 0;  // lines before the stop, the stopping ENDMDL excluded

    bool mustSplitDictList() const { return terCount > 1; }
};

struct PdbReadError {
    int line = 0;        // 1-based line number
    std::string record;  // "ATOM", "HELIX", ... or "" for the whole text
    std::string message;
};

// The header records a catalogue lists, as written (trimmed), read up to the first coordinate
// record.
struct PdbHeaderRecords {
    std::string id;              // HEADER columns 63-66; "" without a HEADER record
    std::string depositionDate;  // HEADER columns 51-59, "05-FEB-20"
    std::string title;           // TITLE records, columns 11-80, joined with single blanks
    std::string initialRelease;  // REVDAT modification 1, columns 14-22
    bool reachedCoordinates = false;  // an ATOM, HETATM or MODEL record ended the read
};

class PdbReader {
public:
    // Fills result (which must be fresh); an error for a malformed record or a text without atoms.
    static std::optional<PdbReadError> Read(std::string_view text, const PdbReadOptions& options,
                                            PdbReadResult& result);

    // Puts a successful read into MoleculeModel and UIData (hasResidues, hasChains), and returns
    // the value for the cartoon's chain-by-chain switch (more than one TER line).
    static bool Commit(PdbReadResult&& result);

    // The indices of the list grouped by value, groups in order of first occurrence, ascending
    // within a group ({"A","B","A"} gives {0, 2, 1}).
    static std::vector<int> SortResIndex(const std::vector<std::string>& resChainList);

    // Reads the header records of a text, or of its beginning: without reachedCoordinates a
    // longer prefix may hold more.
    static PdbHeaderRecords ReadHeader(std::string_view text);

    // "line 12: ATOM record: x coordinate is not a number" (the source is prefixed by callers).
    static std::string Describe(const PdbReadError& error);
};

}  // namespace ParseData::ParsePDB
