// Real pixels of the UI drawn offscreen: texts, radial fills, world canvases through the camera.
#include "UiFixture.hpp"

#include <filesystem>
#include <functional>

#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/UIRenderer.hpp"

using namespace uitest;

namespace {

// Some tests write pixel positions derived from this size as plain numbers, such as the reticle's
// corner at (80, 40); a new size means new numbers there.
constexpr int kWidth = 240;
constexpr int kHeight = 160;

class UiPixelsTest : public UiTest {
protected:
    void SetUp() override {
        // The base class sets the screen to 1280 x 720, so it must run before the window's size
        // replaces that further down.
        UiTest::SetUp();
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        window = Window::Open(settings);
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so Close is also
        // called when no window was opened.
        ASSERT_NE(window, nullptr);
        Screen::SetSize(window->width(), window->height());
        camera->clearFlags = CameraClearFlags::SolidColor;
        // Neither IsLit nor IsRed accepts black, so the pixels they count were drawn and are not
        // background.
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        // The world is torn down while the window is still open, in the reverse order of SetUp.
        UiTest::TearDown();
        Window::Close();
    }

    // Steps a frame, draws it again without the swap and reads the screen back.
    std::shared_ptr<Texture2D> Frame() {
        harness->Step();
        // The cameras draw first and the overlays after them, so that overlay canvases end up on
        // top. The read-back has to follow both.
        Graphics::RenderFrame();
        UIRenderer::DrawOverlays();
        return ScreenCapture::CaptureScreenshotAsTexture();
    }

    // The upper edges are excluded: Rect{80, 40, 80, 80} visits x 80 to 159 and y 40 to 119, which
    // is 6400 pixels. Fractional edges are truncated, and y grows upwards as in the UI.
    static int Count(const Texture2D& image, const Rect& area, const std::function<bool(Color)>& test) {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
                if (test(image.GetPixel(x, y))) ++count;
        return count;
    }

    static void Save(const Texture2D& image, const std::string& name) {
        std::filesystem::create_directories(BRIMVALE_TEST_OUTPUT_DIR);
        auto bytes = image.EncodeToPNG();
        // The picture is an extra for looking at. A file that cannot be opened is passed over and
        // does not fail the test.
        if (std::FILE* f = std::fopen((std::string(BRIMVALE_TEST_OUTPUT_DIR) + "/" + name + ".png").c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }

    Window* window = nullptr;
};

bool IsRed(Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
// Grey counts from just above 0.2 per channel, so partly covered pixels at the edges of glyphs are
// included.
bool IsLit(Color c) { return c.r + c.g + c.b > 0.6f; }

}  // namespace

TEST_F(UiPixelsTest, TextRendersItsGlyphsWhereTheStringIs) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Text* label = DefaultControls::CreateText(canvas->gameObject(), "Label", "", {200.0f, 40.0f});
    label->GetComponent<RectTransform>()->Place({0.0f, 0.0f}, {20.0f, 100.0f}, {200.0f, 40.0f});
    label->color = Color::white();
    label->fontSize = 24;
    auto empty = Frame();
    ASSERT_NE(empty, nullptr);
    // The area Place gives the label: lower left corner at (20, 100), size 200 x 40.
    const Rect textArea{20, 100, 200, 40};
    // The empty label sets the baseline. With zero lit pixels here, those counted after the text
    // is set come from its glyphs.
    EXPECT_EQ(Count(*empty, textArea, IsLit), 0);

    label->text = "Año Ñandú";
    auto drawn = Frame();
    Save(*drawn, "ui_text");
    const int lit = Count(*drawn, textArea, IsLit);
    EXPECT_GT(lit, 150);
    // Nothing lights up away from the string.
    const int litTotal = Count(*drawn, Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, IsLit);
    // Equal counts for the whole screen and for the label's area mean that no lit pixel lies
    // outside it.
    EXPECT_EQ(litTotal, lit);

    // Two lines light up two bands.
    label->text = "A\nB";
    label->GetComponent<RectTransform>()->sizeDelta = {200.0f, 80.0f};
    auto lines = Frame();
    EXPECT_GT(Count(*lines, Rect{20, 140, 100, 40}, IsLit), 20);  // upper line
    EXPECT_GT(Count(*lines, Rect{20, 100, 100, 40}, IsLit), 20);  // lower line
}

TEST_F(UiPixelsTest, RadialFillOfAQuarterColoursAQuarterOfTheReticle) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Image* reticle = DefaultControls::CreateImage(canvas->gameObject(), "Reticle", {80.0f, 80.0f});
    reticle->color = Color::red();
    reticle->type = Image::Type::Filled;
    reticle->fillMethod = Image::FillMethod::Radial360;
    // fillClockwise keeps its default here; the upper right quarter expected below is what a
    // clockwise sweep from the top covers.
    reticle->fillOrigin = Image::Top360;
    reticle->SetFillAmount(0.25f);
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(*image, "ui_reticle_quarter");
    // The reticle sits in the middle: 80 x 80 pixels from (80, 40).
    const float total = 80.0f * 80.0f;
    const int red = Count(*image, Rect{80, 40, 80, 80}, IsRed);
    // A quarter of 6400 pixels is 1600. The tolerance of 0.02 allows 128 pixels either way along
    // the edges.
    EXPECT_NEAR(red / total, 0.25f, 0.02f);
    // This quadrant has 40 x 40 = 1600 pixels, so at most 99 of them may miss being red.
    EXPECT_GT(Count(*image, Rect{120, 80, 40, 40}, IsRed), 1500);  // the upper right quarter
    // Covers x 80 to 117 and leaves out the two columns before the middle at 120, where an edge
    // may spill over.
    EXPECT_EQ(Count(*image, Rect{80, 40, 38, 80}, IsRed), 0);      // nothing left of the middle

