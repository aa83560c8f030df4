// The demo-scene data tool: the files it writes from the shared entries, and a missing entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/RunProgram.hpp"
#include "engine/core/Files.hpp"
#include "model/RnaBeads.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::unique_ptr<engine::Process> RunDemoScenes(std::vector<std::string> arguments) {
    return clitest::RunProgram(BRIMVALE_DEMOSCENES, std::move(arguments));
}

// Removes what an earlier run left and doesn't create the folder again, so a file found there
// later was written by the run under test.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(BRIMVALE_TEST_OUTPUT_DIR) / name;
    fs::remove_all(folder);
    return folder;
}

struct Point {
    double x, y, z;
};

// Left squared to spare a square root, so limits must be squared too: a 5 unit limit is written
// 5.0 * 5.0.
double Distance2(const Point& a, const Point& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// Scans every point on each call. With no points it returns 1e30, which fails the upper limits
// used below instead of passing them.
double Nearest2(const Point& p, const std::vector<Point>& points) {
    double best = 1e30;
    for (const auto& q : points) best = std::min(best, Distance2(p, q));
    return best;
}

// Coordinates are cut by column, 8 characters each from offsets 30, 38 and 46, because
// neighbouring PDB fields may touch without a space. HETATM records count as atoms too. A matching
// line too short for a field, or with a blank one, makes substr or stod throw.
std::vector<Point> AtomsOf(const std::string& pdb) {
    std::vector<Point> atoms;
    std::istringstream in(pdb);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("ATOM", 0) == 0 || line.rfind("HETATM", 0) == 0)
            atoms.push_back({std::stod(line.substr(30, 8)), std::stod(line.substr(38, 8)), std::stod(line.substr(46, 8))});
    return atoms;
}

}  // namespace

