// The pick of a click on 6VXX (23,694 atoms) shown as balls: the ray from the camera through a
// screen point against every atom's collider, as the picking and measuring tools cast it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "app/scenes/SceneFixture.hpp"
#include "bench/BenchScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/Measuring.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using UI::UIData;

// Measures a pick from screen point to atom, over a scene built once per run outside the timed
// loop. The molecule is read from disk on the first call here and kept for the whole process; each
// run then restores the store from that entry, displays it as spheres without bonds and casts at
// random points. The share of casts that met an atom is reported beside the time, since hits and
// misses may differ in cost.
const bench::Entry& SpikeTrimer() {
    static const bench::Entry entry = bench::ReadSpikeTrimer("/tmp/bench_picking_XXXXXX");
    return entry;
}

struct Scene {
    std::unique_ptr<engine::TestHarness> harness;
    // Not owned: the camera belongs to the scene's world, so use it only while the harness lives.
    engine::Camera* camera = nullptr;
};

Scene MakeBalls() {
    Scene scene;
    scene.harness = std::make_unique<engine::TestHarness>();
    engine::Screen::SetSize(1280, 720);
    UIData::ResetToDefaults();
    Molecule::View::BallUpdate::ResetStatics();
    UI::GUIMoleculeController::globalRadius = 0.5f;
    bench::RestoreStore(SpikeTrimer());
    auto fixture = Molecule::View::BuildRepresentationFixture();
    fixture.camera->transform()->SetPosition({0.0f, 0.0f, -260.0f});
    scene.camera = fixture.camera.get();
    // Chosen after ResetToDefaults, which would overwrite the choice, and before Display, which
    // builds from it.
    UIData::atomtype = UIData::AtomType::sphere;
    UIData::bondtype = UIData::BondType::nobond;
    Molecule::View::DisplayMolecule::Display();
    scene.harness->Step(2);
    return scene;
}

// Points over the middle of the molecule, where most rays meet atoms.
engine::Vector3 Point(std::mt19937& random) {
    // A square reaching 200 pixels to each side of (640, 360), the centre of the 1280 x 720 screen
    // set in MakeBalls; change the two together.
    std::uniform_real_distribution<float> x(440.0f, 840.0f), y(160.0f, 560.0f);
    return {x(random), y(random), 0.0f};
}

void BM_PickAtomOnSpikeBalls(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    Scene scene = MakeBalls();
    // The fixed seed restarts with each run, so every run walks the same sequence of points.
    std::mt19937 random(11);
    int hits = 0, casts = 0;
    for (auto _ : state) {
        // Drawing the random point is inside the timed region too.
        engine::GameObject* atom = Measuring::PickAtom(*scene.camera, Point(random));
        benchmark::DoNotOptimize(atom);
        hits += atom ? 1 : 0;
        ++casts;
    }
    state.counters["atoms"] = static_cast<double>(MoleculeModel::atoms.size());
    // With 3 hits in 4 casts this is 0.75; the test avoids dividing by zero when nothing was cast.
    state.counters["hit share"] = casts ? static_cast<double>(hits) / casts : 0.0;
}
BENCHMARK(BM_PickAtomOnSpikeBalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
