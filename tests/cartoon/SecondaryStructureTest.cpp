// Secondary structure from backbone torsions, the single-gap fill and the record-based codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Backbone.hpp"
#include "cartoon/RibbonGeometry.hpp"
#include "engine/core/Log.hpp"

namespace {

using cartoon_test::BuildBackbone;
using cartoon_test::Codes;
using cartoon_test::Letters;
using cartoon_test::PhiPsi;
using cartoon_test::ResidueDictionary;
using engine::Vector3;
using R = RibbonGeometry;

// Checks two routes to a secondary structure list. The torsion route builds a backbone from (phi,
// psi) pairs in degrees and lets CalculateSecondaryStructures measure and classify it; some tests
// pass angles straight to AssignRuns to place them exactly on a limit. The record route fills a
// SecondaryStructureRecords and calls CreateSSlist, which returns one entry fewer than there are
// residues. Both give parallel lists of codes and handedness, and the codes are compared as
// letters: H helix, E strand, C coil.
const PhiPsi kHelix{-60, -45};
const PhiPsi kLeftHelix{60, 45};
const PhiPsi kStrand{-110, 130};
const PhiPsi kCoil{-90, 0};  // far from every reference point

// The size checks are non-fatal, so the letters still come back for comparison when a list has the
// wrong length. Handedness is copied out only if the caller passes a vector.
std::string Classify(const std::vector<ResidueDictionary>& residues, std::vector<int>* hand = nullptr) {
    std::vector<int> ss, handedness;
    R::CalculateSecondaryStructures(residues, ss, handedness);
    EXPECT_EQ(ss.size(), residues.size());
    EXPECT_EQ(handedness.size(), residues.size());
    if (hand) *hand = handedness;
    return Letters(ss);
}

TEST(TorsionalAngle, FollowsTheUsualSignConventionAndIs360WhenUndefined) {
    // a1 on +x from a2, a2 -> a3 along +z, a4 at the angle from +x towards +y: dihedral = angle.
    struct Case { float degrees; float expected; };
    for (const Case& c : {Case{60, 60}, Case{-60, -60}, Case{90, 90}, Case{-120, -120},
                          Case{180, 180}, Case{0, 0}}) {
        const float radians = c.degrees * 3.14159265f / 180.0f;
        // 180 degrees is given as an exact point. The rounded pi lies slightly above the true one,
        // so its sine would be a tiny negative number and the angle could come out near -180.
        const Vector3 a4 = c.degrees == 180 ? Vector3(-1, 0, 1)
                                            : Vector3(std::cos(radians), std::sin(radians), 1);
        EXPECT_NEAR(R::CalculateTorsionalAngle({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, a4), c.expected, 1e-3f)
            << c.degrees;
    }
    // Three collinear atoms: no plane, no angle.
    EXPECT_EQ(R::CalculateTorsionalAngle({0, 0, -1}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}), 360.0f);
    EXPECT_EQ(R::CalculateTorsionalAngle({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}), 360.0f);
    EXPECT_EQ(R::CalculateTorsionalAngle({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}), 360.0f);
}

TEST(TorsionalAngle, PrintWritesTheAngleToTheLog) {
    engine::LogCapture log;
    R::CalculateTorsionalAngle({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, true);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "90");
}

TEST(TorsionalAngle, TheTestBackboneHasTheTorsionsItWasBuiltWith) {
    const std::vector<PhiPsi> torsions = {{-60, -45}, {-110, 130}, {60, 45}, {-150, 170}, {75, -20}};
    const auto residues = BuildBackbone(torsions);
    // Phi needs the C of the residue before and psi the N of the residue after, so only indices 1
    // to 3 of these five can be checked.
    for (size_t i = 1; i + 1 < residues.size(); ++i) {
        const float phi = R::CalculateTorsionalAngle(residues[i - 1].at("C"), residues[i].at("N"),
                                                     residues[i].at("CA"), residues[i].at("C"));
        const float psi = R::CalculateTorsionalAngle(residues[i].at("N"), residues[i].at("CA"),
                                                     residues[i].at("C"), residues[i + 1].at("N"));
        EXPECT_NEAR(phi, torsions[i].first, 0.01) << i;
        EXPECT_NEAR(psi, torsions[i].second, 0.01) << i;
    }
}

TEST(Classification, TenHelicalResiduesAreAHelixBetweenCoilEnds) {
    std::vector<int> hand;
    EXPECT_EQ(Classify(BuildBackbone(10, kHelix), &hand), "CHHHHHHHHC");
    EXPECT_EQ(hand, std::vector<int>(10, R::RHANDED));
}

// A helix needs three consecutive residues and a strand two, and an end residue never counts
// towards either. With three helical residues at the very end, the last is coil by position, two
// remain, and the whole run falls back to coil.
TEST(Classification, RunsNeedTheirMinimumLength) {
    struct Case { std::vector<PhiPsi> torsions; std::string expected; };
    const std::vector<Case> cases = {
        {{kCoil, kCoil, kHelix, kHelix, kCoil, kCoil}, "CCCCCC"},           // 2 helical: coil
        {{kCoil, kHelix, kHelix, kHelix, kCoil, kCoil}, "CHHHCC"},          // 3 helical: helix
        {{kCoil, kStrand, kStrand, kCoil}, "CEEC"},                          // a strand pair
        {{kCoil, kStrand, kCoil, kStrand, kCoil}, "CCCCC"},                  // lone strand residues
        {{kHelix, kHelix, kHelix, kHelix, kHelix}, "CHHHC"},                 // ends are always coil
        {{kCoil, kCoil, kHelix, kHelix, kHelix, kHelix}, "CCHHHC"},          // closed at the end
        {{kCoil, kCoil, kHelix, kHelix, kHelix}, "CCCCC"},                   // only 2 before the end
        {{kCoil, kHelix, kHelix, kHelix, kStrand, kStrand, kCoil}, "CHHHEEC"},
    };
    for (const Case& c : cases) EXPECT_EQ(Classify(BuildBackbone(c.torsions)), c.expected);
}

// Both kinds of helix get the letter H, so only the handedness list, 1 for right and -1 for left,
// tells them apart.
TEST(Classification, LeftHandedRunsAreLeftHandedUnlessARightHandedRunStartsRightAfter) {
    std::vector<int> hand;
    EXPECT_EQ(Classify(BuildBackbone({kCoil, kLeftHelix, kLeftHelix, kLeftHelix, kCoil, kCoil}), &hand),
              "CHHHCC");
    EXPECT_EQ(hand, (std::vector<int>{1, -1, -1, -1, 1, 1}));

    // The helix detectors share their run start, so this left-handed run is never written.
    EXPECT_EQ(Classify(BuildBackbone({kCoil, kLeftHelix, kLeftHelix, kLeftHelix, kHelix, kHelix,
                                      kHelix, kCoil}), &hand),
              "CCCCHHHC");
    EXPECT_EQ(hand, std::vector<int>(8, R::RHANDED));
}

// A point joins a run only when its distance is strictly below 30. Phi -31 is 29 from the helix
// reference and completes a run of three; phi -30 is exactly 30 away and splits the run into two
// single residues, both too short.
TEST(Classification, ADistanceOfExactlyThirtyIsOutsideTheRun) {
    EXPECT_EQ(R::WeirdDistance(-30, -45, -60, -45), 30.0f);
    EXPECT_EQ(R::WeirdDistance(-180, 0, 180, 0), 360.0f);  // no wrap-around
    std::vector<int> ss, hand;
    const std::vector<float> inside = {90, -60, -31, -60, 90};
    const std::vector<float> onEdge = {90, -60, -30, -60, 90};
    const std::vector<float> psi = {90, -45, -45, -45, 90};
    R::AssignRuns(inside, psi, ss, hand);
    EXPECT_EQ(Letters(ss), "CHHHC");
    R::AssignRuns(onEdge, psi, ss, hand);
    EXPECT_EQ(Letters(ss), "CCCCC");
    // An undefined angle (360) never joins a run.
    R::AssignRuns({90, -60, 360, -60, -60, 90}, {90, -45, 360, -45, -45, 90}, ss, hand);
    // The undefined entry leaves helical runs of one and two, both below three.
    EXPECT_EQ(Letters(ss), "CCCCCC");
}

TEST(Classification, EachReferencePointTakesAnglesTwentyFiveAwayAndRefusesThirtyFiveAway) {
    struct Reference {
        const char* name;
        float phi, psi;
        const char* run;
        int hand;
    };
    const Reference references[] = {
        {"right-handed helix", -60, -45, "CHHHC", R::RHANDED},
        {"left-handed helix", 60, 45, "CHHHC", R::LHANDED},
        {"strand", -110, 130, "CEEEC", R::RHANDED},
    };
    const float directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Reference& ref : references) {
        for (const auto& d : directions) {
            // The two distances bracket the limit of 30. For the strand moved down in psi, 130 -
            // 25 = 105 still joins and 130 - 35 = 95 does not.
            for (const float away : {25.0f, 35.0f}) {
                SCOPED_TRACE(std::string(ref.name) + " at " + std::to_string(away) + " along (" +
                             std::to_string(d[0]) + ", " + std::to_string(d[1]) + ")");
                const float phi = ref.phi + away * d[0], psi = ref.psi + away * d[1];
                std::vector<int> ss, hand;
                R::AssignRuns({90, phi, phi, phi, 90}, {90, psi, psi, psi, 90}, ss, hand);
                if (away < 30.0f) {
                    EXPECT_EQ(Letters(ss), ref.run);
                    EXPECT_EQ(hand, (std::vector<int>{R::RHANDED, ref.hand, ref.hand, ref.hand, R::RHANDED}));
                } else {
                    EXPECT_EQ(Letters(ss), "CCCCC");
                }
            }
        }
    }
}

