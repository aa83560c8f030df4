// The IMD client's entry points while the fake server streams ubiquitin-sized frames (1,231
// particles) as fast as the socket takes them: each call must return at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "ImdClient.hpp"
#include "tests/pelorin/FakeImdServer.hpp"

namespace {

using pelorin::ImdClient;
using pelorin::testing::FakeImdServer;

// Times calls on one connected client while a background thread keeps sending it frames. The first
// benchmark to ask for the session connects the client, starts the thread and waits for the
// particle count. Later benchmarks and repeated runs share that session, so what one leaves set on
// the client meets the next.
constexpr int kParticles = 1231;

struct Streaming {
    Streaming() {
        client.Init("127.0.0.1", server.port());
        client.Start();
        server.Accept();
        pelorin::testing::Eventually([&] { return client.IsConnected(); });
        streamer = std::thread([this] {
            std::vector<float> xyz(3 * kParticles);
            pelorin::IMDEnergies e{};
            while (!done) {
                ++e.tstep;
                // The frame number travels as the first x coordinate, so a reader can tell which
                // frame it got: on the 500th pass xyz[0] is 500.
                xyz[0] = static_cast<float>(e.tstep);
                server.SendEnergies(e);
                server.SendCoordinates(xyz);
            }
        });
        pelorin::testing::Eventually([&] { return client.NbParticles() == kParticles; });
    }
    ~Streaming() {
        client.Stop();
        // Set before the join, which would otherwise wait on a loop that has no other exit.
        done = true;
        server.Close();
        streamer.join();
    }
    FakeImdServer server;
    ImdClient client;
    std::atomic<bool> done{false};
    std::thread streamer;
};

Streaming& Session() {
    static Streaming session;
    return session;
}

void BM_GetPositions(benchmark::State& state) {
    auto& s = Session();
    std::vector<float> buffer(3 * kParticles);
    for (auto _ : state) benchmark::DoNotOptimize(s.client.GetPositions(buffer.data(), kParticles));
    // The number of the frame copied last, counted from the start of the shared stream and not
    // from the start of this run.
    state.counters["frames_seen"] = buffer[0];
}
BENCHMARK(BM_GetPositions);

void BM_IsConnectedAndCounts(benchmark::State& state) {
    auto& s = Session();
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.client.IsConnected());
        benchmark::DoNotOptimize(s.client.NbParticles());
    }
}
BENCHMARK(BM_IsConnectedAndCounts);

void BM_GetEnergies(benchmark::State& state) {
    auto& s = Session();
    for (auto _ : state) benchmark::DoNotOptimize(s.client.Energies());
}
BENCHMARK(BM_GetEnergies);

void BM_SetForcesAndRelease(benchmark::State& state) {
    auto& s = Session();
    int32_t atom[] = {100};
    float pull[] = {1.0f, 2.0f, 3.0f};
    float zero[] = {0, 0, 0};
    for (auto _ : state) {
        // One iteration is both calls, so the reported time is that of the pair.
        s.client.SetForces(1, atom, pull);
        s.client.SetForces(1, atom, zero);
    }
}
BENCHMARK(BM_SetForcesAndRelease);

void BM_PausePlay(benchmark::State& state) {
    auto& s = Session();
    for (auto _ : state) {
        s.client.Pause();
        // Ending on Play keeps the shared session from being left paused for the next run.
        s.client.Play();
    }
}
BENCHMARK(BM_PausePlay);

}  // namespace

BENCHMARK_MAIN();
