// 6VXX (23,694 atoms) as spheres with tube bonds: building the representation (the switch to
// ball and stick and the frame in which the tubes take their meshes), and one rendered frame at
// 1280 x 720 offscreen, with its draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
#include "representations/DisplayMolecule.hpp"
#include "representations/SceneFixture.hpp"
#include "representations/Tuberenderer2.hpp"

namespace {

using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;
using Molecule::View::DisplayMolecule;
using UI::UIData;

// The molecule read once; each build starts from these lists.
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
        char pattern[] = "/tmp/bench_representations_XXXXXX";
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

// A world with the representation objects and the molecule in the store, ball and stick selected.
std::unique_ptr<engine::TestHarness> MakeScene() {
    auto harness = std::make_unique<engine::TestHarness>();
    UIData::ResetToDefaults();
    Molecule::View::BallUpdate::ResetStatics();
    UI::GUIMoleculeController::globalRadius = 0.5f;
    RestoreStore(SpikeTrimer());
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
    if (!SpikeTrimer().ok) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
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
    if (!SpikeTrimer().ok) {
        state.SkipWithError("6vxx.pdb could not be read");
        return;
    }
    auto harness = MakeScene();
    DisplayMolecule::CubeToSphere();
    harness->Step(2);
    for (auto _ : state) harness->Step(1);
}
BENCHMARK(BM_UpdateSpheresAndTubes)->Unit(benchmark::kMillisecond);

// One frame of the scene built by MakeScene with the given bond type.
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
        auto harness = MakeScene();
        UIData::bondtype = bondtype;
        engine::Graphics::EnsureInstalled(harness->world());
        DisplayMolecule::CubeToSphere();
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

void BM_FrameSpheresAndTubes(benchmark::State& state) { RenderFrames(state, UIData::BondType::tubestick); }
BENCHMARK(BM_FrameSpheresAndTubes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The spheres alone, to tell the two parts of the frame apart.
void BM_FrameSpheresOnly(benchmark::State& state) { RenderFrames(state, UIData::BondType::nobond); }
BENCHMARK(BM_FrameSpheresOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
