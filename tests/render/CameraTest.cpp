// Cameras: conversions, viewports and depth order, clear flags, culling masks, render
// textures, cube maps, sky boxes and orthographic projection.
#include "RenderFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// The unlit shader shows the colour itself whatever the lights are, so tests can compare pixels
// with it directly. The size is the full edge length, not half of it.
GameObject* UnlitCube(const Vector3& position, const Color& color, float size = 1.0f) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->SetPosition(position);
    cube->transform()->SetLocalScale(Vector3(size));
    Material* m = cube->GetComponent<MeshRenderer>()->material();
    m->SetShader(Shader::Find("Unlit/Color"));
    m->SetColor("_Color", color);
    return cube;
}

// Compares each component on its own, so a failure names the axis that is off.
void ExpectVec(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(RenderTest, ScreenAndWorldPointsConvertBothWays) {
    Camera* camera = MakeCamera(10.0f);
    // Pitch and yaw together tilt the view against the world axes, so a conversion that mixes up
    // or drops an axis cannot pass.
    camera->transform()->SetRotation(Euler(10.0f, 30.0f, 0.0f));
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (Vector3 world : {Vector3(0, 0, 0), Vector3(1.5f, -0.5f, 2.0f), Vector3(-2, 1, -3)}) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            // The z of a screen point is the distance along the view direction, not the straight
            // distance to the camera. ScreenToWorldPoint needs it to find the way back to the same
            // point.
            EXPECT_NEAR(screen.z, glm::dot(world - camera->transform()->position(), camera->transform()->forward()), 1e-3f);
            ExpectVec(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        }
        // The ray through the middle of the screen has to follow the view direction in both
        // projections.
        Ray ray = camera->ScreenPointToRay({kWidth / 2.0f, kHeight / 2.0f, 0.0f});
        ExpectVec(ray.direction, camera->transform()->forward(), 1e-3f);
    }
    camera->orthographic = false;
    // The checks below speak of right and above in world axes, so the tilt from the start must be
    // undone first.
    camera->transform()->SetRotation(QuaternionIdentity());
    // A point right of the centre shows right of the middle of the screen; one above, above it.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, kWidth / 2.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, kHeight / 2.0f);
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 0, 0}).x, 0.5f, 1e-5f);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* back = MakeCamera(5.0f, Color::red());
    back->depth = 0;
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Camera>();
    overlay->transform()->SetPosition({0, 0, -5});
    overlay->depth = 1;
    // The rectangle is given in fractions of the screen: the right half at full height. The
    // overlay's clear must stay inside it, or the red at column 10 would be lost.
    overlay->rect = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = Color::green();
    auto image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(10, kHeight / 2), Color::red()));
    EXPECT_TRUE(Near(image->GetPixel(kWidth - 10, kHeight / 2), Color::green()));
    // The count covers the frame just drawn, with both cameras in it.
    EXPECT_EQ(Graphics::stats().cameras, 2);
    // Lower depth drawn first: swapping the depths lets the full-screen red cover everything.
    back->depth = 2;
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(kWidth - 10, kHeight / 2), Color::red()));
}

TEST_F(RenderTest, DepthOnlyCameraDrawsOverAndCullingMasksPickLayers) {
    Camera* main = MakeCamera(5.0f, Color::blue());
    GameObject* onSeven = UnlitCube({0, 0, 0}, Color::green(), 2.0f);
    onSeven->SetLayer(7);
    // Clears bit 7 alone, so this camera sees every layer but the cube's.
    main->cullingMask = ~(1 << 7);
    auto image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2), Color::blue()));

    auto* layerCamera = GameObject::Create("Layer camera")->AddComponent<Camera>();
    layerCamera->transform()->SetPosition({0, 0, -5});
    layerCamera->depth = 5;
    // Clearing depth alone keeps the colours of the camera before it. That is why the corner is
    // still blue while the cube, visible only to this second camera, appears in the middle.
    layerCamera->clearFlags = CameraClearFlags::Depth;
    layerCamera->cullingMask = 1 << 7;
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2), Color::green()));
    EXPECT_TRUE(Near(image->GetPixel(3, 3), Color::blue()));
}

