#include "surfaces/PDBtoDEN.hpp"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/GenerateMesh.hpp"

namespace {

using Molecule::Model::MoleculeModel;

constexpr int kReach = 8;  // an atom touches the 17 x 17 x 17 points around its cell
// Below this many atom-cell visits one thread does it faster than starting several.
constexpr double kThreadedWork = 2e7;

struct Bump {
    engine::Vector3 g;  // fractional grid position
    int cx, cy, cz;     // nearest grid point
    float width;
    float sign;
};

std::string FormatCorner(const engine::Vector3& v) {
    std::string text = "(";
    text += engine::FormatFloat(v.x, 1);
    text += ", ";
    text += engine::FormatFloat(v.y, 1);
    text += ", ";
    text += engine::FormatFloat(v.z, 1);
    return text += ")";
}

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

double Cells(float resolution, const engine::Vector3& extent) {
    return std::floor(static_cast<double>(resolution * extent.x + 40.0f)) *
           std::floor(static_cast<double>(resolution * extent.y + 40.0f)) *
           std::floor(static_cast<double>(resolution * extent.z + 40.0f));
}

constexpr int kSpan = 2 * kReach + 1;

// exp(-(d/w)^2) splits into one factor per axis, so each atom needs 3 x 17 exponentials instead
// of one per touched cell.
void Factors(double* out, int low, int high, float centre, float width) {
    const double w = static_cast<double>(width);
    for (int i = low; i <= high; ++i) {
        const double r = (static_cast<double>(i) - static_cast<double>(centre)) / w;
        out[i - low] = std::exp(-(r * r));
    }
}

struct Ranges {
    int aLow, aHigh, bLow, bHigh, eLow, eHigh;
};

// The cells of the grid a bump touches within the planes x0 <= x < x1; false when none.
bool Touched(const ScalarGrid& grid, const Bump& bump, int x0, int x1, Ranges& r) {
    r.aLow = std::max(bump.cx - kReach, x0);
    r.aHigh = std::min(bump.cx + kReach, x1 - 1);
    r.bLow = std::max(bump.cy - kReach, 0);
    r.bHigh = std::min(bump.cy + kReach, grid.Y - 1);
    r.eLow = std::max(bump.cz - kReach, 0);
    r.eHigh = std::min(bump.cz + kReach, grid.Z - 1);
    return r.aLow <= r.aHigh && r.bLow <= r.bHigh && r.eLow <= r.eHigh;
}

// The y and z factors of bumps [first, last), 2 x 17 per bump: the same for every band of x
// planes, so computed once however many bands a bump spans.
void FactorsYZ(const ScalarGrid& grid, const std::vector<Bump>& bumps, std::size_t first, std::size_t last,
               double* out) {
    for (std::size_t k = first; k < last; ++k) {
        const Bump& bump = bumps[k];
        Ranges r;
        if (!Touched(grid, bump, 0, grid.X, r)) continue;
        double* f = out + (k - first) * 2 * kSpan;
        Factors(f, r.bLow, r.bHigh, bump.g.y, bump.width);
        Factors(f + kSpan, r.eLow, r.eHigh, bump.g.z, bump.width);
    }
}

// The cells one bump adds to, row by row along z. Products stay in double and are rounded to
// float per cell, so every cell gets the same value whatever instruction set runs it; the wide
// clones only do more cells per instruction.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void AddBump(float* values, int Y, int Z, const Ranges& r, const double* fx, const double* fy, const double* fz,
             double sign) {
    const int length = r.eHigh - r.eLow + 1;
    for (int a = r.aLow; a <= r.aHigh; ++a) {
        const double sx = sign * fx[a - r.aLow];
        for (int b = r.bLow; b <= r.bHigh; ++b) {
            const double sxy = sx * fy[b - r.bLow];
            float* __restrict row = values + (static_cast<std::size_t>(a) * Y + b) * Z + r.eLow;
            for (int e = 0; e < length; ++e) row[e] += static_cast<float>(sxy * fz[e]);
        }
    }
}

