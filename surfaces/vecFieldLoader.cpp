// Streamline tracing: every step looks up the vector of the current cell after checking that
// the cell lies in the grid.
#include "surfaces/vecFieldLoader.hpp"

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/FieldLineModel.hpp"
#include "surfaces/FieldLineStyle.hpp"
#include "surfaces/ReadDX.hpp"

using engine::Vector3;

// Follows field vectors through a grid of cells and hands the resulting lines to the display.
// CalcFieldline drives the work: it builds a grid, fills it from the OpenDX gradients, converts
// every tenth surface vertex to cell units, traces from there and places the points back in the
// scene. Filling has to come before tracing, because a new grid holds zero vectors and these end a
// line at its first point. Negative sizes count as 0, and a grid without cells gives no lines.
vecFieldLoader::Grid::Grid(int x, int y, int z)
    : dim0(std::max(x, 0)), dim1(std::max(y, 0)), dim2(std::max(z, 0)),
      _grid(static_cast<std::size_t>(dim0) * dim1 * dim2, Vector3(0.0f)) {}

std::string vecFieldLoader::Grid::init(const std::string& vecFieldName) {
    std::ifstream in(vecFieldName);
    if (!in) return "cannot open " + vecFieldName;
    std::string line;
    std::size_t n = 0;
    for (int i = 0; i < dim0; ++i)
        for (int j = 0; j < dim1; ++j)
            for (int k = 0; k < dim2; ++k, ++n) {
                if (!std::getline(in, line))
                    return vecFieldName + ": the file ends after " + std::to_string(n) + " of " +
                           std::to_string(_grid.size()) + " lines";
                float v[3];
                const char* p = line.data();
                const char* end = line.data() + line.size();
                for (float& c : v) {
                    while (p < end && (*p == ' ' || *p == '\t')) ++p;
                    const auto [ptr, ec] = std::from_chars(p, end, c);
                    // A number has to end at a blank, a carriage return or the end of the line, so
                    // "1.5abc" is refused. Whatever follows the third number and its separator is
                    // ignored.
                    if (ec != std::errc() || (ptr < end && *ptr != ' ' && *ptr != '\t' && *ptr != '\r'))
                        return vecFieldName + ": line " + std::to_string(n + 1) + " does not start with three numbers";
                    p = ptr;
                }
                at(i, j, k) = Vector3(v[0], v[1], v[2]);
            }
    return {};
}

std::string vecFieldLoader::Grid::init2() {
    engine::GameObject* box = engine::GameObject::Find("LoadBox");
    ReadDX* reader = box ? box->GetComponent<ReadDX>() : nullptr;
    if (!reader || reader->_grid.Empty()) return "no OpenDX grid on \"LoadBox\"";
    // Gradients count as current when their number equals the number of grid points; only a
    // different size triggers the calculation.
    if (reader->gradient.size() != reader->_grid.Size()) reader->calGradient();
    // The skipped layers keep their zero vectors, so a line that reaches them stops. With X = 10,
    // dim0 is 8 and i runs from 0 to 5.
    for (int i = 0; i < dim0 - 2; ++i)
        for (int j = 0; j < dim1 - 2; ++j)
            for (int k = 0; k < dim2 - 2; ++k) at(i, j, k) = reader->getGradient(i, j, k);
    return {};
}

bool vecFieldLoader::Grid::inside(const Vector3& pos) const {
    // For length 8 this accepts values above -1 up to and including 8: -0.5 rounds up to zero, 8.1
    // rounds up to 9 and fails. NaN fails too.
    auto within = [](float c, int length) {
        const float up = std::ceil(c);
        return up >= 0.0f && up <= static_cast<float>(length);
    };
    return within(pos.x, dim0) && within(pos.y, dim1) && within(pos.z, dim2);
}

std::vector<Vector3> vecFieldLoader::Grid::Trace(const Vector3& start) const {
    std::vector<Vector3> points;
    auto cellOf = [&](const Vector3& p, int& i, int& j, int& k) {
        const float fi = std::trunc(p.x), fj = std::trunc(p.y), fk = std::trunc(p.z);
        // The range is tested on the floats because casting a value that int cannot hold is
        // undefined. The negated form also turns NaN away.
        if (!(fi >= 0.0f && fj >= 0.0f && fk >= 0.0f && fi < dim0 && fj < dim1 && fk < dim2)) return false;
        i = static_cast<int>(fi), j = static_cast<int>(fj), k = static_cast<int>(fk);
        return true;
    };
    int i = 0, j = 0, k = 0;
    if (!cellOf(start, i, j, k)) return points;
    points.push_back(start);
    while (static_cast<int>(points.size()) < MAX_POINTS) {
        // A point on the far face passes inside() but has no cell: the line ends there.
        if (!cellOf(points.back(), i, j, k)) break;
        const Vector3 g = at(i, j, k);
        if (engine::Magnitude(g) <= MIN_STEP) break;
        // The step is the whole vector, unscaled: from x = 2.5 a vector of 0.4 leads to 2.9, still
        // cell 2, so the same vector applies again.
        const Vector3 next = points.back() + g;
        if (!inside(next)) break;
        points.push_back(next);
    }
    return points;
}

std::vector<Vector3> vecFieldLoader::Grid::displayStreamline(float x, float y, float z, Vector3 delta,
                                                             Vector3 origin) const {
    std::vector<Vector3> points = Trace(Vector3(x, y, z));
    for (Vector3& p : points) p = ToScene(p, delta, origin);
    return points;
}

Vector3 vecFieldLoader::ToScene(const Vector3& p, const Vector3& delta, const Vector3& origin) {
    return Vector3(-(origin.x + delta.x * p.x), origin.y + delta.y * p.y, origin.z + delta.z * p.z);
}

// Inverse of ToScene: with origin 10 and delta 0.5, cell position 4 becomes scene x -12, and (12 -
// 10) / 0.5 gives 4 again. A zero delta yields infinity or NaN, which Trace answers with an empty
// line.
Vector3 vecFieldLoader::ToGrid(const Vector3& scene, const Vector3& delta, const Vector3& origin) {
    return Vector3((-scene.x - origin.x) / delta.x, (scene.y - origin.y) / delta.y, (scene.z - origin.z) / delta.z);
}

std::string vecFieldLoader::CalcFieldline(int X, int Y, int Z, Vector3 delta, Vector3 origin) {
    using Molecule::Model::MoleculeModel;
    // Cleared before anything can fail, so after an error this list is empty while the display
    // keeps its earlier lines.
    lines.clear();
    grid = std::make_unique<Grid>(X - 2, Y - 2, Z - 2);
    if (std::string failed = grid->init2(); !failed.empty()) {
        engine::Log::Error("vecFieldLoader > " + failed);
        return failed;
    }
    const auto& seeds = MoleculeModel::vertices;
    for (std::size_t v = 0; v < seeds.size(); v += 10) {
        const Vector3 start = ToGrid(seeds[v], delta, origin);
        // Seeds start on the grid point below them.
        auto line = grid->displayStreamline(std::trunc(start.x), std::trunc(start.y), std::trunc(start.z), delta, origin);
        if (!line.empty()) lines.push_back(std::move(line));
    }
    if (engine::GameObject* manager = engine::GameObject::Find("FieldLineManager"))
        if (auto* model = manager->GetComponent<FieldLineModel>()) model->killCurrentEffects();
    MoleculeModel::FieldLineList = lines;
    MoleculeModel::fieldLineFileExists = true;
    Molecule::View::FieldLineStyle::DisplayFieldLine();
    return {};
}
