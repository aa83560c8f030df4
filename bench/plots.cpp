// A chart redrawn as in every GUI pass: the blank copied back, the polyline of its values, the
// zero line and one child.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "tools/PlotManager.hpp"

namespace {

void BM_ChartRedraw(benchmark::State& state) {
    engine::TestHarness harness;
    const int values = static_cast<int>(state.range(0));
    auto* plots = engine::GameObject::Create("Plots")->AddComponent<PlotManager>();
    // As wide as the values, so every value is a column of the drawn line.
    plots->grid = PlotManager::MakeBlank(values, PlotManager::kBlankHeight);
    plots->PlotCreate("Total", -300.0f, 300.0f, engine::Color::green(), 0.0f, 0.0f);
    plots->PlotCreate("Kinetic", 0.0f, 400.0f, engine::Color::red(), "Total");
    for (int i = 0; i < values; ++i) {
        const float t = static_cast<float>(i) * 0.05f;
        plots->PlotAdd("Total", 280.0f * std::sin(t));
        plots->PlotAdd("Kinetic", 200.0f + 150.0f * std::cos(3.0f * t));
    }
    for (auto _ : state) {
        plots->DrawAll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChartRedraw)->Arg(354)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