// Adds bumps [first, last) to the planes x0 <= x < x1, in atom order, so every cell sums its
// atoms in the same order whatever the split into threads.
void Accumulate(ScalarGrid& grid, const std::vector<Bump>& bumps, std::size_t first, std::size_t last,
                const double* factorsYZ, int x0, int x1) {
    double fx[kSpan];
    for (std::size_t k = first; k < last; ++k) {
        const Bump& bump = bumps[k];
        Ranges r;
        if (!Touched(grid, bump, x0, x1, r)) continue;
        Factors(fx, r.aLow, r.aHigh, bump.g.x, bump.width);
        const double* fy = factorsYZ + (k - first) * 2 * kSpan;
        AddBump(grid.values.data(), grid.Y, grid.Z, r, fx, fy, fy + kSpan, static_cast<double>(bump.sign));
    }
}

// Runs the caller's work, at most once.
void RunOnce(std::function<void()>& work) {
    if (!work) return;
    const std::function<void()> once = std::move(work);
    work = nullptr;
    once();
}

}  // namespace

float PDBtoDEN::Width(std::string_view element) {
    if (element == "C") return 3.4f;
    if (element == "N") return 3.1f;
    if (element == "O") return 3.04f;
    if (element == "S") return 4.54f;
    if (element == "P") return 3.6f;
    if (element == "H") return 2.4f;
    return 2.0f;
}

float PDBtoDEN::CapResolution(float resolution) { return CapResolution(resolution, MoleculeModel::atomsLocationlist.size()); }

float PDBtoDEN::CapResolution(float resolution, std::size_t n) {
    struct Step {
        std::size_t upTo;
        float resolution;
    };
    static constexpr Step kSteps[] = {{1000, 2.5f},  {2000, 2.2f},  {4000, 2.0f},  {5000, 1.8f},
                                      {6000, 1.7f},  {8000, 1.6f},  {10000, 1.5f}, {14000, 1.4f},
                                      {20000, 1.2f}};
    if (n <= 500) return resolution;
    for (const Step& step : kSteps)
        if (n <= step.upTo) return step.resolution;
    return 1.0f;
}

float PDBtoDEN::LargestResolution(const engine::Vector3& extent) {
    const double limit = static_cast<double>(MAX_GRID_BYTES / sizeof(float));
    float low = 0.0f, high = 1000.0f;
    for (int i = 0; i < 60; ++i) {
        const float middle = (low + high) / 2.0f;
        (Cells(middle, extent) <= limit ? low : high) = middle;
    }
    return std::floor(low * 100.0f) / 100.0f;
}

std::string PDBtoDEN::TranPDBtoDEN(float resolution, bool cap, std::function<void()> alongside) {
    const std::string result = Fill(resolution, cap, alongside);
    RunOnce(alongside);
    return result;
}

