// The best-view search on 6VXX: the neighbour scan over all atoms, the Voronoi diagram of four
// points per neighbour and the choice of the widest empty circle, at three radii around the
// spike's centre and around an atom on its surface.
#include <benchmark/benchmark.h>

#include <string>

#include "app/OptimalView.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/MoleculeModel.hpp"

namespace {

using Molecule::Model::MoleculeModel;

bool LoadSpike() {
    static const bool loaded = [] {
        engine::Log::SetEcho(false);
        Molecule::Model::AtomModel::InitAtomic();
        const std::string text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/6vxx.pdb").value_or("");
        return !text.empty() && Molecule::Control::ControlMolecule::CreateMoleculeNow(text, "6vxx.pdb").empty();
    }();
    return loaded;
}

// The atom farthest up the spike: a target on its surface.
engine::Vector3 SurfaceAtom() {
    engine::Vector3 top = MoleculeModel::atomsLocationlist.front();
    for (const auto& p : MoleculeModel::atomsLocationlist)
        if (p.y > top.y) top = p;
    return top;
}

void Run(benchmark::State& state, bool onSurface) {
    if (!LoadSpike()) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
    engine::TestHarness harness;
    const engine::Vector3 target = onSurface ? SurfaceAtom() : engine::Vector3(0.0f);
    const float radius = static_cast<float>(state.range(0));
    int neighbours = 0;
    for (auto _ : state) {
        const bool found = OptimalView::GetOptimalPosition(target, radius);
        benchmark::DoNotOptimize(found);
    }
    neighbours = OptimalView::FindBestView(MoleculeModel::atomsLocationlist, target, radius).neighbours;
    state.counters["atoms"] = static_cast<double>(MoleculeModel::atomsLocationlist.size());
    state.counters["neighbours"] = neighbours;
}

void BM_BestViewAtTheCentre(benchmark::State& state) { Run(state, false); }
void BM_BestViewOnTheSurface(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_BestViewAtTheCentre)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestViewOnTheSurface)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