    // The reticle has already been drawn once, so setting the amount must by itself make the next
    // frame show a new mesh.
    reticle->SetFillAmount(0.75f);
    auto more = Frame();
    EXPECT_NEAR(Count(*more, Rect{80, 40, 80, 80}, IsRed) / total, 0.75f, 0.02f);
}

TEST_F(UiPixelsTest, ReticleOnAWorldCanvasInFrontOfTheCameraIsDrawnByTheCamera) {
    // The reticle hangs in front of the camera, as a child of it.
    Canvas* canvas = DefaultControls::CreateCanvas("Reticle Canvas", RenderMode::WorldSpace, camera->gameObject());
    // Local to the camera, so the canvas stays two units in front of it when the camera moves.
    canvas->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    canvas->GetComponent<RectTransform>()->sizeDelta = {1.0f, 1.0f};
    Image* reticle = DefaultControls::CreateImage(canvas->gameObject(), "Reticle", {0.4f, 0.4f});
    reticle->color = Color::red();
    reticle->type = Image::Type::Filled;
    reticle->fillMethod = Image::FillMethod::Radial360;
    reticle->fillOrigin = Image::Top360;

    reticle->SetFillAmount(1.0f);
    auto full = Frame();
    ASSERT_NE(full, nullptr);
    const Rect screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    // The reticle's size in pixels depends on the camera's projection, so the full one is counted
    // as the reference for the quarter.
    const int whole = Count(*full, screen, IsRed);
    // Keeps the division below from having a zero divisor and gives the ratio enough pixels to be
    // compared within 0.03.
    ASSERT_GT(whole, 200);

    reticle->SetFillAmount(0.25f);
    auto quarter = Frame();
    Save(*quarter, "ui_world_reticle_quarter");
    const int part = Count(*quarter, screen, IsRed);
    EXPECT_NEAR(static_cast<float>(part) / static_cast<float>(whole), 0.25f, 0.03f);
    // Upper right of the screen centre.
    EXPECT_EQ(Count(*quarter, Rect{0, 0, kWidth / 2.0f - 1.0f, static_cast<float>(kHeight)}, IsRed), 0);
    // Like the check before it, this stops one pixel short of the middle: that one covers x 0 to
    // 118, this one y 0 to 78.
    EXPECT_EQ(Count(*quarter, Rect{0, 0, static_cast<float>(kWidth), kHeight / 2.0f - 1.0f}, IsRed), 0);

    // In stereo mode each eye sees it.
    ASSERT_TRUE(VRSettings::LoadDeviceByName("cardboard"));
    // The fixture's TearDown undoes this through VRSettings::Reset.
    VRSettings::SetEnabled(true);
    reticle->SetFillAmount(1.0f);
    auto stereo = Frame();
    Save(*stereo, "ui_world_reticle_stereo");
    // The left eye's half is x 0 to 119, the right one's x 120 to 239. The low limit asks for
    // visibility in both and not for a size.
    EXPECT_GT(Count(*stereo, Rect{0, 0, kWidth / 2.0f, static_cast<float>(kHeight)}, IsRed), 50);
    EXPECT_GT(Count(*stereo, Rect{kWidth / 2.0f, 0, kWidth / 2.0f, static_cast<float>(kHeight)}, IsRed), 50);
}

TEST_F(UiPixelsTest, AWorldCanvasWithoutDepthTestShowsOverNearerGeometryAndOneWithItDoesNot) {
    // A red panel 2 units before the camera, a blue cube between them.
    Canvas* canvas = DefaultControls::CreateCanvas("Head-up", RenderMode::WorldSpace, camera->gameObject());
    canvas->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    canvas->GetComponent<RectTransform>()->sizeDelta = {0.6f, 0.6f};
    DefaultControls::CreateImage(canvas->gameObject(), "Panel", {0.6f, 0.6f})->color = Color::red();
    GameObject* wall = CreatePrimitive(PrimitiveType::Cube);
    // Placed in the world and not under the camera: the cube stands between camera and panel as
    // long as the camera stays where the fixture created it.
    wall->transform()->SetPosition({0.0f, 0.0f, 1.0f});
    wall->transform()->SetLocalScale({3.0f, 3.0f, 0.1f});
    wall->GetComponent<Renderer>()->material()->SetColor("_Color", Color::blue());
    // 20 x 20 pixels make 400, so the cases below ask either for no red pixel or for nothing but
    // red.
    const Rect middle{kWidth / 2.0f - 10.0f, kHeight / 2.0f - 10.0f, 20.0f, 20.0f};
    const struct {
        bool depthTest;
        int red;
    } cases[] = {{true, 0}, {false, 400}};
    for (const auto& c : cases) {
        canvas->depthTest = c.depthTest;
        auto image = Frame();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(Count(*image, middle, IsRed), c.red) << "depth test " << c.depthTest;
    }
    // Both eyes in stereo.
    ASSERT_TRUE(VRSettings::LoadDeviceByName("cardboard"));
    VRSettings::SetEnabled(true);
    // The last case left the depth test off, so both eyes are checked with the panel showing over
    // the cube. Reordering the cases would change that.
    auto stereo = Frame();
    EXPECT_GT(Count(*stereo, Rect{0, 0, kWidth / 2.0f, static_cast<float>(kHeight)}, IsRed), 50);
    EXPECT_GT(Count(*stereo, Rect{kWidth / 2.0f, 0, kWidth / 2.0f, static_cast<float>(kHeight)}, IsRed), 50);
}

TEST_F(UiPixelsTest, PanelTextAndButtonDrawInHierarchyOrder) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Image* panel = DefaultControls::CreatePanel(canvas->gameObject(), "Panel", Color::blue());
    // The empty caption puts no glyphs over the middle pixel read below. Centred, the button
    // covers x 90 to 149 and y 65 to 94.
    Button* button = DefaultControls::CreateButton(panel->gameObject(), "Button", "", {60.0f, 30.0f});
    button->GetComponent<Image>()->color = Color::red();
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    // The button (drawn after its parent panel) covers the panel in the middle.
    EXPECT_TRUE(IsRed(image->GetPixel(kWidth / 2, kHeight / 2)));
    // Well outside the button, so the panel's own colour has to show here.
    Color corner = image->GetPixel(5, 5);
    EXPECT_GT(corner.b, 0.8f);
    EXPECT_LT(corner.r, 0.2f);
    // A later canvas with a higher sorting order covers the first.
    Canvas* top = DefaultControls::CreateCanvas("Top", RenderMode::ScreenSpaceOverlay);
    top->sortingOrder = 1;
    DefaultControls::CreatePanel(top->gameObject(), "Cover", Color::green());
    canvas->sortingOrder = 0;
    auto covered = Frame();
    // Green at this pixel means the cover came out above both the blue panel and the red button
    // that was seen here before.
    EXPECT_GT(covered->GetPixel(kWidth / 2, kHeight / 2).g, 0.8f);
}
