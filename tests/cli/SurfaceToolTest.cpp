// The surface tool on the APBS potential of 1UBQ: the counts it prints for both iso-surfaces,
// the OBJ it writes (read back here line by line) and a broken grid refused with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/RunProgram.hpp"
#include "engine/system/Process.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The grid sits in a folder beside the PDB files, so the path steps up one level from the
// configured directory.
const std::string kDxPath = std::string(BRIMVALE_PDB_DIR) + "/../dx/1ubq.dx";

// RunProgram keeps both streams, so a test can parse output() as JSON and quote errorOutput() when
// a check fails. A program that did not start comes back as null with only an expectation
// recorded, so callers assert the pointer before they wait on it.
std::unique_ptr<engine::Process> RunSurface(std::vector<std::string> arguments) {
    return clitest::RunProgram(BRIMVALE_SURFACE, std::move(arguments));
}

TEST(SurfaceTool, BothIsoSurfacesOfThePotentialAreCountedAndWrittenAsOneObjGroupEach) {
    const fs::path folder = fs::path(BRIMVALE_TEST_OUTPUT_DIR) / "surface-tool";
    fs::create_directories(folder);
    const fs::path obj = folder / "pot.obj";
    // Level -1 is given before 1. The checks by index further down need the summary and the OBJ
    // groups to keep this order.
    auto run = RunSurface({kDxPath, "--iso", "-1", "--iso", "1", "--obj", obj.string()});
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->WaitForExit(120s));
    ASSERT_EQ(run->exitCode(), 0) << run->errorOutput();
    const auto summary = nlohmann::json::parse(run->output());
    EXPECT_EQ(summary["grid"], nlohmann::json::array({65, 65, 65}));
    ASSERT_EQ(summary["isoSurfaces"].size(), 2u);
    EXPECT_LT(summary["minimum"].get<double>(), -1.0);
    EXPECT_GT(summary["maximum"].get<double>(), 1.0);

    // Read back: one group per level, as many v and vn lines as counted, faces within their group.
    std::ifstream in(obj);
    ASSERT_TRUE(in);
    // Each g line adds one entry to all three vectors, so index s is the s-th group. total runs on
    // through the file, because OBJ vertex numbers do not restart with a group.
    std::vector<std::size_t> vertices, normals, faces;
    std::size_t total = 0, firstOfGroup = 0;
    bool indicesValid = true;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "g") {
            // With 100 vertices in the first group, the second stores 100 here and its faces may
            // use 101 and up.
            firstOfGroup = total;
            vertices.push_back(0), normals.push_back(0), faces.push_back(0);
        } else if (kind == "v") {
            // back() on an empty vector is undefined, so a vertex ahead of the first group ends
            // the test.
            ASSERT_FALSE(vertices.empty());
            ++vertices.back(), ++total;
        } else if (kind == "vn") {
            ++normals.back();
        } else if (kind == "f") {
            ++faces.back();
            for (int c = 0; c < 3; ++c) {
                std::string corner;
                words >> corner;
                // A corner such as 7//7 gives vertex 7. Without a slash, find returns npos and
                // substr keeps the whole word.
                const std::size_t index = std::stoul(corner.substr(0, corner.find('/')));
                // OBJ counts from 1, hence strictly above firstOfGroup. The flag gathers all
                // corners into one result instead of one failure per corner.
                indicesValid = indicesValid && index > firstOfGroup && index <= total;
            }
        }
    }
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_TRUE(indicesValid);
    for (std::size_t s = 0; s < 2; ++s) {
        const auto& entry = summary["isoSurfaces"][s];
        SCOPED_TRACE(entry.dump());
        EXPECT_EQ(entry["level"].get<double>(), s == 0 ? -1.0 : 1.0);
        EXPECT_GT(entry["triangles"].get<std::size_t>(), 1000u);
        EXPECT_EQ(entry["vertices"].get<std::size_t>(), vertices[s]);
        EXPECT_EQ(normals[s], vertices[s]);
        EXPECT_GT(faces[s], 0u);
        // The file may hold fewer faces than the triangles counted, but not more.
        EXPECT_LE(faces[s], entry["triangles"].get<std::size_t>());
    }
}

TEST(SurfaceTool, ABrokenGridOrAMissingLevelIsRefusedWithItsReason) {
    const fs::path folder = fs::path(BRIMVALE_TEST_OUTPUT_DIR) / "surface-tool";
    fs::create_directories(folder);
    const fs::path broken = folder / "broken.dx";
    std::ofstream(broken) << "object 1 class gridpositions counts 2 2 2\norigin 0 0 0\ndelta 1 0 0\ndelta 0 1 0\n"
                             "delta 0 0 0\nobject 2 class gridconnections counts 2 2 2\n"
                             "object 3 class array type double rank 0 items 8 data follows\n1 2 3\n4 5 6\n7 8\n";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    };
    // Exit code 1 goes with a grid that is refused, 2 with arguments that cannot be used.
    const Case cases[] = {
        {{broken.string(), "--iso", "1"}, 1, "line 5: the spacing along z is \"0\"; it must be above 0"},
        {{kDxPath}, 2, "an OpenDX grid needs at least one --iso level"},
        {{kDxPath, "--iso", "one"}, 2, "--iso takes a number"},
    };
    for (const Case& c : cases) {
        auto run = RunSurface(c.arguments);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->WaitForExit(60s));
        EXPECT_EQ(run->exitCode(), c.exitCode);
        EXPECT_NE(run->errorOutput().find(c.says), std::string::npos) << run->errorOutput();
    }
}

}  // namespace
