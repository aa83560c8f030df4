// The molecule builder: creation sequence, centring and bounds, residue maps, RNA helpers, trace
// splines, and the bond list builders with the bond file.
#include "model/ControlMolecule.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/DistanceBonds.hpp"
#include "model/SugarBonds.hpp"
#include "model/GUIDisplay.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"

namespace Molecule::Control {

using engine::Vector3;
using Molecule::Model::AtomModel;
using Molecule::Model::AtomTypeRef;
using Molecule::Model::MoleculeModel;
using Molecule::Model::ResidueDictionary;
using UI::UIData;

namespace {

// The centring's working state, kept across its frames. It works on copies and stores them back
// at the end, so a store emptied in between cannot be indexed out of range.
struct Centring {
    std::vector<Vector3> atoms, sugar, trace;
    // Bounds of the atoms before the shift; Finish adds the offset to them.
    Vector3 lo{0.0f}, hi{0.0f};
    // Summed in double, because adding many float coordinates would lose the low digits of the
    // mean.
    glm::dvec3 sum{0.0}, centredSum{0.0};

    void Measure() {
        atoms = MoleculeModel::atomsLocationlist;
        sugar = MoleculeModel::atomsSugarLocationlist;
        trace = MoleculeModel::CatomsLocationlist;
        // Starting from the largest float and its negative lets the first atom set both corners.
        // Without atoms they stay inverted, which is why Finish tests the count before using them.
        lo = Vector3(3.4028235e38f);
        hi = Vector3(-3.4028235e38f);
        for (const auto& p : atoms) {
            lo = engine::Min(lo, p);
            hi = engine::Max(hi, p);
            sum += glm::dvec3(p);
        }
    }

    // Moves the atoms so that their mean lies at the origin. Atoms at x = 2 and x = 4 give an
    // offset of -3 and end at -1 and 1.
    void ShiftAtoms() {
        const std::size_t n = atoms.size();
        // No atoms: no shift (instead of a division by zero).
        MoleculeModel::Offset = n ? Vector3(-(sum / static_cast<double>(n))) : Vector3(0.0f);
        MoleculeModel::target = Vector3(0.0f);
        engine::Log::Info("alist.Count: " + std::to_string(n));
        const Vector3 offset = MoleculeModel::Offset;
        for (auto& p : atoms) {
            p += offset;
            // Summed again from the shifted floats, so Center later shows what rounding has left
            // over instead of an assumed zero.
            centredSum += glm::dvec3(p);
        }
    }

    // Uses the offset ShiftAtoms has stored, so it must run after it. Sugar atoms take no part in
    // the mean but move by the same amount, which keeps them in place relative to the rest.
    void ShiftSugar() {
        engine::Log::Info("alistalistSugar.Count: " + std::to_string(sugar.size()));
        for (auto& p : sugar) p += MoleculeModel::Offset;
    }

