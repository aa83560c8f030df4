// Ray-cast balls and sticks, particles, shadows, skinned clips, screen capture, stereo switch
// and head tracking.
#include "RenderFixture.hpp"

#include <filesystem>

#include "engine/core/Files.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/HeadTracking.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/TextureLibrary.hpp"

using namespace engine;
using namespace rendertest;

// The cube is only the carrier: the shader draws a sphere of radius _Rayon around the cube's
// centre, here larger than the cube itself.
TEST_F(RenderTest, BallShaderDrawsASphereOfItsRadiusOnACube) {
    MakeCamera(6.0f, Color::black());
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    Material* m = cube->GetComponent<MeshRenderer>()->material();
    m->SetShader(Shader::Find("Zorvex/Ball Tarnels OpenGL"));
    m->SetColor("_Color", Color::red());
    // With its centre at height 1 the sphere reaches from -0.5 to 2.5, while the cube alone ends
    // at 1.5. The sample at 2.2 therefore tells the two apart.
    m->SetFloat("_Rayon", 1.5f);  // three times the cube's half size
    m->SetTexture("_MatCap", TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05"));
    cube->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    harness->Step(5);  // still in place once it has stayed put for a few frames
    auto image = Frame();
    Save(image, "ball");
    // At distance 6 with a 60 degree view one unit is 17.3 pixels: the centre sits 17 pixels up.
    auto redAt = [&](float unitsUp) {
        Color c = image->GetPixel(kWidth / 2, static_cast<int>(kHeight / 2 + unitsUp * 17.3f));
        // The matcap texture shades the ball, so the test asks for a clear lead of red over green
        // and not for an exact colour.
        return c.r > 0.15f && c.r > c.g + 0.1f;
    };
    EXPECT_TRUE(redAt(1.0f));
    EXPECT_TRUE(redAt(2.2f));   // beyond the cube, inside the sphere
    EXPECT_TRUE(redAt(-0.2f));
    EXPECT_FALSE(redAt(2.8f));  // beyond the sphere
    EXPECT_FALSE(redAt(-0.8f));
    // About 2.9 units right and 2.3 up, outside the sphere. Whatever area the shader covers to fit
    // the ball in must leave no trace there.
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2 + 50, kHeight / 2 + 40), Color::black()));  // box corner region
}

TEST_F(RenderTest, BallsHideWhatIsBehindThemByTheirSphereDepth) {
    MakeCamera(6.0f, Color::black());
    auto ball = [](const Vector3& p, const Color& c) {
        GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->SetPosition(p);
        Material* m = cube->GetComponent<MeshRenderer>()->material();
        m->SetShader(Shader::Find("Zorvex/Ball Tarnels OpenGL"));
        m->SetColor("_Color", c);
        m->SetFloat("_Rayon", 1.0f);
    };
    // Both balls have radius 1 and overlap on screen. Near the sampled column the red surface
    // comes to about z = -1 and the green one only to about z = 0.1, so red has to win.
    ball({0.0f, 0.0f, 1.0f}, Color::green());  // behind, drawn first
    ball({0.6f, 0.0f, 0.0f}, Color::red());
    auto image = Frame();
    // Eight pixels are about 0.46 units, a spot that lies inside the outline of both balls.
    Color middle = image->GetPixel(kWidth / 2 + 8, kHeight / 2);
    EXPECT_GT(middle.r, middle.g) << Describe(middle);
    // Both balls must fit into one draw call at most, so their hiding each other cannot rest on
    // state changed between separate draws.
    EXPECT_LE(Graphics::stats().drawCalls, 1);
}

