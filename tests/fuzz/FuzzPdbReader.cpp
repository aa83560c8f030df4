// Fuzz target: the PDB text reader, its header reader and the distance bond search on what it
// read, with each combination of the reading options. Any crash, sanitizer report or broken
// invariant is a failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/AtomModel.hpp"
#include "model/DistanceBonds.hpp"
#include "model/PdbReader.hpp"

using namespace ParseData::ParsePDB;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static's initialiser runs InitAtomic on the first input only; later inputs in the same
    // process reuse the tables.
    static const bool initialised = [] {
        Molecule::Model::AtomModel::InitAtomic();
        return true;
    }();
    (void)initialised;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)PdbReader::ReadHeader(text);
    // Bit 0 of variant selects water and bit 1 hiRERNA, so variant 2 reads without water but with
    // hiRERNA. CONECT reading stays on throughout, which gives the BondListFromPDB check below
    // something to test.
    for (int variant = 0; variant < 4; ++variant) {
        PdbReadOptions options;
        options.readWater = (variant & 1) != 0;
        options.connectivityPDB = true;
        options.hiRERNA = (variant & 2) != 0;
        PdbReadResult result;
        const auto error = PdbReader::Read(text, options, result);
        // A rejected input is a valid outcome. Describe is called only to exercise its formatting,
        // and the result is not examined.
        if (error) {
            (void)PdbReader::Describe(*error);
            continue;
        }
        const std::size_t atoms = result.atomsLocationlist.size();
        // The lists are parallel, one entry per atom, and the bond search takes three of them
        // together.
        if (result.atomsTypelist.size() != atoms || result.atomsNamelist.size() != atoms ||
            result.residueIds.size() != atoms)
            std::abort();
        const auto bonds =
            Molecule::Model::FindDistanceBonds(result.atomsLocationlist, result.atomsTypelist, result.atomsNamelist);
        std::vector<int> degree(atoms, 0);
        for (const auto& [a, b] : bonds) {
            // Requiring b > a rules out self-bonds and, with the outer limits, puts both indices
            // in range before degree is indexed.
            if (a < 0 || b <= a || static_cast<std::size_t>(b) >= atoms) std::abort();
            if (++degree[static_cast<std::size_t>(a)] > Molecule::Model::kMaxBondsPerAtom) std::abort();
            if (++degree[static_cast<std::size_t>(b)] > Molecule::Model::kMaxBondsPerAtom) std::abort();
        }
        // Bonds from the file are held to the index range alone; their order and their number per
        // atom are not checked.
        for (const auto& [a, b] : result.BondListFromPDB)
            if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= atoms || static_cast<std::size_t>(b) >= atoms) std::abort();
    }
    return 0;
}
