// The fixed-column PDB reader. Fields are cut straight from the text (no per-line copies) and
// numbers parsed with std::from_chars, so the read is one linear pass.
#include "model/PdbReader.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/Collation.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/UIData.hpp"

namespace ParseData::ParsePDB {

using engine::Color;
using engine::Vector3;
using Molecule::Model::AtomModel;
using Molecule::Model::AtomTypeRef;
using Molecule::Model::MoleculeModel;

// Copies the settings as they stand at the call, so a read that has started does not follow later
// changes in UIData. hiRERNA is derived from the force-field choice and has no flag of its own
// there.
PdbReadOptions PdbReadOptions::FromUIData() {
    PdbReadOptions options;
    options.readHetAtom = UI::UIData::readHetAtom;
    options.readWater = UI::UIData::readWater;
    options.connectivityPDB = UI::UIData::connectivity_PDB;
    options.hiRERNA = UI::UIData::ffType == UI::UIData::FFType::HiRERNA;
    return options;
}

namespace {

// A carriage return is not counted as blank; LineSplitter has already taken it off the line.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same text, valid only as long as that text. A field of nothing but
// blanks gives an empty view, which the number parsers reject.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Columns past the end of the line read as blank.
std::string_view Field(std::string_view line, std::size_t offset, std::size_t length) {
    // substr would throw for an offset past the end. A field that starts inside the line but runs
    // over its end comes back shortened, so callers that must not accept a cut number check the
    // line length themselves.
    if (offset >= line.size()) return {};
    return line.substr(offset, length);
}

// Strips blanks and one leading '+' (std::from_chars takes only '-').
std::string_view NumberText(std::string_view field) {
    std::string_view s = TrimBlanks(field);
    // The sign is kept when another sign follows or nothing does, so "+-5" and "+" still fail in
    // the parser, while "+5" becomes "5".
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// The whole trimmed field must be one decimal number: "12A" and a blank field return false. For
// "12A" out has already received 12 by then, so use out only after true.
bool ParseIntField(std::string_view field, int& out) {
    const std::string_view s = NumberText(field);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Exact powers of ten as doubles.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The common fixed-point form ("-12.345"): an integer of at most 15 digits over a power of ten
// of at most 8, in double, is the correctly rounded double, and rounding that to float gives the
// correctly rounded float for so few fraction digits; anything else goes to std::from_chars.
bool ParseFixedPoint(std::string_view s, float& out) {
    // The caller must pass a non-empty text, because s[0] is read at once. The callers' fields are
    // at most eight columns wide, which keeps the mantissa far from overflow.
    std::size_t k = 0;
    const bool negative = s[0] == '-';
    if (negative) k = 1;
    std::int64_t mantissa = 0;
    // fraction is -1 until the point is met and then counts the digits after it. "-12.345" ends
    // with mantissa 12345, digits 5 and fraction 3, so 12345 / 1000 is negated to -12.345.
    int digits = 0, fraction = -1;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            ++digits;
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0) {
            // A second point does not reach this branch, since fraction is no longer negative; it
            // falls through to the rejection below.
            fraction = 0;
        } else {
            return false;
        }
    }
    // Requiring a digit turns away "-" and "."; "5." and ".5" both pass.
    if (digits == 0 || digits > 15 || fraction > 8) return false;
    const double value = static_cast<double>(mantissa) / kPow10[fraction < 0 ? 0 : fraction];
    out = static_cast<float>(negative ? -value : value);
    return true;
}

// Takes the quick path first and falls back to std::from_chars for forms such as "1e3".
bool ParseFloatField(std::string_view field, float& out) {
    const std::string_view s = NumberText(field);
    if (s.empty()) return false;
    if (ParseFixedPoint(s, out)) return true;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // std::from_chars also accepts "inf" and "nan"; the finite test keeps them out of coordinates
    // and B-factors.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Lines end at LF, CRLF or a lone CR.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Hands out the next line without its ending, as a view into the text, and returns false at
    // the end. Empty lines are returned too, so a caller can count them; an ending on the last
    // line does not produce one more empty line.
    bool Next(std::string_view& line) {
        if (p_ >= end_) return false;
        // The next LF is remembered so that a text of CR-only lines is not searched to its end for
        // every line.
        if (lf_ < p_) {
            // The search is repeated only once the remembered LF lies behind the read position.
            // With no LF left, end_ stands in for it, which also bounds the CR search below.
            lf_ = static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
            if (!lf_) lf_ = end_;
        }
        const char* cr = static_cast<const char*>(std::memchr(p_, '\r', static_cast<std::size_t>(lf_ - p_)));
        const char* lineEnd = cr ? cr : lf_;
        line = std::string_view(p_, static_cast<std::size_t>(lineEnd - p_));
        p_ = lineEnd;
        // A CR and a directly following LF are consumed together. For "a\r\nb" the first call
        // gives "a" and leaves p_ on "b", not on an empty line between them.
        if (p_ < end_ && *p_ == '\r') ++p_;
        if (p_ < end_ && *p_ == '\n' && (p_ == lineEnd || p_ == lineEnd + 1)) ++p_;
        return true;
    }

private:
    const char* p_;
    const char* end_;
    const char* lf_ = nullptr;
};

// The length test comes first so that memcmp stays inside the line. The match is case-sensitive
// and says nothing about what follows the prefix.
bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() && std::memcmp(line.data(), prefix.data(), prefix.size()) == 0;
}

// Atom names come from a four-column field, so four bytes identify one.
std::uint32_t PackName(std::string_view name) {
    // Starting from zero pads short names, so "C" and "CA" give different keys. The key depends on
    // the machine's byte order and serves only for comparison within one read.
    std::uint32_t key = 0;
    std::memcpy(&key, name.data(), name.size() < 4 ? name.size() : 4);
    return key;
}

bool IsSugar(std::string_view resname) {
    // A linear search through the sugar names; ReadAtom calls it only when the residue name
    // differs from that of the previous atom.
    for (const auto& s : MoleculeModel::sugarResname)
        if (s == resname) return true;
    return false;
}

// Hybrid-36, the form files of more than 99,999 atoms or 9,999 residues use once the decimal
// field is full: a field of width w that starts with an upper-case letter holds 10^w plus its
// base-36 value (digits then A-Z) less 10 * 36^(w-1); with a lower-case letter (digits then
// a-z), 26 * 36^(w-1) more. Anything else is read as a decimal number.
bool ParseHybrid36Field(std::string_view field, std::size_t width, int& out) {
    const std::string_view s = TrimBlanks(field);
    // Plain numbers, negative ones and blank fields leave here, so width matters only for fields
    // that start with a letter.
    if (s.empty() || !((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) return ParseIntField(field, out);
    // A lettered field must fill its whole width, because the offset below depends on it: "A000"
    // is 10000 at width 4, while "A0000" is 100000 at width 5.
    if (s.size() != width) return false;
    const bool upper = s[0] >= 'A' && s[0] <= 'Z';
    std::int64_t value = 0;
    for (const char c : s) {
        int digit;
        // The first letter fixes the case for the rest of the field; a mix such as "Ab00" is
        // rejected.
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (upper && c >= 'A' && c <= 'Z')
            digit = c - 'A' + 10;
        else if (!upper && c >= 'a' && c <= 'z')
            digit = c - 'a' + 10;
        else
            return false;
        value = value * 36 + digit;
    }
    std::int64_t power36 = 1, power10 = 1;
    for (std::size_t k = 1; k < width; ++k) power36 *= 36;
    for (std::size_t k = 0; k < width; ++k) power10 *= 10;
    // power36 is 36^(width-1). For "A000" the base-36 value is 466560, and 466560 - 466560 + 10000
    // = 10000. "ZZZZ" gives 1223055 and "a000" gives 1223056, so the lower-case range continues
    // directly after the upper-case one.
    value = value - 10 * power36 + power10 + (upper ? 0 : 26 * power36);
    if (value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// Holds the state of one pass: Run sends each line to a record method, which checks its fields and
// then appends to the result. Counters and caches are not reset, so each text needs a new Reader.
// After an error the result keeps what was read before the bad line and must not be committed.
class Reader {
public:
    Reader(const PdbReadOptions& options, PdbReadResult& result) : options_(options), r_(result) {}

    std::optional<PdbReadError> Run(std::string_view text) {
        // Estimates 80 columns and a line ending per line, plus a little spare for short texts. It
        // only sets capacity, so a wrong estimate costs time or memory but does not change the
        // result.
        Reserve(text.size() / 81 + 16);
        LineSplitter lines(text);
        std::string_view line;
        int lineNumber = 0;
        while (lines.Next(line)) {
            // Tested before the count goes up, so the stopping line is not part of linesRead.
            // Nothing after the first ENDMDL is read, whatever its record type.
            if (!line.empty() && line[0] == 'E' && StartsWith(line, "ENDMDL")) break;
            ++lineNumber;
            // Lines under five characters are counted, which keeps error line numbers true to the
            // text, but are not examined further.
            if (line.size() < 5) continue;
            std::optional<PdbReadError> error;
            // The first letter picks the one record test that can match.
            switch (line[0]) {
                case 'A':
                case 'H':
                    if (IsAtomLine(line))
                        error = ReadAtom(line);
                    else if (StartsWith(line, "HELIX"))
                        error = ReadHelix(line);
                    break;
                case 'T':
                    if (StartsWith(line, "TER")) {
                        // Stores how many residue runs came before this line, which is also the
                        // zero-based index of the run that follows. After three runs a TER line
                        // stores 3.
                        r_.splits.push_back(runCounter_);
                        ++r_.terCount;
                    }
                    break;
                case 'S':
                    if (StartsWith(line, "SHEET")) error = ReadSheet(line);
                    break;
                case 'C':
                    if (options_.connectivityPDB && StartsWith(line, "CONECT")) error = ReadConect(line);
                    break;
                default:
                    break;
            }
            if (error) {
                // The record methods do not know their line and leave 0 there; the number is
                // filled in here, and the first error ends the read.
                error->line = lineNumber;
                return error;
            }
        }
        r_.linesRead = lineNumber;
        if (r_.atomsLocationlist.empty()) return PdbReadError{0, "", "the text has no atom records"};
        // Runs after the loop because a bond can be mapped only when the serials of all atoms are
        // known.
        MapConectSerials();
        return std::nullopt;
    }

private:
    void Reserve(std::size_t lines) {
        r_.atomsLocationlist.reserve(lines);
        r_.atomsTypelist.reserve(lines);
        r_.atomsNamelist.reserve(lines);
        r_.atomsNumberList.reserve(lines);
        r_.atomsResnamelist.reserve(lines);
        r_.residueIds.reserve(lines);
        r_.atomsColorList.reserve(lines);
        r_.atomsChainList.reserve(lines);
        r_.BFactorList.reserve(lines);
        r_.atomHetTypeList.reserve(lines);
        r_.CatomsLocationlist.reserve(lines / 6);
        r_.CaSplineChainList.reserve(lines / 6);
    }

    // Takes both texts by value and moves them into the error; Run supplies the line number.
    static PdbReadError Malformed(std::string record, std::string what) {
        return PdbReadError{0, std::move(record), std::move(what)};
    }

    bool IsAtomLine(std::string_view line) const {
        // HETATM lines count as atoms only if the option asks for them; otherwise they are passed
        // over without any check of their fields.
        if (!(StartsWith(line, "ATOM") || (options_.readHetAtom && StartsWith(line, "HETATM")))) return false;
        if (!options_.readWater) {
            // A line too short to hold a residue name fails the water test and is passed over.
            if (line.size() < 20) return false;
            if (TrimBlanks(line.substr(17, 3)) == "HOH") return false;
        }
        return true;
    }

    std::optional<PdbReadError> ReadHelix(std::string_view line) {
        int first = 0, last = 0, helixClass = 0, length = 0;
        // The length is the last field needed, so one test up front covers all the fields read
        // below.
        if (line.size() < 76) return Malformed("HELIX", "line ends before the helix length (column 76)");
        if (!ParseIntField(Field(line, 21, 4), first)) return Malformed("HELIX", "first residue number is not a number");
        if (!ParseIntField(Field(line, 33, 4), last)) return Malformed("HELIX", "last residue number is not a number");
        if (!ParseIntField(Field(line, 38, 2), helixClass)) return Malformed("HELIX", "helix class is not a number");
        if (!ParseIntField(Field(line, 71, 5), length)) return Malformed("HELIX", "helix length is not a number");
        // The order is first residue, last residue, length, class, not the column order. Both
        // lists are extended only after every field has parsed, so entry i of one belongs to entry
        // i of the other.
        r_.ssHelixList.push_back({static_cast<float>(first), static_cast<float>(last), static_cast<float>(length),
                                  static_cast<float>(helixClass)});
        r_.helixChainList.emplace_back(TrimBlanks(Field(line, 19, 1)));
        return std::nullopt;
    }

    std::optional<PdbReadError> ReadSheet(std::string_view line) {
        int first = 0, last = 0;
        if (line.size() < 37) return Malformed("SHEET", "line ends before the last residue number (column 37)");
        if (!ParseIntField(Field(line, 22, 4), first)) return Malformed("SHEET", "first residue number is not a number");
        if (!ParseIntField(Field(line, 33, 4), last)) return Malformed("SHEET", "last residue number is not a number");
        // As with helices, the range and its chain are added together, once nothing can fail any
        // more. A blank chain column is stored as an empty string.
        r_.ssStrandList.push_back({static_cast<float>(first), static_cast<float>(last)});
        r_.strandChainList.emplace_back(TrimBlanks(Field(line, 21, 1)));
        return std::nullopt;
    }

    std::optional<PdbReadError> ReadConect(std::string_view line) {
        // The buffer is reused from line to line and holds views into the current line, so its
        // contents mean nothing after this call.
        pieces_.clear();
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t blank = line.find(' ', start);
            if (blank == std::string_view::npos) blank = line.size();
            // Splits at blanks and not at fixed columns; runs of blanks leave no empty pieces.
            // Piece 0 is the record name, piece 1 the central atom and the rest its partners.
            if (blank > start) pieces_.push_back(line.substr(start, blank - start));
            start = blank + 1;
        }
        // Without at least one partner there is no bond to record, and the line is passed over
        // without an error.
        if (pieces_.size() < 3) return std::nullopt;
        int centre = 0;
        if (!ParseHybrid36Field(pieces_[1], 5, centre)) return Malformed("CONECT", "serial number is not an integer");
        for (std::size_t k = 2; k < pieces_.size(); ++k) {
            int other = 0;
            if (!ParseHybrid36Field(pieces_[k], 5, other)) return Malformed("CONECT", "serial number is not an integer");
            // One pair for each partner: "CONECT 10 11 12" stores {10, 11} and {10, 12}. These are
            // still serials and become indices in MapConectSerials.
            conectSerials_.push_back({centre, other});
        }
        return std::nullopt;
    }

    // Serial numbers become indices through the serials actually read; a pair naming a serial
    // that no atom carries is dropped. Files list each bond from both of its atoms, so pairs are
    // kept lower index first and once.
    void MapConectSerials() {
        if (conectSerials_.empty()) return;
        std::unordered_map<int, int> indexOfSerial;
        indexOfSerial.reserve(r_.atomsNumberList.size());
        // try_emplace keeps the first entry, so if several atoms carry the same serial, bonds go
        // to the first of them.
        for (std::size_t i = 0; i < r_.atomsNumberList.size(); ++i)
            indexOfSerial.try_emplace(r_.atomsNumberList[i], static_cast<int>(i));
        std::set<std::pair<int, int>> seen;
        for (const auto& [a, b] : conectSerials_) {
            auto ia = indexOfSerial.find(a);
            auto ib = indexOfSerial.find(b);
            // Pairs that would join an atom to itself are dropped here as well.
            if (ia == indexOfSerial.end() || ib == indexOfSerial.end() || ia->second == ib->second) continue;
            const int low = std::min(ia->second, ib->second), high = std::max(ia->second, ib->second);
            // The set only detects repeats; the list keeps the order of first mention. With
            // serials 10 and 11 at indices 0 and 1, "CONECT 10 11" adds {0, 1} and "CONECT 11 10"
            // adds nothing.
            if (seen.insert({low, high}).second) r_.BondListFromPDB.push_back({low, high});
        }
    }

    // Looks up type and colour once per element character and answers from the table afterwards.
    // The reference points into a fixed array and stays valid as long as the Reader does.
    const AtomTypeRef& TypeOfElement(char element) {
        auto& slot = elementTypes_[static_cast<unsigned char>(element)];
        if (!slot.known) {
            slot.type = AtomModel::GetModel(std::string_view(&element, 1));
            if (!slot.type) slot.type = AtomModel::GetModel("X");
            slot.color = MoleculeModel::GetAtomColor(std::string_view(&element, 1));
            // Set even when neither lookup found a type, so that a failed search is not repeated
            // for each atom.
            slot.known = true;
        }
        return slot.type;
    }

    // Checks every field before the first append, so a malformed line adds nothing and the lists
    // with one entry per atom stay aligned by index. Keep any new check that can fail above the
    // first push_back.
    std::optional<PdbReadError> ReadAtom(std::string_view line) {
        float x = 0, y = 0, z = 0, bFactor = 0;
        int serial = 0, resnum = 0;
        if (!ParseFloatField(Field(line, 30, 8), x)) return Malformed(std::string(RecordKind(line)), "x coordinate is not a number");
        if (!ParseFloatField(Field(line, 38, 8), y)) return Malformed(std::string(RecordKind(line)), "y coordinate is not a number");
        // A cut field would read as another number (123.456 cut to "1").
        if (line.size() < 54) return Malformed(std::string(RecordKind(line)), "line ends before the z coordinate (column 54)");
        if (!ParseFloatField(Field(line, 46, 8), z)) return Malformed(std::string(RecordKind(line)), "z coordinate is not a number");
        // The B-factor is optional as a whole: a line of up to 60 columns simply has none, while a
        // longer line must hold a complete number there.
        const bool hasBFactor = line.size() > 60;
        if (hasBFactor && line.size() < 66)
            return Malformed(std::string(RecordKind(line)), "line ends inside the B-factor (columns 61-66)");
        if (hasBFactor && !ParseFloatField(Field(line, 60, 6), bFactor))
            return Malformed(std::string(RecordKind(line)), "B-factor is not a number");
        if (!ParseHybrid36Field(Field(line, 6, 5), 5, serial)) return Malformed(std::string(RecordKind(line)), "serial number is not a number");
        const std::string_view name = TrimBlanks(Field(line, 12, 4));
        if (name.empty()) return Malformed(std::string(RecordKind(line)), "atom name is empty");
        const std::string_view resname = TrimBlanks(Field(line, 17, 3));
        if (!ParseHybrid36Field(Field(line, 22, 4), 4, resnum)) return Malformed(std::string(RecordKind(line)), "residue number is not a number");
        const char chainChar = line.size() > 21 ? line[21] : ' ';
        const std::string_view chain(&chainChar, 1);

        r_.atomHetTypeList.emplace_back(RecordKind(line));
        r_.atomsNamelist.emplace_back(name);
        r_.residueIds.push_back(resnum);
        r_.atomsNumberList.push_back(serial);
        // The packed key avoids building a string for each atom just to find that its name is
        // already known.
        if (seenNames_.insert(PackName(name)).second) r_.distinctNames.emplace_back(name);

        // The element is the name's first letter, or its second after a leading digit (1HB).
        const char element = (name[0] >= '0' && name[0] <= '9' && name.size() > 1) ? name[1] : name[0];
        // x is stored with its sign reversed: 12.5 in the text becomes -12.5. The trace and sugar
        // lists take this same vector, so all positions agree; code comparing them with the text
        // must reverse x again.
        const Vector3 position(-x, y, z);

        // The first test is a prefix match, so "CA" and "CA1" both qualify; "C5'" must be the
        // whole name. Position and chain are added together and stay parallel.
        if ((name.size() >= 2 && name[0] == 'C' && name[1] == 'A') || name == "C5'") {
            r_.CatomsLocationlist.push_back(position);
            r_.CaSplineChainList.emplace_back(chain);
        }
        // A blank chain adds no entry, so atomsChainList lines up with the atoms only if each of
        // them has a chain. Commit compares the two sizes to find that out.
        if (chainChar != ' ') {
            r_.atomsChainList.emplace_back(chain);
            if (!seenChains_[static_cast<unsigned char>(chainChar)]) {
                seenChains_[static_cast<unsigned char>(chainChar)] = true;
                r_.distinctChains.emplace_back(chain);
            }
        }
        // Atoms without a B-factor leave no placeholder, so this list can be shorter than the atom
        // lists.
        if (hasBFactor) r_.BFactorList.push_back(bFactor);
        r_.atomsLocationlist.push_back(position);

        // The flag matters for the first atom: a blank residue name equals the initial
        // lastResname_ and would otherwise skip the lookup.
        if (resname != lastResname_ || !haveLastResname_) {
            lastResname_.assign(resname);
            haveLastResname_ = true;
            lastIsSugar_ = IsSugar(resname);
        }
        const bool sugar = lastIsSugar_;

        AtomTypeRef type;
        Color color;
        if (options_.hiRERNA) {
            type = AtomModel::GetModel(name);
            if (!type) type = AtomModel::GetModel("X");
            color = type ? type->baseColor : MoleculeModel::unknownColor->color;
        } else {
            type = TypeOfElement(element);
            // Reads the slot that TypeOfElement has just filled; before that call the colour may
            // not be set yet.
            color = elementTypes_[static_cast<unsigned char>(element)].color;
        }
        // Must come before the next line, which moves type away and leaves nothing to copy.
        if (sugar) r_.atomsSugarTypelist.push_back(type);
        r_.atomsTypelist.push_back(std::move(type));
        r_.atomsColorList.push_back(color);
        r_.atomsResnamelist.emplace_back(resname);

        std::size_t slot = cachedSlot_;
        // Consecutive atoms mostly share a residue, so the map is asked only when the number
        // changes. The flag is needed because 0, the initial cachedNumber_, can be a real residue
        // number.
        if (!haveCachedSlot_ || resnum != cachedNumber_) {
            const std::size_t before = r_.residues.size();
            slot = r_.residues.Slot(resnum);
            // Growth of the map shows that this number is new. Only then are chain and sugar flag
            // added, which keeps both lists indexed by slot.
            if (r_.residues.size() > before) {
                r_.residueFirstChain.emplace_back(chain);
                r_.residueFirstIsSugar.push_back(sugar ? 1 : 0);
            }
            cachedSlot_ = slot;
            cachedNumber_ = resnum;
            haveCachedSlot_ = true;
        }
        if (previousResidueNumber_ == 0 && resnum != 0) r_.firstresnb = resnum;
        if (resnum != previousResidueNumber_) {
            // Gets an entry at each change of number, where residueFirstChain gets one per
            // distinct number: residues 5, 6, 5 add three entries here and two there.
            r_.resChainList2.emplace_back(chain);
            previousResidueNumber_ = resnum;
        }
        r_.residues.entry(slot).atoms.push_back(atomIndex_);
        if (resnum != lastResidueKey_) {
            // Counts runs of equal residue numbers for the TER handling in Run. lastResidueKey_
            // starts at INT_MIN, which a four-column field cannot hold, so the first atom opens a
            // run.
            ++runCounter_;
            lastResidueKey_ = resnum;
        }
        // Together with the type added above, these form four parallel lists of the sugar atoms
        // only.
        if (sugar) {
            r_.atomsSugarLocationlist.push_back(position);
            r_.atomsSugarResnamelist.emplace_back(resname);
            r_.atomsSugarNamelist.emplace_back(name);
        }
        // Raised last, so during the call it equals the index of this atom in the per-atom lists.
        ++atomIndex_;
        return std::nullopt;
    }

    // The record name field, columns 1-6: "HETATM22816 ..." (a five-digit serial right after the
    // name) still gives "HETATM".
    static std::string_view RecordKind(std::string_view line) { return TrimBlanks(Field(line, 0, 6)); }

    struct ElementSlot {
        bool known = false;
        AtomTypeRef type;
        Color color;
    };

    // Both are references to the caller's objects, which must outlive the Reader.
    const PdbReadOptions& options_;
    PdbReadResult& r_;
    int runCounter_ = 0;
    int lastResidueKey_ = INT_MIN;
    int previousResidueNumber_ = 0;
    int atomIndex_ = 0;
    std::size_t cachedSlot_ = 0;
    int cachedNumber_ = 0;
    bool haveCachedSlot_ = false;
    std::string lastResname_;
    bool haveLastResname_ = false;
    bool lastIsSugar_ = false;
    ElementSlot elementTypes_[256];
    bool seenChains_[256] = {};
    std::unordered_set<std::uint32_t> seenNames_;
    std::vector<std::string_view> pieces_;
    std::vector<std::array<int, 2>> conectSerials_;
};

// Keeps the order, old entries first. An empty target takes over the whole buffer instead of
// moving string by string; either way the contents of from are not to be used afterwards.
void AppendMoved(std::vector<std::string>& to, std::vector<std::string>& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// The same scheme for any element type.
template <class T>
void Append(std::vector<T>& to, std::vector<T>& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Adds the names not yet present and then sorts the whole list again, so the first-occurrence
// order of found does not survive.
void MergeSorted(std::vector<std::string>& existing, const std::vector<std::string>& found) {
    for (const auto& name : found) {
        bool present = false;
        for (const auto& e : existing)
            if (e == name) {
                present = true;
                break;
            }
        if (!present) existing.push_back(name);
    }
    Molecule::Model::CultureSort(existing);
}

}  // namespace

std::optional<PdbReadError> PdbReader::Read(std::string_view text, const PdbReadOptions& options,
                                            PdbReadResult& result) {
    Reader reader(options, result);
    return reader.Run(text);
}

bool PdbReader::Commit(PdbReadResult&& r) {
    using M = MoleculeModel;
    // These sizes must be taken before the moves below empty the lists of r.
    const std::size_t atomCount = r.atomsLocationlist.size();
    const bool everyAtomHasChain = r.atomsChainList.size() == r.atomsTypelist.size();
    const bool everyAtomHasResidue = r.atomsResnamelist.size() == r.atomsTypelist.size();

    Append(M::atomHetTypeList, r.atomHetTypeList);
    for (std::size_t slot = 0; slot < r.residues.size(); ++slot) {
        auto& entry = r.residues.entry(slot);
        const std::size_t before = M::residues.size();
        const std::size_t target = M::residues.Slot(entry.number);
        // Residues already in the store only gain atoms; new ones also add their chain. If the
        // store holds residue 10 and the read brings 10 and 11, resChainList grows by one entry,
        // for 11.
        if (M::residues.size() > before) {
            M::resChainList.push_back(r.residueFirstChain[slot]);
            if (r.residueFirstIsSugar[slot]) M::resSugarChainList.push_back(r.residueFirstChain[slot]);
        }
        Append(M::residues.entry(target).atoms, entry.atoms);
    }
    Append(M::resChainList2, r.resChainList2);
    Append(M::atomsSugarTypelist, r.atomsSugarTypelist);
    Append(M::atomsSugarLocationlist, r.atomsSugarLocationlist);
    AppendMoved(M::atomsSugarResnamelist, r.atomsSugarResnamelist);
    AppendMoved(M::atomsSugarNamelist, r.atomsSugarNamelist);
    AppendMoved(M::helixChainList, r.helixChainList);
    AppendMoved(M::strandChainList, r.strandChainList);
    Append(M::BondListFromPDB, r.BondListFromPDB);
    // A read that found no such number leaves the store's value as it was.
    if (r.firstresnb) M::firstresnb = *r.firstresnb;

    M::atomsLocalScaleList.insert(M::atomsLocalScaleList.end(), atomCount, 100.0f);
    MergeSorted(M::existingName, r.distinctNames);
    MergeSorted(M::existingChain, r.distinctChains);

    // A grid read for the molecule shown before would land on this one: the next use reads again.
    UI::GUIMoleculeController::dxRead = false;
    // Both flags are only raised here; a read that does not meet the condition leaves them
    // unchanged.
    if (everyAtomHasResidue) UI::UIData::hasResidues = true;
    if (everyAtomHasChain) UI::UIData::hasChains = true;

    M::atomsLocationlist = std::move(r.atomsLocationlist);
    M::atomsTypelist = std::move(r.atomsTypelist);
    M::atomsNamelist = std::move(r.atomsNamelist);
    M::atomsNumberList = std::move(r.atomsNumberList);
    M::atomsResnamelist = std::move(r.atomsResnamelist);
    M::residueIds = std::move(r.residueIds);
    M::atomsColorList = std::move(r.atomsColorList);
    M::atomsChainList = std::move(r.atomsChainList);
    M::BFactorList = std::move(r.BFactorList);
    M::CatomsLocationlist = std::move(r.CatomsLocationlist);
    M::CaSplineChainList = std::move(r.CaSplineChainList);
    M::splits = std::move(r.splits);
    M::ssHelixList = std::move(r.ssHelixList);
    M::ssStrandList = std::move(r.ssStrandList);

    // Has to follow the residue loop above, which extends both chain lists. The indices cover the
    // whole lists, earlier entries included.
    M::sortedResIndexByList = SortResIndex(M::resChainList);
    M::sortedResIndexByListSugar = SortResIndex(M::resSugarChainList);
    return r.mustSplitDictList();
}

std::vector<int> PdbReader::SortResIndex(const std::vector<std::string>& resChainList) {
    std::unordered_map<std::string, int> groupOf;
    std::vector<std::vector<int>> groups;
    for (std::size_t i = 0; i < resChainList.size(); ++i) {
        // groups.size() is the number the next new group will get. For {"A","B","A"} A becomes
        // group 0 and B group 1, and the third entry joins group 0, giving {0, 2} and {1}, which
        // are then joined in that order.
        auto [it, added] = groupOf.try_emplace(resChainList[i], static_cast<int>(groups.size()));
        if (added) groups.emplace_back();
        groups[static_cast<std::size_t>(it->second)].push_back(static_cast<int>(i));
    }
    std::vector<int> result;
    result.reserve(resChainList.size());
    for (const auto& group : groups) result.insert(result.end(), group.begin(), group.end());
    return result;
}

PdbHeaderRecords PdbReader::ReadHeader(std::string_view text) {
    PdbHeaderRecords header;
    LineSplitter lines(text);
    std::string_view line;
    // Takes one-based, inclusive columns: 63 to 66 becomes offset 62 and length 4. Columns beyond
    // a short line give an empty text and no error.
    auto columns = [](std::string_view l, std::size_t first, std::size_t last) {
        return TrimBlanks(Field(l, first - 1, last - first + 1));
    };
    while (lines.Next(line)) {
        // The names are compared with their padding to six columns. Stopping here spares the walk
        // through the coordinates, but header records after this point are not seen.
        if (StartsWith(line, "ATOM  ") || StartsWith(line, "HETATM") || StartsWith(line, "MODEL ")) {
            header.reachedCoordinates = true;
            break;
        }
        if (StartsWith(line, "HEADER")) {
            header.id = std::string(columns(line, 63, 66));
            header.depositionDate = std::string(columns(line, 51, 59));
        } else if (StartsWith(line, "TITLE ")) {
            const std::string_view piece = columns(line, 11, 80);
            // An empty piece is skipped before the joining blank is added, so it leaves no double
            // blank in the title.
            if (piece.empty()) continue;
            if (!header.title.empty()) header.title += ' ';
            header.title += piece;
        } else if (StartsWith(line, "REVDAT")) {
            // Modification number 1 (columns 8-10) is the initial release; continuation lines
            // (columns 11-12) repeat it.
            if (columns(line, 8, 10) == "1" && columns(line, 11, 12).empty())
                header.initialRelease = std::string(columns(line, 14, 22));
        }
    }
    return header;
}

std::string PdbReader::Describe(const PdbReadError& error) {
    if (error.record.empty()) return error.message;
    return "line " + std::to_string(error.line) + ": " + error.record + " record: " + error.message;
}

}  // namespace ParseData::ParsePDB
