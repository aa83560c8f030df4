// The atom behind each entry of the backbone trace, and the removal of the entries that are an
// alternate position of the C-alpha just before them; the store's trace lists and their bonds.
// Shared by the C-alpha and B-factor traces.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/MoleculeModel.hpp"

namespace TraceAtoms {

// Index into the store's atom lists of each of the first traceLength trace atoms (the reader's
// rule: names beginning "CA", and "C5'"); nothing when the atoms hold fewer trace atoms.
std::optional<std::vector<std::size_t>> AtomOfEachEntry(std::size_t traceLength);

// Removes, from the three parallel lists, every entry whose atom is named exactly "CA" and
// directly follows an atom named "CA" of the same residue number; logs "Remove" per removal
// when asked. Returns the number removed.
std::size_t RemoveAlternatePositions(std::vector<engine::Vector3>& points, std::vector<std::string>& chains,
                                     std::vector<std::size_t>& atoms, bool logEachRemoval);

// Writes the store's trace lists (points, their atom types, their chain ids), rebuilds
// bondCAList (neighbouring points of one chain), makes bondEPList when the molecule has none yet
// and sets the atom and bond counts.
void StoreTrace(std::vector<engine::Vector3> points, std::vector<std::string> chains,
                std::vector<Molecule::Model::AtomTypeRef> types);

// Empties the store's trace lists and the bonds between trace points.
void ClearTrace();

}  // namespace TraceAtoms
