// The whole app in a test: the embedded data server on a folder of PDB files (with our thumbnail
// renderer when a window is open), the "Main3D" scene, real time for the HTTP transfers between
// frames of 0.05 s, the mouse as the gaze, taps on the frame clock, and screenshots.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Molecule3D.hpp"
#include "app/MsgUiManager.hpp"
#include "app/maxCamera.hpp"
#include "cartoon/Ribbons.hpp"
#include "app/server/ThumbnailRenderer.hpp"
#include "app/posicionadorJson.hpp"
#include "app/scenes/AppScenes.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/net/Http.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/VRSettings.hpp"
#include "app/server/DataServer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "model/GUIDisplay.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/UIData.hpp"
#include "representations/RepresentationFixture.hpp"

namespace apptest {

namespace fs = std::filesystem;
using engine::GameObject;

class AppTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>(kFrame);
        engine::VRSettings::Reset();
        ResetStatics();
        app_scenes::Settings() = {};
        app_scenes::RegisterAppScenes();
    }

    void TearDown() override {
        if (thumbnails) thumbnails->Shutdown();
        if (server) server->SetThumbnailRenderer(nullptr);
        thumbnails.reset();
        harness.reset();
        if (window) engine::Window::Close();
        if (server) server->Stop();
        server.reset();
        engine::Http::Reset();
        engine::VRSettings::Reset();
        app_scenes::Settings() = {};
        ResetStatics();
    }

    static void ResetStatics() {
        repr_test::ResetSharedState();
        maxCamera::ResetStatics();
        Ribbons::ResetSettings();
    }

    // A hidden window: the scene renders and the thumbnails can be drawn.
    void OpenWindow() {
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        window = engine::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Graphics::EnsureInstalled(harness->world());
    }

    // The embedded server on the folder, as the program starts it; the scene asks it for
    // everything.
    void StartServer(const fs::path& folder) {
        dataserver::DataServerOptions options;
        options.folder = folder;
        server = std::make_unique<dataserver::DataServer>(options);
        ASSERT_TRUE(server->Start());
        app_scenes::Settings().emptyCatalogueReason =
            app_scenes::DataFolderProblem(folder, server->catalogue().entries().size());
        if (window) {
            ThumbnailRenderer::Options thumbnailOptions;
            thumbnailOptions.size = 128;
            thumbnailOptions.cacheFolder = harness->dataDir() / "ServerThumbnails";
            thumbnails = std::make_unique<ThumbnailRenderer>(server->catalogue(), thumbnailOptions);
            server->SetThumbnailRenderer(thumbnails->Handler());
            thumbnails->Install(harness->world());
        }
        app_scenes::UseServer(server->baseUrl());
    }

    void OpenScene(const char* name = "Main3D") {
        ASSERT_TRUE(harness->LoadScene(name));
        scene = app_scenes::CurrentAppScene();
        ASSERT_TRUE(scene.controller);
        controller = scene.controller.get();
        menu = scene.menu.get();
        controller->SetTapClock(&harness->clock());
    }

    // Steps frames until the condition holds, giving real transfers real time between frames.
    bool StepUntilReal(const std::function<bool()>& condition, double seconds = 120.0) {
        return harness->StepUntilReal(condition, seconds);
    }

    bool CatalogueEnded() {
        harness->Step();
        return StepUntilReal([&] { return menu->started() && menu->RunningCoroutineCount("CheckServer") == 0; });
    }

    // A load as the load button's dwell ends in it.
    void Load(const std::string& id) {
        controller->SetPDBNameStr(id);
        controller->Order = "LoadPDB";
        controller->ExecuteOrder();
    }

    bool LoadEnded() {
        harness->Step(2);
        return StepUntilReal([&] { return controller->RunningCoroutineCount("loadLoadFile") == 0; });
    }

    // The screen point of a UI element's centre.
    engine::Vector2 ScreenOf(GameObject* element) const {
        const engine::Vector3 centre = ElementCentre(element);
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(centre);
        return {p.x, p.y};
    }
    static engine::Vector3 ElementCentre(GameObject* element) {
        if (auto* rect = element->GetComponent<engine::ui::RectTransform>()) {
            const auto corners = rect->GetWorldCorners();
            return (corners[0] + corners[2]) * 0.5f;
        }
        return element->transform()->position();
    }
    bool OnScreen(GameObject* element) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(ElementCentre(element));
        return p.z > 0.0f && p.x > 0.0f && p.y > 0.0f && p.x < engine::Screen::width() && p.y < engine::Screen::height();
    }

    // Turns the camera (as the head does) towards an element, then puts the pointer on it.
    void LookAndPoint(GameObject* element) {
        scene.camera->transform()->LookAt(ElementCentre(element));
        harness->Step();
        harness->input().MoveMouse(ScreenOf(element));
        harness->Step();
    }

    // Rests the pointer until the dwell has run its command.
    void DwellFor(const std::string& order) {
        ASSERT_TRUE(StepUntilReal([&] { return controller->Order == order; }, 10.0)) << "no dwell on " << order;
        harness->StepSeconds(controller->limTimePress + 0.2);
    }

    void Tap() {
        harness->input().PressMouse(0);
        harness->Step();
        harness->input().ReleaseMouse(0);
        harness->Step();
    }
    void DoubleTap() {
        Tap();
        Tap();
    }

    // The next frame, rendered and written under the test output folder.
    void Shot(const std::string& name) {
        harness->Step();
        engine::Graphics::RenderFrame();
        fs::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
        EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(fs::path(BRIMVALE_TEST_OUTPUT_DIR) / ("app_" + name + ".png")));
    }

    GameObject* Named(const char* name) const { return GameObject::Find(name); }
    GameObject* Board() const { return controller->GetComponent<MsgUiManager>()->MsgBoard.get(); }
    std::string BoardTitle() const { return controller->GetComponent<MsgUiManager>()->msgTitle->text; }
    std::string BoardText() const { return controller->GetComponent<MsgUiManager>()->msgText->text; }
    std::string MessageLine() const { return controller->LoadingMsg ? controller->LoadingMsg->text : std::string(); }

    std::unique_ptr<engine::TestHarness> harness;
    engine::Window* window = nullptr;
    std::unique_ptr<dataserver::DataServer> server;
    std::unique_ptr<ThumbnailRenderer> thumbnails;
    app_scenes::AppScene scene;
    Molecule3D* controller = nullptr;
    posicionadorJson* menu = nullptr;
};

}  // namespace apptest
