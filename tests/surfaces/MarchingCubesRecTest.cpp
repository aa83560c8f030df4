// The surface-following mesher against the full marching cubes on the same grid, its
// propagation limits, reversed mode, colours, output mapping and parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "surfaces/MarchingCubes.hpp"
#include "surfaces/MarchingCubesRec.hpp"
#include "surfaces/MeshChecks.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

class MarchingCubesRecTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        GameObject::Create("SurfaceManager");
    }
    void TearDown() override {
        MarchingCubes::Reset();
        harness.reset();
    }
    // Every part made, in order of creation.
    static std::vector<MeshData> Parts(const std::string& tag = "rec") {
        std::vector<MeshData> parts;
        for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
            const engine::Mesh& mesh = *object->GetComponent<engine::MeshFilter>()->sharedMesh();
            MeshData m;
            m.vertices = mesh.vertices();
            m.triangles = mesh.triangles();
            for (const auto& c : mesh.colors()) m.colors.push_back(c.ToColor32());
            parts.push_back(std::move(m));
        }
        return parts;
    }
    std::unique_ptr<engine::TestHarness> harness;
};

// The same field as points for the surface follower and as a grid for marching cubes.
struct Field {
    int NX, NY, NZ;
    std::vector<Vector4> points;
    ScalarGrid grid;
};

template <class F>
Field MakeField(int nx, int ny, int nz, F value) {
    Field f{nx, ny, nz, {}, ScalarGrid(nx, ny, nz)};
    f.points.resize(static_cast<std::size_t>(nx) * ny * nz);
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z) {
                const float v = value(x, y, z);
                f.points[x + nx * (z + nz * y)] = Vector4(x, y, z, v);
                f.grid(x, y, z) = v;
            }
    return f;
}

Field TwoBlobs(int n) {
    return MakeField(n, n, n, [n](int x, int y, int z) {
        const Vector3 p(x, y, z);
        const float a = engine::Distance(p, Vector3(n * 0.35f, n * 0.4f, n * 0.45f));
        const float b = engine::Distance(p, Vector3(n * 0.62f, n * 0.58f, n * 0.5f));
        return std::exp(-a * a / 9.0f) + std::exp(-b * b / 6.0f);
    });
}

// A lumpy blob without saddles, so no cube meets an ambiguous face.
Field Blob(int n) {
    return MakeField(n, n, n, [n](int x, int y, int z) {
        const Vector3 d = Vector3(x, y, z) - Vector3(n * 0.45f, n * 0.5f, n * 0.52f);
        return std::exp(-(d.x * d.x / 30.0f + d.y * d.y / 18.0f + d.z * d.z / 12.0f));
    });
}

// Triangles re-indexed by vertex position, so copies of a vertex count as one.
std::vector<int> ByPosition(const MeshData& m) {
    std::map<std::tuple<int, int, int>, int> index;
    std::vector<int> triangles;
    for (int i : m.triangles) {
        const auto& v = m.vertices[i];
        const std::tuple<int, int, int> key{static_cast<int>(std::lround(v.x * 1000)), static_cast<int>(std::lround(v.y * 1000)),
                                            static_cast<int>(std::lround(v.z * 1000))};
        triangles.push_back(index.emplace(key, static_cast<int>(index.size())).first->second);
    }
    return triangles;
}

std::set<std::tuple<int, int, int>> Rounded(const std::vector<Vector3>& vertices) {
    std::set<std::tuple<int, int, int>> s;
    for (const auto& v : vertices)
        s.insert({static_cast<int>(std::lround(v.x * 1000)), static_cast<int>(std::lround(v.y * 1000)),
                  static_cast<int>(std::lround(v.z * 1000))});
    return s;
}

