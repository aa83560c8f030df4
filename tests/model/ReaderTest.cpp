// The PDB reader: what the fixture puts into the store, the options, the malformed lines that
// fail the read without touching the store, and the real entries.
#include <gtest/gtest.h>

#include "model/ControlMolecule.hpp"
#include "model/PdbReader.hpp"
#include "model/RequestPDB.hpp"
#include "ModelFixture.hpp"

using namespace model_test;
using Molecule::Model::MoleculeModel;
using ParseData::ParsePDB::PdbReader;
using ParseData::ParsePDB::PdbReadOptions;
using ParseData::ParsePDB::PdbReadResult;
using ParseData::ParsePDB::RequestPDB;
using UI::UIData;

namespace {

// The inherited SetUp resets the model's statics before a test, not between two loads inside one.
// A test that loops over cases or changes a UIData option must call ResetModelState itself, and
// set its options after that call, since the reset puts them back to their defaults.
class ReaderTest : public ModelTest {
protected:
    // Reads through the component's synchronous path; "" on success.
    static std::string Load(const std::string& text) { return RequestPDB::ReadPDBText(text, "fixture"); }
};

// Turns a residue's atom indices into atom names, so an expectation can be read without the index
// table. The indices go unchecked into atomsNamelist, so they must come from the store as it is
// now, not from an earlier load.
std::vector<std::string> Names(const std::vector<int>& indices) {
    std::vector<std::string> names;
    for (int i : indices) names.push_back(MoleculeModel::atomsNamelist[i]);
    return names;
}

}  // namespace

// The fixture writes 29 atom lines before its first ENDMDL. Two of them are HOH waters, which the
// default options drop, so 27 atoms remain and every per-atom list must have that length. The
// logged line count is 37 and leaves out the ENDMDL line itself.
TEST_F(ReaderTest, ReadsOnlyTheFirstModelAndLogsTheLineCount) {
    engine::LogCapture log;
    ASSERT_EQ(Load(FixtureText()), "");
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 27u);
    EXPECT_EQ(MoleculeModel::atomsTypelist.size(), 27u);
    EXPECT_EQ(MoleculeModel::atomsColorList.size(), 27u);
    EXPECT_EQ(MoleculeModel::atomsLocalScaleList, std::vector<float>(27, 100.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Empezamos a procesar el fichero "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "FINALIZO EL READPDB : numero de lineas leidas : " +
                                                            std::to_string(kFixtureLinesBeforeEndmdl)));
    // The second model's atom at (9, 9, 9) is not there.
    for (const auto& p : MoleculeModel::atomsLocationlist) EXPECT_NE(p.z, 9.0f);
}

// Index and serial differ by one here: index 1 is serial 2, the CA written at x = 1.45 and stored
// at -1.45. Of the three coordinates just x changes sign.
TEST_F(ReaderTest, StoresAtomFieldsWithXNegated) {
    ASSERT_EQ(Load(FixtureText()), "");
    EXPECT_EQ(MoleculeModel::atomsLocationlist[1], engine::Vector3(-1.45f, 0.0f, 0.0f));
    EXPECT_EQ(MoleculeModel::atomsNamelist[1], "CA");
    EXPECT_EQ(MoleculeModel::atomsResnamelist[1], "ALA");
    EXPECT_EQ(MoleculeModel::atomsNumberList[1], 2);
    EXPECT_EQ(MoleculeModel::residueIds[1], 1);
    EXPECT_EQ(MoleculeModel::atomHetTypeList[1], "ATOM");
    EXPECT_EQ(MoleculeModel::atomHetTypeList[24], "HETATM");
    // The residue name was written as " CA" in its three-column field, so this also checks that
    // the blank is trimmed.
    EXPECT_EQ(MoleculeModel::atomsResnamelist[26], "CA");
    EXPECT_EQ(MoleculeModel::BFactorList.size(), 27u);
    // The fixture gives each atom a B-factor of 11 plus its serial, so serial 1 must read back as
    // 12.
    EXPECT_FLOAT_EQ(MoleculeModel::BFactorList[0], 12.0f);
    EXPECT_EQ(MoleculeModel::atomsChainList.size(), 27u);
    EXPECT_EQ(MoleculeModel::atomsChainList[15], "B");
    EXPECT_TRUE(UIData::hasChains);
    EXPECT_TRUE(UIData::hasResidues);
}

