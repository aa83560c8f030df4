// Sprite batching: camera-facing quads with size, texture rectangle and colour in one draw.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/system/SpriteBatcher.hpp"

using namespace engine;

namespace {

// The rotation is left at its default, which looks along +z; the expected corners and normals rely
// on that.
Camera* MainCamera(Vector3 position) {
    auto* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition(position);
    auto* camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    return camera;
}

GameObject* Client(Vector3 position) {
    auto* object = GameObject::Create("atom");
    object->transform()->SetPosition(position);
    return object;
}

}  // namespace

TEST(SpriteBatcher, QuadsFaceTheCameraWithTheirSizeRectangleAndColour) {
    TestHarness harness;
    Camera* camera = MainCamera(Vector3(0, 0, -10));
    auto* batcher = GameObject::Create("SpriteBatch")->AddComponent<SpriteBatcher>();
    GameObject* a = Client(Vector3(1, 2, 3));
    GameObject* b = Client(Vector3(-4, 0, 0));
    // The last two arguments are the corner and size of the texture rectangle in pixels. The two
    // before them are width and height in world units.
    BatchedSprite* first = batcher->AddSprite(a, 2.0f, 1.0f, Vector2(0, 0), Vector2(128, 64));
    BatchedSprite* second = batcher->AddSprite(b, 1.0f, 1.0f, Vector2(128, 128), Vector2(128, 128));
    second->color = Color{1, 0, 0, 1};
    harness.Step();

    // The same mesh is read after each later step, so the batcher has to refill it in place rather
    // than replace it.
    auto mesh = batcher->mesh();
    // Each sprite takes four vertices and two triangles, so the second sprite starts at vertex 4.
    ASSERT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->triangleCount(), 4);
    const auto& v = mesh->vertices();
    // First sprite: 2 wide, 1 high, around (1, 2, 3), in the camera's x-y plane.
    EXPECT_EQ(v[0], Vector3(0, 1.5f, 3));
    // Vertex 3 is the corner opposite vertex 0: x is 1 + 2/2 = 2 and y is 2 + 1/2 = 2.5.
    EXPECT_EQ(v[3], Vector3(2, 2.5f, 3));
    EXPECT_EQ(mesh->uv()[0], Vector2(0, 0));
    // Pixels are divided by a texture size of 256: 128/256 = 0.5 and 64/256 = 0.25.
    EXPECT_EQ(mesh->uv()[3], Vector2(0.5f, 0.25f));
    EXPECT_EQ(mesh->uv()[4], Vector2(0.5f, 0.5f));
    EXPECT_EQ(mesh->uv()[7], Vector2(1.0f, 1.0f));
    EXPECT_EQ(mesh->colors()[0].g, 1.0f);
    // Vertex 5 belongs to the red second sprite, so its green is 0, while the first sprite keeps
    // the default with green at 1.
    EXPECT_EQ(mesh->colors()[5].g, 0.0f);
    EXPECT_NEAR(mesh->normals()[0].z, -1.0f, 1e-5f) << "towards the camera";
    (void)first;

    // The camera turns about y: the quads turn with it.
    camera->transform()->SetRotation(AngleAxis(90.0f, Vector3(0, 1, 0)));
    harness.Step();
    // Vertices 0 and 1 span the width, so after the turn this edge must still be 2 long and lie
    // along the camera's right.
    Vector3 edge = mesh->vertices()[1] - mesh->vertices()[0];
    EXPECT_NEAR(glm::length(edge), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(Normalize(edge), camera->transform()->right()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(mesh->normals()[0], camera->transform()->forward()), -1.0f, 1e-4f);

    // Removed, hidden or without a client, a sprite leaves the batch.
    batcher->RemoveSprite(first);
    harness.Step();
    EXPECT_EQ(mesh->vertexCount(), 4);
    second->hidden = true;
    harness.Step();
    EXPECT_EQ(mesh->vertexCount(), 0);
    // Shown again first, so that the empty mesh below can only come from the destroyed client.
    second->hidden = false;
    GameObject::DestroyImmediate(b);
    harness.Step();
    EXPECT_EQ(batcher->spriteCount(), 0);
    EXPECT_EQ(mesh->vertexCount(), 0);
}

TEST(SpriteBatcher, ManySpritesAreOneDraw) {
    TestHarness harness;
    WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.visible = false;
    // This test reads draw statistics, so it opens a small invisible window before installing the
    // graphics.
    ASSERT_NE(Window::Open(settings), nullptr);
    Graphics::EnsureInstalled(harness.world());
    MainCamera(Vector3(0, 0, -30));
    auto* batchObject = GameObject::Create("SpriteBatch");
    auto* batcher = batchObject->AddComponent<SpriteBatcher>();
    // The renderer is never added by hand here: adding the SpriteBatcher has to bring it along.
    batchObject->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit/Color"));
    // The sprites form a grid of 25 columns and 20 rows. The last, i = 499, sits at x = 24 - 12 =
    // 12 and y = 19 - 10 = 9.
    for (int i = 0; i < 500; ++i)
        batcher->AddSprite(Client(Vector3(static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) - 10.0f, 0)),
                           0.8f, 0.8f, Vector2(0), Vector2(256));
    harness.Step(2);
    EXPECT_EQ(batcher->mesh()->triangleCount(), 1000);
    // 500 sprites of two triangles make 1000, and a single draw call shows they were not submitted
    // one by one.
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 1);
    EXPECT_EQ(Graphics::lastFrameStats().triangles, 1000);
    Window::Close();
}
