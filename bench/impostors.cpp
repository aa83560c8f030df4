// 6VXX (23,694 atoms) as shader-drawn balls and hyperboloid sticks: building the representation
// (the switch to balls and the sticks, and the first frame that pushes colours, radii and stick
// ends), the per-frame steps of the managers, and one rendered frame at 1280 x 720 offscreen,
// with its draw calls, beside the balls alone.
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
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/DisplayMolecule.hpp"
#include "app/scenes/SceneFixture.hpp"
#include "representations/updaters/StickUpdate.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using Molecule::View::DisplayMolecule;
using UI::UIData;

const bench::Entry& SpikeTrimer() {
    static const bench::Entry entry = bench::ReadSpikeTrimer("/tmp/bench_impostors_XXXXXX");
    return entry;
}

// A world with the representation objects and the molecule in the store, balls and sticks (or
// the given bond type) selected.
std::unique_ptr<engine::TestHarness> MakeScene(UIData::BondType bondtype = UIData::BondType::velloq) {
    auto harness = std::make_unique<engine::TestHarness>();
    UIData::ResetToDefaults();
    Molecule::View::BallUpdate::ResetStatics();
    Molecule::View::BallUpdateTN::ResetStatics();
    Molecule::View::StickUpdate::ResetStatics();
    Molecule::View::TarnManager::ResetStatics();
    Molecule::View::VellqManager::ResetStatics();
    UI::GUIMoleculeController::globalRadius = 0.3f;
    bench::RestoreStore(SpikeTrimer());
    Molecule::View::BuildRepresentationFixture().camera->transform()->SetPosition({0.0f, 0.0f, -260.0f});
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = bondtype;
    UIData::isSphereToCube = true;
    return harness;
}

void BM_BuildBallsAndSticks(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = MakeScene();
        state.ResumeTiming();
        DisplayMolecule::SphereToCube();
        harness->Step(1);  // first runs of the balls and sticks, the pushes of colours and radii
        state.PauseTiming();
        state.counters["atoms"] = static_cast<double>(MoleculeModel::atoms.size());
        state.counters["sticks"] = static_cast<double>(Molecule::View::VellqManager::sticks.size());
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBallsAndSticks)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame without a renderer: the per-frame steps of the ball and stick managers.
void BM_UpdateBallsAndSticks(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    auto harness = MakeScene();
    DisplayMolecule::SphereToCube();
    harness->Step(2);
    for (auto _ : state) harness->Step(1);
}
BENCHMARK(BM_UpdateBallsAndSticks)->Unit(benchmark::kMillisecond);

// The same while the molecule root turns: every stick end follows its atoms.
void BM_UpdateBallsAndSticksTurning(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    auto harness = MakeScene();
    DisplayMolecule::SphereToCube();
    harness->Step(2);
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        UIData::RootPrinc->SetRotation(engine::Euler(0.0f, angle, 0.0f));
        harness->Step(1);
    }
}
BENCHMARK(BM_UpdateBallsAndSticksTurning)->Unit(benchmark::kMillisecond);

void RenderFrames(benchmark::State& state, UIData::BondType bondtype) {
    bench::RenderFrames(
        state, SpikeTrimer(), [&] { return MakeScene(bondtype); }, [] { DisplayMolecule::SphereToCube(); });
}

void BM_FrameBallsAndSticks(benchmark::State& state) { RenderFrames(state, UIData::BondType::velloq); }
BENCHMARK(BM_FrameBallsAndSticks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameBallsOnly(benchmark::State& state) { RenderFrames(state, UIData::BondType::nobond); }
BENCHMARK(BM_FrameBallsOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