// AtomLine writes " C" in columns 77-78 for every atom, so the N, O, H and S expected here can
// come from nothing but the atom name. Atom 14, named 1HB, shows that a leading digit is passed
// over. Atom 26 is the calcium ion, and its name CA gives it the carbon type.
TEST_F(ReaderTest, ElementsTypesAndColours) {
    ASSERT_EQ(Load(FixtureText()), "");
    struct Case {
        int atom;
        const char* type;
    };
    for (const Case& c : {Case{0, "N"}, Case{1, "C"}, Case{3, "O"}, Case{14, "H"}, Case{23, "S"}, Case{26, "C"}}) {
        // Stops the test on a null record, because the next line dereferences it.
        ASSERT_TRUE(MoleculeModel::atomsTypelist[c.atom]) << c.atom;
        EXPECT_EQ(MoleculeModel::atomsTypelist[c.atom]->type, c.type) << "atom " << c.atom;
        EXPECT_EQ(MoleculeModel::atomsColorList[c.atom], MoleculeModel::GetAtomColor(c.type)) << "atom " << c.atom;
    }
    // Atoms of one element share one record.
    EXPECT_EQ(MoleculeModel::atomsTypelist[1].get(), MoleculeModel::atomsTypelist[2].get());
    // Compares pointers, not contents: the reader must hand out the record kept in the type table
    // that ResetModelState builds through InitAtomic, not an equal copy.
    EXPECT_EQ(MoleculeModel::atomsTypelist[1], Molecule::Model::AtomModel::GetModel("C"));
}

TEST_F(ReaderTest, RecordNameIsTheSixColumnField) {
    // A five-digit serial runs into the record name; the name is still "HETATM".
    const std::string text = AtomLine("HETATM", 22816, " C1 ", "NAG", 'A', 1301, 1, 2, 3) + "\n" +
                             AtomLine("ATOM", 22817, " N  ", "ALA", 'A', 1, 4, 5, 6) + "\n";
    // Checks the test's own input: the serial fills columns 7-11 and leaves no blank after the
    // record name. A reader that took the first blank-separated word would see HETATM22816 and
    // miss the atom.
    ASSERT_EQ(text.substr(0, 11), "HETATM22816");
    ASSERT_EQ(Load(text), "");
    EXPECT_EQ(MoleculeModel::atomHetTypeList, (std::vector<std::string>{"HETATM", "ATOM"}));
    EXPECT_EQ(MoleculeModel::atomsNumberList, (std::vector<int>{22816, 22817}));
}

TEST_F(ReaderTest, UnknownElementsGetTheOtherType) {
    const std::string text = AtomLine("HETATM", 1, "FE  ", "HEM", 'A', 1, 1, 2, 3) + "\n" +
                             AtomLine("HETATM", 2, "ZN  ", "ZN", 'A', 2, 4, 5, 6) + "\n";
    ASSERT_EQ(Load(text), "");
    EXPECT_EQ(MoleculeModel::atomsTypelist[0]->type, "X");  // F has no entry of its own
    EXPECT_EQ(MoleculeModel::atomsTypelist[1]->type, "X");
    EXPECT_EQ(MoleculeModel::atomsColorList[1], MoleculeModel::unknownColor->color);
}

// The six trace points are atoms 1, 7, 11, 16, 20 and 26. The last is the calcium ion, which gets
// in because its trimmed name is CA too, and so chain D appears in the chain list.
TEST_F(ReaderTest, BackboneTraceTakesCAlphasC5PrimeAndCalcium) {
    ASSERT_EQ(Load(FixtureText()), "");
    ASSERT_EQ(MoleculeModel::CatomsLocationlist.size(), 6u);
    EXPECT_EQ(MoleculeModel::CaSplineChainList, (std::vector<std::string>{"A", "A", "A", "B", "B", "D"}));
    EXPECT_EQ(MoleculeModel::CatomsLocationlist[5], engine::Vector3(-40.0f, 0.0f, 0.0f));

    const std::string rna = AtomLine("ATOM", 1, " C5'", "  A", ' ', 1, 1, 1, 1) + "\n" +
                            AtomLine("ATOM", 2, " C4'", "  A", ' ', 1, 2, 2, 2) + "\n";
    // No reset comes before this second load. One trace point afterwards, not seven, shows that a
    // successful load replaces the lists rather than appending to them. The C4' atom adds no
    // point, and the blank chain is kept as a single space.
    ASSERT_EQ(Load(rna), "");
    ASSERT_EQ(MoleculeModel::CatomsLocationlist.size(), 1u);
    EXPECT_EQ(MoleculeModel::CaSplineChainList, std::vector<std::string>{" "});
}

