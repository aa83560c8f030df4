// Scene components on the renderer: the live cube map refreshed face by face, and the gradient
// background drawn by its own camera behind the main one.
#include "RenderFixture.hpp"

#include "app/GradientBackground.hpp"
#include "app/capture360.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"

#include <epoxy/gl.h>

using namespace engine;
using namespace rendertest;

namespace {

// Uses an unlit shader, so the cube shows the given colour without a light in the scene and a test
// can compare pixels with that colour directly.
GameObject* UnlitCube(const Vector3& position, const Color& color, float size = 1.0f) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->SetPosition(position);
    cube->transform()->SetLocalScale(Vector3(size));
    Material* m = cube->GetComponent<MeshRenderer>()->material();
    m->SetShader(Shader::Find("Unlit/Color"));
    m->SetColor("_Color", color);
    return cube;
}

// Reads one texel from the middle of a face by making the face the render target and copying a 1x1
// rectangle. With size 16 that is texel (8, 8), so size must be the edge length of the cube map.
Color FaceCentre(RenderTexture& cube, int face, int size) {
    cube.BindAsTarget(face);
    Texture2D pixel(1, 1);
    pixel.ReadPixels(Rect{static_cast<float>(size / 2), static_cast<float>(size / 2), 1, 1}, 0, 0);
    // Binds the window's framebuffer again; otherwise later drawing and screen reads would still
    // go to the cube face.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixel.GetPixel(0, 0);
}

TEST(CubeFaces, EachFrameRefreshesAllFacesOrTheFrameCountsOneInTurn) {
    for (int frame = 0; frame < 12; ++frame) {
        // 63 is binary 111111, one bit for each of the six faces.
        EXPECT_EQ(capture360::FaceMask(false, frame), 63);
        // Twelve frames go round the faces twice. Frame 7, for example, gives 7 % 6 = 1 and so the
        // mask 1 << 1 = 2.
        EXPECT_EQ(capture360::FaceMask(true, frame), 1 << (frame % 6)) << frame;
    }
}

// Paints all surroundings red, lets the first frame fill the map, then turns them green. Since old
// faces stay red until their turn, the number of green faces shows how many have been refreshed.
TEST_F(RenderTest, TheLiveCubeMapFeedsTheMaterialAndRefreshesOneFacePerFrameInTurn) {
    MakeCamera(20.0f);
    // One cube on each side of the capturing object, in the order of the faces.
    const Vector3 sides[6] = {{4, 0, 0}, {-4, 0, 0}, {0, 4, 0}, {0, -4, 0}, {0, 0, 4}, {0, 0, -4}};
    GameObject* cubes[6];
    for (int f = 0; f < 6; ++f) cubes[f] = UnlitCube(sides[f], Color::red(), 2.0f);
    GameObject* holder = CreatePrimitive(PrimitiveType::Sphere);
    holder->transform()->SetLocalScale(Vector3(0.5f));
    auto* capture = holder->AddComponent<capture360>();
    // Set before the first Frame(), whose step runs the starts, so the values are in place when
    // the component begins its work.
    capture->cubemapSize = 16;
    capture->oneFacePerFrame = true;
    Frame();

    ASSERT_NE(capture->renderTexture, nullptr);
    EXPECT_TRUE(capture->renderTexture->isCubemap());
    EXPECT_EQ(capture->renderTexture->depth(), 16);
    EXPECT_EQ(holder->GetComponent<MeshRenderer>()->sharedMaterial()->GetTexture("_Cube"), capture->renderTexture);
    ASSERT_TRUE(capture->cam);
    EXPECT_EQ(capture->cam->gameObject()->name(), "CubemapCamera");
    // The faces below are filled although this camera is not enabled like an ordinary scene
    // camera.
    EXPECT_FALSE(capture->cam->enabled());
    EXPECT_FLOAT_EQ(capture->cam->farClipPlane, 100.0f);
    // One frame has run and all six faces are already red, so the first refresh covers the whole
    // map in spite of oneFacePerFrame. Without that, five faces would have no picture yet.
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(Near(FaceCentre(*capture->renderTexture, f, 16), Color::red())) << f;

    // Green from now on: each frame one more face shows it, the face of that frame's count.
    for (GameObject* cube : cubes) cube->GetComponent<MeshRenderer>()->material()->SetColor("_Color", Color::green());
    bool seen[6] = {};
    for (int step = 1; step <= 6; ++step) {
        harness->Step(1);
        // Read after the step, so it is the count of the frame that has just run. A count of 8
        // means that face 2 was refreshed.
        const int face = Time::frameCount() % 6;
        int green = 0;
        for (int f = 0; f < 6; ++f) green += Near(FaceCentre(*capture->renderTexture, f, 16), Color::green());
        // Exactly one more face than in the step before: a full refresh would give 6 at once, and
        // a repeated face would leave the number behind.
        EXPECT_EQ(green, step);
        EXPECT_TRUE(Near(FaceCentre(*capture->renderTexture, face, 16), Color::green())) << face;
        // Six frames in a row must reach six different faces, whichever face the run begins with.
        EXPECT_FALSE(seen[face]);
        seen[face] = true;
    }

    // Switched off, the capture camera and the texture go.
    capture->SetEnabled(false);
    // The checks on the camera and the texture come after one more frame, which gives the removal
    // time to finish.
    harness->Step(1);
    EXPECT_FALSE(capture->cam);
    EXPECT_EQ(capture->renderTexture, nullptr);
    EXPECT_EQ(GameObject::Find("CubemapCamera"), nullptr);
}