    // Stores the results. Until this step the model's position lists still hold the unshifted
    // coordinates, although Offset and target are already set.
    void Finish() {
        const std::size_t n = atoms.size();
        const Vector3 offset = MoleculeModel::Offset;
        if (n) {
            MoleculeModel::Center = Vector3(centredSum / static_cast<double>(n));
            MoleculeModel::MinValue = lo + offset;
            MoleculeModel::MaxValue = hi + offset;
        } else {
            MoleculeModel::Center = MoleculeModel::MinValue = MoleculeModel::MaxValue = Vector3(0.0f);
        }
        engine::Log::Info("calist.Count: " + std::to_string(trace.size()));
        for (auto& p : trace) p += offset;
        MoleculeModel::atomsLocationlist = std::move(atoms);
        MoleculeModel::atomsSugarLocationlist = std::move(sugar);
        MoleculeModel::CatomsLocationlist = std::move(trace);
        // The shift does not change the box's diagonal, so the unshifted corners serve. A box of 3
        // by 4 by 12 gives 13 and, with the target at the origin, a camera at (0, 0, -13).
        const float d = n ? engine::Distance(hi, lo) : 0.0f;
        MoleculeModel::cameraLocation = Vector3(0.0f, 0.0f, MoleculeModel::target.z - d);
    }
};

// Spreads the four steps over several frames; the working state lives in the routine and survives
// the waits. CentreAndMeasure runs the same steps in one go, so a change to their order belongs in
// both.
engine::Routine CentringSteps() {
    Centring work;
    work.Measure();
    co_await engine::EndOfFrame{};
    work.ShiftAtoms();
    co_await engine::EndOfFrame{};
    work.ShiftSugar();
    co_await engine::EndOfFrame{};
    work.Finish();
    co_await engine::NextFrame{};
}

// The flag chooses where the maps are stored; the way they are built is the same.
engine::Routine ResidueSteps(bool sugar) {
    auto maps = ControlMolecule::BuildResidueDictionaries();
    (sugar ? MoleculeModel::residueDictionariesSugar : MoleculeModel::residueDictionaries) = std::move(maps);
    co_await engine::NextFrame{};
}

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (name == n) return true;
    return false;
}

// An atom without a type gives an empty string, which matches no element letter in the bond tests.
std::string Typename(const AtomTypeRef& type) { return type ? type->type : std::string(); }

// Sixteen characters hold any 32-bit int, whose longest form has eleven with the sign, so the
// error code can be ignored.
void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    out.append(buffer, end);
}

// [[0,1],[0,4]] without blanks.
std::string BondsJson(const BondList& bonds) {
    std::string text;
    // An estimate to avoid regrowing: a pair needs four characters of brackets and commas, which
    // leaves ten for digits, enough for two five-digit indices. Longer numbers still work, as the
    // string grows.
    text.reserve(bonds.size() * 14 + 3);
    text += '[';
    for (std::size_t k = 0; k < bonds.size(); ++k) {
        if (k) text += ',';
        text += '[';
        AppendInt(text, bonds[k][0]);
        text += ',';
        AppendInt(text, bonds[k][1]);
        text += ']';
    }
    text += ']';
    return text;
}

}  // namespace

void ControlMolecule::Start() {
    // An already linked model component is kept; a second one is not added.
    if (!MolMod) MolMod = engine::Ref<MoleculeModel>(gameObject()->AddComponent<MoleculeModel>());
}

// ---- Creation

engine::RoutineOf<bool> ControlMolecule::CreateMolecule(std::string text, std::string source) {
    // This routine may run nested in the fetch of another component; nothing of this component
    // is touched after the first wait.
    const engine::Ref<ParseData::ParsePDB::RequestPDB> reader = request;
    if (!reader) {
        engine::Log::Error("ControlMolecule::CreateMolecule > no RequestPDB linked to read " + source);
        co_return false;
    }
    const bool read = co_await reader->ReadPDB(std::move(text), source);
    if (!read) co_return false;
    engine::Log::Debug("BuildMoleculeComponents");
    engine::Log::Debug("paso 4");
    // The order matters: the residue maps and the splines both read positions, so they have to
    // come after the centring, or they would hold the file's coordinates.
    co_await CentringSteps();
    co_await ResidueSteps(false);
    if (UIData::loadHireRNA && !BuildHireRnaHydrogenBondsStructures()) co_return false;
    co_await CreateSplines();
    UIData::isParticlesInitialized = false;
    MoleculeModel::networkLoaded = false;
    co_await engine::NextFrame{};
    // Frames have passed since the first test, so the reference is tested again before use. This
    // routine sets isDone after the last step; its early returns leave it alone.
    if (reader) reader->isDone = true;
    co_return true;
}

engine::Routine ControlMolecule::BuildMoleculeComponents() { return CentringSteps(); }

engine::Routine ControlMolecule::CreateResidues() { return ResidueSteps(false); }

engine::Routine ControlMolecule::CreateResiduesSugar2() { return ResidueSteps(true); }

