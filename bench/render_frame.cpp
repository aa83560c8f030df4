// Frame time of the renderer with one object, mesh renderer and material per sphere (as the atom
// representations make them), each with its own colour, at 1280 x 720 offscreen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"

namespace {

using namespace engine;

// Renders a lattice of individually coloured spheres into a hidden window and times whole frames,
// including the work of the graphics device. The window is opened on the first call and shared by
// all sphere counts; a failed open is remembered as null too, and each run then skips with an
// error. Every run builds its own world and scene, and draws one frame untimed before the loop
// starts.
Window* OpenWindow() {
    static Window* window = [] {
        Log::SetEcho(false);
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.visible = false;
        return Window::Open(settings);
    }();
    return window;
}

// n spheres on a cubic lattice that fills the view, coloured by their place.
void BuildScene(int n) {
    // The smallest cube side that holds n spheres, so the last layers may stay empty: 10,000 has a
    // cube root of about 21.5, which gives 22 and an extent of 26.4.
    int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(n))));
    float spacing = 1.2f;
    float extent = side * spacing;
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -extent * 1.6f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    // Must reach past the back of the lattice. For 10,000 spheres the camera is at z = -42.24 and
    // the rearmost possible centre at 12, a depth of about 54 against a far plane of 105.6.
    camera->farClipPlane = extent * 4.0f;
    auto* light = GameObject::Create("Light");
    light->transform()->SetRotation(Euler(40.0f, 30.0f, 0.0f));
    light->AddComponent<Light>();
    Shader* shader = Shader::Find("Standard (Specular setup)");
    for (int i = 0; i < n; ++i) {
        // The index is read as base-side digits, x fastest. With side 22, sphere 9,999 is at (11,
        // 14, 20), which the next lines move to (0, 3.6, 10.8).
        int x = i % side, y = (i / side) % side, z = i / (side * side);
        GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
        sphere->transform()->SetPosition(Vector3(x, y, z) * spacing - Vector3(extent * 0.5f));
        Material* material = sphere->GetComponent<MeshRenderer>()->material();
        material->SetShader(shader);
        // Each component stays below 1 because a coordinate is at most side - 1, and no two
        // spheres get the same colour.
        material->SetColor("_Color", Color(static_cast<float>(x) / side, static_cast<float>(y) / side,
                                           static_cast<float>(z) / side, 1.0f));
    }
}

void BM_RenderFrame(benchmark::State& state) {
    if (!OpenWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    TestHarness harness;
    Graphics::EnsureInstalled(harness.world());
    BuildScene(static_cast<int>(state.range(0)));
    harness.Step(1);
    // An untimed frame, finished before the loop, keeps first-use costs out of the measurement.
    Graphics::RenderFrame();
    glFinish();
    for (auto _ : state) {
        Graphics::RenderFrame();
        // Blocks until OpenGL has completed the frame; without it the loop would time little more
        // than handing over the commands.
        glFinish();
    }
    const RenderStats& stats = Graphics::stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["packing_ms"] = stats.packingMilliseconds;
}

}  // namespace

// Wall-clock time is used because waiting in glFinish need not consume processor time.
BENCHMARK(BM_RenderFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