TEST_F(ReaderTest, ResiduesSplitsAndChains) {
    ASSERT_EQ(Load(FixtureText()), "");
    std::vector<int> numbers;
    for (const auto& entry : MoleculeModel::residues) numbers.push_back(entry.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 11, 12, 401, 501}));
    // Both CB copies, atoms 4 and 5, stay in the residue: a repeated atom name is not merged.
    EXPECT_EQ(MoleculeModel::residues.at(1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Names(MoleculeModel::residues.at(12)), (std::vector<std::string>{"N", "CA", "C", "O", "SG"}));
    EXPECT_EQ(MoleculeModel::resChainList, (std::vector<std::string>{"A", "A", "A", "B", "B", "C", "D"}));
    EXPECT_EQ(MoleculeModel::resChainList2, MoleculeModel::resChainList);
    // Each split is the number of residues read when a TER line is met: 3 after chain A, then 5
    // after chain B. Two splits are enough to set mustSplitDictList.
    EXPECT_EQ(MoleculeModel::splits, (std::vector<int>{3, 5}));
    EXPECT_TRUE(RequestPDB::mustSplitDictList);
    EXPECT_EQ(MoleculeModel::firstresnb, 1);
    EXPECT_EQ(MoleculeModel::existingChain, (std::vector<std::string>{"A", "B", "C", "D"}));
    // The names come without duplicates and in character order, so the digit puts 1HB first.
    EXPECT_EQ(MoleculeModel::existingName,
              (std::vector<std::string>{"1HB", "C", "C1", "CA", "CB", "N", "O", "O5", "SG"}));
    // The chains already stand in groups in resChainList, so grouping them leaves the indices in
    // order.
    EXPECT_EQ(MoleculeModel::sortedResIndexByList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// Residue entries are keyed by number alone. The atoms are A1, A2, B1 and B2 at indices 0 to 3, so
// entry 1 collects atoms 0 and 2 from different chains. Code that needs one chain per residue as
// written must use resChainList2, which has four entries here, while resChainList has one for each
// shared entry.
TEST_F(ReaderTest, TwoChainsNumberedFromOneShareResidueEntries) {
    std::string text;
    int serial = 1;
    for (char chain : {'A', 'B'})
        for (int res = 1; res <= 2; ++res) {
            text += AtomLine("ATOM", serial, " CA ", "GLY", chain, res, serial * 4.0, 0, 0) + "\n";
            ++serial;
        }
    ASSERT_EQ(Load(text), "");
    ASSERT_EQ(MoleculeModel::residues.size(), 2u);
    EXPECT_EQ(MoleculeModel::residues.at(1), (std::vector<int>{0, 2}));
    EXPECT_EQ(MoleculeModel::resChainList, (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(MoleculeModel::resChainList2, (std::vector<std::string>{"A", "A", "B", "B"}));
}

TEST_F(ReaderTest, HelixAndStrandRecords) {
    ASSERT_EQ(Load(FixtureText()), "");
    ASSERT_EQ(MoleculeModel::ssHelixList.size(), 1u);
    // The order is first residue, last residue, length, class. The values 3 and 3 cannot tell last
    // from length; the next test, with 1000, 1010, 11 and 1, can.
    EXPECT_EQ(MoleculeModel::ssHelixList[0], (std::array<float, 4>{1, 3, 3, 1}));
    EXPECT_EQ(MoleculeModel::helixChainList, std::vector<std::string>{"A"});
    ASSERT_EQ(MoleculeModel::ssStrandList.size(), 1u);
    EXPECT_EQ(MoleculeModel::ssStrandList[0], (std::array<float, 2>{11, 12}));
    EXPECT_EQ(MoleculeModel::strandChainList, std::vector<std::string>{"B"});
}

TEST_F(ReaderTest, HelixClassInColumnFortyAndWideResidueNumbers) {
    // A four-digit residue number fills columns 22-25, so the insertion code set below at index
    // 25, which is column 26, touches it. Reading one column too many would give 1000A. The class
    // field is columns 39-40, indices 38 and 39, with a single digit in the second.
    std::string helix = HelixLine('A', 1000, 1010, 1, 11);
    helix[38] = ' ';
    helix[39] = '1';
    helix[25] = 'A';  // insertion code after the first residue number
    ASSERT_EQ(Load(helix + "\n" + AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1000, 0, 0, 0) + "\n"), "");
    EXPECT_EQ(MoleculeModel::ssHelixList[0], (std::array<float, 4>{1000, 1010, 11, 1}));
}

// The sugar lists are an extra copy: atoms 24 and 25 also count among the 27 of the main lists.
// The chain list has one entry for the residue, not one for each of its two atoms.
TEST_F(ReaderTest, SugarAtomsAreCollected) {
    ASSERT_EQ(Load(FixtureText()), "");
    EXPECT_EQ(MoleculeModel::atomsSugarNamelist, (std::vector<std::string>{"C1", "O5"}));
    EXPECT_EQ(MoleculeModel::atomsSugarResnamelist, (std::vector<std::string>{"NAG", "NAG"}));
    EXPECT_EQ(MoleculeModel::atomsSugarLocationlist.size(), 2u);
    EXPECT_EQ(MoleculeModel::atomsSugarTypelist.size(), 2u);
    EXPECT_EQ(MoleculeModel::resSugarChainList, std::vector<std::string>{"C"});
    EXPECT_EQ(MoleculeModel::sortedResIndexByListSugar, std::vector<int>{0});
}

TEST_F(ReaderTest, WaterAndHeteroOptions) {
    struct Case {
        bool readHetAtom, readWater;
        std::size_t atoms;
    };
    // The waters are HETATM records, so readWater adds its two atoms just when readHetAtom is on
    // as well. With hetero atoms off, the 24 ATOM lines remain whichever way readWater is set.
    for (const Case& c : {Case{true, false, 27}, Case{true, true, 29}, Case{false, false, 24}, Case{false, true, 24}}) {
        ResetModelState();
        UIData::readHetAtom = c.readHetAtom;
        UIData::readWater = c.readWater;
        ASSERT_EQ(Load(FixtureText()), "");
        EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), c.atoms)
            << "readHetAtom " << c.readHetAtom << " readWater " << c.readWater;
    }
    // Only "HOH" counts as water.
    ResetModelState();
    const std::string text = AtomLine("HETATM", 1, " O  ", "WAT", 'W', 1, 0, 0, 0) + "\n" +
                             AtomLine("HETATM", 2, " O  ", "DOD", 'W', 2, 3, 0, 0) + "\n";
    // readWater is off again after the reset, yet both atoms must be kept, because their residue
    // names are WAT and DOD.
    ASSERT_EQ(Load(text), "");
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 2u);
}

