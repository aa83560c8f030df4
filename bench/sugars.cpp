// The carbohydrate representations of 6VXX (23,694 atoms): the sugar ribbons as the sugar window
// builds them, on all atoms and on the sugar atoms only (graph, ring and link searches, ring and
// link slabs, scene objects), the graph and ring search alone, and the ring blending.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cartoon/GraphVertex.hpp"
#include "cartoon/RingBlending.hpp"
#include "cartoon/SugarRibbons.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"

namespace {

using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;

// Times the sugar drawing code on one molecule that is loaded once and shared by the benchmarks
// here. The first call to Loaded builds the static Spike, which prepares a temporary data folder,
// the engine harness and the molecule with its bond list; a benchmark calls Loaded before its loop
// and returns early if that setup failed. The molecule sits in the static lists of MoleculeModel.
// Benchmarks that create scene objects destroy them by tag while the timer is paused, so one
// iteration does not inherit the objects of the last.
struct Spike {
    std::filesystem::path folder;
    std::unique_ptr<engine::TestHarness> harness;
    bool ok = false;
    Spike() {
        engine::Log::SetEcho(false);
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/bench_sugars_XXXXXX";
        folder = mkdtemp(pattern);
        setenv("BRIMVALE_DATA_DIR", folder.c_str(), 1);
        harness = std::make_unique<engine::TestHarness>();
        // Repeated after the harness is built, so echo is off whatever its constructor did.
        engine::Log::SetEcho(false);
        engine::Files::SetPersistentDataPathOverride(folder);
        Molecule::Model::AtomModel::InitAtomic();
        UI::GUIDisplay::pdbID = "bench";
        const auto text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/6vxx.pdb");
        // An empty message means success, and the && keeps an unread file from being dereferenced.
        ok = text && ControlMolecule::CreateMoleculeNow(*text, "6vxx.pdb").empty();
        // Bonds are computed from the atom lists that CreateMoleculeNow fills, so this has to come
        // after it.
        if (ok) MoleculeModel::bondEPList = ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist,
                                                                               MoleculeModel::atomsTypelist);
    }
    ~Spike() {
        // Reset by hand because members are otherwise destroyed only after this body, when the
        // folder would already be gone.
        harness.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

bool Loaded(benchmark::State& state) {
    // Built on the first call only, so loading stays outside the timed loops even when the library
    // runs a benchmark function several times.
    static Spike spike;
    if (!spike.ok) state.SkipWithError("6vxx.pdb could not be read");
    return spike.ok;
}

void DestroyTagged(const std::string& tag) {
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag))
        engine::GameObject::DestroyImmediate(object);
}

// Graph, ring search, link search, slabs and objects; the objects are removed outside the timing.
void BM_SugarRibbons_6VXX(benchmark::State& state) {
    if (!Loaded(state)) return;
    const bool sugarOnly = state.range(0) != 0;
    const UI::ColorObject white(engine::Color::white());
    std::size_t rings = 0, links = 0;
    for (auto _ : state) {
        SugarRibbons sr(sugarOnly);
        const std::string message = sr.createSugarRibs(0.15f, sugarOnly, 1.8f, 1.0f, 0.2f, 0.16f, 0.2f, 0.35f, 0.35f,
                                                       0, 0, white, white, 1.0f, white);
        if (!message.empty()) state.SkipWithError(message.c_str());
        // Overwritten in each iteration, so the counters below show the last one.
        rings = sr.cycles.size();
        links = sr.meshesBondUp.size();
        state.PauseTiming();
        for (const std::string* tag : {&SugarRibbons::kTagRingLittle, &SugarRibbons::kTagRingBig, &SugarRibbons::kTagBond})
            DestroyTagged(*tag);
        state.ResumeTiming();
    }
    state.counters["atoms"] = static_cast<double>(sugarOnly ? MoleculeModel::atomsSugarLocationlist.size()
                                                            : MoleculeModel::atomsLocationlist.size());
    state.counters["rings"] = static_cast<double>(rings);
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_SugarRibbons_6VXX)->ArgName("sugar_only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GraphAndRingSearch_6VXX(benchmark::State& state) {
    if (!Loaded(state)) return;
    using M = MoleculeModel;
    for (auto _ : state) {
        // The graph is rebuilt in each iteration, so the time covers both the build and the
        // search.
        AtomGraph graph = AtomGraphs::Build(M::atomsLocationlist, M::atomsResnamelist, M::atomsNamelist, M::bondEPList,
                                            AtomGraphs::BondFilter::None);
        AtomGraphs::Rings rings = AtomGraphs::FindRings(graph);
        benchmark::DoNotOptimize(rings.cycles.data());
    }
}
BENCHMARK(BM_GraphAndRingSearch_6VXX)->Unit(benchmark::kMillisecond);

void BM_RingBlending_6VXX(benchmark::State& state) {
    if (!Loaded(state)) return;
    for (auto _ : state) {
        RingBlending rb;
        rb.CreateRingBlending();
        state.PauseTiming();
        DestroyTagged(RingBlending::kTag);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RingBlending_6VXX)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