TEST_F(RenderTest, StickShaderJoinsItsTwoEndsInTheirColours) {
    MakeCamera(6.0f, Color::black());
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    Material* m = cube->GetComponent<MeshRenderer>()->material();
    m->SetShader(Shader::Find("Zorvex/Stick Tarnels 2 OpenGL"));
    // The ends are given to the shader as positions, so the stick runs from x = -2 to x = 2
    // although the cube itself is only one unit wide.
    m->SetVector("_TexPos1", Vector4(-2, 0, 0, 0));
    m->SetVector("_TexPos2", Vector4(2, 0, 0, 0));
    m->SetFloat("_Rayon1", 1.0f);
    m->SetFloat("_Rayon2", 1.0f);
    m->SetColor("_Color", Color::red());
    m->SetColor("_Color2", Color::blue());
    auto image = Frame();
    Save(image, "stick");
    // The samples lie 15% of the width either side of the middle. Each must show its own end's
    // colour with almost none of the other's, so a smooth blend along the stick would fail.
    Color left = image->GetPixel(kWidth * 35 / 100, kHeight / 2), right = image->GetPixel(kWidth * 65 / 100, kHeight / 2);
    EXPECT_GT(left.r, 0.3f) << Describe(left);
    EXPECT_LT(left.b, 0.1f) << Describe(left);
    EXPECT_GT(right.b, 0.3f) << Describe(right);
    EXPECT_LT(right.r, 0.1f) << Describe(right);
    // Thirty pixels are about 1.7 units, well outside the stick's radius of 1.
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2 + 30), Color::black()));
}

TEST_F(RenderTest, ParticlesShowExactlyWhatTheyAreHandedAndNeverExpire) {
    MakeCamera(5.0f, Color::black());
    auto* system = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    std::vector<Particle> particles(3);
    particles[0].position = {-2, 0, 0};
    particles[0].startColor = {255, 0, 0, 255};
    particles[1].position = {0, 0, 0};
    particles[1].startColor = {0, 255, 0, 255};
    particles[2].position = {2, 0, 0};
    particles[2].startColor = {0, 0, 255, 255};
    // Only position, colour and size are filled in; no lifetime is given, and the particles must
    // outlast the 120 steps below all the same.
    for (auto& p : particles) p.startSize = 1.0f;
    system->SetParticles(particles, 3);
    harness->Step(120);
    auto image = Frame();
    Save(image, "particles");
    std::vector<Particle> back;
    // The count returned and the colour of the last particle show that stepping neither removed
    // nor reordered the list.
    EXPECT_EQ(system->GetParticles(back), 3);
    EXPECT_EQ(back[2].startColor, (Color32{0, 0, 255, 255}));
    // At distance 5 one unit is about 20.8 pixels, so the outer particles lie some 42 pixels from
    // the middle, or 26% of the width.
    Color left = image->GetPixel(kWidth * 24 / 100, kHeight / 2);
    Color middle = image->GetPixel(kWidth / 2, kHeight / 2);
    Color right = image->GetPixel(kWidth * 76 / 100, kHeight / 2);
    EXPECT_GT(left.r, 0.6f) << Describe(left);
    EXPECT_GT(middle.g, 0.6f) << Describe(middle);
    EXPECT_GT(right.b, 0.6f) << Describe(right);
    // Round: the corner of a sprite's square stays background.
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2 + 7, kHeight / 2 + 7), Color::black()));
    // All three particles go out in a single draw call, however many there are in the list.
    EXPECT_EQ(Graphics::stats().drawCalls, 1);

    system->SetEnabled(false);
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2), Color::black()));
    // Switched on again before the list is emptied, so the black middle in the next frame is due
    // to the empty list and not to the disabled system.
    system->SetEnabled(true);
    system->SetParticles({}, 0);
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(kWidth / 2, kHeight / 2), Color::black()));
}

