// All-atom nucleotides onto coarse-grained beads, and the beads as PDB text.
#include "model/RnaBeads.hpp"

#include <array>
#include <stdexcept>

#include "engine/core/Numbers.hpp"

namespace Molecule::Model {

namespace {

// Turns PDB text into coarse beads and writes beads back as PDB text. ReadResidues parses the ATOM
// records into residues, then MapAtomsToRnaBeads applies the backbone rules and the rules of the
// residue's base to each one. A rule names a bead and the atoms whose mean position it takes.
// Residues without base rules and beads without atoms are listed in the model and do not stop the
// run, whereas a malformed record throws and yields no model. RnaBeadsToPdb works from the model
// alone.
struct BeadRule {
    const char* bead;
    std::vector<std::string_view> atoms;
};

// The order of the rules is the order of the beads in the model and in the written file. The atom
// names use ', matching the names ReadResidues stores.
const std::vector<BeadRule>& Backbone() {
    static const std::vector<BeadRule> rules = {
        {"P", {"P"}}, {"O5*", {"O5'"}}, {"C5*", {"C5'"}}, {"CA", {"C4'"}}, {"CY", {"C1'"}}};
    return rules;
}

// The base beads of a residue name; empty for a name that is not A, C, G or U.
const std::vector<BeadRule>& Base(std::string_view resName) {
    // Returned by reference for unknown names, so it has to outlive the call like the other
    // tables. The match is exact: "DG" or "g" ends up here.
    static const std::vector<BeadRule> none;
    static const std::vector<BeadRule> g = {{"G1", {"N9", "C8", "N7", "C5", "C4"}},
                                            {"G2", {"N1", "C2", "N3", "C6", "O6", "N2"}}};
    static const std::vector<BeadRule> a = {{"A1", {"N9", "C8", "N7", "C5", "C4"}},
                                            {"A2", {"N1", "C2", "N3", "C6", "N6"}}};
    static const std::vector<BeadRule> c = {{"C1", {"N1", "C2", "O2", "N3", "C4", "N4", "C5", "C6"}}};
    static const std::vector<BeadRule> u = {{"U1", {"N1", "C2", "O2", "N3", "C4", "O4", "C5", "C6"}}};
    if (resName == "G") return g;
    if (resName == "A") return a;
    if (resName == "C") return c;
    if (resName == "U") return u;
    return none;
}

struct Atom {
    std::string name;  // primes written as '
    engine::Vector3 position;
};

// A run of consecutive atoms with the same key. The key keeps the insertion code, so 20 and 20A
// stay apart although both have resSeq 20.
struct Residue {
    std::string chain, resName, key;  // key: chain, number and insertion code
    int resSeq = 0;
    std::vector<Atom> atoms;
};

// The start is tested first because substr throws when it lies past the end; a count that runs
// over the end is simply cut.
std::string Field(std::string_view line, std::size_t from, std::size_t count) {
    if (from >= line.size()) return {};
    return std::string(engine::Trim(line.substr(from, count)));
}

// Never returns, which is why ReadResidues can dereference the parsed values after its checks.
[[noreturn]] void Refuse(std::string_view source, int line, std::string_view why) {
    throw std::runtime_error(std::string(source) + ": line " + std::to_string(line) + ": ATOM record: " +
                             std::string(why));
}

// Offsets in the code count from 0 and PDB columns from 1: substr(30, 8) is columns 31 to 38.
std::vector<Residue> ReadResidues(std::string_view text, std::string_view source) {
    std::vector<Residue> residues;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // For a last line without a newline, end is text.size(), so start passes the size and the
        // loop stops.
        start = end + 1;
        ++lineNumber;
        // Removed before the length check, so that a carriage return cannot count as a column.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (engine::StartsWith(line, "ENDMDL")) break;
        if (!engine::StartsWith(line, "ATOM  ")) continue;
        // This one check covers each fixed column read below, including line[16] and the five
        // characters of the key.
        if (line.size() < 54) Refuse(source, lineNumber, "line ends before the z coordinate (column 54)");
        const auto x = engine::ParseFloat(line.substr(30, 8));
        const auto y = engine::ParseFloat(line.substr(38, 8));
        const auto z = engine::ParseFloat(line.substr(46, 8));
        const auto resSeq = engine::ParseInt(line.substr(22, 4));
        if (!x || !y || !z) Refuse(source, lineNumber, "a coordinate is not a number");
        if (!resSeq) Refuse(source, lineNumber, "residue number is not a number");
        std::string name = Field(line, 12, 4);
        if (name.empty()) Refuse(source, lineNumber, "atom name is empty");
        // Files write O5* or O5'; storing one form lets the rules compare names directly.
        for (char& c : name)
            if (c == '*') c = '\'';
        // Only the first alternate location of an atom counts.
        const char altLoc = line[16];
        // Tested after the parsing, so a malformed record is refused even when its alternate
        // location would be skipped.
        if (altLoc != ' ' && altLoc != 'A' && altLoc != '1') continue;
        const std::string chain = Field(line, 21, 1);
        const std::string key = chain + "/" + std::string(line.substr(22, 5));
        // Compared with the last residue only: a key that returns after another residue starts a
        // new entry.
        if (residues.empty() || residues.back().key != key) {
            Residue residue;
            residue.chain = chain;
            residue.resName = Field(line, 17, 3);
            residue.key = key;
            residue.resSeq = *resSeq;
            residues.push_back(std::move(residue));
        }
        residues.back().atoms.push_back({std::move(name), engine::Vector3(*x, *y, *z)});
    }
    return residues;
}

// Averages the rule's atoms that are present, without weighting by mass. If a G lacks O6, G2 is
// the mean of the other five atoms.
void AddBead(RnaBeadModel& model, const Residue& residue, const BeadRule& rule) {
    engine::Vector3 sum(0.0f);
    int count = 0;
    for (const Atom& atom : residue.atoms) {
        for (std::string_view wanted : rule.atoms) {
            if (atom.name == wanted) {
                sum += atom.position;
                ++count;
                break;
            }
        }
    }
    // Also keeps the division below from dividing by zero.
    if (count == 0) {
        model.missingBeads.push_back(residue.chain + " " + std::to_string(residue.resSeq) + " " + rule.bead);
        return;
    }
    model.beads.push_back({rule.bead, residue.resName, residue.chain, residue.resSeq, sum / static_cast<float>(count)});
}

// Right-aligned in a field of the given width.
void Pad(std::string& out, std::string_view text, std::size_t width) {
    // The size test guards an unsigned subtraction, which would wrap for longer text; such text is
    // appended whole. "42" in width 5 gives three spaces and then 42.
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
}

}  // namespace

