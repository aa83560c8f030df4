// The dot-bracket writer, the drawing tool's argument list, and the billboard's cycle with a
// stand-in tool (exit, image loaded, next run; a tool that cannot start; destruction stopping
// a tool that still runs), then once with the real tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "model/MoleculeModel.hpp"
#include "tools/PlotManager.hpp"
#include "tools/VARNA.hpp"
#include "tools/VARNABillboard.hpp"

namespace fs = std::filesystem;
using Molecule::Model::MoleculeModel;
using Pairs = std::vector<std::array<int, 2>>;

// Follows a pair list from dot-bracket text through the tool's argument list to an image on a
// billboard. The billboard tests share the static fields of MoleculeModel, filled by
// StoreGuanineCytosine, and the preference under VARNA::kJavaKey, which selects the program to
// run. Each of them settles that preference before it creates a billboard. It then steps the
// harness until the billboard's counters show that the external process got far enough.
TEST(DotBracket, PairsMarkTheirResiduesAndOthersLeaveTheStringAsItIs) {
    struct Case {
        int length;
        Pairs pairs;
        const char* expected;
    };
    // Residue numbers count from 1, so the pair (1, 5) marks characters 0 and 4, and giving it in
    // both orders changes nothing. A pair with one end outside the sequence marks neither end: (2,
    // 6) in a length of 5 leaves residue 2 a dot. In the overwrite case (1, 3) first gives
    // "(.)..", then (3, 5) turns the third character into an opening bracket.
    const Case cases[] = {
        {5, {}, "....."},
        {0, {{1, 2}}, ""},
        {5, {{1, 5}, {5, 1}}, "(...)"},
        {6, {{2, 5}, {1, 6}, {6, 1}, {5, 2}}, "((..))"},
        {5, {{3, 3}}, "....."},          // a residue with itself
        {5, {{2, 6}, {0, 3}}, "....."},  // past the sequence, before it
        {5, {{1, 3}, {3, 5}}, "(.(.)"},  // a later pair overwrites the mark
        {4, {{-1, 2}}, "...."},
    };
    for (const auto& c : cases) {
        const std::string structure = VARNA::generateStructureString(c.length, c.pairs);
        EXPECT_EQ(structure, c.expected) << c.length;
        EXPECT_EQ(structure.size(), static_cast<std::size_t>(c.length));
    }
    // A long sequence keeps one character per residue.
    EXPECT_EQ(VARNA::generateStructureString(10000, {{1, 10000}}).size(), 10000u);
}

TEST(DrawingTool, EveryValueIsOneArgumentRunInTheOutputFolder) {
    engine::TestHarness harness;
    // The space and the quotes in the path, like the space in the sequence below, would split or
    // vanish if the values were joined into one shell line.
    engine::Preferences::SetString(VARNA::kJarKey, "/opt/my tools/varna \"3\".jar");
    const auto options = VARNA::generateImage("GG AA", "((..))", "/tmp/out dir", "test.png");
    EXPECT_EQ(options.program, "java");
    EXPECT_EQ(options.arguments,
              (std::vector<std::string>{"-cp", "/opt/my tools/varna \"3\".jar", "fr.orsay.lri.varna.applications.VARNAcmd",
                                        "-sequenceDBN", "GG AA", "-structureDBN", "((..))", "-o", "test.png"}));
    EXPECT_EQ(options.workingDirectory, "/tmp/out dir");
    // With the key gone the default jar path comes back; arguments[1] is the value that follows
    // "-cp".
    engine::Preferences::DeleteKey(VARNA::kJarKey);
    EXPECT_EQ(VARNA::generateImage("A", ".", "/tmp", "x.png").arguments[1], "/usr/share/java/varna.jar");
}

