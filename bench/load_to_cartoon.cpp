// Time from the load command to the first frame that shows the cartoon, for the 6VSB spike in the
// app's "Main3D" scene: download from the embedded server, read, bonds, cartoon, display, and the
// rendered frame (offscreen window).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/Molecule3D.hpp"
#include "app/posicionadorJson.hpp"
#include "app/scenes/AppScenes.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "app/server/DataServer.hpp"
#include "model/UIData.hpp"

namespace {

struct App {
    std::unique_ptr<dataserver::DataServer> server;
    engine::World* world = nullptr;
    Molecule3D* controller = nullptr;
    bool ready = false;

    App() {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        dataserver::DataServerOptions options;
        options.folder = BRIMVALE_PDB_DIR;
        server = std::make_unique<dataserver::DataServer>(options);
        if (!server->Start()) return;
        engine::WindowSettings settings;
        settings.visible = false;
        engine::Window* window = engine::Window::Open(settings);
        if (!window) return;
        engine::Screen::SetSize(window->width(), window->height());
        world = &engine::World::Current();
        engine::Graphics::EnsureInstalled(*world);
        app_scenes::UseServer(server->baseUrl());
        app_scenes::RegisterAppScenes();
        engine::SceneManager::LoadScene("Main3D");
        world->Step();
        controller = app_scenes::CurrentAppScene().controller.get();
        posicionadorJson* menu = app_scenes::CurrentAppScene().menu.get();
        if (!controller || !menu) return;
        // The catalogue first: its download is not part of a load.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (menu->RunningCoroutineCount() > 0 && std::chrono::steady_clock::now() < end) world->Step();
        ready = true;
    }
};

App& TheApp() {
    static App app;
    return app;
}

void BM_LoadToFirstCartoonFrame_6VSB(benchmark::State& state) {
    App& app = TheApp();
    if (!app.ready) {
        state.SkipWithError("no window or no data server");
        return;
    }
    int frames = 0;
    double lastFrame = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app.controller->SetPDBNameStr("6VSB");
        app.controller->Order = "LoadPDB";
        app.controller->ExecuteOrder();
        frames = 0;
        // The frame in which the load ends also draws the finished cartoon.
        do {
            const auto frameStart = std::chrono::steady_clock::now();
            app.world->Step();
            lastFrame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
            ++frames;
        } while ((!app.controller->MoleculaCargada || app.controller->RunningCoroutineCount("loadLoadFile") > 0) &&
                 frames < 100000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!app.controller->MoleculaCargada) {
            state.SkipWithError("the load failed");
            return;
        }
    }
    state.counters["frames"] = frames;
    // The frame that ends the load: the display, and the first draw of the cartoon.
    state.counters["last_frame_ms"] = lastFrame;
    state.counters["path_nodes"] = UI::UIData::indexSplineRoot;
}
BENCHMARK(BM_LoadToFirstCartoonFrame_6VSB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
