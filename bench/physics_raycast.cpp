// Ray casts against atom-sized sphere colliders: the broad phase at the size of a spike trimer.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

std::vector<GameObject*> Atoms(int count) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-60.0f, 60.0f);
    std::vector<GameObject*> atoms;
    for (int i = 0; i < count; ++i) {
        auto* atom = GameObject::Create("C");
        atom->transform()->SetPosition(Vector3(place(random), place(random), place(random)));
        atom->AddComponent<SphereCollider>()->radius = 0.8f;
        atoms.push_back(atom);
    }
    return atoms;
}

Ray ThroughTheMiddle(std::mt19937& random) {
    std::uniform_real_distribution<float> offset(-40.0f, 40.0f);
    return Ray(Vector3(offset(random), offset(random), -200.0f), Vector3(0.0f, 0.0f, 1.0f));
}

// Colliders at rest, many casts in a frame: each cast only walks the tree.
void BM_RaycastStillAtoms(benchmark::State& state) {
    TestHarness harness;
    Atoms(static_cast<int>(state.range(0)));
    std::mt19937 random(5);
    RaycastHit hit;
    Physics::Raycast(ThroughTheMiddle(random), hit);
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(ThroughTheMiddle(random), hit));
}
BENCHMARK(BM_RaycastStillAtoms)->Arg(1000)->Arg(30000);

// Every atom moved since the last frame (atoms on springs): the first cast of the frame
// refreshes the boxes.
void BM_RaycastMovingAtoms(benchmark::State& state) {
    TestHarness harness;
    auto atoms = Atoms(static_cast<int>(state.range(0)));
    std::mt19937 random(5);
    RaycastHit hit;
    float shift = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        shift = shift > 0.0f ? -0.01f : 0.01f;
        for (auto* atom : atoms) atom->transform()->Translate(Vector3(shift, 0.0f, 0.0f), Space::World);
        harness.Step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Physics::Raycast(ThroughTheMiddle(random), hit));
    }
}
BENCHMARK(BM_RaycastMovingAtoms)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
