// Known scenes drawn offscreen and checked pixel by pixel, loosely.
#include "RenderFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"

using namespace engine;
using namespace rendertest;

// Checks that a lit object comes out in its own colour where it stands and that the background
// stays untouched around it. The corners must match closely, the shaded sphere only roughly.
TEST_F(RenderTest, RedSphereInTheMiddleOnBackground) {
    MakeCamera(3.0f, Color(0.0f, 0.0f, 1.0f));
    MakeLight();
    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
    sphere->GetComponent<MeshRenderer>()->material()->SetColor("_Color", Color::red());
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "red_sphere");
    Color center = image->GetPixel(kWidth / 2, kHeight / 2);
    // Lighting changes the strength of the red, so the centre is held to limits and not to an
    // exact colour.
    EXPECT_GT(center.r, 0.4f) << Describe(center);
    EXPECT_LT(center.g, 0.15f) << Describe(center);
    EXPECT_LT(center.b, 0.15f) << Describe(center);
    // The four corners, one pixel in from the edges: (1, 1), (158, 1), (1, 118) and (158, 118).
    for (auto [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}})
        EXPECT_TRUE(Near(image->GetPixel(x, y), Color(0, 0, 1))) << x << "," << y;
}

TEST_F(RenderTest, LineRendererShowsItsTwoColoursAtItsEnds) {
    MakeCamera(5.0f);
    auto* object = GameObject::Create("Line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    line->SetWidth(0.4f, 0.4f);
    line->SetColors(Color::red(), Color::green());
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "line_colours");
    // Half a screen is 5 * tan(30 deg) * aspect = 3.85 units wide, so x = +-2 lands at about 26% and 74%.
    Color left = image->GetPixel(kWidth * 28 / 100, kHeight / 2);
    // Samples just inside the ends: the columns are 44 and 115, or x of about -1.7 and 1.7, some
    // 7% of the line's length from each tip. Each pixel should therefore show mostly the colour of
    // its own end, and the limits of 0.6 and 0.35 leave room for the blend.
    Color right = image->GetPixel(kWidth * 72 / 100, kHeight / 2);
    EXPECT_GT(left.r, 0.6f) << Describe(left);
    EXPECT_LT(left.g, 0.35f) << Describe(left);
    EXPECT_GT(right.g, 0.6f) << Describe(right);
    EXPECT_LT(right.r, 0.35f) << Describe(right);
    // Row 115 is near the top edge, far above a line that is only 0.4 units wide, so the
    // background must still be there.
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight - 5), Color::black()));
}

TEST_F(RenderTest, TransparentQuadBlendsWithWhatIsBehind) {
    MakeCamera(3.0f, Color(0.0f, 0.0f, 1.0f));
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad);
    quad->transform()->SetLocalScale({3.0f, 3.0f, 1.0f});
    Material* material = quad->GetComponent<MeshRenderer>()->material();
    material->SetShader(Shader::Find("Particles/Alpha Blended"));
    material->SetColor("_TintColor", Color(0.5f, 0.0f, 0.0f, 0.25f));  // doubled: red at half alpha
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Color c = image->GetPixel(kWidth / 2, kHeight / 2);
    // Half of the quad's red (1, 0, 0) over half of the blue background (0, 0, 1) gives (0.5, 0,
    // 0.5). An opaque quad would leave no blue, and an undoubled tint would leave too much.
    EXPECT_NEAR(c.r, 0.5f, 0.08f) << Describe(c);
    EXPECT_NEAR(c.b, 0.5f, 0.08f) << Describe(c);
    EXPECT_LT(c.g, 0.05f) << Describe(c);
}

// Two see-through quads overlap at distances 4 and 5 from the camera, so the colour in the middle
// tells which one was blended last.
TEST_F(RenderTest, TransparentObjectsDrawBackToFront) {
    MakeCamera(4.0f, Color::black());
    struct Layer {
        float z;
        Color color;
    };
    // Created near first: drawn in creation order this would end green-dominated, sorted it ends red.
    for (Layer layer : {Layer{0.0f, Color(1, 0, 0, 0.6f)}, Layer{1.0f, Color(0, 1, 0, 0.6f)}}) {
        GameObject* quad = CreatePrimitive(PrimitiveType::Quad);
        quad->transform()->SetPosition({0.0f, 0.0f, layer.z});
        quad->transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
        Material* m = quad->GetComponent<MeshRenderer>()->material();
        m->SetShader(Shader::Find("Transparent/Diffuse"));
        m->SetColor("_Color", layer.color);
    }
    // The scene has no light of its own, so white ambient light is what makes the diffuse quads
    // show their colours.
    RenderSettings::ambientLight = Color::white();
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Color c = image->GetPixel(kWidth / 2, kHeight / 2);
    // Green first and red over it gives about r = 0.6 and g = 0.6 * 0.4 = 0.24. The other order
    // swaps the two numbers, so comparing them is enough to tell the order.
    EXPECT_GT(c.r, c.g) << Describe(c);
}

