// What the 6VXX benchmarks share: the molecule read once into a copy of the store lists, put back
// before each build, and the rendered-frame loop with its draw-call counters.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"

namespace bench {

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

// Reads 6vxx.pdb with the data path in a fresh temp dir made from the mkdtemp pattern.
inline Entry ReadSpikeTrimer(std::string tempPattern) {
    using Molecule::Control::ControlMolecule;
    using Molecule::Model::MoleculeModel;
    Entry e;
    engine::Log::SetEcho(false);
    engine::Files::SetPersistentDataPathOverride(mkdtemp(tempPattern.data()));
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
}

inline void RestoreStore(const Entry& e) {
    using Molecule::Model::MoleculeModel;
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

// False, with the benchmark skipped, when the molecule could not be read.
inline bool EntryRead(benchmark::State& state, const Entry& e) {
    if (!e.ok) state.SkipWithError("6vxx.pdb could not be read");
    return e.ok;
}

// Rendered frames at 1280 x 720 offscreen of the scene makeScene() returns, after display() has
// built the representation and two frames have run.
template <class MakeScene, class Display>
void RenderFrames(benchmark::State& state, const Entry& e, MakeScene makeScene, Display display) {
    if (!EntryRead(state, e)) return;
    engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.visible = false;
    if (!engine::Window::Open(settings)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        auto harness = makeScene();
        engine::Graphics::EnsureInstalled(harness->world());
        display();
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

}  // namespace bench
