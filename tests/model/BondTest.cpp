// Bond builders: the distance rule and its hydrogen limit, the grid search against the plain
// all-pairs loop on real entries, CONECT merging, the bond file, and the other builders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Files.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/ControlMolecule.hpp"
#include "model/DistanceBonds.hpp"
#include "model/RequestPDB.hpp"
#include "ModelFixture.hpp"

using namespace model_test;
using engine::Vector3;
using Molecule::Control::ControlMolecule;
using Molecule::Model::AtomModel;
using Molecule::Model::AtomTypeRef;
using Molecule::Model::BondList;
using Molecule::Model::FindDistanceBonds;
using Molecule::Model::MoleculeModel;
using UI::UIData;

namespace {

// The loop as the rule states it: every i, every j > i, an axis test first, then the distance.
// Types are reduced to one letter first only so that the loop is fast enough under sanitizers.
// With a cap, a pair is also dropped when either atom already has that many bonds.
BondList AllPairs(const std::vector<Vector3>& p, const std::vector<AtomTypeRef>& types,
                  const std::vector<std::string>& names, int cap = 1 << 30) {
    const int n = static_cast<int>(p.size());
    std::vector<char> t(n);
    std::vector<char> cal(n);
    for (int k = 0; k < n; ++k) {
        // Element types longer than one letter become '?', which matches none of the special cases
        // below and so gets the default cut-off.
        t[k] = types[k]->type.size() == 1 ? types[k]->type[0] : '?';
        cal[k] = names[k] == "CAL";
    }
    BondList bonds;
    std::vector<int> hydrogensBonded;
    std::vector<int> count(static_cast<std::size_t>(n), 0);
    // A hydrogen takes one bond at most. The list holds those that already have theirs.
    auto bondedBefore = [&](int k) {
        for (int h : hydrogensBonded)
            if (h == k) return true;
        return false;
    };
    for (int i = 0; i < n; ++i) {
        const char ti = t[i];
        for (int j = i + 1; j < n; ++j) {
            const char tj = t[j];
            // Dropped before a cut-off is chosen, so in the pairs that remain at most one atom is
            // a hydrogen.
            if (ti == 'H' && tj == 'H') continue;
            // The cut-offs are squared distances: 2.89 is 1.7 squared, 12.25 is 3.5, 3.6481 is
            // 1.91 and 3.3856 is 1.84. The first matching branch wins, so their order matters.
            float c = 2.89f;
            // This rule depends on the order in the list: it needs the oxygen at the lower index
            // and CAL at the higher one.
            if (cal[j] && ti == 'O')
                c = 12.25f;
            else if (ti == 'S' || tj == 'S')
                c = 3.6481f;
            else if (ti == 'P' || tj == 'P')
                c = 2.89f;
            else if ((ti == 'O' && tj == 'H') || (tj == 'O' && ti == 'H'))
                c = 3.3856f;
            const float dx = p[i].x - p[j].x, dy = p[i].y - p[j].y, dz = p[i].z - p[j].z;
            // The axis test compares a plain difference with the squared cut-off. As every c is
            // above 1 this is looser than the distance test and drops no pair that would pass it.
            // Written as a negation, it also skips pairs with a NaN coordinate.
            if (!(std::fabs(dx) < c && std::fabs(dy) < c && std::fabs(dz) < c)) continue;
            // The limit itself still counts as a bond.
            if (!(dx * dx + dy * dy + dz * dz <= c)) continue;
            // Tested before the hydrogen rule, so a pair dropped by the cap does not use up the
            // hydrogen's single bond. With the default cap the test never fires.
            if (count[i] >= cap || count[j] >= cap) continue;
            // Pairs come in ascending order, so without a cap a hydrogen keeps the partner with
            // the lowest index among those in reach.
            if (ti == 'H') {
                if (bondedBefore(i)) continue;
                hydrogensBonded.push_back(i);
            } else if (tj == 'H') {
                if (bondedBefore(j)) continue;
                hydrogensBonded.push_back(j);
            }
            // Bonds come out sorted by lower index, then by higher. The tests compare whole lists,
            // so the grid search must give the same order.
            bonds.push_back({i, j});
            ++count[i];
            ++count[j];
        }
    }
    return bonds;
}

struct Atom {
    const char* element;
    const char* name;
    Vector3 position;
};

// Builds the three parallel lists, runs the grid search and checks it against the capped loop
// before returning it. Each caller gets that comparison even if it ignores the result.
BondList Bonds(const std::vector<Atom>& atoms) {
    std::vector<Vector3> positions;
    std::vector<AtomTypeRef> types;
    std::vector<std::string> names;
    for (const Atom& a : atoms) {
        positions.push_back(a.position);
        types.push_back(AtomModel::GetModel(a.element));
        names.push_back(a.name);
    }
    BondList grid = FindDistanceBonds(positions, types, names);
    EXPECT_EQ(grid, AllPairs(positions, types, names, Molecule::Model::kMaxBondsPerAtom));
    return grid;
}

class BondTest : public ModelTest {};

}  // namespace

