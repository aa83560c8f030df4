// Prints the secondary structure the cartoon derives from backbone torsions for PDB files, next
// to the files' HELIX/SHEET records, and how often the two agree.
// Usage: sstorsion FILE.pdb [...]   (a bare id such as 6lu7 is looked up in the shared data folder)
#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cartoon/RibbonGeometry.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Log.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using ResidueDictionary = RibbonGeometry::ResidueDictionary;

// One run of atoms with the same residue number, used to look a residue map up in the file's
// records.
struct Residue {
    std::string chain;
    int number = 0;
};

// Chain and number of each residue map: the maps follow the runs of equal residue numbers.
std::vector<Residue> ResiduesOfMaps() {
    std::vector<Residue> residues;
    const auto& ids = MoleculeModel::residueIds;
    const auto& chains = MoleculeModel::atomsChainList;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A new residue starts only where the number changes from the atom before: ids 5 5 6 6 5
        // give three residues, 5, 6 and 5. Report relies on this matching the residue maps one to
        // one.
        if (i > 0 && ids[i] == ids[i - 1]) continue;
        // The chain is that of the run's first atom. If the chain list does not run parallel to
        // the ids, the chain stays empty instead of being read from the wrong atom.
        residues.push_back({chains.size() == ids.size() ? chains[i] : std::string(), ids[i]});
    }
    return residues;
}

// Strands are tested before helices, so a residue covered by both records counts as 'E'. Both ends
// of a range belong to it: with a helix 10 to 20 on chain A, A 20 gives 'H', while A 21 and B 15
// give 'C'.
char RecordLetter(const Residue& residue) {
    const float number = static_cast<float>(residue.number);
    // The ranges and their chains are two parallel lists; stopping at the shorter one keeps both
    // reads in bounds.
    for (size_t i = 0; i < MoleculeModel::ssStrandList.size() && i < MoleculeModel::strandChainList.size(); ++i) {
        const auto& r = MoleculeModel::ssStrandList[i];
        if (MoleculeModel::strandChainList[i] == residue.chain && number >= r[0] && number <= r[1]) return 'E';
    }
    for (size_t i = 0; i < MoleculeModel::ssHelixList.size() && i < MoleculeModel::helixChainList.size(); ++i) {
        const auto& r = MoleculeModel::ssHelixList[i];
        if (MoleculeModel::helixChainList[i] == residue.chain && number >= r[0] && number <= r[1]) return 'H';
    }
    return 'C';
}

// Every code other than HELIX and STRAND is shown as coil, the same three letters that
// RecordLetter uses, so the two strings can be compared directly.
char Letter(int code) {
    return code == RibbonGeometry::HELIX ? 'H' : code == RibbonGeometry::STRAND ? 'E' : 'C';
}

// "68.9 % of 309", one decimal in the "C" locale.
std::string Percent(int part, int whole) {
    char text[32];
    // A class without residues gives "0.0 % of 0" instead of a division by zero.
    const double value = whole ? 100.0 * part / whole : 0.0;
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return std::string(text, end) + " % of " + std::to_string(whole);
}

// Returns the exit status for one file: 0 when it was reported, 1 when it could not be opened,
// read or matched.
int Report(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << path << ": cannot open\n";
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    // As the scene clearing before a load: some store lists are appended to by a read.
    MoleculeModel::Reset();
    const std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(text.str(), path);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::vector<ResidueDictionary>& maps = MoleculeModel::residueDictionaries;
    const std::vector<Residue> residues = ResiduesOfMaps();
    // The lists below index residues by map number, so both must have the same length before any
    // index is used.
    if (residues.size() != maps.size()) {
        std::cerr << path << ": " << maps.size() << " residue maps for " << residues.size() << " residue runs\n";
        return 1;
    }

    int counted = 0, agreed = 0, leftHanded = 0;
    // Indexed by classIndex: helix, strand, coil. byRecord counts what the records say, recovered
    // how many of those the torsions also found.
    int byRecord[3] = {0, 0, 0}, recovered[3] = {0, 0, 0};
    const auto classIndex = [](char c) { return c == 'H' ? 0 : c == 'E' ? 1 : 2; };
    std::cout << path << "\n";
    // The very lists the cartoon builds: its amino acids only, chain by chain after TER lines.
    for (const Ribbons::ListToBuild& list : Ribbons::ListsOfMolecule()) {
        std::vector<int> ss, hand;
        RibbonGeometry::CalculateSecondaryStructures(list.residues, ss, hand);
        // Runs before any letter is taken, so the printed string and the counts both see the
        // filled codes.
        RibbonGeometry::FillSingleGaps(ss);
        std::string torsion, records;
        for (size_t i = 0; i < list.residues.size(); ++i) {
            torsion += Letter(ss[i]);
            // list.indices leads from a position in this list back to the residue in the whole
            // molecule, where chain and number are known.
            records += RecordLetter(residues[list.indices[i]]);
            if (ss[i] == RibbonGeometry::HELIX && hand[i] == RibbonGeometry::LHANDED) ++leftHanded;
            ++counted;
            // Shares are taken over the records' classes. Torsions HHHC against records HHCC agree
            // on 3 of 4: helix 2 of 2, coil 1 of 2, so the extra H lowers the coil share and not
            // the helix one.
            ++byRecord[classIndex(records.back())];
            if (torsion.back() == records.back()) {
                ++agreed;
                ++recovered[classIndex(records.back())];
            }
        }
        // front and back need a list with at least one residue.
        const Residue& first = residues[list.indices.front()];
        const Residue& last = residues[list.indices.back()];
        std::cout << "list of " << list.residues.size() << " residues, from " << first.chain << " "
                  << first.number << " to " << last.chain << " " << last.number << "\n"
                  << "  torsions " << torsion << "\n"
                  << "  records  " << records << "\n";
    }
    std::cout << "agreement " << Percent(agreed, counted) << " amino acids (helix "
              << Percent(recovered[0], byRecord[0]) << ", strand " << Percent(recovered[1], byRecord[1])
              << ", coil " << Percent(recovered[2], byRecord[2]) << "); left-handed helix residues "
              << leftHanded << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: sstorsion FILE.pdb [...]\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        // Only a name with neither a slash nor a dot counts as a bare id: 6lu7 is looked up in the
        // data folder, 6lu7.pdb is opened as given.
        if (path.find('/') == std::string::npos && path.find('.') == std::string::npos)
            path = std::string(BRIMVALE_PDB_DIR) + "/" + path + ".pdb";
        // One bad file makes the exit status 1, but the remaining files are still reported.
        status |= Report(path);
    }
    return status;
}