// The component splits the picture between two cameras: its own draws only the gradient plane, and
// the main one draws the scene over it. The checks cover first this arrangement and then the
// pixels that come out of it.
TEST_F(RenderTest, TheGradientRunsFromTheTopColourDownToTheBottomColourBehindTheScene) {
    Camera* camera = MakeCamera(10.0f);
    auto* gradient = camera->gameObject()->AddComponent<GradientBackground>();
    gradient->topColor = Color::blue();
    gradient->bottomColor = Color::white();
    UnlitCube({0, 0, 0}, Color::red(), 1.0f);
    const auto image = Frame();
    Save(image, "gradient_blue_white");

    // MakeCamera() had set SolidColor. Clearing only depth keeps the colours that the gradient
    // camera has already drawn.
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    // Layer 7 is the bit 1 << 7 = 128. The main camera drops it and the gradient camera sees
    // nothing else, so the plane is drawn by one camera only.
    EXPECT_EQ(camera->cullingMask & (1 << 7), 0);
    GameObject* cam = GameObject::Find("Gradient Cam");
    ASSERT_NE(cam, nullptr);
    // Cameras draw in order of rising depth, so one less than the main camera puts the gradient
    // behind the scene.
    EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->depth, camera->depth - 1.0f);
    EXPECT_EQ(cam->GetComponent<Camera>()->cullingMask, 1 << 7);
    ASSERT_NE(GameObject::Find("Gradient Plane"), nullptr);
    EXPECT_EQ(GameObject::Find("Gradient Plane")->layer(), 7);

    // Column 5 lies far to the left of the red cube. Rows count from the bottom, so height() - 2
    // is near the top edge and 1 near the bottom edge.
    const Color top = image->GetPixel(5, height() - 2), bottom = image->GetPixel(5, 1);
    const Color middle = image->GetPixel(5, height() / 2);
    EXPECT_TRUE(Near(top, Color::blue(), 0.05f)) << Describe(top);
    EXPECT_TRUE(Near(bottom, Color::white(), 0.05f)) << Describe(bottom);
    // Halfway between blue (0, 0, 1) and white (1, 1, 1) is (0.5, 0.5, 1).
    EXPECT_TRUE(Near(middle, Color(0.5f, 0.5f, 1.0f), 0.08f)) << Describe(middle);
    // The scene of the main camera is drawn over it.
    EXPECT_TRUE(Near(image->GetPixel(width() / 2, height() / 2), Color::red())) << Describe(image->GetPixel(width() / 2, height() / 2));
}

TEST_F(RenderTest, AGradientWithoutACameraSaysSoAndBuildsNothingAndTheLayerIsClamped) {
    // Opened before the first frame, since the message comes when the component starts and not
    // when it is added.
    engine::LogCapture log;
    auto* stray = GameObject::Create("NoCamera")->AddComponent<GradientBackground>();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Must attach GradientBackground script to the camera"));
    EXPECT_EQ(GameObject::Find("Gradient Cam"), nullptr);
    EXPECT_EQ(GameObject::Find("Gradient Plane"), nullptr);
    EXPECT_FALSE(stray->gradientCamera);

    Camera* camera = MakeCamera(10.0f);
    auto* gradient = camera->gameObject()->AddComponent<GradientBackground>();
    // A layer mask has 32 bits, so valid layers run from 0 to 31 and 40 is brought down to 31.
    gradient->gradientLayer = 40;
    Frame();
    EXPECT_EQ(gradient->gradientLayer, 31);
    EXPECT_EQ(GameObject::Find("Gradient Plane")->layer(), 31);
    // Bit 31 is the sign bit of an int, so the mask is tested as unsigned.
    EXPECT_EQ(static_cast<unsigned>(camera->cullingMask) & (1u << 31), 0u);
}

}  // namespace
