// The command-line torsion report runs on the residue lists the cartoon itself builds.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cartoon/RibbonGeometry.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Process.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"

namespace {

using Molecule::Model::MoleculeModel;

// A list whose torsion line is absent keeps an empty string here, which then differs from the
// letters of a list that has residues.
struct ReportedList {
    size_t residues = 0;
    std::string torsions;
};

// The "list of N residues" lines of the report and the torsion letters under each.
std::vector<ReportedList> ReportedLists(const std::string& output) {
    // Headers open a new entry and torsion lines fill the latest one, so the result keeps the
    // report's order, which the test later matches by index.
    std::vector<ReportedList> lists;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("list of ", 0) == 0) {
            ReportedList list;
            // The prefix is 8 characters long and stoul stops at the first non-digit, so "list of
            // 12 residues" gives 12.
            list.residues = std::stoul(line.substr(8));
            lists.push_back(list);
        } else if (line.rfind("  torsions ", 0) == 0 && !lists.empty()) {
            // The 11 characters dropped are the two leading spaces, the word and the space after
            // it. The emptiness test above is needed because back() on an empty vector is
            // undefined.
            lists.back().torsions = line.substr(11);
        }
    }
    return lists;
}

// One letter per residue; a code that is neither HELIX nor STRAND becomes C, so HELIX, HELIX,
// STRAND and some other code give "HHEC".
std::string Letters(const std::vector<int>& ss) {
    std::string letters;
    for (int code : ss) letters += code == RibbonGeometry::HELIX ? 'H' : code == RibbonGeometry::STRAND ? 'E' : 'C';
    return letters;
}

TEST(SstorsionTool, ReportsTheCartoonsOwnListsAndTheirCodes) {
    engine::Log::SetEcho(false);
    // One chain after the other with TER lines, hetero groups after them; a nucleic acid.
    for (const char* id : {"6lu7", "6vxx", "1y26"}) {
        // Adds the entry's id to a failure message, since the same assertions run for three
        // entries.
        SCOPED_TRACE(id);
        const std::string path = std::string(BRIMVALE_PDB_DIR) + "/" + id + ".pdb";
        engine::ProcessOptions options;
        options.program = BRIMVALE_SSTORSION;
        options.arguments = {path};
        options.redirectOutput = true;
        options.redirectError = true;
        std::string error;
        auto tool = engine::Process::Start(options, &error);
        ASSERT_TRUE(tool) << error;
        // The exit code and the collected output are read only after the tool has ended, with a
        // minute as the limit.
        ASSERT_TRUE(tool->WaitForExit(std::chrono::seconds(60)));
        ASSERT_EQ(tool->exitCode(), 0) << tool->errorOutput();
        const std::vector<ReportedList> reported = ReportedLists(tool->output());

        // The model is shared static state, so the entry loaded in the previous round has to go
        // before this one is read.
        MoleculeModel::Reset();
        const auto text = engine::Files::ReadAllText(path);
        ASSERT_TRUE(text);
        ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path), "");
        const std::vector<Ribbons::ListToBuild> lists = Ribbons::ListsOfMolecule();
        // Fatal on purpose: the loop below indexes the reported lists by k and would run past
        // their end if there were fewer.
        ASSERT_EQ(reported.size(), lists.size());
        for (size_t k = 0; k < lists.size(); ++k) {
            std::vector<int> ss, hand;
            // The order matters: gap filling rewrites the codes that the first call puts in ss.
            // The second output, hand, is required by the call but not compared.
            RibbonGeometry::CalculateSecondaryStructures(lists[k].residues, ss, hand);
            RibbonGeometry::FillSingleGaps(ss);
            EXPECT_EQ(reported[k].residues, lists[k].residues.size()) << "list " << k;
            EXPECT_EQ(reported[k].torsions, Letters(ss)) << "list " << k;
        }
        MoleculeModel::Reset();
        // The split flag is static as well and is set back separately, so that it doesn't carry
        // over into the next load.
        ParseData::ParsePDB::RequestPDB::mustSplitDictList = false;
    }
}

}  // namespace