TEST_F(BondTest, CutOffsByElement) {
    struct Case {
        const char* what;
        std::vector<Atom> atoms;
        BondList bonds;
    };
    // The pairs sit on either side of a limit: O-H at 1.8 gives 3.24, under 3.3856 but over the
    // 2.89 that holds for C-H; S-C gives 3.61 at 1.9 and 3.6864 at 1.92, around 3.6481; C-N gives
    // 1 + 1 + 0.81 = 2.81. The last cases test the single bond of a hydrogen.
    const std::vector<Case> cases = {
        {"two hydrogens never bond", {{"H", "H1", {0, 0, 0}}, {"H", "H2", {0.7f, 0, 0}}}, {}},
        {"O and H at 1.8 bond", {{"O", "O", {0, 0, 0}}, {"H", "H", {1.8f, 0, 0}}}, {{0, 1}}},
        {"C and H at 1.8 do not", {{"C", "C", {0, 0, 0}}, {"H", "H", {0, 1.8f, 0}}}, {}},
        {"S and C at 1.9 bond", {{"S", "SG", {0, 0, 0}}, {"C", "CB", {0, 0, 1.9f}}}, {{0, 1}}},
        {"S and C at 1.92 do not", {{"S", "SG", {0, 0, 0}}, {"C", "CB", {0, 0, 1.92f}}}, {}},
        {"P and O at 1.6 bond", {{"P", "P", {0, 0, 0}}, {"O", "OP1", {1.6f, 0, 0}}}, {{0, 1}}},
        {"P and O at 1.75 do not", {{"P", "P", {0, 0, 0}}, {"O", "OP1", {1.75f, 0, 0}}}, {}},
        {"C and N at 1.7 bond", {{"C", "C", {0, 0, 0}}, {"N", "N", {1.0f, 1.0f, 0.9f}}}, {{0, 1}}},
        {"CAL after an oxygen at 3.4 bonds", {{"O", "O", {0, 0, 0}}, {"C", "CAL", {3.4f, 0, 0}}}, {{0, 1}}},
        {"CAL before the oxygen does not", {{"C", "CAL", {0, 0, 0}}, {"O", "O", {3.4f, 0, 0}}}, {}},
        {"a water oxygen bonds both free hydrogens",
         {{"O", "O", {0, 0, 0}}, {"H", "H1", {0.96f, 0, 0}}, {"H", "H2", {-0.24f, 0.93f, 0}}},
         {{0, 1}, {0, 2}}},
        {"a hydrogen already bonded is not bonded again",
         {{"C", "C", {0, 0, 0}}, {"O", "O", {2.5f, 0, 0}}, {"H", "H", {1.0f, 0, 0}}},
         {{0, 2}}},
        {"a hydrogen first in the list bonds its lowest partner only",
         {{"H", "H", {0, 0, 0}}, {"N", "N", {1.0f, 0, 0}}, {"C", "C", {-1.0f, 0, 0}}},
         {{0, 1}}},
        {"a hydrogen between two heavy atoms bonds the lower-indexed one",
         {{"N", "N", {1.0f, 0, 0}}, {"C", "C", {-1.0f, 0, 0}}, {"H", "H", {0, 0, 0}}},
         {{0, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Bonds(c.atoms), c.bonds) << c.what;
}

TEST_F(BondTest, FarApartCoordinatesKeepTheGridSmallAndTheResultExact) {
    // A cluster and a second one 100000 Angstrom away: the grid widens its cells instead of
    // allocating a cell per 2 Angstrom of that span.
    std::vector<Atom> atoms;
    for (int k = 0; k < 30; ++k) {
        // Even k go to the near cluster and odd k to the far one, so neighbours within a cluster
        // are two indices apart. They are 1.2 apart in x and at most 0.9 in y, which gives at most
        // 2.25 and hence a bond.
        const float x = (k % 2 ? 100000.0f : 0.0f) + 1.2f * static_cast<float>(k / 2);
        atoms.push_back({k % 3 ? "C" : "O", "X", {x, 0.3f * static_cast<float>(k % 5), 0}});
    }
    // The result is not needed, as Bonds already compares it with the loop.
    Bonds(atoms);
}

TEST_F(BondTest, OverlappingAtomsAreCappedAndTheSearchStaysLinear) {
    using Molecule::Model::kMaxAtomsPerCell;
    using Molecule::Model::kMaxBondsPerAtom;
    struct Case {
        const char* what;
        std::size_t atoms;
        Vector3 step;   // position of atom k: k * step, folded back every `period` atoms
        int period;
        const char* element;
    };
    // Sizes that the plain loop (and the former search) took seconds and gigabytes for.
    const std::vector<Case> cases = {
        {"every atom at one point", 20000, {0, 0, 0}, 1, "C"},
        {"hydrogens at one point", 20000, {0, 0, 0}, 1, "H"},
        {"two points 0.3 apart", 20000, {0.3f, 0, 0}, 2, "C"},
        {"two points just beyond the cut-off", 20000, {1.0f, 1.0f, 1.0f}, 2, "C"},
        {"a dense lattice of 0.2", 50000, {0.2f, 0.2f, 0.2f}, 37, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> positions;
        std::vector<AtomTypeRef> types;
        std::vector<std::string> names;
        for (std::size_t k = 0; k < c.atoms; ++k) {
            // Period 1 puts every atom at the origin; period 2 alternates between the origin and
            // one step.
            const float f = static_cast<float>(k % static_cast<std::size_t>(c.period));
            const float g = static_cast<float>(k / 37 % 37);
            // Period 37 selects a three-dimensional lattice with 37 atoms along x and 37 rows
            // along y, so a layer holds 1369. Atom 1500 has f = 20, g = 3 and layer 1, which puts
            // it at (4.0, 0.6, 0.2).
            positions.push_back(c.period == 37 ? Vector3(c.step.x * f, c.step.y * g, c.step.z * static_cast<float>(k / 1369))
                                               : c.step * f);
            types.push_back(AtomModel::GetModel(c.element));
            names.push_back(c.element);
        }
        const BondList bonds = FindDistanceBonds(positions, types, names);
        std::vector<int> degree(c.atoms, 0);
        for (const auto& [a, b] : bonds) {
            // The lower index comes first, which also rules out an atom bonded to itself.
            ASSERT_LT(a, b);
            ++degree[static_cast<std::size_t>(a)];
            ++degree[static_cast<std::size_t>(b)];
        }
        // Hydrogens do not bond with each other, so a list of nothing else must give no bonds at
        // all.
        const int limit = std::string(c.element) == "H" ? 0 : kMaxBondsPerAtom;
        EXPECT_LE(*std::max_element(degree.begin(), degree.end()), limit);
        // A bond counts towards the degree of two atoms, hence the half.
        EXPECT_LE(bonds.size(), c.atoms * static_cast<std::size_t>(kMaxBondsPerAtom) / 2);
    }

    // At one point only the first atoms of the cube take part, bonded as the capped loop bonds them.
    const std::size_t n = 5000;
    std::vector<Vector3> positions(n, Vector3(7.0f, -3.0f, 2.0f));
    std::vector<AtomTypeRef> types(n, AtomModel::GetModel("C"));
    std::vector<std::string> names(n, "C");
    const BondList bonds = FindDistanceBonds(positions, types, names);
    // The prefix needs n to be at least kMaxAtomsPerCell, or the end iterator would run past the
    // list.
    const std::vector<Vector3> first(positions.begin(), positions.begin() + kMaxAtomsPerCell);
    const std::vector<AtomTypeRef> firstTypes(types.begin(), types.begin() + kMaxAtomsPerCell);
    const std::vector<std::string> firstNames(names.begin(), names.begin() + kMaxAtomsPerCell);
    EXPECT_EQ(bonds, AllPairs(first, firstTypes, firstNames, kMaxBondsPerAtom));
}

TEST_F(BondTest, AnAtomWithMoreNeighboursThanTheCapKeepsItsFirstOnes) {
    // A carbon with 20 oxygens 1.5 Angstrom around it (some of which bond each other too).
    std::vector<Atom> atoms = {{"C", "C", {0, 0, 0}}};
    for (int k = 0; k < 20; ++k) {
        // The angle step is a tenth of pi, so 20 oxygens make one full turn, while the tilt cycles
        // through -1.2, -0.4, 0.4 and 1.2. At 1.5 from the centre each is in reach of the carbon,
        // as 2.25 is below 2.89.
        const float t = static_cast<float>(k) * 0.31416f, u = static_cast<float>(k % 4) * 0.8f - 1.2f;
        atoms.push_back({"O", "O", Vector3(std::cos(t) * std::cos(u), std::sin(t) * std::cos(u), std::sin(u)) * 1.5f});
    }
    const BondList bonds = Bonds(atoms);  // also against the capped loop
    int centre = 0;
    // The carbon has index 0, so its bonds always carry it as the first member.
    for (const auto& [a, b] : bonds) centre += a == 0;
    // The carbon's pairs are visited first, before an oxygen can fill up with bonds to other
    // oxygens. It therefore reaches the cap exactly, with the oxygens lowest in the list.
    EXPECT_EQ(centre, Molecule::Model::kMaxBondsPerAtom);
    EXPECT_EQ(bonds.front(), (Molecule::Model::Bond{0, 1}));
}

TEST_F(BondTest, GridSearchMatchesTheAllPairsLoopOnRealEntries) {
    for (const char* file : {"6lu7.pdb", "1d3z.pdb", "7b62.pdb", "6vsb.pdb"}) {
        SCOPED_TRACE(file);
        // The parsed atoms live in shared static lists, so they are cleared before each entry.
        ResetModelState();
        UIData::readWater = true;
        ASSERT_EQ(ParseData::ParsePDB::RequestPDB::ReadPDBText(ReadFile(EntryPath(file)), file), "");
        const auto& p = MoleculeModel::atomsLocationlist;
        const BondList grid = FindDistanceBonds(p, MoleculeModel::atomsTypelist, MoleculeModel::atomsNamelist);
        // No cap is passed here, so equality also shows that the search's own cap drops no bond on
        // these entries.
        const BondList reference = AllPairs(p, MoleculeModel::atomsTypelist, MoleculeModel::atomsNamelist);
        // Guards against two empty or nearly empty lists passing as equal.
        EXPECT_GT(grid.size(), p.size() / 2);
        EXPECT_EQ(grid, reference);
    }
}

namespace {

class BondFileTest : public BondTest {
protected:
    engine::TestHarness harness;

    // A file that cannot be read gives an empty text, which the tests use as the sign that none
    // was written. The name is fixed, so a test has to set pdbID to TEST1 first.
    std::string BondFileText() {
        return engine::Files::ReadAllText(engine::Files::persistentDataPath() / "TEST1.json").value_or("");
    }
};

}  // namespace

TEST_F(BondFileTest, EachDistanceRunReplacesTheFileWithOneJsonLine) {
    UI::GUIDisplay::pdbID = "TEST1";
    ASSERT_EQ(ControlMolecule::CreateMoleculeNow(FixtureText(), "fixture"), "");
    // Captured from here on, so messages from building the molecule are not included.
    engine::LogCapture log;
    const BondList first =
        ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
    ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(log.Contains("Salvo a : " + engine::Files::persistentDataPath().string()));
    EXPECT_FLOAT_EQ(UIData::CalcProgress, 1.0f);

    // The expected text is rebuilt from the returned bonds, in the form [[0,1],[1,2]] with one
    // line end.
    std::string json = "[";
    for (std::size_t k = 0; k < first.size(); ++k)
        json += (k ? ",[" : "[") + std::to_string(first[k][0]) + "," + std::to_string(first[k][1]) + "]";
    json += "]\n";
    EXPECT_EQ(BondFileText(), json);  // the second run replaced the first
    EXPECT_EQ(BondFileText().substr(0, 7), "[[0,1],");

    // The partner map: every distance pair under its lower index.
    std::size_t entries = 0;
    for (const auto& partners : MoleculeModel::bondEPDict) entries += partners.size();
    // Unlike the file, the map is added to by a run and not cleared.
    EXPECT_EQ(entries, 2 * first.size());  // two runs append twice
    EXPECT_EQ(MoleculeModel::bondEPDict[0].front(), 1);
}

TEST_F(BondFileTest, AnIdThatIsNoFileNameStillReturnsTheBonds) {
    UI::GUIDisplay::pdbID = "../escape";
    ASSERT_EQ(ControlMolecule::CreateMoleculeNow(FixtureText(), "fixture"), "");
    engine::LogCapture log;
    const BondList bonds =
        ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
    EXPECT_FALSE(bonds.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no bond file"));
    // Taken as a path, the id would lead out of the data folder to this file in its parent.
    EXPECT_FALSE(engine::Files::Exists(engine::Files::persistentDataPath().parent_path() / "escape.json"));
}

TEST_F(BondFileTest, ConnectivityFlagsChooseDistanceConectOrBoth) {
    UI::GUIDisplay::pdbID = "TEST1";
    // N and CA bonded by distance; atom 3 far away; CONECT names 1-3, 3-1, 2-1 and 3-2, each
    // bond from both ends as files write them.
    const std::string text = AtomLine("ATOM", 1, " N  ", "ALA", 'A', 1, 0, 0, 0) + "\n" +
                             AtomLine("ATOM", 2, " CA ", "ALA", 'A', 1, 1.45, 0, 0) + "\n" +
                             AtomLine("ATOM", 3, " C  ", "ALA", 'A', 1, 10, 0, 0) + "\n" +
                             "CONECT    1    3\nCONECT    3    1    2\nCONECT    2    1    3\n";
    auto run = [&] {
        return ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist, MoleculeModel::atomsTypelist);
    };

    UIData::connectivity_PDB = true;
    UIData::connectivity_calc = false;
    ASSERT_EQ(ControlMolecule::CreateMoleculeNow(text, "conect"), "");
    // The serial numbers from 1 become indices from 0 with the lower one first. 1-3 gives {0, 2},
    // 3-1 repeats it, 3-2 gives {1, 2}, 2-1 gives {0, 1} and 2-3 is a repeat; the order is that of
    // the records.
    EXPECT_EQ(run(), (BondList{{0, 2}, {1, 2}, {0, 1}}));
    // This mode has to run first: the later ones write TEST1.json, and an earlier file would be
    // found here.
    EXPECT_EQ(BondFileText(), "");  // no file in this mode

    // Both: each CONECT bond that is not a distance bond joins once, whichever way it is written.
    ResetModelState();
    UI::GUIDisplay::pdbID = "TEST1";
    UIData::connectivity_PDB = true;
    UIData::connectivity_calc = true;
    ASSERT_EQ(ControlMolecule::CreateMoleculeNow(text, "conect"), "");
    // The distance bond {0, 1} leads, as 1.45 is within 1.7. The CONECT bonds follow, without the
    // one already there.
    EXPECT_EQ(run(), (BondList{{0, 1}, {0, 2}, {1, 2}}));

    // Without CONECT reading the calculation flag does not matter.
    for (bool calc : {true, false}) {
        ResetModelState();
        UI::GUIDisplay::pdbID = "TEST1";
        // Only the calculation flag is set here. The test relies on the reset to leave CONECT
        // reading off.
        UIData::connectivity_calc = calc;
        ASSERT_EQ(ControlMolecule::CreateMoleculeNow(text, "conect"), "");
        EXPECT_EQ(run(), (BondList{{0, 1}}));
    }
}

TEST_F(BondTest, TraceBondsJoinConsecutivePointsOfOneChain) {
    // Neighbours 1 and 2 differ in chain and are not joined. A blank counts as a chain name like
    // the others, and the single C has no partner.
    EXPECT_EQ(ControlMolecule::CreateBondsCAList({"A", "A", "B", "B", " ", " ", "C"}),
              (BondList{{0, 1}, {2, 3}, {4, 5}}));
    EXPECT_TRUE(ControlMolecule::CreateBondsCAList({}).empty());
}

TEST_F(BondTest, ShortWindowSearchLooksAtTheNextSeventyNineAtoms) {
    std::vector<Vector3> positions;
    // The filler atoms are 10 apart and start far from the origin, so only the four positions set
    // below can form bonds.
    for (int k = 0; k < 81; ++k) positions.push_back(Vector3(100.0f + 10.0f * k, 0, 0));
    std::vector<AtomTypeRef> types(81, AtomModel::GetModel("C"));
    positions[0] = Vector3(0, 0, 0);
    positions[79] = Vector3(1.5f, 0, 0);  // within the window
    positions[80] = Vector3(0, 1.5f, 0);  // just past it
    // At 1.7 this is too far for two carbons but within the limit once the atom becomes a sulphur.
    // It stays 2.27 away from atoms 79 and 80, so it adds no other bond.
    positions[1] = Vector3(0, 0, 1.7f);   // the carbon cut-off here is 1.6
    EXPECT_EQ(ControlMolecule::CreateBondsList(positions, types), (BondList{{0, 79}}));
    types[1] = AtomModel::GetModel("S");  // 1.84 with a sulphur
    EXPECT_EQ(ControlMolecule::CreateBondsList(positions, types), (BondList{{0, 1}, {0, 79}}));
}

TEST_F(BondTest, RnaBeadChain) {
    const std::vector<std::string> beads = {"CA", "P", "O5*", "C5*", "CA", "CY", "G1", "G2",
                                            "P",  "O5*", "C5*", "CA", "X"};
    engine::LogCapture log;
    const BondList bonds = ControlMolecule::CreateBondsList_HiRERNA(beads);
    // A P bonds back to the preceding CA, so {1, 0} and {8, 4} have the higher index first. The
    // other bonds join neighbours along the bead order, and the second P skips the side beads CY,
    // G1 and G2 to reach the CA at 4.
    EXPECT_EQ(bonds, (BondList{{1, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {8, 4}, {8, 9}, {9, 10},
                               {10, 11}}));
    // The CA beads at 0 and 11 are not followed by a CY. The messages count from 1, hence 1 and
    // 12.
    EXPECT_TRUE(log.Contains("Atom 1CY missing"));
    EXPECT_TRUE(log.Contains("Atom 12CY missing"));
    EXPECT_TRUE(log.Contains("HiRERNA bond count : 11"));
}

TEST_F(BondTest, NodeIdPairsBecomeNodeIndices) {
    MoleculeModel::CSidList = {{10}, {20}, {30}, {20}};
    // Id 20 occurs at indices 1 and 3, and the last one wins. Id 99 has no node and comes out as
    // index 0.
    EXPECT_EQ(ControlMolecule::CreateBondsCSList({{10, 20}, {30, 99}}), (BondList{{0, 3}, {2, 0}}));
}