TEST_F(RenderTest, SoftShadowsDarkenWhatLiesUnderACaster) {
    Camera* camera = MakeCamera(8.0f, Color::black());
    // The tiny offset in z keeps the view from being exactly parallel to the up axis, where LookAt
    // would have no clear direction for the top of the picture.
    camera->transform()->SetPosition({0, 8, -0.01f});
    camera->transform()->LookAt(Vector3(0.0f));
    auto* lightObject = GameObject::Create("Sun");
    lightObject->transform()->SetRotation(Euler(60.0f, 0.0f, 0.0f));  // down and towards +z
    auto* light = lightObject->AddComponent<Light>();
    light->intensity = 0.6f;
    GameObject* floor = CreatePrimitive(PrimitiveType::Plane);
    (void)floor;
    GameObject* caster = CreatePrimitive(PrimitiveType::Cube);
    caster->transform()->SetPosition({0, 1.5f, 0});
    caster->transform()->SetLocalScale({1.0f, 0.2f, 1.0f});
    // The mesh is fetched before the first frame, so taking it cannot be what changes the picture
    // when its vertices are edited later.
    Mesh* casterMesh = caster->GetComponent<MeshFilter>()->mesh();  // its own copy, changed below
    auto floorBrightness = [&](const std::shared_ptr<Texture2D>& image) {
        // The shadow falls 0.87 units towards +z (screen up), just beyond the caster's own image.
        return image->GetPixel(kWidth / 2, kHeight / 2 + 13).grayscale();
    };
    // The same scene without shadows gives the brightness that later frames are measured against.
    light->shadows = LightShadows::None;
    auto open = Frame();
    light->shadows = LightShadows::Soft;
    auto shadowed = Frame();
    Save(shadowed, "shadow");
    EXPECT_GT(Graphics::stats().shadowCasters, 0);
    EXPECT_LT(floorBrightness(shadowed), floorBrightness(open) - 0.2f);
    // A corner far from the caster must keep its brightness; otherwise a picture darkened as a
    // whole would pass the check above.
    EXPECT_NEAR(shadowed->GetPixel(3, 3).grayscale(), open->GetPixel(3, 3).grayscale(), 0.05f);

    // Nothing moved: the map drawn before is used again, to the same pixels and counts.
    const RenderStats drawn = Graphics::stats();
    auto again = Frame();
    EXPECT_EQ(CountDifferentPixels(*shadowed, *again), 0);
    EXPECT_EQ(Graphics::stats().shadowCasters, drawn.shadowCasters);
    EXPECT_EQ(Graphics::stats().drawCalls, drawn.drawCalls);
    // The caster moves aside: its shadow goes with it, and comes back with it.
    caster->transform()->SetPosition({3.0f, 1.5f, 0});
    // A reused shadow map has to be given up as soon as a caster moves; otherwise the old shadow
    // would still lie at the sampled spot.
    auto aside = Frame();
    EXPECT_NEAR(floorBrightness(aside), floorBrightness(open), 0.05f);
    caster->transform()->SetPosition({0, 1.5f, 0});
    auto back = Frame();
    EXPECT_EQ(CountDifferentPixels(*shadowed, *back), 0);
    // So does a change of the caster's mesh alone.
    casterMesh->SetVertices(std::vector<Vector3>(static_cast<size_t>(casterMesh->vertexCount()), Vector3(0.0f)));
    // With all vertices at one point the caster has no area left and casts nothing. Its transform
    // has not changed, so the map must be redrawn on account of the mesh alone.
    auto flat = Frame();
    EXPECT_NEAR(floorBrightness(flat), floorBrightness(open), 0.05f);
}

