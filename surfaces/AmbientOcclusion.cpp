// Ambient occlusion: the weighted mean density of the 26 cells around each cell, applied to the
// colour of every atom in that cell.
#include "surfaces/AmbientOcclusion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "surfaces/PDBtoDEN.hpp"

using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdate;

float AmbientOcclusion::Resolution(std::size_t atomCount) {
    if (atomCount >= 2000 && atomCount < 5000) return 0.4f;
    return atomCount > 9999 ? 0.16f : 0.2f;
}

// Fills the class-level state in a fixed order: density grid, its dimensions, the occlusion grid,
// then the density bounds. The atom list and saved colours are replaced last, so a refused grid
// leaves the earlier ones in place.
AmbientOcclusion::AmbientOcclusion() {
    if (MoleculeModel::atomsLocationlist.empty()) throw std::runtime_error("AmbientOcclusion: no molecule is loaded");
    // One carrier of the density component, reused by every construction.
    if (!pdb2den.get()) {
        // Runs on first use and again after Reset, which destroys the carrier and clears both
        // references.
        engine::GameObject* object = engine::GameObject::Create();
        pdb2den = object->ref();
        genDensity = engine::Ref<PDBtoDEN>(object->AddComponent<PDBtoDEN>());
    }
    const float r = Resolution(MoleculeModel::atomsLocationlist.size());
    delta = engine::Vector3(r);
    // The atom objects and colours are gathered while the grid's workers run; they are kept only
    // when the grid is built.
    std::vector<engine::Ref<BallUpdate>> found;
    std::vector<engine::Color> colors;
    // An empty result means the grid was built; otherwise the text is the reason and goes into the
    // exception. The callback writes to the two local vectors by reference.
    const std::string refused = PDBtoDEN::TranPDBtoDEN(r, false, [&] {
        const std::vector<BallUpdate*> components = engine::GameObject::FindObjectsOfType<BallUpdate>();
        found.reserve(components.size());
        for (BallUpdate* ball : components) found.emplace_back(ball);
        colors = MoleculeModel::atomsColorList;
    });
    if (!refused.empty()) throw std::runtime_error("AmbientOcclusion: " + refused);

    density = PDBtoDEN::gridS;
    fudgeFactor = PDBtoDEN::fudgeFactor;
    origin = MoleculeModel::MinValue;
    xDim = density.X;
    yDim = density.Y;
    zDim = density.Z;
    engine::Log::Info("Density grid size :");
    engine::Log::Info(std::to_string(xDim));
    engine::Log::Info(std::to_string(yDim));
    engine::Log::Info(std::to_string(zDim));

    // Same dimensions as density, so one cell index serves both grids.
    occlusion = ScalarGrid(xDim, yDim, zDim);
    if (weighted) {
        WeightedAverages();
    } else {
        // Starts at 1 and stops one short on each axis, because an outer cell lacks some of its 26
        // neighbours.
        for (int i = 1; i + 1 < xDim; ++i)
            for (int j = 1; j + 1 < yDim; ++j)
                for (int k = 1; k + 1 < zDim; ++k) occlusion(i, j, k) = AverageOfSurroundingCubes(i, j, k);
    }
    FillFacesWithZeros();
    SetOcclusionGridBounds();

    balls = std::move(found);
    originalColors = std::move(colors);
    reset = false;
}

// Plain mean, with the cell itself left out. The indices must name an inner cell, since every
// neighbour is read without a range check.
float AmbientOcclusion::AverageOfSurroundingCubes(int i, int j, int k) {
    float sum = 0.0f;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b)
            for (int c = -1; c <= 1; ++c)
                if (a || b || c) sum += density(i + a, j + b, k + c);
    return sum / 26.0f;
}

// The weights add up to 6 + 12 x 0.7071 + 8 x 0.25 = 16.485, and totalWeightFactor is the inverse
// of that, so a uniform density comes back unchanged. With 2 everywhere the sums are 12, 24 and
// 16, and the result is 2 again.
float AmbientOcclusion::WeightedAverageOfSurroundingCubes(int i, int j, int k) {
    float faces = 0.0f, edges = 0.0f, corners = 0.0f;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b)
            for (int c = -1; c <= 1; ++c) {
                // Counts the axes on which the neighbour differs: 1 for a face, 2 for an edge, 3
                // for a corner. The cell itself gives 0 and joins no sum.
                const int off = (a != 0) + (b != 0) + (c != 0);
                const float v = density(i + a, j + b, k + c);
                if (off == 1) faces += v;
                else if (off == 2) edges += v;
                else if (off == 3) corners += v;
            }
    return (faceCoef * faces + diagCoef * edges + cornerCoef * corners) * totalWeightFactor;
}