RnaBeadModel MapAtomsToRnaBeads(std::string_view pdbText, std::string_view source) {
    RnaBeadModel model;
    for (const Residue& residue : ReadResidues(pdbText, source)) {
        const auto& base = Base(residue.resName);
        if (base.empty()) {
            model.skippedResidues.push_back(residue.chain + " " + std::to_string(residue.resSeq) + " " +
                                            residue.resName);
            continue;
        }
        // Remembered so that a residue whose beads are all missing is not counted as a nucleotide.
        const std::size_t before = model.beads.size();
        for (const auto& rule : Backbone()) AddBead(model, residue, rule);
        for (const auto& rule : base) AddBead(model, residue, rule);
        if (model.beads.size() > before) ++model.nucleotides;
    }
    return model;
}

// Fields are appended in column order, so the width of each one fixes where the next begins.
std::string RnaBeadsToPdb(const RnaBeadModel& model) {
    std::string out;
    out.reserve(model.beads.size() * 81 + 16);
    int serial = 0;
    for (std::size_t k = 0; k < model.beads.size(); ++k) {
        const RnaBead& bead = model.beads[k];
        out += "ATOM  ";
        Pad(out, engine::FormatInt(++serial), 5);
        out += ' ';
        // Names of up to three characters start in column 14.
        std::string name = bead.name.size() < 4 ? " " + bead.name : bead.name;
        // Fills the four-character name field: "P" has become " P" and now " P  ".
        name.resize(4, ' ');
        out += name;
        out += ' ';
        Pad(out, bead.resName, 3);
        out += ' ';
        out += bead.chain.empty() ? std::string(" ") : bead.chain.substr(0, 1);
        Pad(out, engine::FormatInt(bead.resSeq), 4);
        out += "    ";
        Pad(out, engine::FormatFloat(bead.position.x, 3), 8);
        Pad(out, engine::FormatFloat(bead.position.y, 3), 8);
        Pad(out, engine::FormatFloat(bead.position.z, 3), 8);
        out += "  1.00  0.00\n";
        // The end test comes first, so beads[k + 1] is never read past the last bead.
        const bool chainEnds = k + 1 == model.beads.size() || model.beads[k + 1].chain != bead.chain;
        if (chainEnds) {
            out += "TER   ";
            // TER uses up a serial of its own: after a chain of beads 1 to 7 it gets 8, and the
            // next chain starts at 9.
            Pad(out, engine::FormatInt(++serial), 5);
            out += "      ";
            Pad(out, bead.resName, 3);
            out += ' ';
            out += bead.chain.empty() ? std::string(" ") : bead.chain.substr(0, 1);
            Pad(out, engine::FormatInt(bead.resSeq), 4);
            out += '\n';
        }
    }
    out += "END\n";
    return out;
}

}  // namespace Molecule::Model