TEST_F(RenderTest, SkinnedClipFollowsItsTwoBones) {
    MakeCamera(5.0f);
    auto* clip = GameObject::Create("Clip");
    auto mesh = Mesh::Create();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    mesh->RecalculateNormals();
    std::vector<BoneWeight> weights(4);
    for (int i = 0; i < 4; ++i) {
        // Vertices 0 and 1, the lower edge, follow bone 0 and the upper edge follows bone 1, each
        // with full weight, so no position is a blend of both.
        weights[static_cast<size_t>(i)].boneIndex0 = i < 2 ? 0 : 1;
        weights[static_cast<size_t>(i)].weight0 = 1.0f;
    }
    mesh->SetBoneWeights(weights);
    auto* lower = GameObject::Create("Lower", clip);
    auto* upper = GameObject::Create("Upper", clip);
    lower->transform()->SetLocalPosition({0, -0.5f, 0});
    upper->transform()->SetLocalPosition({0, 0.5f, 0});
    // A bind pose turns mesh space into the bone's space as it was at binding, so the bones must
    // be in their rest places before this line. The upper bone rests at 0.5, and a vertex at y =
    // 0.5 gets 0 relative to it.
    mesh->SetBindposes({lower->transform()->worldToLocalMatrix() * clip->transform()->localToWorldMatrix(),
                        upper->transform()->worldToLocalMatrix() * clip->transform()->localToWorldMatrix()});
    auto* skinned = clip->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);
    skinned->SetBones({lower->transform(), upper->transform()});
    skinned->SetSharedMaterial(Material::Create(" Diffuse"));
    // With the bones still at rest, bone matrix and bind pose cancel out and the mesh comes back
    // unchanged.
    EXPECT_NEAR(skinned->skinnedMesh().vertices()[3].y, 0.5f, 1e-5f);
    upper->transform()->SetLocalPosition({0, 2.5f, 0});
    // No frame runs between moving the bone and this call, so the skinned mesh must be brought up
    // to date on request. The upper edge goes to 0 + 2.5 = 2.5 while the lower one stays.
    const Mesh& moved = skinned->skinnedMesh();
    EXPECT_NEAR(moved.vertices()[2].y, 2.5f, 1e-5f);
    EXPECT_NEAR(moved.vertices()[3].y, 2.5f, 1e-5f);
    EXPECT_NEAR(moved.vertices()[0].y, -0.5f, 1e-5f);
    EXPECT_NEAR(moved.vertices()[1].y, -0.5f, 1e-5f);
    auto image = Frame();
    EXPECT_GE(Graphics::stats().drawCalls, 1);
}

TEST_F(RenderTest, ScreenCaptureWritesPngAndJpgFiles) {
    MakeCamera(5.0f, Color::red());
    harness->Step(1);
    // The capture reads the picture already drawn, so a frame has to be rendered first.
    Graphics::RenderFrame();
    auto dir = harness->dataDir();
    for (const char* name : {"shot.png", "shot.jpg"}) {
        auto path = dir / name;
        ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path, 100)) << name;
        auto bytes = Files::ReadAllBytes(path);
        ASSERT_TRUE(bytes.has_value());
        Texture2D decoded(1, 1);
        ASSERT_TRUE(decoded.LoadImage(*bytes));
        EXPECT_EQ(decoded.width(), kWidth);
        EXPECT_EQ(decoded.height(), kHeight);
        // Near instead of an exact match, because JPG is lossy even at quality 100.
        EXPECT_TRUE(Near(decoded.GetPixel(10, 10), Color::red()));
    }
    LogCapture log;
    // The loop has just written shot.png as a file, so it cannot serve as a folder here. The
    // failed write must end in false and a logged error, not in an exception.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(dir / "shot.png" / "inside-a-file.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScreenCapture"));
}

TEST_F(RenderTest, LocalSpaceLinesFollowTheirObject) {
    MakeCamera(5.0f);
    auto* object = GameObject::Create("Line");
    auto* line = object->AddComponent<LineRenderer>();
    // The points stay at y = 0 in the object's own space and only the object moves, by 1.5 units
    // or about 31 pixels. The line is about 10 pixels thick, so the sample 28 pixels up lies
    // within it and the old place is empty.
    line->SetUseWorldSpace(false);
    line->SetPositions({{-0.5f, 0, 0}, {0.5f, 0, 0}});
    line->SetWidth(0.5f, 0.5f);
    line->SetColors(Color::white(), Color::white());
    object->transform()->SetPosition({0, 1.5f, 0});
    auto image = Frame();
    EXPECT_LT(image->GetPixel(kWidth / 2, kHeight / 2).grayscale(), 0.1f);
    EXPECT_GT(image->GetPixel(kWidth / 2, kHeight / 2 + 28).grayscale(), 0.8f);
}

