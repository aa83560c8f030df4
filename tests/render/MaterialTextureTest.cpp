// Materials (shared and per-object instances, properties, defaults) and textures (pixels,
// image files, deferred upload), and the generated textures loaded by name.
#include "RenderFixture.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"

using namespace engine;
using namespace rendertest;

TEST(Material, RendererInstanceIsMadeOnceAndLeavesTheSharedOneAlone) {
    TestHarness harness;
    GameObject* a = CreatePrimitive(PrimitiveType::Sphere);
    GameObject* b = CreatePrimitive(PrimitiveType::Sphere);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    // This has to run before the first material() call, because that call gives ra an instance of
    // its own and the two renderers stop sharing.
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    Material* own = ra->material();
    // A second call must return the same pointer. A fresh copy on each call would drop properties
    // set through an earlier one.
    EXPECT_EQ(ra->material(), own);
    EXPECT_NE(ra->sharedMaterial(), rb->sharedMaterial());
    own->SetColor("_Color", Color::red());
    // The write through own must reach neither the other renderer nor the default material, so
    // both still read white.
    EXPECT_EQ(rb->sharedMaterial()->GetColor("_Color"), Color::white());
    EXPECT_EQ(DefaultMaterial()->GetColor("_Color"), Color::white());
    EXPECT_EQ(own->shader(), DefaultMaterial()->shader());

    auto shared = Material::Create("Diffuse");
    // ra already holds an instance here. Assigning a shared material has to discard it, so that
    // the next material() call copies the new one.
    ra->SetSharedMaterial(shared);
    EXPECT_NE(ra->material(), shared.get()) << "a shared material is copied on first access";
    ra->SetMaterial(shared);
    EXPECT_EQ(ra->material(), shared.get()) << "an assigned material is the renderer's own";
}