// The same sequence as CreateMolecule without waits between the steps. An empty string means
// success, otherwise it is the error text; steps done before a failure are not undone.
std::string ControlMolecule::CreateMoleculeNow(std::string_view text, std::string_view source) {
    std::string error = ParseData::ParsePDB::RequestPDB::ReadPDBText(text, source);
    if (!error.empty()) return error;
    CentreAndMeasure();
    MoleculeModel::residueDictionaries = BuildResidueDictionaries();
    if (UIData::loadHireRNA && !BuildHireRnaHydrogenBondsStructures())
        return std::string(source) + ": the RNA scale table could not be read";
    CreateSplinesNow();
    UIData::isParticlesInitialized = false;
    MoleculeModel::networkLoaded = false;
    return {};
}

void ControlMolecule::CentreAndMeasure() {
    Centring work;
    work.Measure();
    work.ShiftAtoms();
    work.ShiftSugar();
    work.Finish();
}

std::vector<ResidueDictionary> ControlMolecule::BuildResidueDictionaries() {
    const auto& ids = MoleculeModel::residueIds;
    const auto& names = MoleculeModel::atomsNamelist;
    const auto& positions = MoleculeModel::atomsLocationlist;
    // The three lists should be parallel; if one is shorter, the atoms beyond its end are left out
    // instead of being read out of range.
    const std::size_t n = std::min({ids.size(), names.size(), positions.size()});
    std::vector<ResidueDictionary> maps;
    std::size_t i = 0;
    // Equal numbers that are not adjacent are not joined: residue ids 5, 5, 6, 5 give three maps,
    // with two, one and one atoms.
    while (i < n) {
        // A run of equal residue numbers is one map.
        std::size_t end = i + 1;
        while (end < n && ids[end] == ids[i]) ++end;
        ResidueDictionary map;
        map.reserve(end - i);
        for (std::size_t k = i; k < end; ++k) {
            const Vector3& p = positions[k];
            // The maps hold x mirrored against atomsLocationlist, so an atom at (1, 2, 3) is
            // stored as (-1, 2, 3). Code combining both sources has to flip one of them.
            map.Add(names[k], Vector3(-p.x, p.y, p.z));
        }
        maps.push_back(std::move(map));
        i = end;
    }
    return maps;
}

// ---- Coarse-grained RNA and sequence

std::string ControlMolecule::CreateSequenceString() {
    // Starts with a dot for each residue, and a dot stays where there is no atom, no valid index
    // or no residue name. Residues named G and A followed by one without atoms give "GA.".
    std::string sequence(MoleculeModel::residues.size(), '.');
    std::size_t k = 0;
    for (const auto& entry : MoleculeModel::residues) {
        if (!entry.atoms.empty()) {
            const int first = entry.atoms.front();
            if (first >= 0 && static_cast<std::size_t>(first) < MoleculeModel::atomsResnamelist.size() &&
                !MoleculeModel::atomsResnamelist[first].empty())
                sequence[k] = MoleculeModel::atomsResnamelist[first][0];
        }
        ++k;
    }
    return sequence;
}

void ControlMolecule::CheckHiRERNAModel() {
    engine::Log::Info("CheckHiRERNAModel");
    for (const auto& name : MoleculeModel::atomsNamelist) {
        // One matching bead name is enough to switch the mode. Without a match nothing is written,
        // so a flag that was already set stays set.
        if (IsOneOf(name, {"C1", "G1", "G2", "U1", "A1", "A2"})) {
            UIData::ffType = UIData::FFType::HiRERNA;
            UIData::loadHireRNA = true;
            break;
        }
    }
    engine::Log::Info(UIData::loadHireRNA ? "True" : "False");
}

