// Coarse-grained RNA beads made from all-atom nucleotides, and the bead file read back as a
// coarse-grained model.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/TestHarness.hpp"
#include "model/ControlMolecule.hpp"
#include "model/RnaBeads.hpp"
#include "ModelFixture.hpp"

using namespace model_test;
using engine::Vector3;
using Molecule::Control::ControlMolecule;
using Molecule::Model::MapAtomsToRnaBeads;
using Molecule::Model::MoleculeModel;
using Molecule::Model::RnaBead;
using Molecule::Model::RnaBeadsToPdb;
using UI::UIData;

namespace {

// These tests turn PDB text into coarse-grained RNA beads and check names, order, positions and
// the lists of what was skipped or missing. One test uses a real entry, where counts can be worked
// out by hand, and two use small made-up records that each break or bend one rule. The last test
// writes the beads out as PDB text and loads that text as a molecule, so writer, reader, bead type
// table and bond list must agree with each other.
class RnaBeadsTest : public ModelTest {};

// Returns the first bead with this residue number and name; chain and insertion code are not
// compared. The reference points into the given vector, so the vector must outlive it. A bead that
// is not there ends the test with an exception.
const RnaBead& Find(const std::vector<RnaBead>& beads, int resSeq, std::string_view name) {
    for (const auto& bead : beads)
        if (bead.resSeq == resSeq && bead.name == name) return bead;
    // The view is copied into a string because a string_view cannot be joined to text with +.
    throw std::runtime_error("no bead " + std::string(name) + " in residue " + std::to_string(resSeq));
}

// The tolerance of 0.001 equals the last decimal place of a PDB coordinate.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Keeps the order of the beads, so one comparison checks count, order and names together.
std::vector<std::string> Names(const std::vector<RnaBead>& beads) {
    std::vector<std::string> names;
    for (const auto& bead : beads) names.push_back(bead.name);
    return names;
}

}  // namespace

TEST_F(RnaBeadsTest, TheRiboswitchEntryGivesFiveBackboneBeadsAndItsBaseBeadsPerNucleotide) {
    const auto model = MapAtomsToRnaBeads(ReadFile(EntryPath("1y26.pdb")), "1y26.pdb");
    // 71 nucleotides (20 A, 14 G, 12 C, 25 U); the first, C13, has no phosphate. The ligand and
    // the ions are HETATM records and give nothing.
    EXPECT_EQ(model.nucleotides, 71);
    // 355 backbone beads less the missing phosphate, two base beads for each of the 34 purines (A,
    // G) and one for each of the 37 pyrimidines (C, U): 355 - 1 + 68 + 37 = 459.
    EXPECT_EQ(model.beads.size(), 71u * 5 - 1 + 34 * 2 + 37);
    EXPECT_TRUE(model.skippedResidues.empty());
    EXPECT_EQ(model.missingBeads, std::vector<std::string>{"X 13 P"});
    // The first 11 beads are the five of C13, which has no P, and the first six of G14. This pins
    // the order inside a nucleotide: backbone from P to CY, then the base.
    EXPECT_EQ(Names({model.beads.begin(), model.beads.begin() + 11}),
              (std::vector<std::string>{"O5*", "C5*", "CA", "CY", "C1", "P", "O5*", "C5*", "CA", "CY", "G1"}));
    EXPECT_EQ(model.beads.front().chain, "X");
    EXPECT_EQ(model.beads.front().resName, "C");

    // Sums of the entry's own coordinates.
    ExpectNear(Find(model.beads, 13, "CY").position, {0.134f, -3.945f, -1.350f});
    ExpectNear(Find(model.beads, 14, "CA").position, {4.548f, -4.424f, -5.137f});
    // A base bead sits at the mean of its atoms. The divisors 8, 5 and 6 are the atom counts of
    // C1, G1 and G2.
    ExpectNear(Find(model.beads, 13, "C1").position, {9.993f / 8, -11.185f / 8, 0.385f / 8});
    ExpectNear(Find(model.beads, 14, "G1").position, {23.55f / 5, -8.492f / 5, -8.738f / 5});
    ExpectNear(Find(model.beads, 14, "G2").position, {34.532f / 6, 5.581f / 6, -7.201f / 6});
}