TEST(Material, PropertiesFallBackToTheShaderDefaults) {
    auto m = Material::Create("Mat Cap Cut");
    EXPECT_FLOAT_EQ(m->GetFloat("_ColorWeight"), 0.5f);
    EXPECT_EQ(m->GetColor("_Color"), Color::white());
    EXPECT_EQ(m->GetTexture("_MatCap"), nullptr);
    m->SetFloat("_Brightness", 1.7f);
    m->SetVector("_Custom", Vector4(1, 2, 3, 4));
    m->SetMatrix("_matMVPI", Matrix4x4(2.0f));
    m->SetInt("_Count", 3);
    EXPECT_FLOAT_EQ(m->GetFloat("_Brightness"), 1.7f);
    EXPECT_EQ(m->GetVector("_Custom"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->GetMatrix("_matMVPI"), Matrix4x4(2.0f));
    EXPECT_EQ(m->GetInt("_Count"), 3);
    // A name that was never set reads as zero instead of failing.
    EXPECT_FLOAT_EQ(m->GetFloat("_Unknown"), 0.0f);

    // The copy takes over the values set so far, and from then on the two are independent: giving
    // the copy another shader leaves m with its own.
    Material copy(*m);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Brightness"), 1.7f);
    copy.SetShader(Shader::Find("Diffuse"));
    EXPECT_EQ(m->shader()->name(), "Mat Cap Cut");
    // The queue comes from the shader until SetRenderQueue overrides it, so the copy moves from
    // the Diffuse queue to 2999 below.
    EXPECT_EQ(copy.renderQueue(), kQueueGeometry);
    EXPECT_EQ(Material::Create("Transparent/Diffuse")->renderQueue(), kQueueTransparent);
    copy.SetRenderQueue(2999);
    EXPECT_EQ(copy.renderQueue(), 2999);
}

TEST(Material, PerInstancePropertiesDoNotSplitDrawsButSharedOnesDo) {
    auto a = Material::Create("Zorvex/Ball Tarnels OpenGL");
    auto b = Material::Create("Zorvex/Ball Tarnels OpenGL");
    a->SetColor("_Color", Color::red());
    b->SetColor("_Color", Color::blue());
    a->SetFloat("_Rayon", 1.5f);
    // Colour and _Rayon differ between a and b at this point, yet the ids match, because these
    // values travel in the instance block and not in the uniform state.
    EXPECT_EQ(a->UniformStateId(), b->UniformStateId());
    // The block is read as plain floats. _Color fills indices 0 to 3, with red's r of 1.0 at index
    // 0, so _Rayon starts at index 4.
    EXPECT_FLOAT_EQ(a->InstanceData()[0], 1.0f);  // _Color comes first in the block
    EXPECT_FLOAT_EQ(a->InstanceData()[4], 1.5f);  // then _Rayon
    b->SetTexture("_MatCap", TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05"));
    EXPECT_NE(a->UniformStateId(), b->UniformStateId());
    a->SetTexture("_MatCap", TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05"));
    // The id follows the current contents, not the history of edits: once both materials hold the
    // same texture they can share a draw again. This relies on LoadTexture returning the same
    // object for the same name.
    EXPECT_EQ(a->UniformStateId(), b->UniformStateId());
}

TEST(Texture2D, PixelsStartAtTheBottomLeftAndSurviveImageFiles) {
    Texture2D texture(4, 3);
    texture.SetPixel(0, 0, Color::red());
    // An alpha of 0.5 is 127.5 in bytes and is expected to round up to 128.
    texture.SetPixel(3, 2, Color(0, 0, 1, 0.5f));
    texture.SetPixel(9, 9, Color::green());  // outside: ignored
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture.GetPixel32(3, 2), (Color32{0, 0, 255, 128}));
    // Pixels that were never set start as transparent black.
    EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{0, 0, 0, 0}));

    auto png = texture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // The target starts at 1 x 1, so the 4 x 3 size checked below can only come from the image
    // data.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.width(), 4);
    EXPECT_EQ(decoded.height(), 3);
    // PNG is lossless, so exact values are compared. It stores its top row first, and a missing
    // flip would show here: the red pixel would turn up at (0, 2) instead of (0, 0).
    EXPECT_EQ(decoded.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(decoded.GetPixel32(3, 2), (Color32{0, 0, 255, 128}));

    // JPEG is lossy, so this image uses two large flat halves. The samples at rows 2 and 29 lie
    // far from the boundary at row 16 and are held to thresholds, not exact values.
    Texture2D big(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) big.SetPixel(x, y, y < 16 ? Color::red() : Color::blue());
    auto jpg = big.EncodeToJPG(90);
    // The same texture is loaded again and must grow from 4 x 3 to 32 x 32, otherwise (5, 2) and
    // (5, 29) would lie outside it.
    ASSERT_TRUE(decoded.LoadImage(jpg));
    EXPECT_GT(decoded.GetPixel(5, 2).r, 0.8f);
    EXPECT_GT(decoded.GetPixel(5, 29).b, 0.8f);
}

TEST(Texture2D, BadInputKeepsTheTexture) {
    Texture2D texture(2, 2);
    texture.SetPixel(1, 1, Color::green());
    LogCapture log;
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(texture.LoadImage(junk));
    EXPECT_FALSE(texture.LoadImage({}));
    // A 2 x 2 texture needs exactly four pixels. Three are too few and five too many, and both
    // calls must be refused as a whole.
    texture.SetPixels(std::vector<Color>(3, Color::red()));
    texture.SetPixels32(std::vector<Color32>(5));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::green());
    // Undecodable image data is logged as a warning, a wrong pixel count as an error.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadImage"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPixels"));
}

