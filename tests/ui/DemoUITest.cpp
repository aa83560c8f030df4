// The demo's UI: built, clickable, drawn.
#include "UiFixture.hpp"

#include <filesystem>

#include "engine/imgui/ImmediateGui.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/DemoUI.hpp"

using namespace uitest;

// The three parts are pressed in turn, and several frames run after each press before its result
// is read, because input is consumed by stepped frames and not at the call.
TEST_F(UiTest, DemoUiAnswersClicksOnAllThreeParts) {
    WindowSettings settings;
    settings.width = 640;
    settings.height = 480;
    settings.visible = false;
    ASSERT_NE(Window::Open(settings), nullptr);
    Screen::SetSize(640, 480);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.2f, 0.25f, 0.3f, 1.0f);
    DemoUI demo = BuildDemoUI();
    std::shared_ptr<Texture2D> captured;
    // The hook overwrites the picture at the end of each stepped frame, so the PNG written below
    // shows the UI after the last click.
    harness->world().AddFrameHook(FramePhase::EndOfFrame, [&] { captured = ScreenCapture::CaptureScreenshotAsTexture(); }, 0);
    harness->Step(2);

    // The screen button.
    auto corners = demo.button->GetComponent<RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre. It serves directly as a mouse
    // position, while the card's button goes through ScreenOf first.
    harness->input().ClickAt({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    harness->Step(3);
    EXPECT_NE(demo.status->text.find("Clicked 1 times"), std::string::npos);

    // The card's load button, in the world.
    auto load = demo.loadButton->GetComponent<RectTransform>()->GetWorldCorners();
    harness->input().ClickAt(ScreenOf((load[0] + load[2]) * 0.5f));
    harness->Step(3);
    EXPECT_EQ(demo.card->GetComponentInChildren<Text>()->text, "Loaded");

    // The immediate-mode window.
    gui::ImmediateGui* gui = gui::ImmediateGui::Installed();
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(gui->recorder().Click("Press"));
    harness->Step(5);
    // The count is looked up as a widget, so it must have been drawn again after the press.
    EXPECT_NE(gui->recorder().Find("Pressed 1 times"), nullptr);

    ASSERT_NE(captured, nullptr);
    std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
    auto bytes = captured->EncodeToPNG();
    if (std::FILE* f = std::fopen((std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/ui_demo.png").c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // The harness goes first, while the GUI and the window still exist.
    harness.reset();
    gui::ImmediateGui::Uninstall();
    Window::Close();
}
