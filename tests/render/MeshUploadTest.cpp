// What a mesh keeps on the GPU: meshes built face by face repeat their vertices, and a mesh that
// stays unchanged for a few frames is uploaded again with equal vertices stored once. The
// picture must not change by a single pixel, and an edit must still show at once.
#include "RenderFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int kQuads = 20;  // per side

// A kQuads x kQuads sheet facing the camera, each quad two triangles with six vertices of its
// own. Smooth: the colour follows the position, so corners shared by quads are equal vertices;
// otherwise each quad has a colour of its own and only its own corners repeat.
std::shared_ptr<Mesh> FacetedSheet(bool smooth, const Color& tint = Color::white()) {
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;
    const float size = 8.0f / kQuads;
    for (int qy = 0; qy < kQuads; ++qy)
        for (int qx = 0; qx < kQuads; ++qx) {
            const int corners[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
            for (const auto& c : corners) {
                const int x = qx + c[0], y = qy + c[1];
                triangles.push_back(static_cast<int>(vertices.size()));
                vertices.push_back({x * size - 4.0f, y * size - 4.0f, 0.0f});
                normals.push_back({0.0f, 0.0f, -1.0f});
                const float u = static_cast<float>(smooth ? x : qx) / kQuads, v = static_cast<float>(smooth ? y : qy) / kQuads;
                colors.push_back(Color(u * tint.r, v * tint.g, (1.0f - u) * tint.b, 1.0f));
            }
        }
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    EXPECT_TRUE(mesh->SetTriangles(triangles, 0));
    return mesh;
}

class MeshUploadTest : public RenderTest {
protected:
    int width() const override { return 200; }
    int height() const override { return 200; }

    GameObject* Show(const std::shared_ptr<Mesh>& mesh) {
        if (!Camera::main()) {
            MakeCamera(10.0f);
            MakeLight();
        }
        auto* object = GameObject::Create("Sheet");
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Vertex Colored"));
        return object;
    }

    // Frames until the mesh has been drawn unchanged long enough; the last one.
    std::shared_ptr<Texture2D> Settle() {
        std::shared_ptr<Texture2D> image;
        for (int i = 0; i < 12; ++i) image = Frame();
        return image;
    }
};

}  // namespace

TEST_F(MeshUploadTest, EqualVerticesAreStoredOnceWithoutChangingAPixel) {
    struct Case {
        bool smooth;
        int stored;  // vertices on the GPU once merged
    };
    const Case cases[] = {
        {true, (kQuads + 1) * (kQuads + 1)},  // every shared corner is one vertex
        {false, kQuads * kQuads * 4},         // colours differ across quads: only a quad's own corners merge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth ? "smooth" : "a colour per quad");
        auto mesh = FacetedSheet(c.smooth);
        GameObject* sheet = Show(mesh);
        auto first = Frame();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(mesh->gpuVertexCount(), kQuads * kQuads * 6);
        auto settled = Settle();
        ASSERT_NE(settled, nullptr);
        EXPECT_EQ(mesh->gpuVertexCount(), c.stored);
        EXPECT_EQ(CountDifferentPixels(*first, *settled), 0);
        EXPECT_FALSE(Near(settled->GetPixel(150, 150), Color::black())) << Describe(settled->GetPixel(150, 150));
        GameObject::DestroyImmediate(sheet);
    }
}

TEST_F(MeshUploadTest, AnEditAfterTheMergeShowsAtOnceAndIsMergedAgain) {
    auto mesh = FacetedSheet(true);
    Show(mesh);
    auto before = Settle();
    ASSERT_EQ(mesh->gpuVertexCount(), (kQuads + 1) * (kQuads + 1));
    // Same layout, green only: the next frame draws it from a full upload.
    const auto green = FacetedSheet(true, Color(0.0f, 1.0f, 0.0f, 1.0f));
    mesh->SetColors(green->colors());
    auto edited = Frame();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(mesh->gpuVertexCount(), kQuads * kQuads * 6);
    EXPECT_GT(CountDifferentPixels(*before, *edited), 1000);
    const Color corner = edited->GetPixel(160, 160);
    EXPECT_LT(corner.r, 0.05f) << Describe(corner);
    EXPECT_GT(corner.g, 0.2f) << Describe(corner);
    auto settled = Settle();
    EXPECT_EQ(mesh->gpuVertexCount(), (kQuads + 1) * (kQuads + 1));
    EXPECT_EQ(CountDifferentPixels(*edited, *settled), 0);
}
