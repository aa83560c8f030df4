// surface FILE.pdb [--resolution R] [--threshold T] [--obj OUT.obj] [--grid OUT.dx]: the density
// surface of a structure, as the desktop Surface window builds it, summarised as one JSON object
// (grid size, vertex, triangle and object counts, closed or not, area, seconds per step).
// --obj writes the welded mesh and --grid the density grid, both in the file's own frame.
// surface FILE.dx --iso V [--iso V ...] [--obj OUT.obj]: the iso-surfaces of an OpenDX potential
// at each level, as the Electrostatics window builds them, in the same form.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <charconv>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "meshing/Splitting.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/ReadDX.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Molecule::Model::MoleculeModel;

// Seconds since start, from a steady clock that changes to the system time cannot disturb.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
// The scale sets the decimals kept: 1e4 turns 1.23456 into 1.2346, while 100, used for areas,
// turns 12.3456 into 12.35.
double Rounded(double value, double scale = 1e4) { return std::round(value * scale) / scale; }

constexpr const char* kUsage =
    "usage: surface FILE.pdb [--resolution R] [--threshold T] [--obj OUT.obj] [--grid OUT.dx]\n"
    "       surface FILE.dx --iso V [--iso V ...] [--obj OUT.obj]\n"
    "  --resolution R  grid cells per angstrom (default 2.75, lowered by atom count as the Surface window does;\n"
    "                  a value given here is used as it is)\n"
    "  --threshold T   iso level of the density (default 0.5; a negative one flips the triangles)\n"
    "  --obj OUT.obj   the welded mesh as Wavefront OBJ (positions and normals)\n"
    "  --grid OUT.dx   the density grid as OpenDX\n"
    "  --iso V         with an OpenDX grid: an iso-surface at the level V (negative levels enclose the\n"
    "                  values below them); --obj then writes one group per level\n";

// The model frame mirrors x and adds the offset; files leave it as the structure file has it.
engine::Vector3 ToFileFrame(const engine::Vector3& p) {
    // The x line is a mirror plus a shift, y and z a shift alone. With offset (10, -5, 2) the
    // model point (3, 4, 6) becomes (7, 9, 4). Code that writes directions or triangles has to
    // allow for the mirror itself, as WriteObj does.
    const engine::Vector3& o = MoleculeModel::Offset;
    return {o.x - p.x, p.y - o.y, p.z - o.z};
}

// Closed and consistently wound: every directed edge matched by its reverse.
bool IsClosed(const std::vector<int>& triangles) {
    // Each edge as (low, high, +1 or -1 for its direction); sorted, the signs of one edge sum to 0.
    std::vector<std::tuple<int, int, int>> edges;
    // Three corners give three edges, so the index count is also the largest number of edges.
    edges.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            // (k + 1) % 3 closes the triangle, from its last corner back to the first.
            const int a = triangles[t + k], b = triangles[t + (k + 1) % 3];
            // An edge between equal corners is skipped. A triangle welded to (4, 4, 9) then adds 4
            // to 9 and 9 to 4, which cancel, so collapsed triangles do not make a closed mesh look
            // open.
            if (a != b) edges.emplace_back(std::min(a, b), std::max(a, b), a < b ? 1 : -1);
        }
    // Sorting brings all uses of one undirected edge together, so a single pass can add up their
    // signs.
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size();) {
        // A lone triangle leaves a sum of 1 or -1 on each edge. Two neighbours that run along
        // their shared edge the same way give 2 or -2, which also fails, so flipped triangles are
        // found as well as holes.
        int sum = 0;
        std::size_t j = i;
        for (; j < edges.size() && std::get<0>(edges[j]) == std::get<0>(edges[i]) &&
               std::get<1>(edges[j]) == std::get<1>(edges[i]);
             ++j)
            sum += std::get<2>(edges[j]);
        if (sum != 0) return false;
        // j already stands on the first entry of the next edge.
        i = j;
    }
    // A mesh without triangles ends here too and counts as closed.
    return true;
}