TEST(Classification, ShortListsAreCoil) {
    // With two residues or fewer each one is a chain end, so none has both phi and psi, although
    // the builder was given helical angles.
    for (size_t n : {0u, 1u, 2u}) {
        std::vector<int> hand;
        EXPECT_EQ(Classify(BuildBackbone(n, kHelix), &hand), std::string(n, 'C'));
        EXPECT_EQ(hand, std::vector<int>(n, R::RHANDED));
    }
}

TEST(Classification, MissingAtomsAreLoggedAndReadAsZero) {
    auto residues = BuildBackbone(12, kHelix);
    residues[8] = cartoon_test::Without(residues[8], {"N"});
    residues[10] = ResidueDictionary();  // a residue with no backbone at all
    engine::LogCapture log;
    std::vector<int> ss, hand;
    R::CalculateSecondaryStructures(residues, ss, hand);
    // Residues 7 and 9 miss the next N, 8 and 10 their own.
    EXPECT_EQ(log.Count("Ribbons::CalculateSecondaryStructures > Failed to get all the vectors."), 4);
    ASSERT_EQ(ss.size(), 12u);
    // Residue 7 is the first one affected, so only 0 to 6 are compared: the coil end and six
    // helical residues. Missing atoms do not shorten the list.
    EXPECT_EQ(Letters(ss).substr(0, 7), "CHHHHHH");
}