// Draws the same scene in stereo and then in mono, in one world, so it also covers switching VR
// off again while objects are alive.
TEST_F(RenderTest, StereoFrameHasTwoEyeImagesSideBySide) {
    MakeCamera(4.0f, Color::black());
    MakeLight();
    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
    sphere->GetComponent<MeshRenderer>()->material()->SetColor("_Color", Color::white());
    // The device is loaded before VR is enabled, and a failed load ends the test here because the
    // stereo checks would mean nothing.
    ASSERT_TRUE(VRSettings::LoadDeviceByName("cardboard"));
    VRSettings::SetEnabled(true);
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "stereo");
    // One camera in the scene counts as two, one for each eye.
    EXPECT_EQ(Graphics::stats().cameras, 2);
    // Looks along the middle row, where the white sphere stands out from the black background by
    // brightness alone.
    auto lit = [&](int x) { return image->GetPixel(x, kHeight / 2).grayscale() > 0.2f; };
    EXPECT_TRUE(lit(kWidth / 4));
    EXPECT_TRUE(lit(kWidth * 3 / 4));
    EXPECT_FALSE(lit(kWidth / 2));  // the seam between the eyes is background
    // The eyes look from different places: the sphere sits a little off each half's centre.
    int leftMost = kWidth, rightMost = 0;
    // The starting values make an empty half fail: if no pixel is lit, leftMost stays 160 and
    // rightMost stays 0, and both checks below reject that.
    for (int x = 0; x < kWidth / 2; ++x)
        if (lit(x)) leftMost = std::min(leftMost, x);
    for (int x = kWidth / 2; x < kWidth; ++x)
        if (lit(x)) rightMost = std::max(rightMost, x);
    // Columns 40 and 120 are the centres of the two halves, and the sphere's outer edges must lie
    // beyond them.
    EXPECT_LT(leftMost, kWidth / 4);
    EXPECT_GT(rightMost, kWidth * 3 / 4);

    VRSettings::SetEnabled(false);
    auto mono = Frame();
    EXPECT_EQ(Graphics::stats().cameras, 1);
    // The same column was the dark seam in stereo. In mono it is the middle of the sphere.
    EXPECT_TRUE(mono->GetPixel(kWidth / 2, kHeight / 2).grayscale() > 0.2f);
}

TEST_F(RenderTest, ScreenOverlaysDrawOverTheSceneInPixelCoordinates) {
    MakeCamera(3.0f, Color::blue());
    // Steps and renders by hand instead of calling Frame(), because the overlays must be drawn
    // after the scene and before the screen is read.
    harness->Step(1);
    Graphics::RenderFrame();
    // Position and size in pixels: this covers x from 10 to 50 and y from 10 to 30. So (12, 12)
    // and (48, 28) are inside and (52, 12) is just past the right edge.
    Graphics::DrawScreenQuad(Rect{10, 10, 40, 20}, Color(1, 0, 0, 1));
    // White at half alpha over the blue background gives (0.5, 0.5, 1), which is checked at (120,
    // 80), the middle of this rectangle.
    Graphics::DrawScreenQuad(Rect{100, 60, 40, 40}, Color(1, 1, 1, 0.5f));
    auto glyphs = Texture2D::Create(2, 1);
    glyphs->SetPixel(0, 0, Color(1, 1, 1, 1));
    glyphs->SetPixel(1, 0, Color(1, 1, 1, 0));
    // Point filtering keeps the border between the two texels sharp. The quad is 20 pixels wide
    // from x = 60, so the opaque texel covers 60 to 70 and the transparent one 70 to 80.
    glyphs->filterMode = FilterMode::Point;
    glyphs->Apply();
    Graphics::DrawScreenQuad(Rect{60, 90, 20, 10}, Color::green(), glyphs.get());
    auto image = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(image->GetPixel(12, 12), Color::red()));
    EXPECT_TRUE(Near(image->GetPixel(48, 28), Color::red()));
    EXPECT_TRUE(Near(image->GetPixel(52, 12), Color::blue()));
    EXPECT_TRUE(Near(image->GetPixel(120, 80), Color(0.5f, 0.5f, 1.0f)));
    EXPECT_TRUE(Near(image->GetPixel(64, 95), Color::green()));  // opaque texel
    EXPECT_TRUE(Near(image->GetPixel(76, 95), Color::blue()));   // transparent texel
    // Out-of-range indices draw nothing and say so.
    LogCapture log;
    const Graphics::Vertex v[3] = {};
    // Three vertices allow the indices 0 to 2, so the 7 makes the whole triangle invalid.
    const std::uint32_t bad[3] = {0, 1, 7};
    Graphics::DrawScreenGeometry(v, bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}