TEST_F(ReaderTest, ConectBondsMapSerialsToIndicesAndDropUnknownOnes) {
    ASSERT_EQ(Load(FixtureText()), "");
    EXPECT_TRUE(MoleculeModel::BondListFromPDB.empty());  // not read unless asked

    ResetModelState();
    UIData::connectivity_PDB = true;
    ASSERT_EQ(Load(FixtureText()), "");
    // CONECT 1 2 becomes indices 0 and 1. In CONECT 25 26 999 the last serial belongs to no atom,
    // so that bond is dropped without failing the read, and 25-26 becomes 24 and 25.
    EXPECT_EQ(MoleculeModel::BondListFromPDB, (Molecule::Model::BondList{{0, 1}, {24, 25}}));

    // Serials not counted from 1: the map goes through the serials read, not serial - 1.
    ResetModelState();
    UIData::connectivity_PDB = true;
    const std::string text = AtomLine("ATOM", 100, " N  ", "ALA", 'A', 1, 0, 0, 0) + "\n" +
                             AtomLine("ATOM", 101, " CA ", "ALA", 'A', 1, 1.4, 0, 0) + "\n" + "CONECT  100  101\n";
    ASSERT_EQ(Load(text), "");
    EXPECT_EQ(MoleculeModel::BondListFromPDB, (Molecule::Model::BondList{{0, 1}}));

    // A chain written from both ends, an atom bonded to itself and an unknown serial: each bond once.
    ResetModelState();
    UIData::connectivity_PDB = true;
    const std::string chain = AtomLine("ATOM", 1, " N  ", "ALA", 'A', 1, 0, 0, 0) + "\n" +
                              AtomLine("ATOM", 2, " CA ", "ALA", 'A', 1, 1.4, 0, 0) + "\n" +
                              AtomLine("ATOM", 3, " C  ", "ALA", 'A', 1, 2.8, 0, 0) + "\n" +
                              "CONECT    1    2\nCONECT    2    1    3\nCONECT    3    2    3   77\n";
    ASSERT_EQ(Load(chain), "");
    EXPECT_EQ(MoleculeModel::BondListFromPDB, (Molecule::Model::BondList{{0, 1}, {1, 2}}));
}

// Calls PdbReader directly, because the splits have to be seen between the two steps: Read fills a
// result and returns a false value on success, then Commit moves that result into the store and
// says whether the residue lists must be split.
TEST_F(ReaderTest, TerLinesShorterThanFiveCharactersAreIgnored) {
    const std::string atom = AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 0, 0, 0) + "\n";
    struct Case {
        std::string terLines;
        std::vector<int> splits;
        bool mustSplit;
    };
    // TER alone and TER with one blank have three and four characters and leave no split. The
    // six-character form records the residue count, 1 here. A second one records 1 again, since
    // duplicates are kept, and it takes two splits for Commit to return true.
    const Case cases[] = {
        {"TER\nTER \n", {}, false},
        {"TER   \n", {1}, false},
        {"TER   \nTER   \n", {1, 1}, true},
    };
    for (const Case& c : cases) {
        PdbReadResult result;
        ASSERT_FALSE(PdbReader::Read(atom + c.terLines, PdbReadOptions{}, result));
        // This check must come before Commit, which is given the result by move.
        EXPECT_EQ(result.splits, c.splits);
        EXPECT_EQ(PdbReader::Commit(std::move(result)), c.mustSplit);
    }
}

