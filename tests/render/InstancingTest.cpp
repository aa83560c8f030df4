// Thousands of per-object materials drawn in a handful of instanced calls, each keeping its own colour.
#include "RenderFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/PrimitiveMeshes.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"

using namespace engine;
using namespace rendertest;

namespace {

class InstancingTest : public RenderTest {
protected:
    int width() const override { return 400; }
    int height() const override { return 400; }

    // A 100 x 100 grid of spheres, 4 pixels apart, each with its own material colour.
    std::vector<GameObject*> MakeGrid() {
        Camera* camera = MakeCamera(10.0f, Color::black());
        camera->orthographic = true;
        camera->orthographicSize = 50.0f;
        MakeLight();
        std::vector<GameObject*> spheres;
        spheres.reserve(10000);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
                sphere->transform()->SetPosition({x - 49.5f, y - 49.5f, 0.0f});
                sphere->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
                Material* m = sphere->GetComponent<MeshRenderer>()->material();
                m->SetShader(Shader::Find("Vertex Colored"));
                m->SetColor("_Color", Color(0.3f + 0.007f * static_cast<float>(x), 0.2f, 0.3f + 0.007f * static_cast<float>(y)));
                spheres.push_back(sphere);
            }
        return spheres;
    }
};

}  // namespace

TEST_F(InstancingTest, TenThousandColouredSpheresTakeAHandfulOfDrawCalls) {
    auto spheres = MakeGrid();
    auto image = Frame();
    ASSERT_NE(image, nullptr);
    Save(image, "grid");
    const RenderStats& stats = Graphics::stats();
    EXPECT_LE(stats.drawCalls, 4);
    EXPECT_EQ(stats.instances, 10000);
    EXPECT_GE(stats.triangles, 10000 * PrimitiveMesh(PrimitiveType::Sphere)->ForPixelRadius(0.0f).triangleCount());
    // Per-object colours survive the instancing: corners of the grid differ as their materials do.
    Color lowLeft = image->GetPixel(2, 2), highRight = image->GetPixel(397, 397);
    EXPECT_LT(lowLeft.r, highRight.r - 0.2f) << Describe(lowLeft) << Describe(highRight);
    EXPECT_LT(lowLeft.b, highRight.b - 0.2f) << Describe(lowLeft) << Describe(highRight);
}

TEST_F(InstancingTest, ChangingOneObjectsColourChangesOnlyItsPixels) {
    auto spheres = MakeGrid();
    auto before = Frame();
    GameObject* chosen = spheres[37 * 100 + 61];  // row 37, column 61
    chosen->GetComponent<MeshRenderer>()->material()->SetColor("_Color", Color::green());
    auto after = Frame();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_LE(Graphics::stats().drawCalls, 4);
    // The sphere spans pixels 244..248 in x and 148..152 in y.
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            Color32 a = before->GetPixel32(x, y), b = after->GetPixel32(x, y);
            bool changed = a.r != b.r || a.g != b.g || a.b != b.b;
            bool inside = x >= 242 && x <= 250 && y >= 146 && y <= 154;
            (inside ? changedInside : changedOutside) += changed;
        }
    EXPECT_GT(changedInside, 4);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(after->GetPixel(246, 150).g, 0.5f) << Describe(after->GetPixel(246, 150));
}

TEST_F(InstancingTest, InstancesKeptOnTheGpuFollowMovesAndTheCamera) {
    auto spheres = MakeGrid();
    auto first = Frame();
    auto same = Frame();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(CountDifferentPixels(*first, *same), 0);
    // The corner sphere leaves the view: its pixels go black; back in place, the first frame again.
    GameObject* corner = spheres[0];
    corner->transform()->SetPosition({-49.5f, -49.5f, -500.0f});
    auto gone = Frame();
    EXPECT_TRUE(Near(gone->GetPixel(2, 2), Color::black())) << Describe(gone->GetPixel(2, 2));
    EXPECT_EQ(Graphics::stats().instances, 9999);  // culled behind the camera
    corner->transform()->SetPosition({-49.5f, -49.5f, 0.0f});
    auto back = Frame();
    EXPECT_EQ(CountDifferentPixels(*first, *back), 0);
    // A camera that moves sorts and draws again: the grid shifts by the move (4 pixels a unit).
    Camera::main()->transform()->SetPosition(Camera::main()->transform()->position() + Vector3(10.0f, 0.0f, 0.0f));
    auto shifted = Frame();
    int matching = 0;
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 360; x += 7) {
            Color32 a = first->GetPixel32(x + 40, y), b = shifted->GetPixel32(x, y);
            matching += a.r == b.r && a.g == b.g && a.b == b.b;
        }
    EXPECT_GT(matching, 57 * 52 * 9 / 10);
    EXPECT_GT(CountDifferentPixels(*first, *shifted), 1000);
}

namespace {

// 300 small triangles with meshes of their own (as tube bonds have), in one colour.
std::vector<GameObject*> MakePieces(const Color& color) {
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 300; ++i) {
        auto* object = GameObject::Create("Tube");
        auto mesh = Mesh::Create();
        float x = static_cast<float>(i % 20) * 0.8f - 7.6f, y = static_cast<float>(i / 20) * 0.8f - 5.6f;
        mesh->SetVertices({{x - 0.3f, y - 0.3f, 0}, {x + 0.3f, y - 0.3f, 0}, {x, y + 0.3f, 0}});
        mesh->SetColors({color, color, color});
        mesh->SetTriangles({0, 2, 1});
        mesh->RecalculateNormals();
        object->AddComponent<MeshFilter>()->SetMesh(mesh);
        object->AddComponent<MeshRenderer>()->SetMaterial(Material::Create("Vertex Colored"));
        pieces.push_back(object);
    }
    return pieces;
}