namespace {

// A guanine and a cytosine paired in one plane (as in the search's own test), scale table set.
void StoreGuanineCytosine() {
    // Positions and names run in parallel, three beads per residue. The base beads, indices 2 and
    // 5, lie 4.8 apart on the x axis. Beads 1 and 4 sit at distance 1 from their own base bead, at
    // 2.76 and 2.17 radians from the direction to the partner. Every z is 0, which puts both
    // residues in one plane.
    MoleculeModel::atomsPelorinLocationlist = {{-1.0f, -1.0f, 0.0f}, {std::cos(2.76f), std::sin(2.76f), 0.0f},
                                               {0, 0, 0},           {5.8f, -1.0f, 0.0f},
                                               {4.8f - std::cos(2.17f), std::sin(2.17f), 0.0f}, {4.8f, 0, 0}};
    MoleculeModel::atomsNamelist = {"P", "G1", "G2", "P", "CY", "C1"};
    MoleculeModel::residues.clear();
    MoleculeModel::residues[1] = {0, 1, 2};
    MoleculeModel::residues[2] = {3, 4, 5};
    // One bead index per residue, in residue order, pointing into the two lists above.
    MoleculeModel::baseIdx = {2, 5};
    // The table gets its full size first, so that index 14 exists; entries not written below stay
    // 0.
    MoleculeModel::scale_RNA.assign(15, 0.0f);
    MoleculeModel::scale_RNA[9] = 2.0f;
    MoleculeModel::scale_RNA[11] = 2.0f;
    MoleculeModel::scale_RNA[12] = 1.5f;
    MoleculeModel::scale_RNA[13] = 2.0f;
    MoleculeModel::scale_RNA[14] = 3.0f;
    MoleculeModel::sequence = "GC";
}

class BillboardCycle : public ::testing::Test {
protected:
    void SetUp() override {
        StoreGuanineCytosine();
        VARNABillboard::RegisterTemplate();
        camera_ = engine::GameObject::Create("Main Camera");
        plots_ = engine::GameObject::Create("PlotManager")->AddComponent<PlotManager>();
        // The chart has to exist under this name before a billboard runs, since the first cycle
        // test expects to find values in it.
        plots_->PlotCreate(VARNABillboard::kChartName, 0.0f, 10.0f, engine::Color(1, 1, 0, 1), 10.0f, 10.0f);
        fs::create_directories(tools_);
        // A 4 x 2 picture for the stand-in tool to "draw".
        std::vector<engine::Color32> pixels(8, engine::Color32{200, 10, 10, 255});
        const auto png = engine::EncodePNG(4, 2, pixels);
        // The temporary stream closes at the end of the statement, so the picture is complete on
        // disk before a script copies it.
        std::ofstream(tools_ / "picture.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    void TearDown() override { MoleculeModel::Reset(); }

    // A stand-in for the Java runtime doing `body` in the output folder.
    void UseTool(const std::string& body) {
        const fs::path path = tools_ / "java";
        // Closing the stream within this statement matters here too: Linux refuses to execute a
        // file that is still open for writing. A second call replaces the script under the same
        // path.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        engine::Preferences::SetString(VARNA::kJavaKey, path.string());
    }

    // Returns null when the template or its component is missing. ASSERT macros cannot be used in
    // a function that returns a value, so each caller asserts on the result itself.
    VARNABillboard* MakeBillboard() {
        auto* object = engine::Instantiate(VARNABillboard::kTemplateName, engine::kZero,
                                           engine::QuaternionIdentity(), camera_->transform());
        EXPECT_NE(object, nullptr);
        auto* billboard = object ? object->GetComponent<VARNABillboard>() : nullptr;
        EXPECT_NE(billboard, nullptr);
        return billboard;
    }

    engine::TestHarness harness;
    engine::GameObject* camera_ = nullptr;
    PlotManager* plots_ = nullptr;
    // Must stay declared after harness: members are initialised in declaration order, and this one
    // calls harness.dataDir().
    fs::path tools_ = harness.dataDir() / "tools";
};

}  // namespace

TEST_F(BillboardCycle, EachExitLoadsTheImageAndStartsTheNextRunWithTheCurrentPairs) {
    // printf repeats its format for each argument, so every argument ends in a bar and one that
    // was split would show. Both relative file names land in the output folder because the tool
    // runs there.
    UseTool("printf '%s|' \"$@\" > args.txt; cp '" + (tools_ / "picture.png").string() + "' test.png");
    auto* billboard = MakeBillboard();
    ASSERT_NE(billboard, nullptr);
    harness.Step();
    // MakeBillboard passes a zero position, so this offset does not come from the call.
    EXPECT_EQ(billboard->transform()->localPosition(), engine::Vector3(2.0f, -1.0f, 3.0f));
    EXPECT_EQ(billboard->outputDirectory, engine::Files::dataPath().string() + "/Resources");
    // Three cycles cannot be reached by a single run, so this also proves that an exit leads to a
    // new start.
    ASSERT_TRUE(harness.StepUntilReal([&] { return billboard->imagesLoaded() >= 1 && billboard->cycles() >= 3; }, 30));

    std::ifstream args(fs::path(billboard->outputDirectory) / "args.txt");
    std::string line;
    std::getline(args, line);
    // Residues 1 and 2 pair, which makes the whole structure "()". The script prints no newline,
    // so one getline reads all the arguments.
    EXPECT_EQ(line, "-cp|/usr/share/java/varna.jar|fr.orsay.lri.varna.applications.VARNAcmd|-sequenceDBN|GC|"
                    "-structureDBN|()|-o|test.png|");
    auto* chart = plots_->Find(VARNABillboard::kChartName);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->HasValues());
    auto* renderer = billboard->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(renderer->material()->mainTexture());
    ASSERT_NE(texture, nullptr);
    // The size of the 4 x 2 picture written in SetUp, which shows that the texture came from the
    // tool's file.
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
}

TEST_F(BillboardCycle, AToolThatCannotStartIsReportedOnceAndNoFurtherCycleRuns) {
    engine::Preferences::SetString(VARNA::kJavaKey, (tools_ / "no-java-here").string());
    // Capturing begins before the billboard exists, so that an error from its very first start is
    // not missed.
    engine::LogCapture capture;
    auto* billboard = MakeBillboard();
    ASSERT_NE(billboard, nullptr);
    ASSERT_TRUE(harness.StepUntilReal([&] { return !billboard->toolStarts(); }, 10));
    // These extra steps give a second attempt time to happen. The count staying at 1 shows that
    // the failed start itself counts as a cycle.
    harness.Step(30);
    EXPECT_EQ(billboard->cycles(), 1);
    int errors = 0;
    for (const auto& entry : capture.entries())
        errors += entry.level == engine::LogLevel::Error &&
                  entry.message.find("the drawing tool could not be started") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(BillboardCycle, AFailingRunIsReportedAndDestroyingTheBillboardStopsARunningTool) {
    UseTool("echo 'no display' >&2; exit 3");
    engine::LogCapture capture;
    auto* failing = MakeBillboard();
    ASSERT_NE(failing, nullptr);
    // Unlike a failed start, a run that exits with an error does not end the cycle: a second one
    // follows. Its start also means that the first exit has been handled.
    ASSERT_TRUE(harness.StepUntilReal([&] { return failing->cycles() >= 2; }, 30));
    bool reported = false;
    for (const auto& entry : capture.entries())
        reported |= entry.level == engine::LogLevel::Error &&
                    entry.message.find("exited with code 3: no display") != std::string::npos;
    EXPECT_TRUE(reported);
    engine::GameObject::Destroy(failing->gameObject());
    // Lets the destruction take effect before the script is replaced for the next billboard.
    harness.Step();

    // The shell writes its own process id, and exec then turns that same process into sleep. The
    // recorded id is therefore the tool's, with no child process left beside it.
    UseTool("echo $$ > pid.txt; exec sleep 60");
    auto* running = MakeBillboard();
    ASSERT_NE(running, nullptr);
    const fs::path pidFile = fs::path(engine::Files::dataPath()) / "Resources" / "pid.txt";
    // The redirection creates the file before echo fills it, so existence alone could lead to
    // reading an empty file.
    ASSERT_TRUE(harness.StepUntilReal([&] { return fs::exists(pidFile) && fs::file_size(pidFile) > 0; }, 30));
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    // Shows that the process is alive first; without this the check after the destruction would
    // prove nothing.
    EXPECT_TRUE(fs::exists("/proc/" + std::to_string(pid)));
    engine::GameObject::Destroy(running->gameObject());
    // A killed process keeps its /proc entry until its parent has waited for it, so the entry
    // disappears only after both have happened.
    harness.Step(2);
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid)));  // killed and reaped
}

TEST_F(BillboardCycle, TheRealToolDrawsTheStructureOntoTheBillboard) {
    // Without the key the default program "java" runs, so this test needs a Java runtime and the
    // jar at its default path.
    engine::Preferences::DeleteKey(VARNA::kJavaKey);
    auto* billboard = MakeBillboard();
    ASSERT_NE(billboard, nullptr);
    ASSERT_TRUE(harness.StepUntilReal([&] { return billboard->imagesLoaded() >= 1; }, 60));
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(
        billboard->GetComponent<engine::MeshRenderer>()->material()->mainTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 50);
    EXPECT_GT(texture->height(), 50);
}