TEST_F(ReaderTest, ColumnsPastTheLineEndReadAsBlank) {
    // Cut right after the z coordinate (54) and after the occupancy (60): no B-factor.
    const std::string full = AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 1, 2, 3);
    // The line ends must be cut off before the columns are read: on the 60-character line a
    // carriage return left in place would sit in column 61, the first of the B-factor.
    const std::string text = full.substr(0, 54) + "\n" + full.substr(0, 60) + "\r\n" + full + "\r\n";
    ASSERT_EQ(Load(text), "");
    // All three lines carry serial 1, and each still becomes an atom of its own.
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 3u);
    // An atom without a B-factor adds no placeholder, so BFactorList can be shorter than the atom
    // lists, and its index then no longer matches the atom index.
    EXPECT_EQ(MoleculeModel::BFactorList.size(), 1u);
}

// One blank chain column is enough here to leave hasChains false. atomsChainList gets no entry for
// that atom and so falls out of step with the atom lists, while the trace keeps a space and stays
// in step with its points.
TEST_F(ReaderTest, BlankChainColumnLeavesChainsUnset) {
    const std::string text = AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 0, 0, 0) + "\n" +
                             AtomLine("ATOM", 2, " CA ", "ALA", ' ', 2, 3, 0, 0) + "\n";
    ASSERT_EQ(Load(text), "");
    EXPECT_FALSE(UIData::hasChains);
    EXPECT_EQ(MoleculeModel::atomsChainList, std::vector<std::string>{"A"});
    EXPECT_EQ(MoleculeModel::CaSplineChainList, (std::vector<std::string>{"A", " "}));
}

TEST_F(ReaderTest, ResiduesNumberedZeroKeepTheFirstResidueNumber) {
    // A value that no atom in the text has, so that finding it afterwards proves the successful
    // load did not write the field for residue number 0.
    MoleculeModel::firstresnb = 42;
    ASSERT_EQ(Load(AtomLine("ATOM", 1, " CA ", "ALA", 'A', 0, 0, 0, 0) + "\n"), "");
    EXPECT_EQ(MoleculeModel::firstresnb, 42);
}