bool ControlMolecule::BuildHireRnaHydrogenBondsStructures() {
    for (const auto& entry : MoleculeModel::residues) {
        for (const int index : entry.atoms) {
            if (index < 0 || static_cast<std::size_t>(index) >= MoleculeModel::atomsNamelist.size()) continue;
            // These four are the last beads of their bases: G and A have two beads and end in G2
            // and A2, while C and U have just one. At most one index per residue is stored,
            // because the loop stops at the first match.
            if (IsOneOf(MoleculeModel::atomsNamelist[index], {"C1", "G2", "U1", "A2"})) {
                MoleculeModel::baseIdx.push_back(index);
                break;
            }
        }
    }
    const std::string path = UI::GUIDisplay::directorypath + "/scale_RNA.dat";
    auto lines = engine::Files::ReadLines(path);
    if (!lines) {
        engine::Log::Error("ControlMolecule::BuildHireRnaHydrogenBondsStructures > cannot read " + path);
        return false;
    }
    for (std::size_t k = 0; k < lines->size(); ++k) {
        const std::string& line = (*lines)[k];
        std::optional<float> value;
        // The number sits in a fixed column, ten characters from offset 7, hence the minimum
        // length of 17. A shorter line, blank ones included, makes the whole load fail.
        if (line.size() >= 17) value = engine::ParseFloat(std::string_view(line).substr(7, 10));
        if (!value) {
            engine::Log::Error("ControlMolecule::BuildHireRnaHydrogenBondsStructures > " + path + " line " +
                               std::to_string(k + 1) + ": no number in characters 8 to 17");
            return false;
        }
        // Appended, as are the entries of baseIdx above, so both lists must be empty when a
        // molecule's load begins. Values read before a bad line remain in the list.
        MoleculeModel::scale_RNA.push_back(*value);
    }
    engine::Log::Info("scale_RNA entries: " + std::to_string(MoleculeModel::scale_RNA.size()));
    return true;
}

engine::Routine ControlMolecule::CreateSplines() {
    CreateSplinesNow();
    co_await engine::NextFrame{};
}

void ControlMolecule::CreateSplinesNow() {
    using M = MoleculeModel;
    engine::Log::Info("CreateSplines");
    engine::Log::Info("alist: " + std::to_string(M::atomsLocationlist.size()));
    engine::Log::Info("calist: " + std::to_string(M::CatomsLocationlist.size()));
    engine::Log::Info("caChainlist: " + std::to_string(M::CaSplineChainList.size()));
    engine::Log::Info("atomsNameList: " + std::to_string(M::atomsNamelist.size()));
    engine::Log::Info("typelist: " + std::to_string(M::atomsTypelist.size()));
    engine::Log::Info("-----------------");
    // Works on copies, so the interpolator may change points and chains while CatomsLocationlist
    // keeps the trace as loaded.
    std::vector<Vector3> points = M::CatomsLocationlist;
    std::vector<std::string> chains = M::CaSplineChainList;
    // Kept for short traces too, so no trace of an earlier molecule outlives its load.
    M::backupCatomsLocationlist = points;
    M::backupCaSplineChainList = chains;
    // With fewer than three points, or without an interpolator, the trace itself becomes the
    // spline.
    if (points.size() > 2 && traceInterpolator) traceInterpolator(points, chains);
    M::CaSplineTypeList.clear();
    M::CaSplineTypeList.reserve(points.size());
    // Done after the interpolation, so there is one type per final chain entry. The entry is null
    // when the current atom table has no such chain key.
    for (const auto& chain : chains) M::CaSplineTypeList.push_back(AtomModel::GetModel("chain" + chain));
    M::CaSplineList = std::move(points);
    M::CaSplineChainList = std::move(chains);
    if (UIData::ffType == UIData::FFType::HiRERNA) {
        M::sequence = CreateSequenceString();
        M::bondEPList = CreateBondsList_HiRERNA(M::atomsNamelist);
    }
    M::atomsnumber = static_cast<std::int64_t>(M::atomsLocationlist.size());
}

// ---- Bonds

std::string ControlMolecule::BondFileName() { return UI::GUIDisplay::pdbID + ".json"; }

