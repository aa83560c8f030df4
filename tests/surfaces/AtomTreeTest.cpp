// The atom octree: the split at the eighth atom, octants and ties, empty octants, the labels of
// each colouring mode, the depth cap on coincident atoms and lists too short to label.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/AtomTree.hpp"
#include "surfaces/MoleculeFixture.hpp"

namespace {

using engine::Color;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// Exercises trees made in two ways: by hand, with AddAtom() on a root whose box is given, and by
// AtomTree::Build(), which takes atoms from MoleculeModel and picks their labels by the flags in
// UIData. A leaf holds up to seven atoms and hands them to eight children when the next arrives;
// queries then walk down by octant and compare distances at the leaf. Flags and lists have to be
// set before Build(), since the labels are stored in the tree. The colour here is a filler for
// tests that look at labels.
const Color kNoColour(0.0f, 0.0f, 0.0f, 1.0f);

// The colouring flags and the molecule lists are static, so a flag left on by one test would
// change the labels in the next; both are reset before and after.
class AtomTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        UIData::Reset();
        surfacetest::ResetSurfaceState();
    }
    void TearDown() override {
        UIData::Reset();
        surfacetest::ResetSurfaceState();
    }
};

// Adds up the labels over the whole subtree. No atom is counted twice, because a node empties its
// own lists when it splits.
int AtomsBelow(const AtomTree& node) {
    int n = static_cast<int>(node.types.size());
    for (const auto& child : node.children)
        if (child) n += AtomsBelow(*child);
    return n;
}

// Takes the largest depth stored in any node, including children that a split created but that
// hold no atom.
int Depth(const AtomTree& node) {
    int deepest = node.depth;
    for (const auto& child : node.children)
        if (child) deepest = std::max(deepest, Depth(*child));
    return deepest;
}

TEST_F(AtomTreeTest, TheEighthAtomSplitsTheRootAndEveryAtomLandsInItsOctant) {
    AtomTree root(Vector3(0.0f), Vector3(8.0f));
    // Ordered so that the position in the array is the octant index: bit 0 is set for high x, bit
    // 1 for high y, bit 2 for high z. Entry 5, binary 101, is (7, 1, 7).
    const Vector3 corners[8] = {{1, 1, 1}, {7, 1, 1}, {1, 7, 1}, {7, 7, 1}, {1, 1, 7}, {7, 1, 7}, {1, 7, 7}, {7, 7, 7}};
    for (int i = 0; i < 7; ++i) root.AddAtom(corners[i], std::to_string(i), kNoColour);
    ASSERT_TRUE(root.isLeaf);
    EXPECT_EQ(root.types.size(), 7u);
    // The split must pass on the seven atoms already held as well as the new one, and leave
    // nothing behind in the root.
    root.AddAtom(corners[7], "7", kNoColour);
    ASSERT_FALSE(root.isLeaf);
    EXPECT_TRUE(root.types.empty() && root.positions.empty() && root.colors.empty());
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(root.children[i], nullptr);
        const AtomTree& child = *root.children[i];
        ASSERT_EQ(child.types.size(), 1u) << i;
        EXPECT_EQ(child.types[0], std::to_string(i));
        // The same bits give the child's box: octant 5 runs from (4, 0, 4) to (8, 4, 8).
        EXPECT_EQ(child.bound0, Vector3((i & 1) ? 4.0f : 0.0f, (i & 2) ? 4.0f : 0.0f, (i & 4) ? 4.0f : 0.0f));
        EXPECT_EQ(child.bound1, child.bound0 + Vector3(4.0f));
        EXPECT_EQ(root.GetClosestAtomType(corners[i] + Vector3(0.3f, -0.2f, 0.1f)), std::to_string(i));
    }
}