// WeightedAverageOfSurroundingCubes for every inner cell, a row along z at a time: each cell
// adds its neighbours in the same order as the single-cell form, so the values are equal.
void AmbientOcclusion::WeightedAverages() {
    // With fewer than three cells on an axis there is no inner cell. Returning here also keeps
    // zDim - 2 positive before it becomes an unsigned size, and leaves at least one plane for the
    // thread split.
    if (xDim < 3 || yDim < 3 || zDim < 3) return;
    const std::size_t inner = static_cast<std::size_t>(zDim - 2);
    auto planes = [inner](int i0, int i1) {
        // Allocated inside the call, so each thread sums into rows of its own.
        std::vector<float> faces(inner), edges(inner), corners(inner);
        for (int i = i0; i < i1; ++i)
            for (int j = 1; j + 1 < yDim; ++j) {
                // The sums belong to one (i, j) row and must start from zero for the next.
                std::fill(faces.begin(), faces.end(), 0.0f);
                std::fill(edges.begin(), edges.end(), 0.0f);
                std::fill(corners.begin(), corners.end(), 0.0f);
                for (int a = -1; a <= 1; ++a)
                    for (int b = -1; b <= 1; ++b) {
                        // Points at z = 0 of a neighbouring row. This relies on cells along z
                        // lying next to each other in values.
                        const float* row = &density.values[density.Index(i + a, j + b, 0)];
                        for (int c = -1; c <= 1; ++c) {
                            const int off = (a != 0) + (b != 0) + (c != 0);
                            if (off == 0) continue;
                            float* __restrict sum = off == 1 ? faces.data() : off == 2 ? edges.data() : corners.data();
                            // Element 0 of v is the neighbour of cell z = 1, so k = 0 in the sums
                            // stands for z = 1, just as it does in the output row.
                            const float* __restrict v = row + 1 + c;
                            for (std::size_t k = 0; k < inner; ++k) sum[k] += v[k];
                        }
                    }
                float* out = &occlusion.values[occlusion.Index(i, j, 1)];
                for (std::size_t k = 0; k < inner; ++k)
                    out[k] = (faceCoef * faces[k] + diagCoef * edges[k] + cornerCoef * corners[k]) * totalWeightFactor;
            }
    };
    // Planes apart write rows apart; a few threads for a grid the size of a large molecule's.
    constexpr std::size_t kCellsPerThread = std::size_t{1} << 16;
    // hardware_concurrency may return 0 when the count is unknown; one thread is assumed then.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The smallest of three limits: four threads or the hardware's number, one per inner plane,
    // and one per 65536 cells plus one. A grid of 40 x 40 x 40 has 64000 cells and stays on the
    // calling thread; 100 x 100 x 100 would allow 16 and is held to 4 at most.
    const int threads = static_cast<int>(std::min<std::size_t>(
        {static_cast<std::size_t>(std::min(hardware, 4)), static_cast<std::size_t>(xDim - 2), density.Size() / kCellsPerThread + 1}));
    std::vector<std::thread> pool;
    // Each slice ends where the next begins, so no plane is missed or written twice. With xDim 12
    // and four threads, the calling thread takes planes 1-2 and the others 3-5, 6-7 and 8-10.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(planes, 1 + (xDim - 2) * t / threads, 1 + (xDim - 2) * (t + 1) / threads);
    planes(1, 1 + (xDim - 2) / threads);
    // Every row must be written before the caller goes on to use occlusion, and a std::thread must
    // be joined before it is destroyed.
    for (auto& thread : pool) thread.join();
}

// Gives the outer cells, which neither averaging form writes, a defined value. An atom in such a
// cell counts as fully open in Occlude.
void AmbientOcclusion::FillFacesWithZeros() {
    if (xDim <= 0 || yDim <= 0 || zDim <= 0) return;
    for (int i = 0; i < xDim; ++i)
        for (int j = 0; j < yDim; ++j) {
            float* row = &occlusion.values[occlusion.Index(i, j, 0)];
            // On an outer x or y plane the whole z row is border; elsewhere just its two ends are.
            if (i == 0 || j == 0 || i == xDim - 1 || j == yDim - 1) {
                std::fill(row, row + zDim, 0.0f);
            } else {
                row[0] = 0.0f;
                row[zDim - 1] = 0.0f;
            }
        }
}