int DifferentPixels(const Texture2D& a, const Texture2D& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            different += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2;
        }
    return different;
}

}  // namespace

TEST_F(RenderTest, SmallMeshesOfTheirOwnAreMergedOnceTheyStayPut) {
    MakeCamera(12.0f, Color::black());
    MakeLight();
    std::vector<GameObject*> pieces = MakePieces(Color::red());
    auto first = Frame();
    EXPECT_EQ(Graphics::stats().drawCalls, 300);
    harness->Step(3);
    auto merged = Frame();
    EXPECT_LE(Graphics::stats().drawCalls, 2);
    EXPECT_EQ(Graphics::stats().instances, 300);
    EXPECT_EQ(DifferentPixels(*first, *merged), 0);

    // One piece moves out of sight: it leaves the merge, which is rebuilt without it.
    pieces[150]->transform()->SetPosition({0.0f, 30.0f, 0.0f});
    auto moved = Frame();
    EXPECT_EQ(Graphics::stats().instances, 299);
    EXPECT_GT(DifferentPixels(*merged, *moved), 0);

    // Rebuilt in another colour at the same places (memory may well be reused): the new colour shows.
    for (GameObject* piece : pieces) GameObject::DestroyImmediate(piece);
    MakePieces(Color::green());
    harness->Step(4);
    auto rebuilt = Frame();
    Color c = rebuilt->GetPixel(kWidth / 2 + 3, kHeight / 2 + 1);
    EXPECT_GT(c.g, c.r) << Describe(c);
    EXPECT_LE(Graphics::stats().drawCalls, 2);
}

namespace {

// A 10 x 10 grid of quads in colours of their own; odd ones draw a second copy of the quad mesh
// when split, so that neither half has instances enough to be drawn from a per-instance copy.
std::vector<GameObject*> MakeQuads(bool split) {
    static std::shared_ptr<Mesh> copy;
    auto quad = PrimitiveMesh(PrimitiveType::Quad);
    copy = Mesh::Create();
    copy->SetVertices(quad->vertices());
    copy->SetNormals(quad->normals());
    copy->SetUV(quad->uv());
    copy->SetTriangles(quad->triangles());
    std::vector<GameObject*> quads;
    for (int i = 0; i < 100; ++i) {
        auto* object = GameObject::Create("Quad");
        object->transform()->SetPosition({static_cast<float>(i % 10) * 4.0f - 18.0f, static_cast<float>(i / 10) * 4.0f - 18.0f, 0.0f});
        object->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
        object->AddComponent<MeshFilter>()->SetSharedMesh(split && i % 2 ? copy : quad);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMaterial(Material::Create("Vertex Colored"));
        renderer->material()->SetColor("_Color", Color(0.2f + 0.008f * static_cast<float>(i), 0.9f - 0.008f * static_cast<float>(i), 0.5f));
        quads.push_back(object);
    }
    return quads;
}

}  // namespace

TEST_F(InstancingTest, ManyQuadsDrawnFromAPerInstanceCopyLookAsInstancedOnes) {
    Camera* camera = MakeCamera(10.0f, Color::black());
    camera->orthographic = true;
    camera->orthographicSize = 20.0f;
    MakeLight();
    std::vector<GameObject*> quads = MakeQuads(true);
    auto instanced = Frame();
    ASSERT_NE(instanced, nullptr);
    const int splitCalls = Graphics::stats().drawCalls;
    for (GameObject* quad : quads) GameObject::DestroyImmediate(quad);
    quads = MakeQuads(false);
    auto copied = Frame();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Graphics::stats().drawCalls, splitCalls - 1);
    EXPECT_EQ(Graphics::stats().instances, 100);
    EXPECT_EQ(CountDifferentPixels(*instanced, *copied), 0);
    // Quad 0 spans pixels 5..35 from the bottom left; its colour is its own.
    const Color first = copied->GetPixel(30, 30), last = copied->GetPixel(370, 370);
    EXPECT_GT(first.g, last.g + 0.3f) << Describe(first) << Describe(last);

    // One quad moves and one changes colour: the copy follows both, and nothing else changes.
    quads[0]->transform()->SetPosition({-18.0f, -18.0f, -500.0f});
    quads[99]->GetComponent<MeshRenderer>()->material()->SetColor("_Color", Color(0.0f, 0.0f, 1.0f));
    auto edited = Frame();
    EXPECT_TRUE(Near(edited->GetPixel(30, 30), Color::black())) << Describe(edited->GetPixel(30, 30));
    const Color blue = edited->GetPixel(370, 370);
    EXPECT_GT(blue.b, 0.3f) << Describe(blue);
    EXPECT_LT(blue.g, 0.05f) << Describe(blue);
    EXPECT_EQ(edited->GetPixel32(220, 220).g, copied->GetPixel32(220, 220).g);

    // The shared mesh is edited: black vertex colours darken every quad at once.
    auto mesh = PrimitiveMesh(PrimitiveType::Quad);
    const std::vector<Color> white = mesh->colors();
    mesh->SetColors(std::vector<Color>(static_cast<size_t>(mesh->vertexCount()), Color::black()));
    auto dark = Frame();
    mesh->SetColors(white);
    // (What is left is the white highlight, which the vertex colour does not tint.)
    EXPECT_TRUE(Near(dark->GetPixel(220, 220), Color::black(), 0.05f)) << Describe(dark->GetPixel(220, 220));
    EXPECT_GT(edited->GetPixel(220, 220).g, 0.2f) << Describe(edited->GetPixel(220, 220));
    auto restored = Frame();
    EXPECT_EQ(CountDifferentPixels(*edited, *restored), 0);
}