TEST_F(RenderTest, CameraRendersIntoARenderTexture) {
    Camera* screen = MakeCamera(5.0f, Color::black());
    (void)screen;
    UnlitCube({0, 0, 0}, Color::red(), 2.0f);
    auto target = RenderTexture::Create(32, 32, 16);
    auto* offscreen = GameObject::Create("Offscreen")->AddComponent<Camera>();
    offscreen->transform()->SetPosition({0, 0, -5});
    offscreen->targetTexture = target;
    offscreen->clearFlags = CameraClearFlags::SolidColor;
    offscreen->backgroundColor = Color::white();
    // A disabled camera takes no part in the normal frames and draws only when Render is called by
    // hand.
    offscreen->SetEnabled(false);
    offscreen->Render();
    // The capture reads from the active render texture, which has to be reset to null afterwards
    // so that later reads go to the screen again.
    RenderTexture::SetActive(target.get());
    auto image = ScreenCapture::CaptureScreenshotAsTexture();
    RenderTexture::SetActive(nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 32);
    EXPECT_TRUE(Near(image->GetPixel(16, 16), Color::red()));
    // The cube leaves the corners free, so white here shows that the target was cleared with this
    // camera's own background.
    EXPECT_TRUE(Near(image->GetPixel(1, 1), Color::white()));
}

TEST_F(RenderTest, CameraRendersTheSixFacesOfACubeMap) {
    MakeCamera(5.0f);
    // One cube on each of three axes, each in its own colour, so a swapped or mirrored face shows
    // up as a wrong colour.
    UnlitCube({4, 0, 0}, Color::red(), 2.0f);
    UnlitCube({0, 0, 4}, Color::blue(), 2.0f);
    UnlitCube({0, 4, 0}, Color::green(), 2.0f);
    auto cube = RenderTexture::Create(16, 16, 16, TextureDimension::Cube);
    auto* capture = GameObject::Create("CubemapCamera")->AddComponent<Camera>();
    capture->clearFlags = CameraClearFlags::SolidColor;
    capture->backgroundColor = Color::black();
    capture->farClipPlane = 100.0f;
    capture->SetEnabled(false);
    // 63 is binary 111111, one bit for each of the six faces.
    ASSERT_TRUE(capture->RenderToCubemap(cube, 63));
    // Binds one face as the framebuffer, reads the single pixel (8, 8) near its middle and binds
    // the default framebuffer again. The middle is the same however the face is turned, so only
    // the face's direction is tested.
    auto faceCentre = [&](int face) {
        cube->BindAsTarget(face);
        Texture2D pixel(1, 1);
        pixel.ReadPixels(Rect{8, 8, 1, 1}, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel.GetPixel(0, 0);
    };
    EXPECT_TRUE(Near(faceCentre(0), Color::red()));    // +x
    EXPECT_TRUE(Near(faceCentre(1), Color::black()));  // -x
    EXPECT_TRUE(Near(faceCentre(2), Color::green()));  // +y
    EXPECT_TRUE(Near(faceCentre(4), Color::blue()));   // +z
    // A flat texture has no faces to draw into, and the call reports that by returning false.
    EXPECT_FALSE(capture->RenderToCubemap(RenderTexture::Create(8, 8)));
}

TEST_F(RenderTest, SkyboxIsDrawnBehindTheScene) {
    Camera* camera = MakeCamera(5.0f, Color::black());
    // The black background colour must not show: with this flag the sky fills whatever the scene
    // leaves open, which the bright corner pixel checks.
    camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox = TextureLibrary::LoadMaterial("skybox/skyBoxSnow");
    UnlitCube({0, 0, 0}, Color::red(), 1.0f);
    auto image = Frame();
    Save(image, "skybox");
    EXPECT_GT(image->GetPixel(3, kHeight - 3).grayscale(), 0.6f);  // snow-white sky
    // The sky must not cover the cube, so it has to respect the depth of what stands in front.
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2), Color::red()));
}

TEST_F(RenderTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* camera = MakeCamera(5.0f, Color::black());
    camera->orthographic = true;
    camera->orthographicSize = 2.0f;
    UnlitCube({0, 0, 0}, Color::red(), 2.0f);  // exactly half the view height
    auto image = Frame();
    // A size of 2 makes the view 4 units high, so the cube spans -1 to 1, from one quarter to
    // three quarters of the height. The two samples sit three pixels either side of its upper
    // edge.
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight * 3 / 4 - 3), Color::red()));
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight * 3 / 4 + 3), Color::black()));
}