BondList ControlMolecule::CreateBondsEPList(const std::vector<Vector3>& atomsLocationlist,
                                            const std::vector<AtomTypeRef>& atomsTypelist) {
    // Bonds from the file alone: they are returned as they stand, without a distance search, a
    // bond file or an update of bondEPDict.
    if (UIData::connectivity_PDB && !UIData::connectivity_calc) {
        Molecule::Model::StoreSugarBonds(MoleculeModel::BondListFromPDB);
        return MoleculeModel::BondListFromPDB;
    }

    if (atomsLocationlist.size() != atomsTypelist.size() || atomsTypelist.size() != MoleculeModel::atomsNamelist.size())
        engine::Log::Warning("ControlMolecule::CreateBondsEPList > positions, types and names differ in length; "
                             "only the common part is searched");
    BondList bonds = Molecule::Model::FindDistanceBonds(atomsLocationlist, atomsTypelist, MoleculeModel::atomsNamelist);

    auto& partners = MoleculeModel::bondEPDict;
    const std::size_t n = std::min(atomsLocationlist.size(), atomsTypelist.size());
    // The partner table grows when needed but is not emptied here; entries already in it stay and
    // are added to.
    if (partners.size() < n) partners.resize(n);
    // Each bond is noted under its first index alone. The merge below looks under the lower index,
    // so it relies on the distance bonds having the lower index first.
    for (const auto& [a, b] : bonds) partners[static_cast<std::size_t>(a)].push_back(b);
    if (n > 0) UIData::CalcProgress = 1.0f;

    // A CONECT bond joins the distance bonds unless it is one of them, whichever way it is written.
    if (UIData::connectivity_PDB && UIData::connectivity_calc) {
        for (const auto& pair : MoleculeModel::BondListFromPDB) {
            // A pair written as {9, 4} becomes low 4 and high 9, and is skipped if 9 is already
            // noted under atom 4. Adding it to that list also catches the same pair when the file
            // repeats it. Negative or out-of-range indices and an atom paired with itself are
            // passed over.
            const int low = std::min(pair[0], pair[1]), high = std::max(pair[0], pair[1]);
            if (low < 0 || low == high || static_cast<std::size_t>(high) >= n) continue;
            auto& known = partners[static_cast<std::size_t>(low)];
            if (std::find(known.begin(), known.end(), high) != known.end()) continue;
            known.push_back(high);
            bonds.push_back({low, high});
        }
    }

    const auto folder = engine::Files::persistentDataPath();
    engine::Log::Info("Salvo a : " + folder.string());
    // Failing to form the name or to write the file is logged and goes no further; the bonds are
    // still stored and returned.
    const auto file = engine::Files::Resolve(folder, BondFileName());
    if (!file)
        engine::Log::Error("ControlMolecule::CreateBondsEPList > no bond file for the entry id \"" +
                           UI::GUIDisplay::pdbID + "\"");
    else if (!engine::Files::WriteCacheText(*file, BondsJson(bonds) + "\n"))
        engine::Log::Error("ControlMolecule::CreateBondsEPList > cannot write " + file->string());
    Molecule::Model::StoreSugarBonds(bonds);
    return bonds;
}

BondList ControlMolecule::CreateBondsList(const std::vector<Vector3>& atomsLocationlist,
                                          const std::vector<AtomTypeRef>& atomsTypelist) {
    BondList bonds;
    const std::size_t n = std::min(atomsLocationlist.size(), atomsTypelist.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string ti = Typename(atomsTypelist[i]);
        // An atom is compared with at most the 79 that follow it, which keeps the cost
        // proportional to the atom count. Atom 0 meets atoms 1 to 79, and a bond to atom 80 would
        // not be found.
        for (std::size_t j = i + 1; j < n && j <= i + 79; ++j) {
            const std::string tj = Typename(atomsTypelist[j]);
            if (ti == "H" && tj == "H") continue;
            const bool wide = ti == "S" || tj == "S" || (ti == "O" && tj == "P") || (ti == "P" && tj == "O") ||
                              (ti == "O" && tj == "H") || (ti == "H" && tj == "O");
            // Pairs with sulphur, O with P and O with H get the longer reach. At a distance of 1.8
            // the square is 3.24: within 1.84 squared (3.3856), so C and S are bonded, but beyond
            // 1.6 squared (2.56), so C and C are not.
            const float cut = wide ? 1.84f : 1.6f;
            const Vector3 d = atomsLocationlist[i] - atomsLocationlist[j];
            if (d.x * d.x + d.y * d.y + d.z * d.z <= cut * cut)
                bonds.push_back({static_cast<int>(i), static_cast<int>(j)});
        }
    }
    return bonds;
}