// A residue changes when its two neighbours share a code other than coil, so HEH becomes HHH. Coil
// neighbours do not count, which is why the lone H and E in CHCEC stay. A single call closes both
// gaps of HCHCH.
TEST(GapFill, ClosesOnlyOneResidueGaps) {
    struct Case { std::string before, after; };
    for (const Case& c : {Case{"HCH", "HHH"}, Case{"HCCH", "HCCH"}, Case{"HEH", "HHH"},
                          Case{"ECE", "EEE"}, Case{"EHE", "EEE"}, Case{"HCE", "HCE"},
                          Case{"HCHCH", "HHHHH"}, Case{"CHCEC", "CHCEC"}, Case{"", ""},
                          Case{"H", "H"}, Case{"HC", "HC"}}) {
        std::vector<int> ss = Codes(c.before);
        R::FillSingleGaps(ss);
        EXPECT_EQ(Letters(ss), c.after) << c.before;
    }
}

SecondaryStructureRecords OneChain(int residues) {
    SecondaryStructureRecords records;
    records.existingChain = {"A"};
    records.resChainList2.assign(residues, "A");
    records.firstresnb = 1;
    return records;
}

TEST(RecordClassification, HelixAndStrandRecordsGiveCodesFromTheFirstResidueNumber) {
    SecondaryStructureRecords records = OneChain(10);
    // A helix entry holds first residue, last residue, length and class; a strand entry holds
    // first and last. Each list is matched by index with its chain list.
    records.ssHelixList = {{2, 5, 4, 1}};
    records.helixChainList = {"A"};
    records.ssStrandList = {{7, 8}};
    records.strandChainList = {"A"};
    std::vector<int> ss, hand;
    // Residue 1 is coil, 2 to 5 helix, 6 coil, 7 and 8 strand, 9 and 10 coil.
    R::CreateSSlist(records, ss, hand);
    // Residues 1 .. 10, the first entry dropped.
    EXPECT_EQ(Letters(ss), "HHHHCEECC");
    EXPECT_EQ(hand, std::vector<int>(9, R::RHANDED));

    // A helix class above 5, or guided navigation, makes the inner helix residues left-handed.
    for (bool guided : {false, true}) {
        records.ssHelixList = {{2, 5, 4, guided ? 1.0f : 6.0f}};
        records.guided = guided;
        ss.clear();
        hand.clear();
        R::CreateSSlist(records, ss, hand);
        // The list starts at residue 2, so residues 2, 3 and 4 are left-handed, while the helix's
        // last residue, 5, stays right-handed.
        EXPECT_EQ(hand, (std::vector<int>{-1, -1, -1, 1, 1, 1, 1, 1, 1}));
    }
}