TEST(DemoScenesTool, WritesTheRnaModelAndTheFieldLineSceneInTheEntriesOwnFrame) {
    const fs::path out = FreshFolder("demoscenes");
    // No --pdb-dir is given here, so the tool has to find the entries through its own default.
    auto run = RunDemoScenes({"--out", out.string()});
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->WaitForExit(120s));
    ASSERT_EQ(run->exitCode(), 0) << run->errorOutput();
    EXPECT_NE(run->output().find("17RA_gg.pdb: 459 beads of 71 nucleotides (1 beads missing, 0 residues skipped)"),
              std::string::npos)
        << run->output();

    const auto written = engine::Files::ReadAllText(out / "17RA_gg.pdb");
    ASSERT_TRUE(written);
    const auto entry = engine::Files::ReadAllText(fs::path(BRIMVALE_PDB_DIR) / "1y26.pdb");
    ASSERT_TRUE(entry);
    // The expected text is computed here from 1y26.pdb with the library's own functions, so this
    // checks that the tool writes their result unchanged, not that the bead mapping itself is
    // right.
    EXPECT_EQ(*written, Molecule::Model::RnaBeadsToPdb(Molecule::Model::MapAtomsToRnaBeads(*entry, "1y26.pdb")));

    // The molecule as it is; the surface on its atoms.
    const fs::path scene = out / "Scenes" / "fieldlines";
    const auto ubiquitin = engine::Files::ReadAllText(fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb");
    ASSERT_TRUE(ubiquitin);
    // Both sides are optionals. The right one is known to hold text, so a file the tool failed to
    // write compares unequal.
    EXPECT_EQ(engine::Files::ReadAllText(scene / "fieldline.pdb"), ubiquitin);
    const std::vector<Point> atoms = AtomsOf(*ubiquitin);
    const auto obj = engine::Files::ReadLines(scene / "fieldline.obj");
    ASSERT_TRUE(obj);
    std::vector<Point> vertices;
    std::size_t faces = 0;
    for (const auto& line : *obj) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // The whole first word is compared, so "vn" and "vt" lines are not taken for vertices.
        if (kind == "v") {
            Point p{};
            ASSERT_TRUE(words >> p.x >> p.y >> p.z) << line;
            vertices.push_back(p);
        }
        faces += kind == "f";
    }
    ASSERT_GT(vertices.size(), 1000u);
    // A closed triangle mesh has about twice as many faces as vertices (2V - 4 on a sphere: 1000
    // vertices, 1996 faces), while a torn or partly written one can fall below this.
    EXPECT_GT(faces, vertices.size());
    // Each check scans all atoms, so only every 50th vertex is tried; with more than 1000 vertices
    // that is at least 21 checks.
    for (std::size_t v = 0; v < vertices.size(); v += 50)
        ASSERT_LT(Nearest2(vertices[v], atoms), 5.0 * 5.0) << "vertex " << v << " is off the molecule";

    // The lines start on the surface and stay inside the potential's grid (1ubq.dx: 65^3 points
    // from its origin at its spacing), give or take the one cell the tracer walks beyond a face.
    const auto dx = engine::Files::ReadLines(fs::path(BRIMVALE_PDB_DIR) / ".." / "dx" / "1ubq.dx");
    ASSERT_TRUE(dx);
    // Starts at zero so that an axis without a delta line is caught by the product check after the
    // loop.
    Point origin{}, spacing{};
    for (const auto& line : *dx) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "origin") words >> origin.x >> origin.y >> origin.z;
        // On an axis-aligned grid each delta line has one nonzero number, whose place names the
        // axis and whose value equals the sum: "delta 0 0.5 0" sets spacing.y to 0.5. The order of
        // the lines therefore doesn't matter.
        if (key == "delta") {
            double a = 0, b = 0, c = 0;
            words >> a >> b >> c;
            (a != 0 ? spacing.x : b != 0 ? spacing.y : spacing.z) = a + b + c;
        }
    }
    ASSERT_GT(spacing.x * spacing.y * spacing.z, 0.0);
    const auto json = nlohmann::json::parse(*engine::Files::ReadAllText(scene / "fieldline.json"));
    const auto& lines = json.at("lines");
    ASSERT_GT(lines.size(), 20u);
    for (const auto& line : lines) {
        // A line is a flat array x, y, z, x, y, z and so on, so its length is a multiple of 3, and
        // 9 numbers mean at least three points.
        ASSERT_EQ(line.size() % 3, 0u);
        ASSERT_GE(line.size(), 9u);
        for (std::size_t k = 0; k < line.size(); k += 3) {
            const Point p{line[k].get<double>(), line[k + 1].get<double>(), line[k + 2].get<double>()};
            // The 65th point lies 64 spacings from the origin, so 65 spacings is one cell beyond
            // it. With origin -10 and spacing 0.5 the grid ends at 22 and x may run from -10.5 to
            // 22.5; the 1e-3 absorbs rounding.
            EXPECT_GE(p.x, origin.x - spacing.x - 1e-3);
            EXPECT_LE(p.x, origin.x + 65 * spacing.x + 1e-3);
            EXPECT_GE(p.y, origin.y - spacing.y - 1e-3);
            EXPECT_LE(p.y, origin.y + 65 * spacing.y + 1e-3);
            EXPECT_GE(p.z, origin.z - spacing.z - 1e-3);
            EXPECT_LE(p.z, origin.z + 65 * spacing.z + 1e-3);
        }
        const Point first{line[0].get<double>(), line[1].get<double>(), line[2].get<double>()};
        // This is the squared diagonal of one grid cell, so 4 times it allows two diagonals. With
        // spacing 0.5 on each axis it is 0.75, the limit is 3.0, and a start may lie about 1.73
        // from the nearest vertex.
        const double cell2 = Distance2({0, 0, 0}, spacing);
        EXPECT_LT(Nearest2(first, vertices), 4.0 * cell2) << "a line starts off the surface";
    }
}

TEST(DemoScenesTool, AFolderWithoutTheEntriesEndsWithAnErrorAndWritesNothing) {
    const fs::path out = FreshFolder("demoscenes-missing");
    // The entry folder named here lies inside the folder just removed, so it cannot exist when the
    // tool starts.
    auto run = RunDemoScenes({"--out", out.string(), "--pdb-dir", (out / "nothing").string()});
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->WaitForExit(60s));
    EXPECT_EQ(run->exitCode(), 1);
    EXPECT_NE(run->errorOutput().find("cannot read"), std::string::npos) << run->errorOutput();
    // Looks for the bead file alone; an output folder created before the error would not fail the
    // test.
    EXPECT_FALSE(fs::exists(out / "17RA_gg.pdb"));
}
