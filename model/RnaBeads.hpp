// Coarse-grained RNA beads from an all-atom structure: five backbone beads and one (C, U) or two
// (A, G) base beads per nucleotide, named as the RNA atom-type table knows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace Molecule::Model {

struct RnaBead {
    std::string name;     // "P", "O5*", "C5*", "CA", "CY", then "G1" "G2", "A1" "A2", "C1" or "U1"
    std::string resName;  // "A", "C", "G" or "U"
    std::string chain;
    int resSeq = 0;
    engine::Vector3 position;  // mean of the bead's atoms that the residue has
};

struct RnaBeadModel {
    std::vector<RnaBead> beads;  // in residue order, each residue's beads in the order above
    int nucleotides = 0;         // residues that gave beads
    // Residues left out, as "chain resSeq resName" ("X 90 PSU"): not A, C, G or U.
    std::vector<std::string> skippedResidues;
    // Beads left out because the residue has none of their atoms, as "chain resSeq bead"
    // ("X 13 P": a chain's first nucleotide usually has no phosphate).
    std::vector<std::string> missingBeads;
};

// Maps the ATOM records of a PDB text (up to the first ENDMDL; HETATM and water ignored) onto
// beads: P from P, O5* from O5', C5* from C5', CA from C4', CY from C1' (primes written as ' or
// *); a purine's first base bead at the centre of its five-membered ring (N9 C8 N7 C5 C4), its
// second at the centre of the rest of the base (N1 C2 N3 C6 and the exocyclic O6, N2 or N6); a
// pyrimidine's one base bead at the centre of its ring and exocyclic atoms. Throws
// std::runtime_error naming the source and line for a text the PDB reader refuses.
RnaBeadModel MapAtomsToRnaBeads(std::string_view pdbText, std::string_view source);

// ATOM records of the beads (serials from 1, occupancy 1, B-factor 0), TER after each chain,
// END; numbers in the "C" locale.
std::string RnaBeadsToPdb(const RnaBeadModel& model);

}  // namespace Molecule::Model
