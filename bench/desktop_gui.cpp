// One GUI pass of the desktop viewer with the menu bar and five windows open, without a molecule
// and with 6VXX in the store: CPU time and heap allocations per pass.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchScene.hpp"
#include "app/Molecule3D.hpp"
#include "app/scenes/AppScenes.hpp"
#include "desktop_ui/DesktopMenus.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/UIData.hpp"
#include "tests/desktop_ui/AllocationCounter.hpp"

namespace {

using UI::GUIMoleculeController;

// These flags are static and outlive a benchmark run, so all six are set explicitly: the open menu
// off, and one flag on for each of the five windows.
void OpenFiveWindows() {
    GUIMoleculeController::showOpenMenu = false;
    GUIMoleculeController::showAtomMenu = GUIMoleculeController::showSecStructMenu = true;
    GUIMoleculeController::showSurfaceMenu = GUIMoleculeController::showManipulatorMenu = true;
    GUIMoleculeController::showAdvMenu = true;
}

// Sets up the scene, warms the interface, then times single passes. The molecule flag only decides
// whether the store and the display settings are filled before the windows open.
void GuiPass(benchmark::State& state, bool molecule) {
    engine::TestHarness harness(1.0 / 60.0);
    engine::Screen::SetSize(1920, 1080);
    // The scene parts are handed in and the scenes registered before LoadScene asks for "Molecule"
    // by name.
    DesktopMenus::HandInSceneParts();
    app_scenes::RegisterAppScenes();
    if (!harness.LoadScene("Molecule")) {
        state.SkipWithError("no Molecule scene");
        return;
    }
    harness.Step(3);
    Molecule3D* controller = app_scenes::CurrentAppScene().controller.get();
    if (!controller) {
        state.SkipWithError("no controller");
        return;
    }
    if (molecule) {
        // Static, because the library may call this function several times while it settles on an
        // iteration count; the entry is read on the first call only.
        static const bench::Entry entry = bench::ReadSpikeTrimer("/tmp/bench_desktop_gui_XXXXXX");
        if (!bench::EntryRead(state, entry)) return;
        bench::RestoreStore(entry);
        // The atom and bond totals are set by hand from the sizes of the entry's lists, so they
        // agree with the store restored just above.
        Molecule::Model::MoleculeModel::atomsnumber = static_cast<std::int64_t>(entry.positions.size());
        Molecule::Model::MoleculeModel::bondsnumber = static_cast<std::int64_t>(entry.bonds.size());
        UI::UIData::hasMoleculeDisplay = true;
        UI::UIData::atomtype = UI::UIData::AtomType::ribbon;
    }
    OpenFiveWindows();

    engine::gui::ImmediateGui gui;
    gui.SetRenderEnabled(false);
    const engine::Vector2 size{1920.0f, 1080.0f};
    // The lambda holds references to gui, size and controller, so it must not outlive this
    // function's locals; the harness declared at the top stays alive for every pass.
    auto pass = [&] { gui.RunPass(size, 1.0f / 60.0f, [&] { DesktopMenus::Pass(*controller); }); };
    for (int i = 0; i < 5; ++i) pass();  // fonts built, rows measured

    long passes = 0;
    long allocations = 0;
    for (auto _ : state) {
        // Counting starts and stops right around the pass, which keeps allocations made elsewhere
        // in the loop out of the total.
        desktoptest::AllocationCount::Start();
        pass();
        allocations += desktoptest::AllocationCount::Stop();
        ++passes;
    }
    // The lower limit of 1 avoids a division by zero if no pass ran. With 300 allocations in 100
    // passes the counter shows 3.
    state.counters["allocations_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(passes, 1L)));
    // Counts the window records held by the recorder after the loop, so the report shows how many
    // windows the measured passes really had.
    int windows = 0;
    for (const engine::gui::WidgetRecord& record : gui.recorder().controls())
        if (record.kind == engine::gui::WidgetKind::Window) ++windows;
    state.counters["windows"] = windows;
}

void BM_DesktopGuiPass_NoMolecule(benchmark::State& state) { GuiPass(state, false); }
void BM_DesktopGuiPass_6VXX(benchmark::State& state) { GuiPass(state, true); }

BENCHMARK(BM_DesktopGuiPass_NoMolecule)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesktopGuiPass_6VXX)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
