// Heap taken by the objects a cartoon load makes for 6VXX's 23,694 atoms (the hidden per-atom
// objects and the bonds built from them), in bytes per atom: the figure that grows with the
// molecule, so the memory of a million atoms is about a million times it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "bench/BenchScene.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "app/scenes/SceneFixture.hpp"

namespace {

using Molecule::Model::MoleculeModel;
using Molecule::View::DisplayMolecule;
using UI::UIData;

const bench::Entry& SpikeTrimer() {
    static const bench::Entry entry = bench::ReadSpikeTrimer("/tmp/bench_atom_objects_XXXXXX");
    return entry;
}

size_t HeapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// What the load's Display() builds behind a cartoon: the representation chosen is the ribbon.
void BM_CartoonLoadAtomObjects(benchmark::State& state) {
    if (!bench::EntryRead(state, SpikeTrimer())) return;
    double perAtom = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<engine::TestHarness>();
        UIData::ResetToDefaults();
        Molecule::View::BallUpdate::ResetStatics();
        bench::RestoreStore(SpikeTrimer());
        Molecule::View::BuildRepresentationFixture();
        UIData::atomtype = UIData::AtomType::ribbon;
        harness->Step(1);
        const size_t before = HeapInUse();
        state.ResumeTiming();
        DisplayMolecule::Display();
        harness->Step(1);
        state.PauseTiming();
        const size_t after = HeapInUse();
        perAtom = (static_cast<double>(after) - static_cast<double>(before)) /
                  static_cast<double>(SpikeTrimer().positions.size());
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_atom"] = perAtom;
    state.counters["atoms"] = static_cast<double>(SpikeTrimer().positions.size());
}
BENCHMARK(BM_CartoonLoadAtomObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