// Writes positions, then normals, then faces. The faces use one index for both position and
// normal, so mesh.normals has to run parallel to mesh.vertices.
bool WriteObj(const std::string& path, const MeshData& mesh) {
    std::ofstream out(path);
    out << "# density surface: " << mesh.vertices.size() << " vertices\n";
    for (const auto& v : mesh.vertices) {
        const engine::Vector3 p = ToFileFrame(v);
        out << "v " << engine::FormatFloat(p.x, 4) << ' ' << engine::FormatFloat(p.y, 4) << ' '
            << engine::FormatFloat(p.z, 4) << '\n';
    }
    // Normals are directions: x is mirrored like the positions, but the offset is not applied.
    for (const auto& n : mesh.normals)
        out << "vn " << engine::FormatFloat(-n.x, 4) << ' ' << engine::FormatFloat(n.y, 4) << ' '
            << engine::FormatFloat(n.z, 4) << '\n';
    // Mirroring x reverses the winding; triangles welded to fewer than three corners are left out.
    const auto& t = mesh.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] == t[i + 1] || t[i + 1] == t[i + 2] || t[i] == t[i + 2]) continue;
        // OBJ counts from 1, hence the + 1, and the corners are taken last to first: triangle (0,
        // 1, 2) becomes "f 3//3 2//2 1//1".
        const int a = t[i + 2] + 1, b = t[i + 1] + 1, c = t[i] + 1;
        out << "f " << a << "//" << a << ' ' << b << "//" << b << ' ' << c << "//" << c << '\n';
    }
    // A failed open or write leaves the stream in its failed state, so this one test answers for
    // the steps above.
    return static_cast<bool>(out);
}

bool WriteDx(const std::string& path, const ScalarGrid& grid) {
    std::ofstream out(path);
    // delta holds grid cells per unit length, so the step between points is its inverse: 2 cells
    // per angstrom give 0.5.
    const double spacing = 1.0 / PDBtoDEN::delta.x;
    // Grid point (i, j, k) lies at (i - 18) / resolution + origin in the model frame; the x axis
    // runs the other way in the file frame.
    const engine::Vector3 last((grid.X - 1 - 18.0f) / PDBtoDEN::delta.x + PDBtoDEN::origin.x,
                               (0 - 18.0f) / PDBtoDEN::delta.y + PDBtoDEN::origin.y,
                               (0 - 18.0f) / PDBtoDEN::delta.z + PDBtoDEN::origin.z);
    // The header wants the corner with the smallest coordinates. Because x is mirrored, that is
    // the point with the largest i. With 41 points, 2 cells per unit and a grid origin of 0, the
    // model x is (40 - 18) / 2 = 11, which becomes offset.x - 11 in the file.
    const engine::Vector3 origin = ToFileFrame(last);
    out << "# atom density grid\n";
    out << "object 1 class gridpositions counts " << grid.X << ' ' << grid.Y << ' ' << grid.Z << '\n';
    out << "origin " << engine::FormatDouble(origin.x) << ' ' << engine::FormatDouble(origin.y) << ' '
        << engine::FormatDouble(origin.z) << '\n';
    out << "delta " << engine::FormatDouble(spacing) << " 0 0\n";
    out << "delta 0 " << engine::FormatDouble(spacing) << " 0\n";
    out << "delta 0 0 " << engine::FormatDouble(spacing) << '\n';
    out << "object 2 class gridconnections counts " << grid.X << ' ' << grid.Y << ' ' << grid.Z << '\n';
    out << "object 3 class array type double rank 0 items " << grid.Size() << " data follows\n";
    // Shortest text that reads back as the same float, three values a line.
    std::string line;
    // Counts values over the whole grid, not per row, so the lines of three run on across row
    // ends.
    int column = 0;
    char number[32];
    // i runs downwards so that x grows in the file frame, in step with the origin and the positive
    // delta above. z varies fastest, then y, then x, the order in which OpenDX lists its values.
    for (int i = grid.X - 1; i >= 0; --i)
        for (int j = 0; j < grid.Y; ++j)
            for (int k = 0; k < grid.Z; ++k) {
                const auto end = std::to_chars(number, number + sizeof number, grid(i, j, k)).ptr;
                line.append(number, end);
                line.push_back(++column % 3 == 0 ? '\n' : ' ');
                // Text is gathered and handed over in pieces of about 64 KB, which spares a stream
                // call per value and keeps the whole grid from being held as text.
                if (line.size() > (1 << 16)) out << line, line.clear();
            }
    // Ends a last line of one or two values: 7 values give two full lines and one with a single
    // value. The header words that follow must start on a new line.
    if (column % 3 != 0) line.push_back('\n');
    out << line;
    out << "attribute \"dep\" string \"positions\"\n";
    out << "object \"density\" class field\n";
    out << "component \"positions\" value 1\ncomponent \"connections\" value 2\ncomponent \"data\" value 3\n";
    return static_cast<bool>(out);
}

