// Render tests over any scene fixture: an offscreen window of width x height opened around each
// test, the frame captured as an image, and images saved to BRIMVALE_TEST_OUTPUT_DIR.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"

namespace test_support {

// Base is a fixture with a `harness`; set width and height before SetUp to change the window.
template <class Base>
class RenderFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.visible = false;
        window = engine::Window::Open(settings);
        ASSERT_NE(window, nullptr);
        engine::Graphics::EnsureInstalled(this->harness->world());
    }

    void TearDown() override {
        Base::TearDown();
        engine::Window::Close();
        engine::RenderSettings::Reset();
    }

    std::shared_ptr<engine::Texture2D> Frame() {
        this->harness->Step(1);
        engine::Graphics::RenderFrame();
        return engine::ScreenCapture::CaptureScreenshotAsTexture();
    }

    void Save(const std::shared_ptr<engine::Texture2D>& image, const std::string& name) {
        std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
        auto bytes = image->EncodeToPNG();
        std::ofstream out(std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/" + name + ".png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    int width = 160;
    int height = 120;
    engine::Window* window = nullptr;
};

}  // namespace test_support