// The result lists original positions, group by group, not ranks. In the second case B comes first
// with 0 and 2, then A with 1 and 4, then the blank chain with 3: groups follow their first
// appearance, not the alphabet, and positions rise within each group.
TEST_F(ReaderTest, SortResIndexGroupsByFirstOccurrence) {
    EXPECT_EQ(RequestPDB::sortResIndex({"A", "B", "A"}), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(RequestPDB::sortResIndex({"B", "A", "B", " ", "A"}), (std::vector<int>{0, 2, 1, 4, 3}));
    EXPECT_TRUE(RequestPDB::sortResIndex({}).empty());
}

// ---- Malformed input

TEST_F(ReaderTest, MalformedLinesFailTheReadAndLeaveTheStoreAsItWas) {
    const std::string good = AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 1, 2, 3);
    const std::string goodLine = good + "\n";
    // Overwrites part of the good line in place, with the column counted from 1. The later columns
    // do not move, so a case breaks just the field it names.
    auto with = [&](std::size_t column, std::string_view text) {
        std::string line = good;
        line.replace(column - 1, text.size(), text);
        return line;
    };
    struct Case {
        std::string name;
        std::string badLine;
        std::string record;
        std::string what;
        bool conect = false;
    };
    // A field cut by the line end is an error even when the rest is a valid number: a B-factor of
    // 123.45 cut at column 65 would otherwise pass as 123.4. A line that ends before the B-factor
    // begins is accepted, as ColumnsPastTheLineEndReadAsBlank shows, but a blank B-factor on a
    // longer line is not. Infinity and nan are refused although common number parsers take them.
    // The direct replace calls count from 0, so 38 is column 39.
    const std::vector<Case> cases = {
        {"x not a number", with(31, "  1.2x3 "), "ATOM", "x coordinate"},
        {"y blank", with(39, "        "), "ATOM", "y coordinate"},
        {"z cut off", good.substr(0, 46), "ATOM", "z coordinate"},
        {"z cut inside its field (123.456 would read as 1)", with(47, " 123.456").substr(0, 49), "ATOM", "z coordinate"},
        {"line of 53 characters", good.substr(0, 53), "ATOM", "z coordinate"},
        {"B-factor cut (61-65 characters)", with(61, "123.45").substr(0, 62), "ATOM", "B-factor"},
        {"B-factor cut at 65", with(61, "123.45").substr(0, 65), "ATOM", "B-factor"},
        {"HELIX cut to 75 (length 21 would read as 2)", HelixLine('A', 1, 21, 1, 21).substr(0, 75), "HELIX", "length"},
        {"SHEET cut to 36", SheetLine('A', 1, 3).substr(0, 36), "SHEET", "last residue"},
        {"hybrid-36 serial of the wrong width", with(7, " A000"), "ATOM", "serial number"},
        {"hybrid-36 residue number mixing cases", with(23, "Ab00"), "ATOM", "residue number"},
        {"z infinite", with(47, "     inf"), "ATOM", "z coordinate"},
        {"z not a number (nan)", with(47, "     nan"), "ATOM", "z coordinate"},
        {"B-factor garbage", with(61, " 1.0.0"), "ATOM", "B-factor"},
        {"B-factor blank", with(61, "      ") + "X", "ATOM", "B-factor"},
        {"serial not a number", with(7, "  1a2"), "ATOM", "serial number"},
        {"residue number not a number", with(23, " 1-2"), "ATOM", "residue number"},
        {"empty atom name", with(13, "    "), "ATOM", "atom name"},
        {"HETATM x bad", "HETATM" + with(31, "abcdefgh").substr(6), "HETATM", "x coordinate"},
        {"HELIX too short", HelixLine('A', 1, 3, 1, 3).substr(0, 60), "HELIX", "length"},
        {"HELIX class bad", HelixLine('A', 1, 3, 1, 3).replace(38, 2, "xx"), "HELIX", "class"},
        {"SHEET too short", SheetLine('A', 1, 3).substr(0, 30), "SHEET", "last residue"},
        {"SHEET first bad", SheetLine('A', 1, 3).replace(22, 4, "  x1"), "SHEET", "first residue"},
        {"CONECT piece not an integer", "CONECT    1    2x", "CONECT", "serial", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModelState();
        // Needed for the CONECT case, since those lines are not parsed while the option is off. It
        // must follow the reset, which would clear it.
        UIData::connectivity_PDB = c.conect;
        ASSERT_EQ(Load(FixtureText()), "");
        // These are copies on purpose. References would compare the store with itself after the
        // failed load and pass whatever had happened.
        const auto positions = MoleculeModel::atomsLocationlist;
        const auto names = MoleculeModel::atomsNamelist;
        const auto hetTypes = MoleculeModel::atomHetTypeList;
        const auto chains = MoleculeModel::resChainList;
        const auto helices = MoleculeModel::helixChainList;
        const std::size_t residueCount = MoleculeModel::residues.size();
        const auto existing = MoleculeModel::existingName;

        // Created after the fixture has loaded, because that successful load logs the FINALIZO
        // line which must be absent below.
        engine::LogCapture log;
        // The bad line is line 3: two good atoms of another residue come first.
        const std::string text = AtomLine("ATOM", 7, " N  ", "GLY", 'Q', 77, 5, 5, 5) + "\n" +
                                 HelixLine('Q', 77, 77, 1, 1) + "\n" + c.badLine + "\n" + goodLine;
        // The valid lines before the bad one use chain Q and residue 77, which the fixture lacks.
        // If the reader stored anything while still parsing, Q would turn up in the chain and
        // helix lists checked below.
        const std::string error = Load(text);
        EXPECT_NE(error.find("fixture: line 3: " + c.record + " record"), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RequestPDB::ReadPDB > fixture: line 3"));
        EXPECT_FALSE(log.Contains("FINALIZO EL READPDB"));

        EXPECT_EQ(MoleculeModel::atomsLocationlist, positions);
        EXPECT_EQ(MoleculeModel::atomsNamelist, names);
        EXPECT_EQ(MoleculeModel::atomHetTypeList, hetTypes);
        EXPECT_EQ(MoleculeModel::resChainList, chains);
        EXPECT_EQ(MoleculeModel::helixChainList, helices);
        EXPECT_EQ(MoleculeModel::residues.size(), residueCount);
        EXPECT_EQ(MoleculeModel::existingName, existing);
    }
}

TEST_F(ReaderTest, LinesEndAtLfCrLfOrALoneCr) {
    const std::string a = AtomLine("ATOM", 1, " N  ", "ALA", 'A', 1, 0, 0, 0);
    const std::string b = AtomLine("ATOM", 2, " CA ", "ALA", 'A', 1, 1.45, 0, 0);
    const std::string c = AtomLine("ATOM", 3, " C  ", "ALA", 'A', 1, 2, 1, 0);
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"LF", a + "\n" + b + "\n" + c + "\n"},
        {"CRLF", a + "\r\n" + b + "\r\n" + c + "\r\n"},
        {"CR", a + "\r" + b + "\r" + c + "\r"},
        {"CR, no last line end", a + "\r" + b + "\r" + c},
        {"mixed, with an empty CR line", a + "\r\r\n" + b + "\n" + c + "\r"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ResetModelState();
        ASSERT_EQ(Load(k.text), "");
        EXPECT_EQ(MoleculeModel::atomsNamelist, (std::vector<std::string>{"N", "CA", "C"}));
        EXPECT_EQ(MoleculeModel::atomsNumberList, (std::vector<int>{1, 2, 3}));
    }
    // Line numbers in errors count CR-only lines too.
    ResetModelState();
    const std::string error = Load(a + "\r" + b + "\r" + c.substr(0, 50) + "\r");
    EXPECT_NE(error.find("line 3: ATOM record"), std::string::npos) << error;
}

TEST_F(ReaderTest, HybridThirtySixSerialsAndResidueNumbers) {
    const std::string good = AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 1, 2, 3);
    auto with = [&](std::size_t column, std::string_view text) {
        std::string line = good;
        line.replace(column - 1, text.size(), text);
        return line;
    };
    struct Case {
        std::string serial;  // columns 7-11
        std::string residue;  // columns 23-26
        int serialValue;
        int residueValue;
    };
    // A0000 is 10 times 36 to the 4th in base 36 and stands for 100000, so a value is the base-36
    // number less 16796160 plus 100000. A00Z in the four-column field is likewise 10000 + 35.
    // ZZZZZ gives 60466175 - 16796160 + 100000 = 43770015, and a0000 is the next number.
    const std::vector<Case> cases = {
        {"99999", "9999", 99999, 9999},         // decimal up to the full width
        {"A0000", "A000", 100000, 10000},       // the first upper-case values
        {"A0001", "A00Z", 100001, 10035},
        {"ZZZZZ", "ZZZZ", 43770015, 1223055},   // the last upper-case values
        {"a0000", "a000", 43770016, 1223056},   // lower case continues after them
        {"    7", "  -3", 7, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial + " " + c.residue);
        ResetModelState();
        // Index 22 is column 23, where the residue number starts; with counts from 1, the replace
        // on its result from 0.
        ASSERT_EQ(Load(with(7, c.serial).replace(22, 4, c.residue) + "\n"), "");
        ASSERT_EQ(MoleculeModel::atomsNumberList.size(), 1u);
        EXPECT_EQ(MoleculeModel::atomsNumberList[0], c.serialValue);
        EXPECT_EQ(MoleculeModel::residueIds[0], c.residueValue);
    }
}

