// 6VXX (23,694 atoms) as spheres with tube bonds: building the representation (the switch to
// ball and stick and the frame in which the tubes take their meshes), and one rendered frame at
// 1280 x 720 offscreen, with its draw calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/DisplayMolecule.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "representations/bonds/Tuberenderer2.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using Molecule::View::DisplayMolecule;
using UI::UIData;

const bench::Entry& SpikeTrimer() {
    static const bench::Entry entry = bench::ReadSpikeTrimer("/tmp/bench_representations_XXXXXX");
    return entry;
}

// A world with the representation objects and the molecule in the store, ball and stick selected.
std::unique_ptr<engine::TestHarness> MakeScene() {
    auto harness = std::make_unique<engine::TestHarness>();
    UIData::ResetToDefaults();
    Molecule::View::BallUpdate::ResetStatics();
    UI::GUIMoleculeController::globalRadius = 0.5f;
    bench::RestoreStore(SpikeTrimer());
    Molecule::View::BuildRepresentationFixture().camera->transform()->SetPosition({0.0f, 0.0f, -260.0f});
    UIData::atomtype = UIData::AtomType::sphere;
    UIData::bondtype = UIData::BondType::tubestick;
    UIData::isCubeToSphere = true;
    return harness;
}

bool TubesBuilt() {
    for (auto* tube : engine::GameObject::FindObjectsOfType<Molecule::View::Tuberenderer2>())
        if (!tube->oneloop) return false;
    return true;
}

void BM_BuildSpheresAndTubes(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = MakeScene();
        state.ResumeTiming();
        DisplayMolecule::CubeToSphere();
        harness->Step(1);  // starts, the first pushes of colours and radii, the tube meshes
        state.PauseTiming();
        if (!TubesBuilt()) state.SkipWithError("tubes not built in the first frame");
        state.counters["atoms"] = static_cast<double>(MoleculeModel::atoms.size());
        state.counters["tubes"] = static_cast<double>(MoleculeModel::clubs.size());
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSpheresAndTubes)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame without a renderer: the per-frame steps of the managers and per-object components.
void BM_UpdateSpheresAndTubes(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    auto harness = MakeScene();
    DisplayMolecule::CubeToSphere();
    harness->Step(2);
    for (auto _ : state) harness->Step(1);
}
BENCHMARK(BM_UpdateSpheresAndTubes)->Unit(benchmark::kMillisecond);

// One frame of the scene built by MakeScene with the given bond type.
void RenderFrames(benchmark::State& state, UIData::BondType bondtype) {
    bench::RenderFrames(
        state, SpikeTrimer(),
        [&] {
            auto harness = MakeScene();
            UIData::bondtype = bondtype;
            return harness;
        },
        [] { DisplayMolecule::CubeToSphere(); });
}

void BM_FrameSpheresAndTubes(benchmark::State& state) { RenderFrames(state, UIData::BondType::tubestick); }
BENCHMARK(BM_FrameSpheresAndTubes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The spheres alone, to tell the two parts of the frame apart.
void BM_FrameSpheresOnly(benchmark::State& state) { RenderFrames(state, UIData::BondType::nobond); }
BENCHMARK(BM_FrameSpheresOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
