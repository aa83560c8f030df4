// The dot-bracket writer and the drawing tool's argument list.
#include <gtest/gtest.h>

#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"
#include "tools/VARNA.hpp"

using Pairs = std::vector<std::array<int, 2>>;

TEST(DotBracket, PairsMarkTheirResiduesAndOthersLeaveTheStringAsItIs) {
    struct Case {
        int length;
        Pairs pairs;
        const char* expected;
    };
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
    engine::Preferences::SetString(VARNA::kJarKey, "/opt/my tools/varna \"3\".jar");
    const auto options = VARNA::generateImage("GG AA", "((..))", "/tmp/out dir", "test.png");
    EXPECT_EQ(options.program, "java");
    EXPECT_EQ(options.arguments,
              (std::vector<std::string>{"-cp", "/opt/my tools/varna \"3\".jar", "fr.orsay.lri.varna.applications.VARNAcmd",
                                        "-sequenceDBN", "GG AA", "-structureDBN", "((..))", "-o", "test.png"}));
    EXPECT_EQ(options.workingDirectory, "/tmp/out dir");
    engine::Preferences::DeleteKey(VARNA::kJarKey);
    EXPECT_EQ(VARNA::generateImage("A", ".", "/tmp", "x.png").arguments[1], "/usr/share/java/varna.jar");
}