TEST_F(AtomTreeTest, ChildIndexIsStrictSoPointsOnAPlaneGoLow) {
    const AtomTree node(Vector3(0.0f), Vector3(2.0f));
    struct Case {
        Vector3 p;
        int index;
    };
    // The middle is (1, 1, 1), and a coordinate counts as high when it is greater than that, not
    // equal. Points outside the box are classified by the same comparisons: (-5, 9, -5) is high in
    // y alone and gives 2, (9, 1, 9) gives 1 + 4 = 5.
    const Case cases[] = {
        {{1, 1, 1}, 0},       {{1.001f, 1, 1}, 1}, {{1, 1.001f, 1}, 2}, {{1, 1, 1.001f}, 4},
        {{2, 2, 2}, 7},       {{-5, 9, -5}, 2},    {{9, 1, 9}, 5},      {{0.5f, 0.5f, 0.5f}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(node.GetChildIndex(c.p), c.index);
    // Each set bit adds half the box along its axis: the halves are (1, 2, 3) and index 5 sets x
    // and z, giving (1, 0, 3). Index 8 has none of the three low bits set, so it adds nothing.
    EXPECT_EQ(AtomTree::GetOffset(Vector3(0.0f), Vector3(2.0f, 4.0f, 6.0f), 5), Vector3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(AtomTree::GetOffset(Vector3(0.0f), Vector3(2.0f), 8), Vector3(0.0f));
}

TEST_F(AtomTreeTest, EmptyOctantsAreAnsweredFromTheNearestNonEmptySiblingLowerIndexOnATie) {
    // Eight atoms in the two low-x octants 0 and 2 (y low and high) split the root.
    AtomTree root(Vector3(0.0f), Vector3(8.0f));
    for (int i = 0; i < 4; ++i) root.AddAtom(Vector3(1.0f + 0.1f * i, 1.0f, 1.0f), "low", kNoColour);
    for (int i = 0; i < 4; ++i) root.AddAtom(Vector3(1.0f + 0.1f * i, 7.0f, 1.0f), "high", kNoColour);
    ASSERT_FALSE(root.isLeaf);
    // A split creates all eight children, so an empty octant is an empty node and not a null
    // pointer. The nearest sibling is judged by octant centres, here (2, 2, 2) and (2, 6, 2): from
    // (7, 1, 1) the squared distances are 27 and 51, from (7, 7, 1) the reverse, and from (6, 4,
    // 2) both are 20.
    ASSERT_TRUE(root.children[1]->IsEmpty());
    // In empty octant 1 (x high, y low): octant 0's centre is nearer than octant 2's.
    EXPECT_EQ(root.GetClosestAtomType(Vector3(7.0f, 1.0f, 1.0f)), "low");
    // In empty octant 3 (x high, y high): octant 2's centre is nearer.
    EXPECT_EQ(root.GetClosestAtomType(Vector3(7.0f, 7.0f, 1.0f)), "high");
    // On the middle plane in y (which goes low, into empty octant 1) both centres are equally
    // far: the lower index wins.
    EXPECT_EQ(root.GetOptimalChild(Vector3(6.0f, 4.0f, 2.0f)), root.children[0].get());
    EXPECT_EQ(root.GetClosestAtomType(Vector3(6.0f, 4.0f, 2.0f)), "low");
    // Outside the root box the comparisons still pick an octant.
    EXPECT_EQ(root.GetClosestAtomType(Vector3(-50.0f, 100.0f, -3.0f)), "high");
    // The search is approximate: it does not look across the octant border.
    AtomTree border(Vector3(0.0f), Vector3(8.0f));
    for (int i = 0; i < 7; ++i) border.AddAtom(Vector3(0.5f, 0.5f, 0.5f + 0.1f * i), "far", kNoColour);
    // The eighth atom causes the split and lands alone in octant 1. The query at x = 3.9 is 0.3
    // from it but on the low side of the plane at 4, so it is answered from octant 0, with an atom
    // 3.4 away.
    border.AddAtom(Vector3(4.2f, 0.5f, 0.5f), "near", kNoColour);
    EXPECT_EQ(border.GetClosestAtomType(Vector3(3.9f, 0.5f, 0.5f)), "far");
}

TEST_F(AtomTreeTest, QueriesAtEveryAtomFindThatAtom) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
    std::vector<surfacetest::TestAtom> atoms;
    for (int i = 0; i < 3000; ++i) atoms.push_back({Vector3(coordinate(random), coordinate(random), coordinate(random))});
    surfacetest::SetMolecule(atoms);
    // Serial numbers are unique, unlike elements or residue names, so with spread_tree on the
    // label tells exactly which atom was found.
    for (int i = 0; i < 3000; ++i) MoleculeModel::atomsNumberList.push_back(i + 1);
    UIData::spread_tree = true;
    const auto tree = AtomTree::Build();
    ASSERT_NE(tree, nullptr);
    // No atom is lost or doubled on its way down through repeated splits.
    EXPECT_EQ(AtomsBelow(*tree), 3000);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(tree->GetClosestAtomType(atoms[i].position), std::to_string(i + 1));
}

TEST_F(AtomTreeTest, AnEmptyMoleculeGivesAnEmptyRootThatFindsNothing) {
    surfacetest::SetMolecule({});
    const auto tree = AtomTree::Build();
    // No atoms is a valid input: the result is an empty root, not the null that stands for refused
    // lists. Colour queries then answer magenta.
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsEmpty());
    EXPECT_EQ(tree->GetClosestAtomType(Vector3(1.0f, 2.0f, 3.0f)), "");
    EXPECT_EQ(tree->GetClosestAtomColor(Vector3(0.0f)), Color(1.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(AtomTreeTest, CoincidentAtomsStopSplittingAtTheDepthCap) {
    AtomTree root(Vector3(0.0f), Vector3(10.0f));
    // Equal positions fall into the same octant at every level, so splitting cannot separate them
    // and without a cap would never end. At the cap a leaf takes more than seven atoms.
    for (int i = 0; i < 40; ++i) root.AddAtom(Vector3(3.0f, 3.0f, 3.0f), "same" + std::to_string(i), kNoColour);
    root.AddAtom(Vector3(9.0f), "other", kNoColour);
    EXPECT_LE(Depth(root), AtomTree::MAX_DEPTH);
    EXPECT_EQ(AtomsBelow(root), 41);
    // The first atom added wins, so atoms have to keep their order when they are handed down.
    EXPECT_EQ(root.GetClosestAtomType(Vector3(3.0f, 3.0f, 3.1f)), "same0") << "the earliest wins a tie";
    EXPECT_EQ(root.GetClosestAtomType(Vector3(9.5f)), "other");
}

TEST_F(AtomTreeTest, ColourQueryFindsTheNearestAtomAlsoInASplitTree) {
    AtomTree small(Vector3(0.0f), Vector3(4.0f));
    // Two atoms stay in one leaf, where the answer comes from comparing them directly.
    small.AddAtom(Vector3(1.0f), "a", Color(1.0f, 0.0f, 0.0f, 1.0f));
    small.AddAtom(Vector3(3.0f), "b", Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(small.GetClosestAtomColor(Vector3(2.9f)), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(small.GetClosestAtomColor(Vector3(0.0f)), Color(1.0f, 0.0f, 0.0f, 1.0f));

    AtomTree big(Vector3(0.0f), Vector3(8.0f));
    // Red encodes the index as i / 11. The atoms run from x = 0.5 to 7.1: the first six, up to
    // 3.5, go to octant 0 and the other six, from 4.1, to octant 1.
    for (int i = 0; i < 12; ++i)
        big.AddAtom(Vector3(0.5f + 0.6f * i, 1.0f, 1.0f), "x", Color(static_cast<float>(i) / 11.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_FALSE(big.isLeaf);
    EXPECT_EQ(big.GetClosestAtomColor(Vector3(0.5f + 0.6f * 9, 1.2f, 1.0f)), Color(9.0f / 11.0f, 0.0f, 0.0f, 1.0f));
    // Blue tells the cases apart: it is 0 in all the atoms and 1 in the magenta of a failed
    // search.
    EXPECT_EQ(big.GetClosestAtomColor(Vector3(7.0f, 7.0f, 7.0f)).b, 0.0f) << "an empty octant is not magenta";
}

TEST_F(AtomTreeTest, LabelsFollowTheColouringFlags) {
    // The two atoms differ in every list a label can come from, so the text found shows which list
    // Build() read.
    surfacetest::SetMolecule({{{0, 0, 0}, "O", 12.5f, "ATOM", "ARG"}, {{5, 0, 0}, "N", 3.0f, "HETATM", "HOH"}});
    MoleculeModel::atomsChainList = {"A", "B"};
    MoleculeModel::atomsNumberList = {101, 102};
    struct Case {
        const char* name;
        bool* flag1;
        bool* flag2;
        std::string first, second;
    };
    // The last three rows fix the precedence when two flags are on. Chain beats the Eisenberg
    // scale, but together with Kyte-Doolittle both are passed over and the element is used; a
    // residue scale beats the B-factor. A B-factor of 3.0 is written as 3, with no trailing zeros.
    const Case cases[] = {
        {"element", nullptr, nullptr, "O", "N"},
        {"chain", &UIData::surfColChain, nullptr, "A", "B"},
        {"Kyte-Doolittle", &UIData::surfColHydroKD, nullptr, "ARG", "HOH"},
        {"Engelman", &UIData::surfColHydroEng, nullptr, "ARG", "HOH"},
        {"Eisenberg", &UIData::surfColHydroEis, nullptr, "ARG", "HOH"},
        {"Wimley-White", &UIData::surfColHydroWO, nullptr, "ARG", "HOH"},
        {"physico-chemical", &UIData::surfColPChim, nullptr, "ARG", "HOH"},
        {"B-factor", &UIData::surfColBF, nullptr, "12.5", "3"},
        {"serial", &UIData::spread_tree, nullptr, "101", "102"},
        {"chain with Kyte-Doolittle: neither row applies", &UIData::surfColChain, &UIData::surfColHydroKD, "O", "N"},
        {"chain with a scale", &UIData::surfColChain, &UIData::surfColHydroEis, "A", "B"},
        {"scale before B-factor", &UIData::surfColBF, &UIData::surfColPChim, "ARG", "HOH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flags of the previous row, which would otherwise add up and change the
        // precedence.
        UIData::Reset();
        if (c.flag1) *c.flag1 = true;
        if (c.flag2) *c.flag2 = true;
        const auto tree = AtomTree::Build();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetClosestAtomType(Vector3(0.1f, 0.0f, 0.0f)), c.first);
        EXPECT_EQ(tree->GetClosestAtomType(Vector3(4.9f, 0.0f, 0.0f)), c.second);
    }
}

TEST_F(AtomTreeTest, ChainLabelsGainTheLateMarkFromThe184thResidueOfTheFirstChainAndThe183rdOfOthers) {
    // One atom per residue, every residue name different from its neighbour's.
    std::vector<surfacetest::TestAtom> atoms;
    std::vector<std::string> chains;
    for (int chain = 0; chain < 2; ++chain)
        for (int r = 1; r <= 200; ++r) {
            // ALA and GLY alternate, also from residue 200 of chain A to residue 1 of chain B.
            // Counting name changes, residue 184 of A comes with the 183rd, since its first
            // residue is no change; in B the step into residue 1 is one, so residue 183 is reached
            // with the 183rd.
            atoms.push_back({Vector3(static_cast<float>(r) * 4.0f, chain * 50.0f, 0.0f), "C", 1.0f, "ATOM",
                             r % 2 ? "ALA" : "GLY"});
            chains.push_back(chain == 0 ? "A" : "B");
        }
    surfacetest::SetMolecule(atoms);
    MoleculeModel::atomsChainList = chains;
    UIData::surfColChain = true;
    // The mark needs this flag as well as the chain colouring; with it off, the last check finds a
    // plain A at residue 200.
    UIData::isGLIC = true;
    const auto tree = AtomTree::Build();
    ASSERT_NE(tree, nullptr);
    // Queries exactly at an atom's position. Neighbours are 4 apart and the chains 50, so the
    // label is that residue's own.
    const auto labelOf = [&](int chain, int residue) {
        return tree->GetClosestAtomType(Vector3(static_cast<float>(residue) * 4.0f, chain * 50.0f, 0.0f));
    };
    EXPECT_EQ(labelOf(0, 1), "A");
    EXPECT_EQ(labelOf(0, 183), "A");
    EXPECT_EQ(labelOf(0, 184), "AL");
    EXPECT_EQ(labelOf(0, 200), "AL");
    EXPECT_EQ(labelOf(1, 1), "B");
    EXPECT_EQ(labelOf(1, 182), "B");
    EXPECT_EQ(labelOf(1, 183), "BL");
    UIData::isGLIC = false;
    const auto plain = AtomTree::Build();
    EXPECT_EQ(plain->GetClosestAtomType(Vector3(200 * 4.0f, 0.0f, 0.0f)), "A");
}

TEST_F(AtomTreeTest, ListsThatDoNotCoverEveryAtomAreRefusedWithAMessage) {
    surfacetest::SetMolecule({{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 0}}});
    MoleculeModel::atomsChainList = {"A"};
    std::vector<std::string> errors;
    // The callback writes into the local vector by reference, so it has to be unsubscribed before
    // the test returns. Other log levels are ignored, which keeps the count below exact.
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    });
    UIData::surfColChain = true;
    EXPECT_EQ(AtomTree::Build(), nullptr);
    // Turns the chain flag off, so that the second refusal comes from the B-factor list and not
    // from the chain list, which is still too short.
    UIData::Reset();
    UIData::surfColBF = true;
    MoleculeModel::BFactorList.resize(2);
    EXPECT_EQ(AtomTree::Build(), nullptr);
    engine::Log::Unsubscribe(id);
    // Asserted, not just expected, because the lines below index the vector.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "AtomTree::Build: the molecule has 3 atoms but only 1 chain ids");
    EXPECT_EQ(errors[1], "AtomTree::Build: the molecule has 3 atoms but only 2 B-factors");
    UIData::Reset();
    // The chain and B-factor lists are still short here: a list is checked when the active
    // colouring needs it.
    EXPECT_NE(AtomTree::Build(), nullptr) << "element labels need no extra list";
}

}  // namespace
