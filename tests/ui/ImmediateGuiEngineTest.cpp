// The immediate-mode GUI inside the engine's frame: OnGUI components, engine input, drawing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"

using namespace engine;
using namespace engine::gui;

namespace {

// Draws one window per GUI pass and keeps the rectangle the GUI hands back, so a window that was
// moved stays where it was put. The id 42 is what the recorder reports for the button inside.
class Menu final : public Component {
public:
    Rect rect{20, 20, 160, 80};
    int presses = 0;
    void OnGUI() override {
        rect = GUI::Window(42, rect, [this](int) {
            // The button returns true in the pass that completes a click, so one click adds one
            // press however many passes are run.
            if (GUILayout::Button("Open", {GUILayout::Height(40)})) ++presses;
        }, "");
    }
};

class ImmediateGuiEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<TestHarness>();
        Screen::SetSize(320, 240);
        gui = &ImmediateGui::Install();
        menu = GameObject::Create("Menu")->AddComponent<Menu>();
    }
    void TearDown() override {
        // The harness is destroyed before the GUI is uninstalled, so the world's objects go while
        // the GUI they draw with is still there.
        harness.reset();
        ImmediateGui::Uninstall();
    }
    std::unique_ptr<TestHarness> harness;
    ImmediateGui* gui = nullptr;
    Menu* menu = nullptr;
};

}  // namespace

TEST_F(ImmediateGuiEngineTest, OnGuiRunsInsideThePassAndTheRecorderClicks) {
    harness->Step(2);
    // Widgets are recorded as they are drawn, so frames have to run before a label can be found.
    const WidgetRecord* open = gui->recorder().Find("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowId, 42);
    ASSERT_TRUE(gui->recorder().Click("Open"));
    harness->Step(5);
    EXPECT_EQ(menu->presses, 1);
}

TEST_F(ImmediateGuiEngineTest, EngineMouseOperatesTheGuiWithTheOriginFlipped) {
    harness->Step(2);
    const WidgetRecord* open = gui->recorder().Find("Open");
    ASSERT_NE(open, nullptr);
    // Engine positions count from the bottom left, the GUI's from the top left.
    Vector2 center = open->rect.center();
    // With a screen height of 240, a centre 60 below the top lies 180 above the bottom. Only y
    // changes; x is the same in both systems.
    Vector2 engineMouse{center.x, 240.0f - center.y};
    harness->input().MoveMouse(engineMouse);
    harness->Step();
    EXPECT_TRUE(GUI::IsUsingPointer());
    harness->input().ClickAt(engineMouse);
    harness->Step(3);
    EXPECT_EQ(menu->presses, 1);
    // In GUI terms this is (300, 230), clear of the window, which spans 20 to 180 across and 20 to
    // 100 down.
    harness->input().MoveMouse({300.0f, 10.0f});
    harness->Step(2);
    EXPECT_FALSE(GUI::IsUsingPointer());
}

TEST_F(ImmediateGuiEngineTest, InstallingTwiceRunsOnePassPerFrame) {
    // The fixture has already installed the GUI. If this call hooked in a second pass, three
    // frames would give an index of 6 instead of 3.
    ImmediateGui::Install();
    harness->Step(3);
    EXPECT_EQ(gui->passIndex(), 3u);
}

TEST_F(ImmediateGuiEngineTest, WindowIsDrawnIntoTheFrame) {
    WindowSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.visible = false;
    ASSERT_NE(Window::Open(settings), nullptr);
    Screen::SetSize(320, 240);
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    std::shared_ptr<Texture2D> captured;
    // After the GUI pass, before the swap.
    harness->world().AddFrameHook(FramePhase::EndOfFrame, [&] { captured = ScreenCapture::CaptureScreenshotAsTexture(); }, 0);
    harness->Step(3);
    ASSERT_NE(captured, nullptr);
    auto differs = [](Color c) { return c.r + c.g + c.b > 0.1f; };
    int inside = 0, outside = 0;
    // Pixel rows count from the bottom, so row 239 is the top one and 239 - y gives the distance
    // from the top. The window's rows 20 to 99 are pixel rows 219 down to 140.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // Window rectangle (20, 20, 160, 80) from the top left.
            bool inWindow = x >= 20 && x < 180 && (239 - y) >= 20 && (239 - y) < 100;
            if (differs(captured->GetPixel(x, y))) (inWindow ? inside : outside)++;
        }
    // More than 6400 of the window's 12800 pixels must differ from black, while outside it not one
    // may.
    EXPECT_GT(inside, 160 * 80 / 2);
    EXPECT_EQ(outside, 0);
    // The harness must be gone before the window closes. The reset in TearDown then finds an empty
    // pointer and does nothing.
    harness.reset();
    Window::Close();
}
