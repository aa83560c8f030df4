// The density grid and the marching cubes of 6VXX (23,694 atoms) at the default resolution (the
// Surface window's, lowered by atom count) and at 0.5 angstrom spacing, and of 1UBQ; the grid and
// the cubes of 6VXX at 0.5 angstrom also on one thread, to show what the worker threads gain.
// WithNormals adds the vertex normals of the welded mesh, the step to set against a marcher that
// returns welded vertices, triangles and normals.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/MarchingCubes.hpp"
#include "surfaces/PDBtoDEN.hpp"

namespace {

std::string loaded;

void Load(const std::string& entry) {
    if (loaded == entry) return;
    engine::Log::SetEcho(false);
    Molecule::Model::AtomModel::InitAtomic();
    const std::string path = std::string(BRIMVALE_PDB_DIR) + "/" + entry;
    const auto text = engine::Files::ReadAllText(path);
    if (!text || !Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path).empty()) std::abort();
    loaded = entry;
}

// resolution 0: the default, capped by atom count.
void Grid(const std::string& entry, float resolution) {
    Load(entry);
    const std::string refused = resolution > 0.0f ? PDBtoDEN::TranPDBtoDEN(resolution, false)
                                                  : PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true);
    if (!refused.empty()) std::abort();
}

void Label(benchmark::State& state) {
    state.SetLabel(std::to_string(PDBtoDEN::X) + "x" + std::to_string(PDBtoDEN::Y) + "x" + std::to_string(PDBtoDEN::Z) +
                   " at " + std::to_string(PDBtoDEN::delta.x).substr(0, 4) + " cells/A");
}

void DensityGrid(benchmark::State& state, const std::string& entry, float resolution, int threads) {
    PDBtoDEN::threads = threads;
    for (auto _ : state) Grid(entry, resolution);
    PDBtoDEN::threads = 0;
    Label(state);
}

// threads 0: the marcher's own choice.
void MarchCubes(benchmark::State& state, const std::string& entry, float resolution, int threads, bool normals) {
    Grid(entry, resolution);
    MarchingCubes::target = 0.5f;
    MarchingCubes::threads = threads;
    GenerateMesh::threads = threads;
    std::size_t vertices = 0, triangles = 0;
    for (auto _ : state) {
        MeshData mesh = MarchingCubes::CreateMesh(PDBtoDEN::GridS());
        if (normals) GenerateMesh::ProperlyCalculateNormals(mesh);
        vertices = mesh.vertices.size();
        triangles = mesh.triangles.size() / 3;
        benchmark::DoNotOptimize(mesh);
    }
    MarchingCubes::threads = 0;
    GenerateMesh::threads = 0;
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["triangles"] = static_cast<double>(triangles);
    Label(state);
}

BENCHMARK_CAPTURE(DensityGrid, 1UBQ_default, std::string("1ubq.pdb"), 0.0f, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MarchCubes, 1UBQ_default, std::string("1ubq.pdb"), 0.0f, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DensityGrid, 6VXX_default, std::string("6vxx.pdb"), 0.0f, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MarchCubes, 6VXX_default, std::string("6vxx.pdb"), 0.0f, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DensityGrid, 6VXX_0_5A, std::string("6vxx.pdb"), 2.0f, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DensityGrid, 6VXX_0_5A_one_thread, std::string("6vxx.pdb"), 2.0f, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MarchCubes, 6VXX_0_5A, std::string("6vxx.pdb"), 2.0f, 0, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MarchCubes, 6VXX_0_5A_WithNormals, std::string("6vxx.pdb"), 2.0f, 0, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MarchCubes, 6VXX_0_5A_one_thread, std::string("6vxx.pdb"), 2.0f, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MarchCubes, 6VXX_0_5A_WithNormals_one_thread, std::string("6vxx.pdb"), 2.0f, 1, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