TEST_F(ReaderTest, ALargeHybridThirtySixFileReadsEveryAtomAndItsConectBonds) {
    // 100,586 atoms in residues of 8, as a molecular-dynamics program writes them: the serials
    // after 99,999 and the residue numbers after 9,999 in hybrid-36.
    const int atoms = 100586;
    // Writes the upper-case half of the encoding, which is enough for these sizes. Serial 100586
    // is 586 past the decimal range, and 586 = 16 * 36 + 10, so it becomes A00GA. The digits are
    // filled from the right, dividing by 36 after each.
    auto hybrid = [](int value, int width) {
        if (value < (width == 5 ? 100000 : 10000)) return Right(value, width);
        long v = value - (width == 5 ? 100000 : 10000) + 10L * (width == 5 ? 36 * 36 * 36 * 36 : 36 * 36 * 36);
        std::string text(static_cast<std::size_t>(width), '0');
        for (int k = width - 1; k >= 0; --k, v /= 36) text[static_cast<std::size_t>(k)] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % 36];
        return text;
    };
    std::string text;
    text.reserve(static_cast<std::size_t>(atoms) * 80);
    for (int i = 1; i <= atoms; ++i) {
        // Places the atoms on a grid with steps of 2, 50 by 50 to a layer. The integer division by
        // 2500 comes before the multiplication, so z rises once per layer, to 80 at most, and fits
        // its field.
        std::string line = AtomLine("ATOM", 1, " C  ", "LIG", 'A', 1, (i % 50) * 2.0, (i / 50 % 50) * 2.0, i / 2500 * 2.0);
        // AtomLine is given dummy numbers and the fields are overwritten here, because its width
        // is a minimum: a six-digit serial would spill into column 12 and a five-digit residue
        // number into column 27.
        line.replace(6, 5, hybrid(i, 5)).replace(22, 4, hybrid((i - 1) / 8 + 1, 4));
        text += line;
        text += '\n';
    }
    // The serials stand in columns 8-12 and 14-18, one off from the other CONECT lines here, so
    // this bond is found just if the pieces are split at blanks.
    text += "CONECT " + hybrid(100000, 5) + " " + hybrid(100586, 5) + "\n";
    UIData::connectivity_PDB = true;
    ASSERT_EQ(Load(text), "");
    ASSERT_EQ(MoleculeModel::atomsNumberList.size(), static_cast<std::size_t>(atoms));
    for (int i = 0; i < atoms; ++i) {
        // ASSERT stops at the first mismatch, where EXPECT could print some hundred thousand
        // failures.
        ASSERT_EQ(MoleculeModel::atomsNumberList[static_cast<std::size_t>(i)], i + 1);
        ASSERT_EQ(MoleculeModel::residueIds[static_cast<std::size_t>(i)], i / 8 + 1);
    }
    // Rounds up: 100586 atoms fill 12573 residues of 8 and leave 2 atoms, which makes 12574.
    EXPECT_EQ(MoleculeModel::residues.size(), static_cast<std::size_t>((atoms + 7) / 8));
    EXPECT_EQ(MoleculeModel::BondListFromPDB, (Molecule::Model::BondList{{99999, 100585}}));
}