BondList ControlMolecule::CreateBondsCAList(const std::vector<std::string>& caChainlist) {
    BondList bonds;
    // Joins neighbours of the same chain: A, A, B, B gives {0, 1} and {2, 3}. Comparing k + 1 with
    // the size avoids subtracting from an unsigned zero when the list is empty.
    for (std::size_t k = 0; k + 1 < caChainlist.size(); ++k)
        if (caChainlist[k] == caChainlist[k + 1]) bonds.push_back({static_cast<int>(k), static_cast<int>(k + 1)});
    return bonds;
}

BondList ControlMolecule::CreateBondsList_HiRERNA(const std::vector<std::string>& atomnames) {
    BondList bonds;
    const int n = static_cast<int>(atomnames.size());
    auto missing = [](int i, const char* what) { engine::Log::Info("Atom " + std::to_string(i + 1) + what); };
    // Reads the name at i + 1, which the loop's bound keeps inside the list. A bond is made only
    // if the expected bead comes directly next; otherwise the gap is logged with the atom counted
    // from 1.
    auto chainTo = [&](int i, std::initializer_list<std::string_view> next, const char* what) {
        if (IsOneOf(atomnames[i + 1], next))
            bonds.push_back({i, i + 1});
        else
            missing(i, what);
    };
    for (int i = 0; i + 1 < n; ++i) {
        const std::string& name = atomnames[i];
        if (name == "P") {
            // Links a phosphate back to the CA before it, looking at most five places back. In P,
            // O5*, C5*, CA, CY, G1, G2, P the last P is at 7 and finds CA at 3, giving {7, 3}. The
            // first P finds none and gets no such bond.
            for (int k = i; k >= 0 && k >= i - 5; --k)
                if (atomnames[k] == "CA") {
                    bonds.push_back({i, k});
                    break;
                }
            chainTo(i, {"O5*"}, "O5* missing");
        } else if (name == "O5*") {
            chainTo(i, {"C5*"}, "C5* missing");
        } else if (name == "C5*") {
            chainTo(i, {"CA"}, "CA missing");
        } else if (name == "CA") {
            chainTo(i, {"CY"}, "CY missing");
        } else if (name == "CY") {
            // The bead after CY depends on the base. C1, U1, G2 and A2 have no branch of their
            // own, as the base ends there.
            chainTo(i, {"G1", "A1", "U1", "C1"}, "b1 missing");
        } else if (name == "G1") {
            chainTo(i, {"G2"}, "G2 missing");
        } else if (name == "A1") {
            chainTo(i, {"A2"}, "A2 missing");
        }
    }
    engine::Log::Info("HiRERNA bond count : " + std::to_string(bonds.size()));
    return bonds;
}

// Despite its name the argument holds pairs of node ids, which are turned into positions in
// CSidList. With nodes of ids 10, 20 and 30, the pair {30, 10} becomes {2, 0}.
BondList ControlMolecule::CreateBondsCSList(const BondList& atomsLocationlist) {
    engine::Log::Info("atomsLocationlist.Count:" + std::to_string(atomsLocationlist.size()));
    std::unordered_map<int, int> lastIndexOfId;
    const auto& nodes = MoleculeModel::CSidList;
    // The first number of a node is its id; when two nodes share one, the later position replaces
    // the earlier.
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (!nodes[k].empty()) lastIndexOfId[nodes[k][0]] = static_cast<int>(k);
    auto indexOf = [&](int id) {
        auto it = lastIndexOfId.find(id);
        return it == lastIndexOfId.end() ? 0 : it->second;
    };
    BondList bonds;
    bonds.reserve(atomsLocationlist.size());
    for (const auto& [u, v] : atomsLocationlist) bonds.push_back({indexOf(u), indexOf(v)});
    return bonds;
}

}  // namespace Molecule::Control
