// The atom graph and its ring and link searches on small hand-made graphs, the bond filters, and
// the whole of 6VXX.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cartoon/GraphVertex.hpp"
#include "engine/core/Log.hpp"
#include "model/ControlMolecule.hpp"
#include "model/ModelFixture.hpp"

using Molecule::Model::BondList;

namespace {

// n atoms named "C" (or as given), residue "NAG", at distinct points.
AtomGraph Graph(int n, const BondList& bonds, AtomGraphs::BondFilter filter = AtomGraphs::BondFilter::None,
                std::vector<std::string> names = {}) {
    std::vector<engine::Vector3> positions;
    std::vector<std::string> resnames(n, "NAG");
    for (int i = 0; i < n; ++i) positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    names.resize(n, "C");
    return AtomGraphs::Build(positions, resnames, names, bonds, filter);
}

// A cycle through the atoms first ... first + size - 1.
void AddCycle(BondList& bonds, int first, int size) {
    for (int k = 0; k < size; ++k) bonds.push_back({first + k, first + (k + 1) % size});
}

bool Bonded(const AtomGraph& g, int a, int b) {
    const auto& n = g[a].neighbor;
    return std::find(n.begin(), n.end(), b) != n.end();
}

// Every ring closes: consecutive atoms bonded, the last to the first, no atom twice.
void ExpectClosed(const AtomGraph& g, const std::vector<int>& ring) {
    ASSERT_GE(ring.size(), 5u);
    ASSERT_LE(ring.size(), 21u);
    EXPECT_EQ(std::set<int>(ring.begin(), ring.end()).size(), ring.size());
    for (std::size_t k = 0; k < ring.size(); ++k) EXPECT_TRUE(Bonded(g, ring[k], ring[(k + 1) % ring.size()]));
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(RingSearch, FindsRingsOfFiveToTwentyOneAtomsOnly) {
    struct Case {
        int size;
        bool found;
    };
    for (const Case c : {Case{3, false}, Case{4, false}, Case{5, true}, Case{6, true}, Case{21, true},
                         Case{22, false}, Case{30, false}}) {
        SCOPED_TRACE(c.size);
        BondList bonds;
        AddCycle(bonds, 0, c.size);
        AtomGraph g = Graph(c.size, bonds);
        const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
        if (!c.found) {
            EXPECT_TRUE(rings.cycles.empty());
            continue;
        }
        // Found from every atom, stored once, under the first start atom, which comes last.
        ASSERT_EQ(rings.cycles.size(), 1u);
        ASSERT_EQ(rings.cycles[0].size(), static_cast<std::size_t>(c.size));
        EXPECT_EQ(rings.cycles[0].back(), 0);
        ExpectClosed(g, rings.cycles[0]);
        EXPECT_EQ(rings.residueslist, std::vector<std::string>{"NAG"});
        for (const GraphVertex& v : g) EXPECT_FALSE(v.flag);
    }
}

TEST(RingSearch, ARingWithATailAndABadBondListGiveTheRingOnce) {
    // Six-ring 0..5 with a tail 5-6-7-8; then the same with a self-bond, a duplicate bond, a
    // reversed duplicate and bonds naming atoms that do not exist.
    BondList bonds;
    AddCycle(bonds, 0, 6);
    bonds.insert(bonds.end(), {{5, 6}, {6, 7}, {7, 8}});
    BondList bad = bonds;
    bad.insert(bad.end(), {{3, 3}, {1, 2}, {2, 1}, {-1, 4}, {4, 99}, {7, 7}});
    for (const BondList& list : {bonds, bad}) {
        AtomGraph g = Graph(9, list);
        const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
        ASSERT_EQ(rings.cycles.size(), 1u);
        EXPECT_EQ(Sorted(rings.cycles[0]), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        ExpectClosed(g, rings.cycles[0]);
        EXPECT_TRUE(std::find(g[3].neighbor.begin(), g[3].neighbor.end(), 3) == g[3].neighbor.end());
    }
}

TEST(RingSearch, FusedRingsGiveDistinctAtomSetsThatAllClose) {
    // A six-ring 0..5 sharing the bond 0-5 with a five-ring 0,5,6,7,8 (as in indole), and two
    // six-rings sharing a bond (as in naphthalene).
    BondList indole;
    AddCycle(indole, 0, 6);
    indole.insert(indole.end(), {{5, 6}, {6, 7}, {7, 8}, {8, 0}});
    BondList naphthalene;
    AddCycle(naphthalene, 0, 6);
    naphthalene.insert(naphthalene.end(), {{5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 0}});
    for (const auto& [n, bonds] : {std::pair{9, indole}, std::pair{10, naphthalene}}) {
        AtomGraph g = Graph(n, bonds);
        const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
        ASSERT_FALSE(rings.cycles.empty());
        std::set<std::vector<int>> sets;
        for (const auto& ring : rings.cycles) {
            ExpectClosed(g, ring);
            sets.insert(Sorted(ring));
        }
        EXPECT_EQ(sets.size(), rings.cycles.size());
        // Every atom lies on some ring found.
        std::set<int> covered;
        for (const auto& ring : rings.cycles) covered.insert(ring.begin(), ring.end());
        EXPECT_EQ(covered.size(), static_cast<std::size_t>(n));
    }
}

TEST(RingSearch, ADenseGraphEndsWithinTheBoundPerStart) {
    // Every atom bonded to every other: far denser than any molecule.
    const int n = 120;
    BondList bonds;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) bonds.push_back({a, b});
    AtomGraph g = Graph(n, bonds);
    const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
    for (const auto& ring : rings.cycles) ExpectClosed(g, ring);
    const LinkTable links = AtomGraphs::FindLinks(g, rings.cycles);
    for (const GraphVertex& v : g) EXPECT_FALSE(v.flag);
    (void)links;
}

TEST(BondFilters, HydrogenTestOnTheSecondAtomAndTheIndexRule) {
    std::vector<std::string> names = {"C1", "H1", "C2", "O5"};
    // (0,1): second atom H, skipped without hydrogens; (1,2): first atom H, kept.
    const BondList bonds = {{0, 1}, {1, 2}, {2, 3}};
    AtomGraph without = Graph(4, bonds, AtomGraphs::BondFilter::NoHydrogens, names);
    EXPECT_TRUE(without[0].neighbor.empty());
    EXPECT_TRUE(Bonded(without, 1, 2));
    AtomGraph with = Graph(4, bonds, AtomGraphs::BondFilter::KeepHydrogens, names);
    EXPECT_TRUE(Bonded(with, 0, 1));
    EXPECT_EQ(without[1].type, u'H');

    // Bond at list position j is kept only when its second atom c < j + 30.
    const BondList far = {{0, 29}, {0, 31}, {31, 2}};
    AtomGraph g = Graph(40, far, AtomGraphs::BondFilter::KeepHydrogens);
    EXPECT_TRUE(Bonded(g, 0, 29));   // j 0, c 29
    EXPECT_FALSE(Bonded(g, 0, 31));  // j 1, c 31
    EXPECT_TRUE(Bonded(g, 31, 2));   // j 2, c 2: the first atom is not tested
    AtomGraph all = Graph(40, far, AtomGraphs::BondFilter::None);
    EXPECT_TRUE(Bonded(all, 0, 31));
}

TEST(LinkSearch, AnOxygenBridgeIsStoredOnceUnderTheLowerRing) {
    // Rings 0..5 and 6..11; atom 12 bridges ring atom 3 and ring atom 7.
    BondList bonds;
    AddCycle(bonds, 0, 6);
    AddCycle(bonds, 6, 6);
    bonds.insert(bonds.end(), {{3, 12}, {12, 7}});
    AtomGraph g = Graph(13, bonds);
    const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
    ASSERT_EQ(rings.cycles.size(), 2u);
    const LinkTable links = AtomGraphs::FindLinks(g, rings.cycles);
    ASSERT_EQ(links.order, std::vector<int>{0});
    EXPECT_EQ(links.Of(0), (std::vector<int>{3, 1, 7}));
    EXPECT_EQ(g[12].idRing, -1);
    EXPECT_EQ(g[3].idRing, 0);
    EXPECT_EQ(g[7].idRing, 1);
}

TEST(LinkSearch, BridgesOfTwoAndThreeBondsLinkLongerOnesAndDirectBondsDoNot) {
    struct Case {
        int bridgeAtoms;  // atoms between ring atom 3 and ring atom 7
        bool linked;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.bridgeAtoms);
        BondList bonds;
        AddCycle(bonds, 0, 6);
        AddCycle(bonds, 6, 6);
        int previous = 3;
        for (int k = 0; k < c.bridgeAtoms; ++k) {
            bonds.push_back({previous, 12 + k});
            previous = 12 + k;
        }
        bonds.push_back({previous, 7});
        AtomGraph g = Graph(12 + c.bridgeAtoms, bonds);
        const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
        ASSERT_EQ(rings.cycles.size(), 2u);
        const LinkTable links = AtomGraphs::FindLinks(g, rings.cycles);
        if (c.linked)
            EXPECT_EQ(links.Of(0), (std::vector<int>{3, 1, 7}));
        else
            EXPECT_TRUE(links.empty());
    }
}

TEST(LinkSearch, AddInDictKeepsTheFirstLinkOfEachRingAtom) {
    LinkTable table;
    GraphVertex::addInDict(table, 2, 10, 5, 40);
    GraphVertex::addInDict(table, 2, 10, 6, 50);
    GraphVertex::addInDict(table, 1, 3, 2, 11);
    GraphVertex::addInDict(table, 2, 12, 6, 51);
    EXPECT_EQ(table.order, (std::vector<int>{2, 1}));
    EXPECT_EQ(table.Of(2), (std::vector<int>{10, 5, 40, 12, 6, 51}));
    EXPECT_TRUE(GraphVertex::AlreadyAdded(table, 1, 3));
    EXPECT_FALSE(GraphVertex::AlreadyAdded(table, 1, 11));
    EXPECT_FALSE(GraphVertex::AlreadyAdded(table, 7, 3));
}

TEST(WholeMolecule, TheSpikeTrimerGraphIsSearchedCompletely) {
    engine::Log::SetEcho(false);
    model_test::ResetModelState();
    const std::string text = model_test::ReadFile(model_test::EntryPath("6vxx.pdb"));
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text, "6vxx.pdb"), "");
    using M = Molecule::Model::MoleculeModel;
    M::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(M::atomsLocationlist, M::atomsTypelist);
    ASSERT_GT(M::atomsLocationlist.size(), 20000u);
    AtomGraph g =
        AtomGraphs::Build(M::atomsLocationlist, M::atomsResnamelist, M::atomsNamelist, M::bondEPList,
                          AtomGraphs::BondFilter::None);
    const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
    // Aromatic side chains, prolines and the glycans: hundreds of rings.
    EXPECT_GT(rings.cycles.size(), 500u);
    std::size_t sugarRings = 0;
    for (std::size_t r = 0; r < rings.cycles.size(); ++r) {
        ExpectClosed(g, rings.cycles[r]);
        if (rings.residueslist[r] == "NAG") ++sugarRings;
    }
    EXPECT_GT(sugarRings, 0u);
    const LinkTable links = AtomGraphs::FindLinks(g, rings.cycles);
    EXPECT_FALSE(links.empty());
    model_test::ResetModelState();
}

