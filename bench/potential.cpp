// The OpenDX potential of 1UBQ (APBS, 65^3 points, 3.8 MB of text): reading it (bytes per
// second of text) and building its negative and positive iso-surfaces at -1 and 1 kT/e. The
// shading of the 23,694 atoms of 6VXX: ambient occlusion (density grid, neighbour averages and
// colours, and its density grid alone) and depth cueing (on a depth map over the molecule's box),
// each switched on and off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "surfaces/AmbientOcclusion.hpp"
#include "surfaces/DepthCueing.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/ReadDX.hpp"

namespace {

const std::string kDxPath = std::string(BRIMVALE_PDB_DIR) + "/../dx/1ubq.dx";

void ReadPotential(benchmark::State& state) {
    engine::Log::SetEcho(false);
    ReadDX reader;
    for (auto _ : state)
        if (!reader.ReadFile(kDxPath).empty()) std::abort();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(kDxPath)));
    state.SetLabel(std::to_string(reader.X) + "x" + std::to_string(reader.Y) + "x" + std::to_string(reader.Z));
}
BENCHMARK(ReadPotential)->Unit(benchmark::kMillisecond);

// Both surfaces as the Electrostatics window builds them: mesh, mirroring, objects and materials.
void BothIsoSurfaces(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::TestHarness harness;
    engine::GameObject::Create("ElectIsoManager");
    auto* reader = engine::GameObject::Create("LoadBox")->AddComponent<ReadDX>();
    if (!reader->ReadFile(kDxPath).empty()) std::abort();
    for (auto _ : state) {
        for (const char* tag : {"Elect_iso_negative", "Elect_iso_positive"})
            for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag))
                engine::GameObject::DestroyImmediate(object);
        if (!reader->isoSurface(-1.0f, engine::Color::red(), "Elect_iso_negative", true).empty()) std::abort();
        if (!reader->isoSurface(1.0f, engine::Color::blue(), "Elect_iso_positive", true).empty()) std::abort();
    }
}
BENCHMARK(BothIsoSurfaces)->Unit(benchmark::kMillisecond);

using Molecule::Model::MoleculeModel;

// 6VXX with one atom object per atom at its position, as the sphere representation has them.
struct SpikeScene {
    engine::TestHarness harness;
    ReadDX* reader = nullptr;
    SpikeScene() {
        engine::Log::SetEcho(false);
        Molecule::Model::AtomModel::InitAtomic();
        const std::string path = std::string(BRIMVALE_PDB_DIR) + "/6vxx.pdb";
        const auto text = engine::Files::ReadAllText(path);
        if (!text || !Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, path).empty()) std::abort();
        for (std::size_t i = 0; i < MoleculeModel::atomsLocationlist.size(); ++i) {
            engine::GameObject* atom = engine::GameObject::Create("Atom");
            atom->transform()->SetPosition(MoleculeModel::atomsLocationlist[i]);
            atom->AddComponent<Molecule::View::BallUpdate>()->number = static_cast<std::int64_t>(i);
        }
        // A depth map over the molecule's box at 1 A: 0 at the rim, falling to -15 at the centre.
        reader = engine::GameObject::Create("LoadBox")->AddComponent<ReadDX>();
        UI::GUIMoleculeController::readdx = engine::Ref<ReadDX>(reader);
        const engine::Vector3 lo = MoleculeModel::MinValue - engine::Vector3(2.0f), hi = MoleculeModel::MaxValue + engine::Vector3(2.0f);
        reader->X = static_cast<int>(hi.x - lo.x) + 1;
        reader->Y = static_cast<int>(hi.y - lo.y) + 1;
        reader->Z = static_cast<int>(hi.z - lo.z) + 1;
        reader->_grid = ScalarGrid(reader->X, reader->Y, reader->Z);
        reader->_delta = engine::Vector3(1.0f);
        reader->_origin = engine::Vector3(-hi.x, lo.y, lo.z);
        for (int i = 0; i < reader->X; ++i)
            for (int j = 0; j < reader->Y; ++j)
                for (int k = 0; k < reader->Z; ++k) {
                    const float edge = std::min({std::min(i, reader->X - 1 - i), std::min(j, reader->Y - 1 - j),
                                                 std::min(k, reader->Z - 1 - k)}) * 1.0f;
                    reader->_grid(i, j, k) = -std::min(edge / 4.0f, 15.0f);
                }
    }
    ~SpikeScene() { UI::GUIMoleculeController::readdx = {}; }
};

void AmbientOcclusionOf6VXX(benchmark::State& state) {
    SpikeScene scene;
    for (auto _ : state) {
        AmbientOcclusion occlusion;
        occlusion.Occlude();
        occlusion.Revert();
    }
    state.SetLabel(std::to_string(AmbientOcclusion::balls.size()) + " atoms, grid " + std::to_string(AmbientOcclusion::xDim) +
                   "x" + std::to_string(AmbientOcclusion::yDim) + "x" + std::to_string(AmbientOcclusion::zDim));
    AmbientOcclusion::Reset();
}
BENCHMARK(AmbientOcclusionOf6VXX)->Unit(benchmark::kMillisecond);

// The density grid alone at the occlusion's resolution, on one thread and on all: the part of
// the occlusion that grows with atoms times cells.
void OcclusionDensityOf6VXX(benchmark::State& state) {
    SpikeScene scene;
    PDBtoDEN::threads = static_cast<int>(state.range(0));
    const float r = AmbientOcclusion::Resolution(MoleculeModel::atomsLocationlist.size());
    for (auto _ : state) {
        if (!PDBtoDEN::TranPDBtoDEN(r, false).empty()) std::abort();
        benchmark::DoNotOptimize(PDBtoDEN::gridS.values.data());
    }
    state.SetLabel("grid " + std::to_string(PDBtoDEN::X) + "x" + std::to_string(PDBtoDEN::Y) + "x" + std::to_string(PDBtoDEN::Z));
    PDBtoDEN::Reset();
}
BENCHMARK(OcclusionDensityOf6VXX)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void DepthCueingOf6VXX(benchmark::State& state) {
    SpikeScene scene;
    std::size_t atoms = 0;
    for (auto _ : state) {
        DepthCueing cueing;
        cueing.Darken();
        cueing.Revert();
        atoms = cueing.balls.size();
    }
    state.SetLabel(std::to_string(atoms) + " atoms, " + std::to_string(DepthCueing::skippedAtoms) + " outside the map");
    DepthCueing::Reset();
}
BENCHMARK(DepthCueingOf6VXX)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