TEST_F(MarchingCubesRecTest, GivesTheSameSurfaceAsMarchingCubesOnTheSameGrid) {
    const Field f = Blob(24);
    MarchingCubesRec rec;
    ASSERT_TRUE(rec.MCRecMain(f.NX, f.NY, f.NZ, 0.3f, f.points, 0.0f, false, Vector3(1.0f), Vector3(0.0f), nullptr, "rec"));
    auto parts = Parts();
    ASSERT_EQ(parts.size(), 1u);
    const MeshData& followed = parts[0];

    MarchingCubes::target = 0.3f;
    const MeshData full = MarchingCubes::CreateMesh(f.grid);
    ASSERT_GT(full.triangles.size(), 500u);
    EXPECT_EQ(followed.triangles.size(), full.triangles.size());
    // Vertices shared only across faces: a vertex of a diagonal neighbour may come twice.
    EXPECT_GE(followed.vertices.size(), full.vertices.size());
    EXPECT_LT(followed.vertices.size(), full.vertices.size() * 11 / 10);
    EXPECT_EQ(Rounded(followed.vertices), Rounded(full.vertices));
    EXPECT_NEAR(surfacetest::Area(followed), surfacetest::Area(full), 1e-4 * surfacetest::Area(full));
    EXPECT_TRUE(surfacetest::IsClosed(ByPosition(followed)));
    // Both face away from the high values.
    Vector3 centre(0.0f);
    for (const auto& v : followed.vertices) centre += v;
    centre /= static_cast<float>(followed.vertices.size());
    double outward = 0;
    for (std::size_t t = 0; t < followed.triangles.size(); t += 3)
        outward += engine::Dot(surfacetest::FaceCross(followed, t), followed.vertices[followed.triangles[t]] - centre);
    EXPECT_GT(outward, 0.0);
    for (const auto& c : followed.colors) EXPECT_EQ(c, engine::Color32(255, 255, 255, 255));
}

TEST_F(MarchingCubesRecTest, ReversedModeTakesLowValuesAsInside) {
    const Field f = TwoBlobs(16);
    Field negated = f;
    for (auto& p : negated.points) p.w = -p.w;
    MarchingCubesRec normal, reversed;
    ASSERT_TRUE(normal.MCRecMain(f.NX, f.NY, f.NZ, 0.3f, f.points, 0, false, Vector3(1.0f), Vector3(0.0f), nullptr, "a"));
    ASSERT_TRUE(reversed.MCRecMain(f.NX, f.NY, f.NZ, -0.3f, negated.points, 0, true, Vector3(1.0f), Vector3(0.0f), nullptr, "b"));
    const MeshData a = Parts("a")[0], b = Parts("b")[0];
    EXPECT_GT(a.triangles.size(), 100u);
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(Rounded(a.vertices), Rounded(b.vertices));
}

TEST_F(MarchingCubesRecTest, ASingleCubeSeededFromItsFirstPoint) {
    // Corner (0, 0, 0) inside: 2 x 2 x 2 points, one cube, one triangle.
    Field f = MakeField(2, 2, 2, [](int x, int y, int z) { return x + y + z == 0 ? 1.0f : 0.0f; });
    MarchingCubesRec rec;
    ASSERT_TRUE(rec.MCRecMain(2, 2, 2, 0.5f, f.points, 0, false, Vector3(1.0f), Vector3(0.0f), nullptr, "rec"));
    auto parts = Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].triangles.size(), 3u);
    EXPECT_EQ(Rounded(parts[0].vertices), (std::set<std::tuple<int, int, int>>{{500, 0, 0}, {0, 500, 0}, {0, 0, 500}}));
}

TEST_F(MarchingCubesRecTest, PropagationStopsAtTheLastCubeOfEachAxis) {
    // Everything inside except the far x and z planes: every cube is reached and marched.
    Field f = MakeField(4, 3, 6, [](int x, int, int z) { return x == 3 || z == 5 ? 0.0f : 1.0f; });
    MarchingCubesRec rec;
    ASSERT_TRUE(rec.MCRecMain(4, 3, 6, 0.5f, f.points, 0, false, Vector3(1.0f), Vector3(0.0f), nullptr, "rec"));
    const MeshData m = Parts()[0];
    ASSERT_FALSE(m.vertices.empty());
    float maxX = 0, maxZ = 0;
    for (const auto& v : m.vertices) maxX = std::max(maxX, v.x), maxZ = std::max(maxZ, v.z);
    EXPECT_FLOAT_EQ(maxX, 2.5f);  // cubes x = 2 (NX - 2) cut the plane x = 2.5
    EXPECT_FLOAT_EQ(maxZ, 4.5f);  // cubes z = 4 (NZ - 2) cut the plane z = 4.5
}

