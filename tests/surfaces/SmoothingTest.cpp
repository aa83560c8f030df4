// Adjacency sets and the smoothing filters on small meshes whose results can be worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.hpp"
#include "surfaces/AdjacencySets.hpp"
#include "surfaces/SmoothFilter.hpp"

namespace {

using engine::Vector3;

// The tolerance is absolute and applies to each component separately. Failures are reported at
// these lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-6f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The unit square as two triangles over the diagonal 0-2.
MeshData Square() {
    // Vertices 0 and 2 lie on the diagonal and have three neighbours each; vertices 1 and 3 have
    // two.
    MeshData m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

TEST(AdjacencySetsTest, SetsHoldTriangleNeighboursInFirstAddedOrder) {
    AdjacencySets sets(6);
    EXPECT_EQ(AdjacencySets::NBVERT, 6);
    // The third triangle is the first one reversed. Its pairs are all known already, so it must
    // add no duplicates.
    sets.AddAllTriangles({0, 1, 2, 0, 2, 3, 2, 1, 0});
    auto members = [&](int i) {
        auto s = sets.GetAdjacencySet(i);
        return std::vector<int>(s.begin(), s.end());
    };
    EXPECT_EQ(members(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(members(1), (std::vector<int>{0, 2}));
    EXPECT_EQ(members(2), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(members(3), (std::vector<int>{0, 2}));
    // Vertex 4 is within the size but in no triangle yet, and 99 is beyond the size; both give an
    // empty set.
    EXPECT_TRUE(members(4).empty());
    EXPECT_TRUE(members(99).empty());
    // A second call adds to the existing sets: vertex 3 keeps 0 and 2 and gains 4 and 1 at the
    // end.
    sets.AddAllTriangles({3, 4, 1});
    EXPECT_EQ(members(3), (std::vector<int>{0, 2, 4, 1}));
    EXPECT_EQ(members(4), (std::vector<int>{3, 1}));
}

TEST(SmoothFilterTest, OnePassOnASquareWorksInPlaceInIndexOrder) {
    MeshData m = Square();
    // The size passed is the number of triangle indices, 6 here, which is more than the four
    // vertices need.
    AdjacencySets sets(static_cast<int>(m.triangles.size()));
    sets.AddAllTriangles(m.triangles);
    SmoothFilter::AdjSetsSmoother(m, sets);
    // The vertex itself counts in the average, so four points give (0.5, 0.5, 0).
    const Vector3 v0 = (Vector3(0, 0, 0) + Vector3(1, 0, 0) + Vector3(1, 1, 0) + Vector3(0, 1, 0)) / 4.0f;
    ExpectNear(m.vertices[0], v0);
    // Vertex 1 sees vertex 0 already moved.
    const Vector3 v1 = (Vector3(1, 0, 0) + v0 + Vector3(1, 1, 0)) / 3.0f;
    ExpectNear(m.vertices[1], v1);
    // By now both v0 and v1 have moved, giving (0.5833, 0.75, 0). Visiting the vertices in another
    // order would give other results.
    const Vector3 v2 = (Vector3(1, 1, 0) + v0 + v1 + Vector3(0, 1, 0)) / 4.0f;
    ExpectNear(m.vertices[2], v2);
    ExpectNear(m.vertices[3], (Vector3(0, 1, 0) + v0 + v2) / 3.0f);
}

TEST(SmoothFilterTest, AVertexOfNoTriangleStaysInEveryFilter) {
    MeshData m = Square();
    // Vertex 4 has an empty neighbour set, so a filter that averaged over neighbours alone would
    // divide by zero.
    m.vertices.push_back({5, 5, 5});
    AdjacencySets sets(static_cast<int>(m.triangles.size()));
    sets.AddAllTriangles(m.triangles);
    SmoothFilter::AdjSetsSmoother(m, sets);
    ExpectNear(m.vertices[4], Vector3(5, 5, 5));
    SmoothFilter::ConditionalAdjSetsSmoother(m, sets);
    ExpectNear(m.vertices[4], Vector3(5, 5, 5));

    engine::Mesh mesh;
    mesh.SetVertices(Square().vertices);
    auto vertices = mesh.vertices();
    vertices.push_back({5, 5, 5});
    mesh.SetVertices(vertices);
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    SmoothFilter::AdjSetsHCSmoother(mesh, sets);
    ExpectNear(mesh.vertices()[4], Vector3(5, 5, 5));
    // A NaN or infinity in one component makes the sum non-finite, so one test covers all three.
    for (const auto& v : mesh.vertices()) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

TEST(SmoothFilterTest, TheConditionalPassLeavesTheBorderOfAStripAlone) {
    MeshData strip;
    // All six vertices lie on an outer edge of the strip. Vertex 3 is raised to 0.5 so that the
    // strip is not flat.
    strip.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0.5f}, {2, 0, 0}, {2, 1, 0}};
    strip.triangles = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
    const auto before = strip.vertices;
    AdjacencySets sets(static_cast<int>(strip.triangles.size()));
    sets.AddAllTriangles(strip.triangles);
    SmoothFilter::ConditionalAdjSetsSmoother(strip, sets);
    EXPECT_EQ(strip.vertices, before);
    // The plain pass moves them.
    SmoothFilter::AdjSetsSmoother(strip, sets);
    EXPECT_NE(strip.vertices, before);
}

TEST(SmoothFilterTest, TheConditionalPassMovesTheCentreOfAClosedFan) {
    // A hexagonal fan: the centre is interior, the rim is border.
    MeshData fan;
    fan.vertices.push_back({0, 0, 1});
    for (int k = 0; k < 6; ++k) fan.vertices.push_back({std::cos(k * 1.0472f), std::sin(k * 1.0472f), 0});
    // The remainder closes the fan: k = 5 gives the triangle 0, 6, 1.
    for (int k = 0; k < 6; ++k) fan.triangles.insert(fan.triangles.end(), {0, 1 + k, 1 + (k + 1) % 6});
    AdjacencySets sets(static_cast<int>(fan.triangles.size()));
    sets.AddAllTriangles(fan.triangles);
    const auto rim = std::vector<Vector3>(fan.vertices.begin() + 1, fan.vertices.end());
    SmoothFilter::ConditionalAdjSetsSmoother(fan, sets);
    // The centre starts at z = 1 and its six neighbours at 0, so the average of seven points is
    // 1/7.
    EXPECT_NEAR(fan.vertices[0].z, 1.0f / 7.0f, 1e-6f);
    EXPECT_EQ(std::vector<Vector3>(fan.vertices.begin() + 1, fan.vertices.end()), rim);
}

TEST(SmoothFilterTest, NudgeAndAverages) {
    // A nudge covers 5 percent of the way to the neighbour.
    ExpectNear(SmoothFilter::NudgeVertex({{1, 0, 0}}, Vector3(0.0f)), Vector3(0.05f, 0, 0));
    ExpectNear(SmoothFilter::NudgeVertex({}, Vector3(2.0f)), Vector3(2.0f));
    // Each step starts from the result of the one before.
    ExpectNear(SmoothFilter::NudgeVertex({{1, 0, 0}, {1, 0, 0}}, Vector3(0.0f)), Vector3(0.05f + 0.05f * 0.95f, 0, 0));
    // This average includes the vertex, (3 + 1) / 2 = 2, while AverageOfNeighbors leaves it out
    // and gives the zero vector for an empty list.
    ExpectNear(SmoothFilter::TrueAverageVertex({{3, 0, 0}}, Vector3(1, 0, 0)), Vector3(2, 0, 0));
    ExpectNear(SmoothFilter::AverageOfNeighbors({{3, 0, 0}, {1, 2, 0}}), Vector3(2, 1, 0));
    ExpectNear(SmoothFilter::AverageOfNeighbors({}), Vector3(0.0f));
}

}  // namespace
