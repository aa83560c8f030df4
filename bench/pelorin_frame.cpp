// The molecular-dynamics client's per-frame step with spike-trimer-sized frames (23,694
// particles) streamed by the fake IMD server through the real native library: energies, the
// positions copied into the molecule store, and the chart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "desktop_ui/Pelorin.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/MoleculeModel.hpp"
#include "tests/pelorin/FakeImdServer.hpp"
#include "tools/PlotManager.hpp"

namespace {

// Times the client component's Update alone, called directly so that the harness and the other
// components stay out of the figure. Connecting, starting the sender thread and waiting for the
// first full set of positions all happen before the timed loop.
constexpr int kParticles = 23694;

void BM_PelorinFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::TestHarness harness(1.0 / 60);
    engine::GameObject::Create("PlotManager")->AddComponent<PlotManager>();
    pelorin::testing::FakeImdServer server;
    // The address is static, so it is in place before the component exists and the first step can
    // run it.
    Pelorin::host = "127.0.0.1";
    Pelorin::port = server.port();
    auto* client = engine::GameObject::Create("Pelorin")->AddComponent<Pelorin>();
    harness.Step();
    if (!server.Accept()) {
        state.SkipWithError("the client did not connect");
        return;
    }
    std::atomic<bool> done{false};
    std::thread streamer([&] {
        std::vector<float> xyz(3 * kParticles, 1.0f);
        pelorin::IMDEnergies e{};
        while (!done) {
            ++e.tstep;
            server.SendEnergies(e);
            server.SendCoordinates(xyz);
        }
    });
    // Without this wait the first timed updates could run with no full frame in the store.
    harness.StepUntilReal([] { return Molecule::Model::MoleculeModel::atomsPelorinLocationlist.size() == kParticles; },
                          10);
    for (auto _ : state) client->Update();
    state.counters["positions"] = static_cast<double>(Molecule::Model::MoleculeModel::atomsPelorinLocationlist.size());
    engine::GameObject::DestroyImmediate(client->gameObject());
    done = true;
    server.Close();
    // The thread holds references to done and server, so it has to end before these locals go out
    // of scope.
    streamer.join();
}
BENCHMARK(BM_PelorinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