TEST_F(RnaBeadsTest, ResiduesBeadsAndRecordsOutsideTheMapping) {
    // Residue 5 is an adenine with only some of its atoms, and each later group breaks one rule. A
    // second At() writes over the finished line, in columns counted from 1: 17 is the alternate
    // location and 27 the insertion code. The atom after ENDMDL must not be read at all, so
    // residue 9 appears in no list.
    const std::string text =
        AtomLine("ATOM", 1, " P  ", "  A", 'B', 5, 1, 0, 0) + "\n" +
        // Primes written as stars, an alternate location B left out.
        AtomLine("ATOM", 2, " O5*", "  A", 'B', 5, 2, 0, 0) + "\n" +
        Columns().At(1, AtomLine("ATOM", 3, " O5*", "  A", 'B', 5, 9, 9, 9)).At(17, "B").str() + "\n" +
        AtomLine("ATOM", 4, " C1'", "  A", 'B', 5, 3, 0, 0) + "\n" +
        AtomLine("ATOM", 5, " N9 ", "  A", 'B', 5, 4, 0, 0) + "\n" +
        AtomLine("ATOM", 6, " C8 ", "  A", 'B', 5, 6, 0, 0) + "\n" +
        // A modified residue and a ligand: not mapped.
        AtomLine("ATOM", 7, " P  ", "PSU", 'B', 6, 0, 0, 0) + "\n" +
        AtomLine("HETATM", 8, " C1'", "  U", 'B', 7, 0, 0, 0) + "\n" +
        // One insertion code starts a residue of its own.
        AtomLine("ATOM", 9, " C1'", "  U", 'B', 8, 7, 0, 0) + "\n" +
        Columns().At(1, AtomLine("ATOM", 10, " C1'", "  U", 'B', 8, 8, 0, 0)).At(27, "A").str() + "\n" +
        "ENDMDL\n" + AtomLine("ATOM", 11, " C1'", "  U", 'B', 9, 0, 0, 0) + "\n";
    const auto model = MapAtomsToRnaBeads(text, "fixture");
    EXPECT_EQ(Names(model.beads), (std::vector<std::string>{"P", "O5*", "CY", "A1", "CY", "CY"}));
    // The value 2 comes from the first record; the alternate location B would have given 9.
    EXPECT_EQ(Find(model.beads, 5, "O5*").position.x, 2.0f);
    // The two base atoms present have x = 4 and x = 6, and their mean is 5. The other atoms of the
    // bead are absent, and the bead is still made.
    EXPECT_EQ(Find(model.beads, 5, "A1").position.x, 5.0f);
    // Residues 5, 8 and 8 with insertion code A are counted; the modified residue and the HETATM
    // record are not.
    EXPECT_EQ(model.nucleotides, 3);
    // Only the unmapped ATOM residue is reported as skipped. The HETATM residue is passed over
    // without a note.
    EXPECT_EQ(model.skippedResidues, std::vector<std::string>{"B 6 PSU"});
    // The labels leave out the insertion code, so the five beads missing from residue 8 are listed
    // twice, once for each of the two residues with that number.
    EXPECT_EQ(model.missingBeads, (std::vector<std::string>{"B 5 C5*", "B 5 CA", "B 5 A2", "B 8 P", "B 8 O5*",
                                                            "B 8 C5*", "B 8 CA", "B 8 U1", "B 8 P", "B 8 O5*",
                                                            "B 8 C5*", "B 8 CA", "B 8 U1"}));
}

TEST_F(RnaBeadsTest, MalformedAtomRecordsAreRefusedWithTheirLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    const std::string good = AtomLine("ATOM", 1, " P  ", "  G", 'A', 1, 1, 2, 3);
    // Each case spoils one field of the valid record: the cut at 50 characters falls inside the z
    // columns, and the overlays at columns 31, 23 and 13 hit the x coordinate, the residue number
    // and the atom name.
    const std::vector<Case> cases = {
        {good.substr(0, 50), "fixture: line 2: ATOM record: line ends before the z coordinate (column 54)"},
        {Columns().At(1, good).At(31, "   1.2x ").str(), "fixture: line 2: ATOM record: a coordinate is not a number"},
        {Columns().At(1, good).At(23, "  ab").str(), "fixture: line 2: ATOM record: residue number is not a number"},
        {Columns().At(1, good).At(13, "    ").str(), "fixture: line 2: ATOM record: atom name is empty"},
    };
    for (const auto& c : cases) {
        try {
            MapAtomsToRnaBeads(good + "\n" + c.line + "\n", "fixture");
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(RnaBeadsTest, TheBeadFileReadsBackAsACoarseGrainedModelWithEveryBeadBond) {
    const auto model = MapAtomsToRnaBeads(ReadFile(EntryPath("1y26.pdb")), "1y26.pdb");
    const std::string text = RnaBeadsToPdb(model);
    EXPECT_TRUE(text.starts_with("ATOM      1  O5*   C X  13       0.047  -6.959   1.489  1.00  0.00\n"
                                 "ATOM      2  C5*   C X  13"));
    // The TER record takes the serial after the last bead, 459 + 1 = 460, and repeats the residue
    // of that bead.
    EXPECT_TRUE(text.ends_with("TER     460        G X  83\nEND\n"));

    // The bead table has to be in place before the text is read, because atoms keep the type
    // record they were given then, and a table built later does not reach them.
    Molecule::Model::AtomModel::InitHiRERNA();
    UIData::ffType = UIData::FFType::HiRERNA;
    engine::LogCapture log;
    ASSERT_EQ(ControlMolecule::CreateMoleculeNow(text, "17RA_gg.pdb"), "");
    // Fatal on a mismatch, since the loop below indexes both lists with the same k.
    ASSERT_EQ(MoleculeModel::atomsNamelist.size(), model.beads.size());
    for (std::size_t k = 0; k < model.beads.size(); ++k) {
        EXPECT_EQ(MoleculeModel::atomsNamelist[k], model.beads[k].name);
        EXPECT_EQ(MoleculeModel::atomsResnamelist[k], model.beads[k].resName);
        // The table's record of the bead, not the unknown type.
        ASSERT_TRUE(MoleculeModel::atomsTypelist[k]);
        // GetModel gives null for a name outside the table, so without the check above two nulls
        // would pass as equal.
        EXPECT_EQ(MoleculeModel::atomsTypelist[k], Molecule::Model::AtomModel::GetModel(model.beads[k].name));
    }
    EXPECT_EQ(MoleculeModel::residues.size(), 71u);

    const auto bonds = ControlMolecule::CreateBondsList_HiRERNA(MoleculeModel::atomsNamelist);
    // C13: O5*-C5*, C5*-CA, CA-CY, CY-C1; every other nucleotide six more, the purines one more.
    EXPECT_EQ(bonds.size(), 4u + 70 * 6 + 34);
    // The capture was opened before the load, so this covers messages from reading as well as from
    // bonding.
    EXPECT_FALSE(log.Contains("missing"));
}