// Half the length of the cross product of two sides: corners (0,0,0), (3,0,0) and (0,4,0) give 12
// / 2 = 6. Collapsed triangles add nothing.
double Area(const MeshData& mesh) {
    double area = 0.0;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.triangles[t]];
        area += 0.5 * engine::Magnitude(engine::Cross(mesh.vertices[mesh.triangles[t + 1]] - a,
                                                      mesh.vertices[mesh.triangles[t + 2]] - a));
    }
    return area;
}

// The grid is read without an offset, so its frame is the file's: the meshes are written as built.
int Potential(const std::string& input, const std::vector<float>& levels, const std::string& objPath) {
    // Returns the process exit status. The JSON is printed only at the very end, so a refused grid
    // or an unwritable OBJ leaves standard output empty.
    nlohmann::json times;
    auto start = Clock::now();
    ReadDX reader;
    const std::string refused = reader.ReadFile(input);
    if (!refused.empty()) {
        std::cerr << "surface: " << refused << "\n";
        return 1;
    }
    times["read"] = Rounded(Since(start));
    // Iterators into the grid's values, not copies, so the grid has to stay unchanged until the
    // summary has read them.
    const auto [low, high] = std::minmax_element(reader._grid.values.begin(), reader._grid.values.end());
    nlohmann::json surfaces = nlohmann::json::array();
    std::vector<MeshData> meshes;
    start = Clock::now();
    for (float level : levels) {
        MeshData mesh = GenerateMesh::BuildSurface(reader._grid, level, reader._delta, reader._origin, true);
        // Everything measured on the mesh has to be taken before it is moved into meshes below.
        nlohmann::json entry = {
            {"level", level},
            {"vertices", mesh.vertices.size()},
            {"triangles", mesh.triangles.size() / 3},
            {"objects", Splitting().Split(static_cast<const MeshData&>(mesh)).size()},
            {"closed", IsClosed(mesh.triangles)},
            {"area", Rounded(Area(mesh), 100)},
        };
        // The two reasons are told apart by the grid's range: with values from -3 to 5, level 6
        // lies outside, while level 2 is inside and was simply not crossed.
        if (mesh.triangles.empty())
            entry["note"] = level > *high || level < *low ? "empty surface: the level lies outside the grid's values"
                                                         : "empty surface: the values never cross the level";
        surfaces.push_back(entry);
        meshes.push_back(std::move(mesh));
    }
    // Covers building as well as splitting, the closed test and the area, for all levels together.
    times["isoSurfaces"] = Rounded(Since(start));
    nlohmann::json summary = {
        {"file", input},
        {"grid", {reader.X, reader.Y, reader.Z}},
        {"origin", {reader._origin.x, reader._origin.y, reader._origin.z}},
        {"spacing", {reader._delta.x, reader._delta.y, reader._delta.z}},
        {"minimum", *low},
        {"maximum", *high},
        {"isoSurfaces", surfaces},
        {"seconds", times},
    };
    if (!objPath.empty()) {
        std::ofstream out(objPath);
        out << "# iso-surfaces of " << input << "\n";
        // OBJ numbers vertices from 1 through the whole file, not per group. If the first mesh has
        // 100 vertices, vertex 0 of the second is written as 101.
        std::size_t base = 1;
        for (std::size_t s = 0; s < meshes.size(); ++s) {
            const MeshData& mesh = meshes[s];
            // meshes was filled in the order of levels, so s names the same surface in both.
            out << "g level_" << engine::FormatFloat(levels[s]) << '\n';
            for (const auto& v : mesh.vertices)
                out << "v " << engine::FormatFloat(v.x, 4) << ' ' << engine::FormatFloat(v.y, 4) << ' '
                    << engine::FormatFloat(v.z, 4) << '\n';
            for (const auto& n : mesh.normals)
                out << "vn " << engine::FormatFloat(n.x, 4) << ' ' << engine::FormatFloat(n.y, 4) << ' '
                    << engine::FormatFloat(n.z, 4) << '\n';
            const auto& t = mesh.triangles;
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                if (t[i] == t[i + 1] || t[i + 1] == t[i + 2] || t[i] == t[i + 2]) continue;
                // The corner order is kept, unlike in WriteObj, because no axis is mirrored here.
                const std::size_t a = t[i] + base, b = t[i + 1] + base, c = t[i + 2] + base;
                out << "f " << a << "//" << a << ' ' << b << "//" << b << ' ' << c << "//" << c << '\n';
            }
            // Advances by all the vertices written, including any that no face uses, or the next
            // group would point at the wrong ones.
            base += mesh.vertices.size();
        }
        if (!out) {
            std::cerr << "surface: cannot write " << objPath << "\n";
            return 1;
        }
        summary["obj"] = objPath;
    }
    std::cout << summary.dump() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, objPath, gridPath;
    float resolution = PDBtoDEN::DEFAULT_RESOLUTION, threshold = 0.5f;
    // Stays true only while the resolution is the default; a resolution given by the user is
    // passed on without lowering.
    bool cap = true;
    std::vector<float> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like, so "--iso -1" reads -1 as the level and
        // not as an option. It moves i on, so the main loop does not see the value again.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "surface: " << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        auto number = [&](float& target) {
            const std::string text = value();
            const auto parsed = engine::ParseFloat(text);
            // Infinity and NaN are refused along with text that does not parse.
            if (!parsed || !std::isfinite(*parsed)) {
                std::cerr << "surface: " << arg << " takes a number, not \"" << text << "\"\n";
                std::exit(2);
            }
            target = *parsed;
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--resolution") {
            number(resolution);
            cap = false;
        } else if (arg == "--threshold") {
            number(threshold);
        } else if (arg == "--iso") {
            // The new element is added first and then filled through its reference. A bad number
            // exits the program, so no half-read level is ever used.
            number(levels.emplace_back());
        } else if (arg == "--obj") {
            objPath = value();
        } else if (arg == "--grid") {
            gridPath = value();
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "surface: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else if (input.empty()) {
            input = arg;
        } else {
            std::cerr << "surface: one structure file at a time\n" << kUsage;
            return 2;
        }
    }
    if (input.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Only the ending decides the mode, in lower case and with at least one character before it.
    const bool potential = input.size() > 3 && input.compare(input.size() - 3, 3, ".dx") == 0;
    // Refuses both mismatches at once: a grid without levels, and levels without a grid.
    if (potential != !levels.empty()) {
        std::cerr << (potential ? "surface: an OpenDX grid needs at least one --iso level\n"
                                : "surface: --iso is for OpenDX grids (FILE.dx)\n")
                  << kUsage;
        return 2;
    }
    engine::Log::SetEcho(false);
    if (potential) {
        if (!gridPath.empty()) {
            std::cerr << "surface: --grid writes a density grid; an OpenDX input has one already\n";
            return 2;
        }
        return Potential(input, levels, objPath);
    }
    nlohmann::json times;
    auto start = Clock::now();
    // The "read" time taken below spans loading the text and building the molecule.
    const auto text = engine::Files::ReadAllText(input);
    if (!text) {
        std::cerr << "surface: cannot read " << input << "\n";
        return 1;
    }
    Molecule::Model::AtomModel::InitAtomic();
    const std::string error = Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, input);
    if (!error.empty()) {
        std::cerr << "surface: " << error << "\n";
        return 1;
    }
    times["read"] = Rounded(Since(start));

    start = Clock::now();
    // An empty string means success, as with the reader's error above; otherwise it is the message
    // to show.
    const std::string refused = PDBtoDEN::TranPDBtoDEN(resolution, cap);
    if (!refused.empty()) {
        std::cerr << "surface: " << refused << "\n";
        return 1;
    }
    times["densityGrid"] = Rounded(Since(start));
    const ScalarGrid& grid = PDBtoDEN::GridS();
    // Starting at 0 means that a grid without positive values reports a maximum of 0.
    float peak = 0.0f;
    for (float v : grid.values) peak = std::max(peak, v);

    MeshData mesh = GenerateMesh::BuildSurface(grid, threshold, PDBtoDEN::delta, PDBtoDEN::origin, false);
    // These four come from GenerateMesh's own timings, not from start, and are read straight after
    // the build they belong to.
    times["marchingCubes"] = Rounded(GenerateMesh::lastTimes.marchingCubes);
    times["toWorld"] = Rounded(GenerateMesh::lastTimes.offset);
    times["smoothing"] = Rounded(GenerateMesh::lastTimes.smoothing);
    times["normals"] = Rounded(GenerateMesh::lastTimes.normals);

    start = Clock::now();
    Splitting splitting;
    // The cast passes the mesh as const, as it is still needed for the area, the closed test and
    // the OBJ file.
    const std::size_t objects = splitting.Split(static_cast<const MeshData&>(mesh)).size();
    times["split"] = Rounded(Since(start));

    double area = 0.0;
    std::size_t degenerate = 0;
    // The same sum as in Area, done here so that one pass also counts the collapsed triangles.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.triangles[t]];
        const engine::Vector3 cross = engine::Cross(mesh.vertices[mesh.triangles[t + 1]] - a, mesh.vertices[mesh.triangles[t + 2]] - a);
        area += 0.5 * engine::Magnitude(cross);
        const int i = mesh.triangles[t], j = mesh.triangles[t + 1], k = mesh.triangles[t + 2];
        // The comparison gives 0 or 1, so a triangle with two or three equal corners counts once.
        degenerate += i == j || j == k || i == k;
    }

    // "triangles" includes the degenerate ones, which WriteObj leaves out: 1000 triangles with 4
    // degenerate give 996 faces in the OBJ file.
    nlohmann::json summary = {
        {"file", input},
        {"atoms", MoleculeModel::atomsLocationlist.size()},
        {"resolution", Rounded(PDBtoDEN::delta.x)},
        {"threshold", threshold},
        {"grid", {grid.X, grid.Y, grid.Z}},
        {"gridMaximum", Rounded(peak)},
        {"vertices", mesh.vertices.size()},
        {"triangles", mesh.triangles.size() / 3},
        {"degenerateTriangles", degenerate},
        {"objects", objects},
        {"closed", IsClosed(mesh.triangles)},
        {"area", Rounded(area, 100)},
        {"seconds", times},
    };
    // Follows the same split as for potentials, but only against the top: a threshold over the
    // peak cannot meet any value.
    if (mesh.triangles.empty())
        summary["note"] = threshold > peak ? "empty surface: the threshold is above the grid's maximum"
                                           : "empty surface: the density never crosses the threshold";
    if (!objPath.empty()) {
        start = Clock::now();
        if (!WriteObj(objPath, mesh)) {
            std::cerr << "surface: cannot write " << objPath << "\n";
            return 1;
        }
        summary["obj"] = objPath;
        // The summary holds its own copy of times, so the timings of the writing steps go into
        // that copy; adding them to times here would not show in the output.
        summary["seconds"]["writeObj"] = Rounded(Since(start));
    }
    if (!gridPath.empty()) {
        start = Clock::now();
        if (!WriteDx(gridPath, grid)) {
            std::cerr << "surface: cannot write " << gridPath << "\n";
            return 1;
        }
        summary["gridFile"] = gridPath;
        summary["seconds"]["writeGrid"] = Rounded(Since(start));
    }
    // Printed last, after both files are written, so a failed write exits with 1 and no JSON.
    std::cout << summary.dump() << "\n";
    return 0;
}