TEST(WholeMolecule, LeavingBridgesOutOfTheRingSearchChangesNoRing) {
    // The ring search run literally, every start on the whole graph with all its marks cleared
    // after it, against the search that skips bonds on no cycle; on all atoms of 6WPS.
    engine::Log::SetEcho(false);
    model_test::ResetModelState();
    const std::string text = model_test::ReadFile(model_test::EntryPath("6wps.pdb"));
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(text, "6wps.pdb"), "");
    using M = Molecule::Model::MoleculeModel;
    M::bondEPList = Molecule::Control::ControlMolecule::CreateBondsEPList(M::atomsLocationlist, M::atomsTypelist);
    AtomGraph g = AtomGraphs::Build(M::atomsLocationlist, M::atomsResnamelist, M::atomsNamelist, M::bondEPList,
                                    AtomGraphs::BondFilter::None);
    std::vector<std::vector<int>> literal;
    std::set<std::vector<int>> seen;
    for (int i = 0; i < static_cast<int>(g.size()); ++i) {
        std::vector<int> ring;
        GraphVertex::SearchCycle(g, i, ring, i, 0);
        // The marked vertices are connected through marked ones to the start: clear them all.
        std::vector<int> todo;
        if (g[i].flag) todo.push_back(i);
        g[i].flag = false;
        while (!todo.empty()) {
            const int v = todo.back();
            todo.pop_back();
            for (int w : g[v].neighbor)
                if (g[w].flag) {
                    g[w].flag = false;
                    todo.push_back(w);
                }
        }
        if (!ring.empty() && seen.insert(Sorted(ring)).second) literal.push_back(ring);
    }
    for (const GraphVertex& v : g) ASSERT_FALSE(v.flag);
    const AtomGraphs::Rings rings = AtomGraphs::FindRings(g);
    EXPECT_GT(literal.size(), 100u);
    EXPECT_EQ(rings.cycles, literal);
    model_test::ResetModelState();
}