TEST(RecordClassification, RecordsOfOtherChainsAreIgnoredAndEveryChainStartsAtTheSameNumber) {
    SecondaryStructureRecords records;
    records.existingChain = {"A", "B"};
    records.resChainList2 = {"A", "A", "A", "A", "B", "B", "B", "B"};
    records.firstresnb = 1;
    // B's record comes before A's, so matching has to go by chain name and not by position. Eight
    // residues give seven letters: the dropped entry is the first of the whole list, not one for
    // each chain.
    records.ssHelixList = {{1, 3, 3, 1}, {2, 4, 3, 1}};
    records.helixChainList = {"B", "A"};
    std::vector<int> ss, hand;
    R::CreateSSlist(records, ss, hand);
    // A: 1 C, 2 H, 3 H, 4 H; B: 1 H, 2 H, 3 H, 4 C; then the first entry is dropped.
    EXPECT_EQ(Letters(ss), "HHHHHHC");
}

TEST(RecordClassification, AResidueWithNoRecordLeftIsCoil) {
    // Without records the placeholder strand {0, 0} matches residue 0 once and is used up.
    SecondaryStructureRecords records = OneChain(4);
    // The placeholder covers residue 0 only, so the numbering has to start at 0 for the chain to
    // meet it; OneChain starts at 1.
    records.firstresnb = 0;
    std::vector<int> ss, hand;
    R::CreateSSlist(records, ss, hand);
    EXPECT_EQ(Letters(ss), "CCC");
    EXPECT_EQ(hand, std::vector<int>(3, R::RHANDED));

    // Without helix records the placeholder helix {0, 0} ends at residue 0 and is used up.
    records.ssStrandList = {{2, 3}};
    records.strandChainList = {"A"};
    ss.clear();
    hand.clear();
    R::CreateSSlist(records, ss, hand);
    EXPECT_EQ(Letters(ss), "CEE");
}

TEST(RecordClassification, SortStrandOrdersByStartDropsEqualStartsAndRepeatsTheLast) {
    std::vector<std::array<float, 2>> strands = {{5, 6}, {1, 2}, {5, 9}, {3, 4}};
    R::SortStrand(strands);
    // Of the two strands starting at 5, the earlier in the input, {5, 6}, is kept. That leaves
    // three, and repeating the last gives four; the unchanged length is a coincidence of this
    // input.
    const std::vector<std::array<float, 2>> expected = {{1, 2}, {3, 4}, {5, 6}, {5, 6}};
    EXPECT_EQ(strands, expected);
    std::vector<std::array<float, 2>> none;
    R::SortStrand(none);
    EXPECT_TRUE(none.empty());
}

TEST(RecordClassification, ChainHelpers) {
    EXPECT_EQ(R::ComputeNbRes({"A", "B", "A", "C"}, "A"), 2);
    EXPECT_EQ(R::ComputeNbRes({}, "A"), 0);
    SecondaryStructureRecords records;
    records.ssHelixList = {{1, 4, 4, 1}, {8, 12, 5, 1}, {20, 22, 3, 1}};
    records.helixChainList = {"A", "B", "A"};
    const std::vector<std::array<float, 4>> helicesA = {{1, 4, 4, 1}, {20, 22, 3, 1}, {20, 22, 3, 1}};
    EXPECT_EQ(R::FindHelix(records, "A"), helicesA);
    // A chain with no match gets a single all-zero entry instead of an empty list. This is the
    // placeholder that the residue 0 cases of CreateSSlist use up.
    EXPECT_EQ(R::FindHelix(records, "Z"), (std::vector<std::array<float, 4>>{{0, 0, 0, 0}}));
    EXPECT_EQ(R::FindStrand(records, "A"), (std::vector<std::array<float, 2>>{{0, 0}}));
}

}  // namespace
