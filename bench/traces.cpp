// The C-alpha trace of 6VXX at the highest smoothness: the whole build the desktop menu runs
// (interpolation, chain types, trace bonds), and the interpolation alone; the B-factor trace
// beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cartoon/AlphaChainSmoother.hpp"
#include "cartoon/BFactorRep.hpp"
#include "cartoon/GenInterpolationArray.hpp"
#include "cartoon/GenInterpolationPoint.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "model/AtomModel.hpp"
#include "model/ControlMolecule.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"

namespace {

using Molecule::Control::ControlMolecule;
using Molecule::Model::MoleculeModel;

// Times the smoothed backbone curves of one molecule, which the first call to Loaded reads into
// the static lists of MoleculeModel. Each benchmark sets a static smoothness factor before its
// loop and resets it afterwards, since the next benchmark would otherwise inherit it. The two
// trace benchmarks run the whole build into the shared trace lists, while the interpolation
// benchmark feeds a local spline from the backup lists.
constexpr int kHighestSmoothness = 15;

struct Spike {
    std::filesystem::path folder;
    bool ok = false;
    Spike() {
        engine::Log::SetEcho(false);
        char pattern[] = "/tmp/bench_traces_XXXXXX";
        // mkdtemp fills in the X characters of the array itself, which is why the pattern is not a
        // const string.
        folder = mkdtemp(pattern);
        engine::Files::SetPersistentDataPathOverride(folder);
        Molecule::Model::AtomModel::InitAtomic();
        UI::GUIDisplay::pdbID = "bench";
        const auto text = engine::Files::ReadAllText(std::string(BRIMVALE_PDB_DIR) + "/6vxx.pdb");
        // The order matters: the text is tested before it is dereferenced, and the bond list below
        // needs the atom lists this call fills.
        ok = text && ControlMolecule::CreateMoleculeNow(*text, "6vxx.pdb").empty();
        if (ok) MoleculeModel::bondEPList = ControlMolecule::CreateBondsEPList(MoleculeModel::atomsLocationlist,
                                                                               MoleculeModel::atomsTypelist);
    }
    ~Spike() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the process.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

bool Loaded(benchmark::State& state) {
    static Spike spike;
    if (!spike.ok) state.SkipWithError("6vxx.pdb could not be read");
    return spike.ok;
}

void BM_CAlphaTrace_6VXX(benchmark::State& state) {
    if (!Loaded(state)) return;
    // Takes the registered argument, 15 or 8.
    GenInterpolationPoint::smoothnessFactor = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::string message = AlphaChainSmoother::ReSpline();
        if (!message.empty()) state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(MoleculeModel::CaSplineList.data());
    }
    // Read after the loop: the backbone points that went in, against the samples the last build
    // left.
    state.counters["trace_points"] = static_cast<double>(MoleculeModel::backupCatomsLocationlist.size());
    state.counters["samples"] = static_cast<double>(MoleculeModel::CaSplineList.size());
    GenInterpolationPoint::Reset();
}
BENCHMARK(BM_CAlphaTrace_6VXX)->Arg(kHighestSmoothness)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Interpolation_6VXX(benchmark::State& state) {
    if (!Loaded(state)) return;
    GenInterpolationPoint::smoothnessFactor = kHighestSmoothness;
    for (auto _ : state) {
        GenInterpolationArray spline;
        // The inputs are copied anew for each spline, so the copies are part of the measured time.
        spline.InputKeyNodes = MoleculeModel::backupCatomsLocationlist;
        spline.InputTypeArray = MoleculeModel::backupCaSplineChainList;
        spline.CalculateSplineArray();
        benchmark::DoNotOptimize(spline.OutputKeyNodes.data());
    }
    GenInterpolationPoint::Reset();
}
BENCHMARK(BM_Interpolation_6VXX)->Unit(benchmark::kMillisecond);

void BM_BFactorTrace_6VXX(benchmark::State& state) {
    if (!Loaded(state)) return;
    // The B-factor trace has a smoothness factor of its own, separate from the one set above.
    GenInterpolationPoint_BF::smoothnessFactor = kHighestSmoothness;
    for (auto _ : state) {
        const std::string message = BFactorRep::CreateBFRep();
        if (!message.empty()) state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(MoleculeModel::CaSplineList.data());
    }
    GenInterpolationPoint_BF::Reset();
}
BENCHMARK(BM_BFactorTrace_6VXX)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