// The bounds come from density, not from occlusion. Occlude divides by this maximum, and a mean of
// neighbours does not exceed it beyond rounding, so the open share stays between 0 and 1 for
// non-negative densities.
void AmbientOcclusion::SetOcclusionGridBounds() {
    minDensity = std::numeric_limits<float>::max();
    maxDensity = -std::numeric_limits<float>::max();
    for (float v : density.values) {
        minDensity = std::min(minDensity, v);
        maxDensity = std::max(maxDensity, v);
    }
    engine::Log::Info("Density bounds, min and max:");
    engine::Log::Info(engine::FormatFloat(minDensity));
    engine::Log::Info(engine::FormatFloat(maxDensity));
}

// Belongs before Occlude; afterwards it would save the already scaled colours as the ones Revert
// restores.
void AmbientOcclusion::BuildColorList() { originalColors = MoleculeModel::atomsColorList; }

// Scales the model's colour list in place. A second call without Revert in between multiplies the
// factors, so 0.65 twice leaves about 0.42 of the colour.
void AmbientOcclusion::Occlude() {
    engine::Log::Info(engine::FormatFloat(maxDensity));
    skippedAtoms = 0;
    auto& colors = MoleculeModel::atomsColorList;
    for (const auto& ref : balls) {
        BallUpdate* ball = ref.get();
        // Atom objects destroyed since the grid was built are passed over and not counted as
        // skipped.
        if (!ball) continue;
        // Turns the world position into a cell: offset from the molecule's lower corner, times
        // cells per unit, plus the grid's shift. With delta 0.2, an offset of 17 and a shift of 1,
        // the sum is 4.4 and the cell is 4.
        const engine::Vector3 p = ball->transform()->position();
        // Halves go to the even neighbour (the default rounding mode).
        const long i = std::lrint(delta.x * (p.x - origin.x) + fudgeFactor.x);
        const long j = std::lrint(delta.y * (p.y - origin.y) + fudgeFactor.y);
        const long k = std::lrint(delta.z * (p.z - origin.z) + fudgeFactor.z);
        // The number indexes the colour list, so an atom whose number does not fit that list is
        // skipped and counted too.
        if (i < 0 || j < 0 || k < 0 || i >= xDim || j >= yDim || k >= zDim || ball->number < 0 ||
            static_cast<std::size_t>(ball->number) >= colors.size()) {
            ++skippedAtoms;
            continue;
        }
        const float o = occlusion(static_cast<int>(i), static_cast<int>(j), static_cast<int>(k));
        // An empty grid (maximum 0) occludes nothing.
        const float open = maxDensity > 0.0f ? (maxDensity - o) / maxDensity : 1.0f;
        engine::Color& c = colors[static_cast<std::size_t>(ball->number)];
        // With a maximum of 4, an occlusion of 2 gives 0.5 x 1.3 = 0.65, while an occlusion of 0
        // gives 1.3 and brightens the atom. Alpha is scaled along with the colour.
        const float factor = open * compensationFactor;
        c = engine::Color(c.r * factor, c.g * factor, c.b * factor, c.a * factor);
    }
    if (skippedAtoms > 0)
        engine::Log::Warning("AmbientOcclusion: " + std::to_string(skippedAtoms) + " atoms outside the grid were left as they were");
    BallUpdate::resetColors = true;
    isEnabled = true;
}

// Replaces the whole list with the saved copy, dropping any colour change made since. The grids
// stay, so Occlude can run again without a rebuild.
void AmbientOcclusion::Revert() {
    engine::Log::Info("AmbientOcclusion: reverting to original colors.");
    MoleculeModel::atomsColorList = originalColors;
    BallUpdate::resetColors = true;
    isEnabled = false;
}

// Does not touch the model's colours, and clears the saved ones, so Revert has to come first if
// the effect is on.
void AmbientOcclusion::Reset() {
    if (engine::GameObject* object = pdb2den.get()) engine::GameObject::DestroyImmediate(object);
    pdb2den = {};
    genDensity = {};
    density = occlusion = ScalarGrid();
    balls.clear();
    delta = origin = fudgeFactor = engine::Vector3(0.0f);
    xDim = yDim = zDim = 0;
    originalColors.clear();
    minDensity = maxDensity = 0.0f;
    isEnabled = reset = false;
    weighted = true;
    compensationFactor = 1.3f;
    skippedAtoms = 0;
}