std::string PDBtoDEN::Fill(float resolution, bool cap, std::function<void()>& alongside) {
    if (cap) resolution = CapResolution(resolution);
    delta = engine::Vector3(resolution);
    origin = MoleculeModel::MinValue;
    engine::Log::Info("Entering :: Generation of density from PDB");
    gridS = ScalarGrid();
    X = Y = Z = 0;

    const engine::Vector3 extent = MoleculeModel::MaxValue - MoleculeModel::MinValue;
    if (!(std::isfinite(resolution) && resolution > 0.0f) || !Finite(origin) || !Finite(extent) || extent.x < 0.0f ||
        extent.y < 0.0f || extent.z < 0.0f) {
        const std::string message = "Density grid refused: resolution " + engine::FormatFloat(resolution) +
                                    " and molecule box " + FormatCorner(MoleculeModel::MinValue) + " to " +
                                    FormatCorner(MoleculeModel::MaxValue) + " give no grid";
        engine::Log::Error(message);
        return message;
    }
    const double cells = Cells(resolution, extent);
    if (cells * sizeof(float) > static_cast<double>(MAX_GRID_BYTES)) {
        const std::string message =
            "Density grid refused: " + engine::FormatFloat(cells * sizeof(float) / (1 << 20), 0) +
            " MiB of cells at resolution " + engine::FormatFloat(resolution) + " is over the " +
            std::to_string(MAX_GRID_BYTES >> 20) + " MiB limit; use a resolution of " +
            engine::FormatFloat(LargestResolution(extent), 2) + " or less";
        engine::Log::Error(message);
        return message;
    }
    X = static_cast<int>(resolution * extent.x + 40.0f);
    Y = static_cast<int>(resolution * extent.y + 40.0f);
    Z = static_cast<int>(resolution * extent.z + 40.0f);
    engine::Log::Info("Density point X,Y,Z :: " + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(Z));
    engine::Log::Info("Density minValue :: " + FormatCorner(origin));
    gridS = ScalarGrid(X, Y, Z);

    const auto& positions = MoleculeModel::atomsLocationlist;
    const std::size_t n = positions.size();
    const bool bfactorMode = UI::UIData::toggleBfac;
    const bool elementMode = !bfactorMode && UI::UIData::toggleSurf;
    if (!bfactorMode && !elementMode) return "";

    auto shortList = [&](const char* name, std::size_t size) {
        const std::string message = std::string("Density grid refused: ") + name + " has " + std::to_string(size) +
                                    " entries for " + std::to_string(n) + " atoms";
        engine::Log::Error(message);
        return message;
    };
    if (MoleculeModel::atomsTypelist.size() < n) return shortList("the element list", MoleculeModel::atomsTypelist.size());
    if (MoleculeModel::atomHetTypeList.size() < n) return shortList("the record list", MoleculeModel::atomHetTypeList.size());
    if (MoleculeModel::atomsResnamelist.size() < n)
        return shortList("the residue list", MoleculeModel::atomsResnamelist.size());
    // Only the B-factor mode reads B-factors; files without the column still give element surfaces.
    float maxB = 0.0f;
    if (bfactorMode) {
        if (MoleculeModel::BFactorList.empty() || MoleculeModel::BFactorList.size() < n)
            return shortList("the B-factor list", MoleculeModel::BFactorList.size());
        maxB = MoleculeModel::BFactorList[0];
        for (float b : MoleculeModel::BFactorList) maxB = std::max(maxB, b);
    }

    const bool useHetatm = MoleculeModel::useHetatmForSurface;
    const bool useSugar = MoleculeModel::useSugarForSurface;
    const auto& sugars = MoleculeModel::sugarResname;
    std::vector<Bump> bumps;
    bumps.reserve(n);
    std::size_t nonFinite = 0;
    // The record test of every atom is logged after the loop, in atom order, while the workers
    // fill the grid.
    std::vector<bool> hetLines;
    if (!useHetatm) hetLines.reserve(n);
    // Atoms of one residue come together: the sugar look-up runs once per change of name.
    const std::string* lastResname = nullptr;
    bool sugar = false;
    for (std::size_t j = 0; j < n; ++j) {
        const bool het = MoleculeModel::atomHetTypeList[j] == "HETATM";
        if (!useHetatm) hetLines.push_back(het);
        const std::string& resname = MoleculeModel::atomsResnamelist[j];
        if (!lastResname || resname != *lastResname) {
            sugar = std::find(sugars.begin(), sugars.end(), resname) != sugars.end();
            lastResname = &resname;
        }
        if (!((useHetatm || !het || sugar) && (useSugar || !sugar))) continue;
        const engine::Vector3& p = positions[j];
        if (!Finite(p)) {
            ++nonFinite;
            continue;
        }
        Bump bump;
        bump.sign = 1.0f;
        if (bfactorMode) {
            // Every B-factor 0 makes them all equal: the width of equal B-factors. A single
            // B-factor of 0 (or one that gives no finite width) is a bump of no width at all.
            const float width = maxB == 0.0f ? 5.0f : MoleculeModel::BFactorList[j] / maxB * 5.0f;
            if (!std::isfinite(width) || width == 0.0f) continue;
            bump.width = std::abs(width);
            bump.sign = width > 0.0f ? 1.0f : -1.0f;
        } else {
            const auto& type = MoleculeModel::atomsTypelist[j];
            bump.width = Width(type ? std::string_view(type->type) : std::string_view());
        }
        bump.g = (p - origin) * delta + fudgeFactor;
        // An atom outside the molecule's box (stale bounds) touches only the cells it reaches.
        if (!(bump.g.x > -kReach - 1 && bump.g.x < X + kReach && bump.g.y > -kReach - 1 && bump.g.y < Y + kReach &&
              bump.g.z > -kReach - 1 && bump.g.z < Z + kReach))
            continue;
        bump.cx = static_cast<int>(std::nearbyint(bump.g.x));
        bump.cy = static_cast<int>(std::nearbyint(bump.g.y));
        bump.cz = static_cast<int>(std::nearbyint(bump.g.z));
        bumps.push_back(bump);
    }
    auto callingThread = [&] {
        for (const bool het : hetLines) engine::Log::Info(het ? "True" : "False");
        if (nonFinite > 0)
            engine::Log::Warning("Density grid: " + std::to_string(nonFinite) + " atoms with non-finite coordinates left out");
        RunOnce(alongside);
    };

    const double work = static_cast<double>(bumps.size()) * 4913.0;
    int workers = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::min({workers, X, work < kThreadedWork ? 1 : 64});
    // Bumps go in chunks, so the factors kept for them stay small whatever the atom count.
    constexpr std::size_t kChunk = 1 << 15;
    // Left uninitialised: every factor read is written first, and the pages fill on the workers.
    const std::unique_ptr<double[]> factorsYZ(new double[std::min(bumps.size(), kChunk) * 2 * kSpan]);
    if (workers <= 1) {
        callingThread();
        for (std::size_t first = 0; first < bumps.size(); first += kChunk) {
            const std::size_t last = std::min(bumps.size(), first + kChunk);
            FactorsYZ(gridS, bumps, first, last, factorsYZ.get());
            Accumulate(gridS, bumps, first, last, factorsYZ.get(), 0, X);
        }
        return "";
    }

    // The atoms crowd the middle planes, so equal bands of planes would leave most workers idle:
    // the planes are cut into bands of about equal work, twice as many as workers, taken in turn.
    std::vector<double> planeWork(static_cast<std::size_t>(X) + 1, 0.0);
    for (const Bump& bump : bumps) {
        Ranges r;
        if (!Touched(gridS, bump, 0, X, r)) continue;
        const double cells = static_cast<double>(r.bHigh - r.bLow + 1) * (r.eHigh - r.eLow + 1);
        planeWork[static_cast<std::size_t>(r.aLow)] += cells;
        planeWork[static_cast<std::size_t>(r.aHigh) + 1] -= cells;
    }
    double total = 0.0, running = 0.0;
    for (int x = 0; x < X; ++x) total += (running += planeWork[static_cast<std::size_t>(x)]);
    const int bandCount = std::min(X, 2 * workers);
    std::vector<int> bands{0};
    running = 0.0;
    double done = 0.0;
    for (int x = 0; x < X; ++x) {
        running += planeWork[static_cast<std::size_t>(x)];
        done += running;
        const int band = static_cast<int>(bands.size());
        if (band < bandCount && done >= total * band / bandCount && x + 1 < X) bands.push_back(x + 1);
    }
    bands.push_back(X);

    std::atomic<int> nextBand{0};
    std::barrier sync(workers, [&]() noexcept { nextBand.store(0, std::memory_order_relaxed); });
    auto run = [&](int w) {
        for (std::size_t first = 0; first < bumps.size(); first += kChunk) {
            const std::size_t last = std::min(bumps.size(), first + kChunk);
            const std::size_t count = last - first, parts = static_cast<std::size_t>(workers);
            const std::size_t f0 = first + count * static_cast<std::size_t>(w) / parts;
            const std::size_t f1 = first + count * static_cast<std::size_t>(w + 1) / parts;
            FactorsYZ(gridS, bumps, f0, f1, factorsYZ.get() + (f0 - first) * 2 * kSpan);
            sync.arrive_and_wait();
            for (int b; (b = nextBand.fetch_add(1, std::memory_order_relaxed)) + 1 < static_cast<int>(bands.size());)
                Accumulate(gridS, bumps, first, last, factorsYZ.get(), bands[static_cast<std::size_t>(b)],
                           bands[static_cast<std::size_t>(b) + 1]);
            sync.arrive_and_wait();
        }
    };
    std::vector<std::thread> pool;
    // The calling thread logs and does the caller's work; every worker is a thread of its own.
    for (int w = 0; w < workers; ++w) pool.emplace_back(run, w);
    std::exception_ptr failure;
    try {
        callingThread();
    } catch (...) {
        failure = std::current_exception();
    }
    for (auto& thread : pool) thread.join();
    if (failure) std::rethrow_exception(failure);
    return "";
}

void PDBtoDEN::ProSurface(float seuil) {
    GenerateMesh::CreateSurfaceObjects(gridS, seuil, delta, origin, nullptr, "SurfaceManager", false);
    GenerateMesh::Release();
}

void PDBtoDEN::DestroySurface() {
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("SurfaceManager"))
        engine::GameObject::Destroy(object);
}

void PDBtoDEN::Reset() {
    gridS = ScalarGrid();
    X = Y = Z = 0;
    delta = engine::Vector3(0.0f);
    origin = engine::Vector3(0.0f);
    threads = 0;
}
