// Mesh data: normals, triangles and their checks, sub-meshes, combining, colours.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/PrimitiveMeshes.hpp"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

// Compares component by component with an absolute tolerance. The checks are EXPECTs, so one
// failure still reports the other components.
void ExpectVec(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Mesh, RecalculateNormalsIsTheNormalisedSumOfFaceNormals) {
    Mesh mesh;
    // Two faces sharing the edge 0-1: one in the x-y plane, one in the x-z plane; a degenerate
    // triangle and a vertex no triangle uses.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}});
    // The third triangle, 0-0-1, repeats a vertex and so has no area.
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1, 0, 1, 3, 0, 0, 1}, 0));
    mesh.RecalculateNormals();
    const auto& n = mesh.normals();
    ASSERT_EQ(n.size(), 5u);
    ExpectVec(n[2], {0, 0, -1});      // cross((0,1,0), (1,0,0)) = -z: clockwise seen from -z
    // Face 0-1-3 gives cross((1,0,0), (0,0,1)) = (0,-1,0).
    ExpectVec(n[3], {0, -1, 0});
    // Vertex 0 belongs to both faces: (0,0,-1) + (0,-1,0) = (0,-1,-1), whose length is the root of
    // 2, so each part becomes about -0.707.
    float s = 1.0f / std::sqrt(2.0f);
    ExpectVec(n[0], {0, -s, -s});     // the degenerate triangle adds nothing
    // A vertex without triangles keeps a zero normal; dividing its zero sum by its length would
    // give NaN.
    ExpectVec(n[4], {0, 0, 0});
}

TEST(Mesh, PrimitiveFacesPointOutwards) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
        auto mesh = PrimitiveMesh(type);
        const auto& v = mesh->vertices();
        auto tris = mesh->triangles();
        ASSERT_FALSE(tris.empty());
        int inward = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            Vector3 a = v[static_cast<size_t>(tris[i])], b = v[static_cast<size_t>(tris[i + 1])], c = v[static_cast<size_t>(tris[i + 2])];
            Vector3 face = glm::cross(b - a, c - a);
            // These shapes are convex and centred on the origin, so the direction to a triangle's
            // centroid points outwards. Only the sign matters, so the face normal is not
            // normalised, and a triangle without area gives 0 and is not counted.
            if (glm::dot(face, (a + b + c) / 3.0f) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << mesh->name;
    }
    // The primitive is made once and shared, so an edit to it reaches everything that uses it.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Sphere), PrimitiveMesh(PrimitiveType::Sphere));
    Vector3 size = PrimitiveMesh(PrimitiveType::Cube)->bounds().max - PrimitiveMesh(PrimitiveType::Cube)->bounds().min;
    ExpectVec(size, {1, 1, 1});
    size = PrimitiveMesh(PrimitiveType::Cylinder)->bounds().max - PrimitiveMesh(PrimitiveType::Cylinder)->bounds().min;
    ExpectVec(size, {1, 2, 1}, 1e-3f);
}

TEST(Mesh, BadTrianglesAreRefusedAndLogged) {
    struct Case {
        std::vector<int> triangles;
        int subMesh;
        const char* logged;
    };
    // The mesh below has three vertices and one sub-mesh, so valid indices are 0 to 2 and the only
    // valid sub-mesh is 0. Each case breaks one rule.
    const Case cases[] = {
        {{0, 1, 3}, 0, "index 3 out of range"},
        {{0, 1, -1}, 0, "index -1 out of range"},
        {{0, 1}, 0, "not a whole number of triangles"},
        {{0, 1, 2}, 1, "sub-mesh 1 out of range"},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.name = "probe";
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        // Valid triangles go in first, so the check at the end can show that a refused call leaves
        // them as they were.
        ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
        LogCapture log;
        EXPECT_FALSE(mesh.SetTriangles(c.triangles, c.subMesh));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains("probe"));
        EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    }
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // The count must be raised before sub-mesh 1 is filled, since a new mesh has one sub-mesh and
    // refuses index 1.
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    ASSERT_TRUE(mesh.SetTriangles({1, 3, 2}, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{1, 3, 2}));
    // The whole list is the sub-meshes' triangles joined in order.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
    mesh.Clear();
    // Clear empties the vertices but keeps the number of sub-meshes.
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.vertexCount(), 0);
}

