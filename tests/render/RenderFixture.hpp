// A hidden window, a test world hooked to the renderer, and pixel reading for render tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/VRSettings.hpp"

namespace rendertest {

// Each test gets its own harness and window: SetUp() builds them, the Make helpers add objects to
// the world, and Frame() steps that world, draws it and reads the picture back. A test sets up its
// scene before calling Frame(), as that step is what runs the starts and updates.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    // A derived fixture can override the size. SetUp() passes these to the window, so a test that
    // samples by kWidth and kHeight relies on the defaults.
    virtual int width() const { return kWidth; }
    virtual int height() const { return kHeight; }

    void SetUp() override {
        harness = std::make_unique<engine::TestHarness>();
        engine::WindowSettings settings;
        settings.width = width();
        settings.height = height();
        settings.visible = false;
        window = engine::Window::Open(settings);
        // Without a window this leaves SetUp() early, so the renderer is not hooked up. GoogleTest
        // then skips the test body but still runs TearDown().
        ASSERT_NE(window, nullptr);
        engine::Graphics::EnsureInstalled(harness->world());
    }

    void TearDown() override {
        // The world goes before the window, so whatever its objects release on the way out still
        // finds the window open.
        harness.reset();
        engine::Window::Close();
        // These settings are static and would outlast the test. The stereo test switches VR on and
        // the blending test changes the ambient light.
        engine::VRSettings::Reset();
        engine::RenderSettings::Reset();
    }

    // A camera tagged "MainCamera" at z = -distance looking along +z, clearing to the colour.
    engine::Camera* MakeCamera(float distance = 5.0f, engine::Color background = engine::Color::black()) {
        auto* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition({0.0f, 0.0f, -distance});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }

    engine::Light* MakeLight() {
        auto* object = engine::GameObject::Create("Light");
        object->transform()->SetRotation(engine::Euler(30.0f, 20.0f, 0.0f));
        return object->AddComponent<engine::Light>();
    }

    // Runs a frame (starts, updates) and renders again without the swap, then reads the screen.
    std::shared_ptr<engine::Texture2D> Frame() {
        harness->Step(1);
        // After a buffer swap the back buffer's content is undefined, so the picture is drawn once
        // more and read before the next swap.
        engine::Graphics::RenderFrame();
        return engine::ScreenCapture::CaptureScreenshotAsTexture();
    }

    // The image must not be null. An existing picture of the same name is overwritten, and a file
    // that can't be opened is passed over without failing the test.
    void Save(const std::shared_ptr<engine::Texture2D>& image, const std::string& name) {
        std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
        auto bytes = image->EncodeToPNG();
        std::FILE* f = std::fopen((std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/" + name + ".png").c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }

    std::unique_ptr<engine::TestHarness> harness;
    engine::Window* window = nullptr;
};

// Red, green and blue are each compared on their own and alpha is ignored. The default tolerance
// of 0.1 is about 25 steps of 255.
inline bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.1f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels whose 8-bit colours differ at all.
inline int CountDifferentPixels(const engine::Texture2D& a, const engine::Texture2D& b) {
    // The loops run over the size of a, so b has to be at least as large.
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            engine::Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            // The whole condition adds 0 or 1, so a pixel that differs in several channels counts
            // once.
            different += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
    return different;
}

inline std::string Describe(const engine::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace rendertest
