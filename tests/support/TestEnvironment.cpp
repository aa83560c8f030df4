// Every test program sets its own environment before main, so that each test (one process per
// test under CTest, or the whole program run by hand) and every process a test starts sees the
// same variables. Values set outside are overwritten: the tests must not depend on the shell.
#include <stdio.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Files.hpp"

namespace {

struct Variable {
    const char* name;
    const char* value;
};

// BRIMVALE_DATA_DIR is the program's own folder: two programs run in parallel never share the
// persistent folder (preferences, thumbnail cache, downloaded entries). LIBGL_ALWAYS_SOFTWARE is
// not set: offscreen rendering is Mesa's llvmpipe either way, and with it LeakSanitizer's tracer
// crashes at the exit of some pixel tests.
constexpr std::array<Variable, 4> kVariables{{
    {"SDL_VIDEODRIVER", "offscreen"},
    {"SDL_AUDIODRIVER", "dummy"},
    {"BRIMVALE_PDB_DIR", BRIMVALE_PDB_DIR},
    {"BRIMVALE_DATA_DIR", BRIMVALE_TEST_DATA_DIR},
}};

bool SetVariables() {
    for (const Variable& variable : kVariables) ::setenv(variable.name, variable.value, 1);
    std::error_code error;
    std::filesystem::create_directories(BRIMVALE_TEST_DATA_DIR, error);
    return true;
}

[[maybe_unused]] const bool kVariablesSet = SetVariables();

// What a child shell prints for the variable.
std::string SeenByAChild(std::string_view name) {
    const std::string command = "printf '%s' \"$" + std::string(name) + "\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "(popen failed)";
    std::string out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

}  // namespace

TEST(TestEnvironment, EveryVariableReachesTheTestAndTheProcessesItStarts) {
    for (const Variable& variable : kVariables) {
        SCOPED_TRACE(variable.name);
        const char* value = std::getenv(variable.name);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, variable.value);
        EXPECT_EQ(SeenByAChild(variable.name), variable.value);
    }
    // The persistent folder of a test without an override is this program's own folder.
    const std::filesystem::path data = engine::Files::persistentDataPath();
    EXPECT_EQ(data, std::filesystem::path(BRIMVALE_TEST_DATA_DIR));
    EXPECT_EQ(data.filename(), BRIMVALE_TEST_PROGRAM);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(std::getenv("BRIMVALE_PDB_DIR")) / "6lu7.pdb"));
}