TEST_F(ReaderTest, TextsWithoutAtomsFail) {
    // The third text has a good atom, but after an ENDMDL, where reading has already stopped. The
    // fourth has just a water, which the default options drop. Both count as having no atoms.
    for (const std::string& text : {std::string(), std::string("HEADER    NOTHING\nEND\n"),
                                   "ENDMDL\n" + AtomLine("ATOM", 1, " CA ", "ALA", 'A', 1, 0, 0, 0) + "\n",
                                   AtomLine("HETATM", 1, " O  ", "HOH", 'W', 1, 0, 0, 0) + "\n"}) {
        ResetModelState();
        // Gives the store 27 atoms first, so the size check below can tell an untouched store from
        // a cleared one.
        ASSERT_EQ(Load(FixtureText()), "");
        const std::string error = Load(text);
        EXPECT_NE(error.find("no atom records"), std::string::npos) << error;
        EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 27u);
    }
}

TEST_F(ReaderTest, ShortAtomLinesPassTheWaterTestOnlyWhenWaterIsRead) {
    // The residue name takes columns 18-20, so this line ends one character before the water test
    // has its whole field. With water off, the line is skipped silently. With water on, no such
    // test is made, and the same line reaches the field checks and fails the read.
    const std::string shortLine = "ATOM      1  CA  AL";  // 19 characters
    const std::string text = shortLine + "\n" + AtomLine("ATOM", 2, " CA ", "ALA", 'A', 1, 0, 0, 0) + "\n";
    ASSERT_EQ(Load(text), "");
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 1u);
    UIData::readWater = true;
    EXPECT_NE(Load(text).find("line 1: ATOM record"), std::string::npos);
}

// ---- Real entries

TEST_F(ReaderTest, RealEntriesHaveTheDocumentedCounts) {
    struct Case {
        const char* file;
        std::size_t atoms;
        std::size_t chains;
        std::size_t helices;
        std::size_t strands;
    };
    // Atom counts are ATOM + HETATM records up to the first ENDMDL, so waters are read here.
    for (const Case& c : {Case{"6lu7.pdb", 2500, 2, 10, 15}, Case{"6vsb.pdb", 22854, 3, 65, 157},
                          Case{"1d3z.pdb", 1231, 1, 3, 5}, Case{"6vxx.pdb", 23694, 3, 63, 180}}) {
        SCOPED_TRACE(c.file);
        ResetModelState();
        UIData::readWater = true;
        const std::string text = ReadFile(EntryPath(c.file));
        // ReadFile gives an empty string when the file cannot be opened, so a missing entry stops
        // here and not at a confusing "no atom records" error.
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(RequestPDB::ReadPDBText(text, c.file), "");
        EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), c.atoms);
        EXPECT_EQ(MoleculeModel::existingChain.size(), c.chains);
        EXPECT_EQ(MoleculeModel::ssHelixList.size(), c.helices);
        EXPECT_EQ(MoleculeModel::ssStrandList.size(), c.strands);
        EXPECT_EQ(MoleculeModel::atomsNamelist.size(), c.atoms);
        // Equal sizes mean that every atom line of these entries carried a B-factor.
        EXPECT_EQ(MoleculeModel::BFactorList.size(), c.atoms);
    }
}

TEST_F(ReaderTest, NmrEntryReadsTheFirstOfTenModels) {
    const std::string text = ReadFile(EntryPath("1d3z.pdb"));
    // Waters are off here, yet the count equals the one expected above with waters on, so the
    // first model holds no HOH atoms.
    ASSERT_EQ(RequestPDB::ReadPDBText(text, "1d3z.pdb"), "");
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 1231u);
    // Ubiquitin has 76 residues, with hydrogens.
    EXPECT_EQ(MoleculeModel::residues.size(), 76u);
    std::size_t hydrogens = 0;
    // Adds a bool as 0 or 1, and relies on every atom having a type record, since none is checked
    // for null.
    for (const auto& type : MoleculeModel::atomsTypelist) hydrogens += type->type == "H";
    EXPECT_GT(hydrogens, 500u);
}
