// 6VXX (23,694 atoms) as shader-drawn balls and hyperboloid sticks: building the representation
// (the switch to balls and the sticks, and the first frame that pushes colours, radii and stick
// ends), the per-frame steps of the managers, and one rendered frame at 1280 x 720 offscreen,
// with its draw calls, beside the balls alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/BallUpdate.hpp"
#include "representations/BallUpdateTN.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/SceneFixture.hpp"
#include "representations/StickUpdate.hpp"
#include "representations/TarnManager.hpp"
#include "representations/VellqManager.hpp"

namespace {

using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;
using Molecule::View::DisplayMolecule;
using UI::UIData;

struct Entry {
    std::vector<engine::Vector3> positions;
    std::vector<Molecule::Model::AtomTypeRef> types;
    std::vector<std::string> names, residues, chains;
    std::vector<int> residueIds;
    std::vector<engine::Color> colors;
    std::vector<float> scales;
    Molecule::Model::BondList bonds;
    bool ok = false;
};

const Entry& SpikeTrimer() {
    static Entry entry = [] {
        Entry e;
        engine::Log::SetEcho(false);
        char pattern[] = "/tmp/bench_impostors_XXXXXX";
        engine::Files::SetPersistentDataPathOverride(mkdtemp(pattern));
        Molecule::Model::AtomModel::InitAtomic();
        UI::GUIDisplay::pdbID = "bench";
        auto text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/6vxx.pdb");
        if (!text || !ControlMolecule::CreateMoleculeNow(*text, "6vxx.pdb").empty()) return e;
        e.positions = MoleculeModel::atomsLocationlist;
        e.types = MoleculeModel::atomsTypelist;
        e.names = MoleculeModel::atomsNamelist;
        e.residues = MoleculeModel::atomsResnamelist;
        e.chains = MoleculeModel::atomsChainList;
        e.residueIds = MoleculeModel::residueIds;
        e.colors = MoleculeModel::atomsColorList;
        e.scales = MoleculeModel::atomsLocalScaleList;
        e.bonds = ControlMolecule::CreateBondsEPList(e.positions, e.types);
        e.ok = true;
        return e;
    }();
    return entry;
}

void RestoreStore(const Entry& e) {
    MoleculeModel::atomsLocationlist = e.positions;
    MoleculeModel::atomsTypelist = e.types;
    MoleculeModel::atomsNamelist = e.names;
    MoleculeModel::atomsResnamelist = e.residues;
    MoleculeModel::atomsChainList = e.chains;
    MoleculeModel::residueIds = e.residueIds;
    MoleculeModel::atomsColorList = e.colors;
    MoleculeModel::atomsLocalScaleList = e.scales;
    MoleculeModel::bondEPList = e.bonds;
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
    RestoreStore(SpikeTrimer());
    Molecule::View::BuildRepresentationFixture().camera->transform()->SetPosition({0.0f, 0.0f, -260.0f});
    UIData::atomtype = UIData::AtomType::tarnel;
    UIData::bondtype = bondtype;
    UIData::isSphereToCube = true;
    return harness;
}

void BM_BuildBallsAndSticks(benchmark::State& state) {
    if (!SpikeTrimer().ok) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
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
    if (!SpikeTrimer().ok) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
    auto harness = MakeScene();
    DisplayMolecule::SphereToCube();
    harness->Step(2);
    for (auto _ : state) harness->Step(1);
}
BENCHMARK(BM_UpdateBallsAndSticks)->Unit(benchmark::kMillisecond);

// The same while the molecule root turns: every stick end follows its atoms.
void BM_UpdateBallsAndSticksTurning(benchmark::State& state) {
    if (!SpikeTrimer().ok) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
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
    if (!SpikeTrimer().ok) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
    engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.visible = false;
    if (!engine::Window::Open(settings)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        auto harness = MakeScene(bondtype);
        engine::Graphics::EnsureInstalled(harness->world());
        DisplayMolecule::SphereToCube();
        harness->Step(2);
        glFinish();
        for (auto _ : state) {
            harness->Step(1);  // updates, then every camera renders and the frame is presented
            glFinish();
        }
        const engine::RenderStats& stats = engine::Graphics::lastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["triangles"] = stats.triangles;
    }
    engine::Window::Close();
}

void BM_FrameBallsAndSticks(benchmark::State& state) { RenderFrames(state, UIData::BondType::velloq); }
BENCHMARK(BM_FrameBallsAndSticks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameBallsOnly(benchmark::State& state) { RenderFrames(state, UIData::BondType::nobond); }
BENCHMARK(BM_FrameBallsOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