TEST_F(MarchingCubesRecTest, OutputMappingAndColours) {
    struct Case {
        Vector3 delta;
        Vector3 expected;
    };
    // The grid point (20, 18, 19) under the density layout (delta exactly 2) and a plain scale.
    const Case cases[] = {{Vector3(2.0f), Vector3(1.0f, 0.0f, 0.5f)}, {Vector3(0.5f), Vector3(10.0f, 9.0f, 9.5f)}};
    for (const auto& c : cases) {
        // One inside point: six vertices half a cell from it, whose mean is the point.
        Field f = MakeField(22, 20, 21, [](int x, int y, int z) { return x == 20 && y == 18 && z == 19 ? 1.0f : 0.0f; });
        std::vector<engine::Color> colors(f.points.size(), engine::Color::blue());
        colors[20 + 22 * (19 + 21 * 18)] = engine::Color::red();
        MarchingCubesRec rec;
        ASSERT_TRUE(rec.MCRecMain(22, 20, 21, 0.5f, f.points, 0, false, c.delta, Vector3(0.0f), &colors, "map"));
        MeshData m = Parts("map")[0];
        ASSERT_EQ(m.vertices.size(), 6u);
        Vector3 mean(0.0f);
        for (const auto& v : m.vertices) mean += v / 6.0f;
        EXPECT_NEAR(mean.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(mean.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(mean.z, c.expected.z, 1e-4f);
        // Each vertex takes the colour of the base point of the cube that made it.
        // Each vertex has the colour of the base point of the cube that made it; the seeded cube,
        // whose base point is the inside one, is marched first.
        int red = 0;
        for (const auto& col : m.colors) {
            EXPECT_TRUE(col == engine::Color32(255, 0, 0, 255) || col == engine::Color32(0, 0, 255, 255));
            red += col.r == 255;
        }
        EXPECT_EQ(red, 3);
        for (GameObject* o : GameObject::FindGameObjectsWithTag("map")) GameObject::DestroyImmediate(o);
    }
}

TEST_F(MarchingCubesRecTest, ALargeSurfaceComesOutInPartsWithTheSeamDuplicated) {
    const int n = 150;
    Field f = MakeField(n, n, n, [](int x, int y, int z) { return 70.0f - engine::Distance(Vector3(x, y, z), Vector3(74.5f, 74.3f, 74.6f)); });
    MarchingCubesRec rec;
    ASSERT_TRUE(rec.MCRecMain(n, n, n, 0.0f, f.points, 0, false, Vector3(1.0f), Vector3(0.0f), nullptr, "rec"));
    auto parts = Parts();
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(rec.surfaceNb, static_cast<int>(parts.size()) - 1);
    std::size_t vertices = 0, triangles = 0;
    for (const auto& p : parts) {
        EXPECT_LE(p.vertices.size(), 64950u);
        vertices += p.vertices.size();
        triangles += p.triangles.size();
    }
    MarchingCubes::target = 0.0f;
    ScalarGrid negated = f.grid;
    const MeshData full = MarchingCubes::CreateMesh(negated);
    EXPECT_EQ(triangles, full.triangles.size());
    EXPECT_GT(vertices, full.vertices.size());  // the seam's vertices once in each part
}

TEST_F(MarchingCubesRecTest, InputsThatDoNotFitAreRefused) {
    std::vector<Vector4> points(8);
    MarchingCubesRec rec;
    engine::LogCapture log;
    EXPECT_FALSE(rec.MCRecMain(1, 2, 4, 0.5f, points, 0, false, Vector3(1.0f), Vector3(0.0f), nullptr, "rec"));
    EXPECT_FALSE(rec.MCRecMain(2, 2, 3, 0.5f, points, 0, false, Vector3(1.0f), Vector3(0.0f), nullptr, "rec"));
    std::vector<engine::Color> colors(3);
    EXPECT_FALSE(rec.MCRecMain(2, 2, 2, 0.5f, points, 0, false, Vector3(1.0f), Vector3(0.0f), &colors, "rec"));
    EXPECT_TRUE(Parts().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MarchingCubesRec::MCRecMain"));
}

}  // namespace