TEST(VRSettings, StereoNeedsALoadedDevice) {
    // The settings are static and outlive a test, hence the reset here and again at the end.
    VRSettings::Reset();
    LogCapture log;
    // Without a loaded device the request to enable has no effect, and an unknown device name is
    // refused with a warning that contains it.
    VRSettings::SetEnabled(true);
    EXPECT_FALSE(VRSettings::enabled());
    EXPECT_FALSE(VRSettings::LoadDeviceByName("holodeck"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holodeck"));
    EXPECT_FALSE(VRDevice::isPresent());
    ASSERT_TRUE(VRSettings::LoadDeviceByName("cardboard"));
    EXPECT_TRUE(VRDevice::isPresent());
    EXPECT_EQ(VRSettings::loadedDeviceName(), "cardboard");
    VRSettings::SetEnabled(true);
    EXPECT_TRUE(VRSettings::enabled());
    VRSettings::Reset();
}

TEST(HeadTracking, TurnsTheCameraOnlyWhenAGyroscopeIsPresent) {
    TestHarness harness;
    // The attitude is static too; turns left over from another test would add to the angle
    // measured here.
    HeadTracking::ResetAttitude();
    auto* head = GameObject::Create("Camera");
    head->transform()->SetLocalRotation(Euler(0, 30, 0));
    head->AddComponent<HeadTracking>();
    // The first sample only sets the starting time; the second adds 0.25 s x 1 rad/s = 0.25 rad,
    // or 14.3 degrees.
    HeadTracking::FeedAngularVelocity({0, 1.0f, 0}, 1000000);
    HeadTracking::FeedAngularVelocity({0, 1.0f, 0}, 1250000);  // a quarter of a second at 1 rad/s
    harness.Step(3);
    // The samples are already in, but with no gyroscope reported the camera must keep its own 30
    // degrees.
    EXPECT_NEAR(head->transform()->localEulerAngles().y, 30.0f, 1e-3f);
    Input::SetGyroscopePresent(true);
    harness.Step(2);
    float turned = Angle(head->transform()->localRotation(), Euler(0, 30, 0));
    // The angle is measured from the starting rotation, so the tracked turn comes on top of the 30
    // degrees and does not replace them.
    EXPECT_NEAR(turned, 0.25f * kRad2Deg, 0.1f);
    HeadTracking::ResetAttitude();
}

TEST_F(RenderTest, LinesShowWithAnyMaterialFromEitherSide) {
    MakeCamera(5.0f);
    // Ambient light gives the materials that react to lighting a brightness that does not depend
    // on a lamp in the scene.
    RenderSettings::ambientLight = Color::white();
    for (const char* shader : {"Particles/Alpha Blended", "Diffuse", "Vertex Colored", "Custom/FieldLineCg"}) {
        // Swapping the ends reverses the winding of the line's triangles, so a material that hides
        // back faces would lose the line in one of the two directions.
        for (float direction : {1.0f, -1.0f}) {
            auto* object = GameObject::Create("Line");
            auto* line = object->AddComponent<LineRenderer>();
            line->SetSharedMaterial(Material::Create(shader));
            line->SetPositions({{-1.5f * direction, 0, 0}, {1.5f * direction, 0, 0}});
            line->SetWidth(0.5f, 0.5f);
            auto image = Frame();
            EXPECT_GT(image->GetPixel(kWidth / 2, kHeight / 2).grayscale(), 0.3f) << shader << " " << direction;
            // Removed at once, because a line left at the same place would brighten the pixel for
            // the next shader and hide its failure.
            GameObject::DestroyImmediate(object);
        }
    }
}