TEST(TextureLibrary, GeneratesLitSpheresSkiesAndChartsByName) {
    auto kelvo = TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05");
    ASSERT_NE(kelvo, nullptr);
    // Loading a name twice gives the same object, so textures can be compared by pointer.
    EXPECT_EQ(TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05"), kelvo);
    EXPECT_EQ(kelvo->width(), 128);
    // Lit from the upper left: brighter there than at the lower right.
    EXPECT_GT(kelvo->GetPixel(40, 88).grayscale(), kelvo->GetPixel(88, 40).grayscale());
    for (const std::string& name : TextureLibrary::LitSphereNames())
        EXPECT_NE(TextureLibrary::LoadTexture(name), nullptr) << name;
    EXPECT_NE(TextureLibrary::LoadTexture("lit_spheres/someone/else"), nullptr);
    EXPECT_NE(TextureLibrary::LoadTexture("ImprovedColorPicker"), nullptr);
    EXPECT_NE(TextureLibrary::LoadTexture("Artwork/guicon"), nullptr);
    EXPECT_EQ(TextureLibrary::SkyboxNames().size(), 13u);
    for (const std::string& name : TextureLibrary::SkyboxNames()) {
        auto sky = TextureLibrary::LoadMaterial(name);
        // This must be an ASSERT, since the next line dereferences the material.
        ASSERT_NE(sky, nullptr) << name;
        EXPECT_NE(sky->GetTexture("_Tex"), nullptr);
    }
    EXPECT_NE(TextureLibrary::LoadMaterial("Materials/tarnelshader"), nullptr);
    LogCapture log;
    EXPECT_EQ(TextureLibrary::LoadTexture("nowhere/nothing"), nullptr);
    EXPECT_EQ(TextureLibrary::LoadMaterial("nowhere/nothing"), nullptr);
    // One failed texture load and one failed material load each log the name once, which makes
    // two.
    EXPECT_EQ(log.Count("nowhere/nothing"), 2);
}

TEST(TextureLibrary, RegisteredLitSpheresAndMaterialsKeepTheirFirstEntryAndSurviveClear) {
    LitSphereStyle red;
    red.base = Color(0.9f, 0.1f, 0.1f, 1.0f);
    LitSphereStyle blue;
    blue.base = Color(0.1f, 0.1f, 0.9f, 1.0f);
    TextureLibrary::RegisterLitSphere("lit_spheres/test/registered", red);
    // Registering a name again is ignored: the red style stays, and the name is listed once.
    TextureLibrary::RegisterLitSphere("lit_spheres/test/registered", blue);
    int made = 0;
    TextureLibrary::RegisterMaterial("Materials/test/registered", [&made] {
        ++made;
        return Material::Create("Diffuse");
    });
    const auto names = TextureLibrary::LitSphereNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "lit_spheres/test/registered"), 1);

    // Clear comes before the first load, so the texture and material below must be made from
    // registrations that outlived it.
    TextureLibrary::Clear();
    auto sphere = TextureLibrary::LoadTexture("lit_spheres/test/registered");
    ASSERT_NE(sphere, nullptr);
    const Color centre = sphere->GetPixel(64, 64);
    // Red is 0.9 against blue 0.1 in the first style and the reverse in the second, so this
    // comparison tells which one was kept.
    EXPECT_GT(centre.r, centre.b) << "the first style holds";
    auto material = TextureLibrary::LoadMaterial("Materials/test/registered");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(TextureLibrary::LoadMaterial("Materials/test/registered"), material);
    // Two loads ran the factory once; the second was served from the stored material.
    EXPECT_EQ(made, 1);
}

TEST(Texture2D, PixelsSetBeforeAContextExistsAreUploadedOnFirstDraw) {
    engine::TestHarness harness;
    auto texture = Texture2D::Create(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color::green());
    texture->Apply();
    // No window is open yet, so there is no context to upload to and Bind reports failure. The
    // pixels must stay pending until the draw below.
    EXPECT_FALSE(texture->Bind(0));
    engine::WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.visible = false;
    ASSERT_NE(engine::Window::Open(settings), nullptr);
    Graphics::EnsureInstalled(harness.world());
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -2});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad);
    quad->transform()->SetLocalScale({4, 4, 1});
    Material* m = quad->GetComponent<MeshRenderer>()->material();
    // An unlit shader shows the texture colour as it is, so the scene needs no light and the
    // centre pixel can be compared with pure green.
    m->SetShader(Shader::Find("Unlit/Texture"));
    m->SetMainTexture(texture);
    harness.Step(1);
    Graphics::RenderFrame();
    auto image = ScreenCapture::CaptureScreenshotAsTexture();
    // The window is closed before the ASSERT, because a failed ASSERT leaves the test at once and
    // would skip the close. The capture has to come earlier, while the context still exists.
    engine::Window::Close();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Near(image->GetPixel(32, 32), Color::green())) << Describe(image->GetPixel(32, 32));
}