TEST(Mesh, CombineMeshesMovesVerticesByTheirMatrices) {
    auto cube = PrimitiveMesh(PrimitiveType::Cube);
    Mesh combined;
    combined.CombineMeshes({{cube, 0, glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0))},
                            {cube, 0, glm::scale(Matrix4x4(1.0f), Vector3(2, 2, 2))}});
    EXPECT_EQ(combined.vertexCount(), 2 * cube->vertexCount());
    EXPECT_EQ(combined.subMeshCount(), 1);
    EXPECT_EQ(combined.triangleCount(), 2 * cube->triangleCount());
    // The moved cube spans 9.5 to 10.5 in x and the doubled one -1 to 1 on each axis, so the union
    // runs from -1 to 10.5 in x and -1 to 1 in y and z.
    ExpectVec(combined.bounds().min, {-1, -1, -1});
    ExpectVec(combined.bounds().max, {10.5f, 1, 1});
    // The second copy's indices point at its own vertices.
    auto tris = combined.triangles();
    // Skipping triangleCount * 3 indices leaves those of the second copy, which must be offset by
    // the first copy's vertex count.
    EXPECT_GE(*std::min_element(tris.begin() + cube->triangleCount() * 3, tris.end()), cube->vertexCount());
    ASSERT_EQ(combined.normals().size(), static_cast<size_t>(combined.vertexCount()));
    // The last normal belongs to the copy scaled by 2, so it has to be brought back to unit
    // length.
    EXPECT_NEAR(glm::length(combined.normals().back()), 1.0f, 1e-4f);

    Mesh separate;
    // With false as the second argument, each entry becomes a sub-mesh of its own.
    separate.CombineMeshes({{cube, 0, Matrix4x4(1.0f)}, {cube, 0, Matrix4x4(1.0f)}}, false);
    EXPECT_EQ(separate.subMeshCount(), 2);
    Mesh untouched;
    // The last argument turns the matrices off, so the cube stays at 0.5 instead of reaching 10.5.
    untouched.CombineMeshes({{cube, 0, glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0))}}, true, false);
    ExpectVec(untouched.bounds().max, {0.5f, 0.5f, 0.5f});
}

TEST(Mesh, ColoursReadAsFloatsOrBytes) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    mesh.SetColors32({{255, 0, 0, 255}, {0, 128, 255, 0}});
    ASSERT_EQ(mesh.colors().size(), 2u);
    EXPECT_FLOAT_EQ(mesh.colors()[0].r, 1.0f);
    EXPECT_NEAR(mesh.colors()[1].g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(mesh.colors32()[1], (Color32{0, 128, 255, 0}));
    std::uint64_t before = mesh.version();
    mesh.SetColors({Color::white(), Color::black()});
    // The version must rise even when the vertex count stays the same, so that a changed mesh can
    // be told from an unchanged one.
    EXPECT_GT(mesh.version(), before);
}

TEST(Mesh, SmallSpheresDrawWithFewerTriangles) {
    auto sphere = PrimitiveMesh(PrimitiveType::Sphere);
    ASSERT_FALSE(sphere->levelsOfDetail().empty());
    int previous = 0;
    // The radii ascend and each must give strictly more triangles than the one before, so these
    // four sizes pick four different levels.
    for (float pixels : {1.0f, 10.0f, 20.0f, 500.0f}) {
        const Mesh& drawn = sphere->ForPixelRadius(pixels);
        EXPECT_GT(drawn.triangleCount(), previous) << pixels;
        previous = drawn.triangleCount();
        // Every level keeps its vertices at radius 0.5, so switching levels does not change the
        // sphere's size.
        for (const Vector3& v : drawn.vertices()) EXPECT_NEAR(glm::length(v), 0.5f, 1e-5f);
    }
    // At a large radius the sphere returns itself, not a copy, hence the comparison of addresses.
    EXPECT_EQ(&sphere->ForPixelRadius(500.0f), sphere.get());
    EXPECT_TRUE(PrimitiveMesh(PrimitiveType::Cube)->levelsOfDetail().empty());
}
