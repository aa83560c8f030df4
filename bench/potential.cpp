// The OpenDX potential of 1UBQ (APBS, 65^3 points, 3.8 MB of text): reading it (bytes per
// second of text) and building its negative and positive iso-surfaces at -1 and 1 kT/e.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/ReadDX.hpp"

namespace {

const std::string kDxPath = std::string(BRIMVALE_PDB_DIR) + "/../dx/1ubq.dx";

void ReadPotential(benchmark::State& state) {
    engine::Log::SetEcho(false);
    ReadDX reader;
    for (auto _ : state)
        if (!reader.ReadFile(kDxPath).empty()) std::abort();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(kDxPath)));
    state.SetLabel(std::to_string(reader.X) + "x" + std::to_string(reader.Y) + "x" + std::to_string(reader.Z));
}
BENCHMARK(ReadPotential)->Unit(benchmark::kMillisecond);

// Both surfaces as the Electrostatics window builds them: mesh, mirroring, objects and materials.
void BothIsoSurfaces(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::TestHarness harness;
    engine::GameObject::Create("ElectIsoManager");
    auto* reader = engine::GameObject::Create("LoadBox")->AddComponent<ReadDX>();
    if (!reader->ReadFile(kDxPath).empty()) std::abort();
    for (auto _ : state) {
        for (const char* tag : {"Elect_iso_negative", "Elect_iso_positive"})
            for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag))
                engine::GameObject::DestroyImmediate(object);
        if (!reader->isoSurface(-1.0f, engine::Color::red(), "Elect_iso_negative", true).empty()) std::abort();
        if (!reader->isoSurface(1.0f, engine::Color::blue(), "Elect_iso_positive", true).empty()) std::abort();
    }
}
BENCHMARK(BothIsoSurfaces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
