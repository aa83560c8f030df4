// The welding tree, re-indexing a mesh through it, culling repeated triangles and the edge grid.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "surfaces/CullTriangles.hpp"
#include "surfaces/EdgeGrid.hpp"
#include "surfaces/VertexTree.hpp"
#include "surfaces/Welding.hpp"

namespace {

using engine::Vector3;

TEST(VertexTreeTest, PointsWeldUpToTheThresholdInclusive) {
    struct Case {
        float gap;
        bool welded;
    };
    // sqrt(SQ_THRESHOLD) along one axis from a point whose coordinates are exact in binary.
    const Case cases[] = {{0.009f, true}, {std::sqrt(VertexTree::SQ_THRESHOLD), true}, {0.011f, false}};
    for (const auto& c : cases) {
        VertexTree tree(Vector3(0.0f), Vector3(1.0f));
        EXPECT_EQ(tree.AddVertex(Vector3(0.25f), 0), 0);
        const Vector3 other(0.25f + c.gap, 0.25f, 0.25f);
        const bool welded = engine::SqrMagnitude(other - Vector3(0.25f)) <= VertexTree::SQ_THRESHOLD;
        ASSERT_EQ(welded, c.welded) << c.gap;  // the case table itself
        EXPECT_EQ(tree.AddVertex(other, 1), c.welded ? 0 : 1) << c.gap;
        EXPECT_EQ(tree.GetIndex(other), c.welded ? 0 : 1);
        EXPECT_EQ(tree.FindOrAddVertex(other, 2), true);
    }
}

// Fills the root leaf with points 0.1 apart along a line inside the lower-x half.
void FillLine(VertexTree& tree, int count, int firstIndex = 0) {
    for (int i = 0; i < count; ++i)
        tree.AddVertex(Vector3(0.05f + 0.02f * i, 0.3f + 0.04f * i, 0.8f - 0.04f * i), firstIndex + i);
}

TEST(VertexTreeTest, TheSixteenthPointSplitsTheLeafAndKeepsEveryIndex) {
    VertexTree tree(Vector3(0.0f), Vector3(1.0f));
    FillLine(tree, 15);
    EXPECT_TRUE(tree.isLeaf);
    EXPECT_EQ(tree.vertices.size(), 15u);
    FillLine(tree, 1, 15);  // a sixteenth point (a repeat of the first position is welded, so move it)
    EXPECT_TRUE(tree.isLeaf);  // that one welded with point 0
    tree.AddVertex(Vector3(0.9f, 0.9f, 0.9f), 15);
    ASSERT_FALSE(tree.isLeaf);
    EXPECT_TRUE(tree.vertices.empty());
    EXPECT_TRUE(tree.indices.empty());
    int held = 0;
    for (const auto& child : tree.children) {
        ASSERT_NE(child, nullptr);
        for (std::size_t k = 0; k < child->vertices.size(); ++k) {
            EXPECT_EQ(tree.GetChildIndex(child->vertices[k]), &child - &tree.children[0]);
            ++held;
        }
    }
    EXPECT_EQ(held, 16);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(tree.GetIndex(Vector3(0.05f + 0.02f * i, 0.3f + 0.04f * i, 0.8f - 0.04f * i)), i);
    EXPECT_EQ(tree.GetIndex(Vector3(0.9f)), 15);
    // Child boxes: child 5 is the upper half in x and z.
    EXPECT_EQ(tree.children[5]->bound0, Vector3(0.5f, 0.0f, 0.5f));
    EXPECT_EQ(tree.children[5]->bound1, Vector3(1.0f, 0.5f, 1.0f));
}

TEST(VertexTreeTest, SplitPlanesSeparatePointsAndAPointOnThePlaneGoesLow) {
    VertexTree tree(Vector3(0.0f), Vector3(1.0f));
    EXPECT_EQ(tree.GetChildIndex(Vector3(0.5f, 0.5f, 0.5f)), 0);
    EXPECT_EQ(tree.GetChildIndex(Vector3(0.51f, 0.5f, 0.5f)), 1);
    EXPECT_EQ(tree.GetChildIndex(Vector3(0.5f, 0.51f, 0.51f)), 6);
    for (int i = 0; i < 16; ++i) tree.AddVertex(Vector3(0.1f + 0.05f * i, 0.9f, 0.9f), i);  // splits
    ASSERT_FALSE(tree.isLeaf);
    EXPECT_EQ(tree.AddVertex(Vector3(0.4995f, 0.2f, 0.2f), 20), 20);
    EXPECT_EQ(tree.AddVertex(Vector3(0.5005f, 0.2f, 0.2f), 21), 21);  // 0.001 away, across x = 0.5
}

TEST(VertexTreeTest, NonFinitePointsAreNeverStoredAndPointsOutsideTheBoxStopSplitting) {
    VertexTree tree(Vector3(0.0f), Vector3(1.0f));
    const Vector3 bad[] = {Vector3(NAN, 0, 0), Vector3(0, INFINITY, 0), Vector3(0, 0, -INFINITY)};
    for (int round = 0; round < 40; ++round)
        for (const auto& v : bad) {
            EXPECT_EQ(tree.AddVertex(v, round), round);
            EXPECT_FALSE(tree.FindOrAddVertex(v, round));
        }
    EXPECT_TRUE(tree.isLeaf);
    EXPECT_TRUE(tree.vertices.empty());
    engine::LogCapture log;
    EXPECT_EQ(tree.GetIndex(bad[0]), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "VertexTree::GetIndex() > Error! No vertex found"));

    // Far beyond the upper corner every point falls into child 7 at every level.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tree.AddVertex(Vector3(50.0f + 0.5f * i, 60.0f, 70.0f), i), i);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tree.GetIndex(Vector3(50.0f + 0.5f * i, 60.0f, 70.0f)), i);
    EXPECT_EQ(tree.AddVertex(Vector3(50.004f, 60.0f, 70.0f), 999), 0);
}

TEST(WeldingTest, WeldMergesNearVerticesAndRewritesTrianglesThroughTheMap) {
    // Two triangles sharing an edge, with the shared vertices repeated a few ulps apart.
    std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.000001f, 0, 0}, {0, 1.000001f, 0}, {1, 1, 0}};
    std::vector<int> triangles = {0, 1, 2, 3, 5, 4};
    engine::LogCapture log;
    MeshData welded = Welding::Weld(triangles, vertices, Vector3(0.0f), Vector3(2.0f));
    EXPECT_EQ(welded.vertices.size(), 4u);
    EXPECT_EQ(welded.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(triangles, welded.triangles);  // in place
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GenerateMesh::AutoWeld > Number of new vertices in list"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "4"));
}

TEST(WeldingTest, AVertexMergedBeforeASplitKeepsItsIndexAfterIt) {
    // B matches A while the root is one leaf; the split that follows puts A and B on the two sides
    // of x = 0.5, where a second lookup of B would no longer find A.
    std::vector<Vector3> vertices = {{0.504f, 0.1f, 0.1f}, {0.497f, 0.1f, 0.1f}};
    for (int i = 0; i < 15; ++i) vertices.push_back(Vector3(0.9f, 0.1f + 0.05f * i, 0.9f));
    std::vector<int> triangles = {1, 2, 3, 0, 4, 5};
    MeshData welded = Welding::Weld(triangles, vertices, Vector3(0.0f), Vector3(1.0f));
    EXPECT_EQ(welded.vertices.size(), 16u);
    EXPECT_EQ(welded.triangles, (std::vector<int>{0, 1, 2, 0, 3, 4}));
    EXPECT_TRUE(Welding::isIn(vertices, Vector3(0.5f, 0.1f, 0.1f), 0.004f));
    EXPECT_FALSE(Welding::isIn(vertices, Vector3(0.5f, 0.2f, 0.1f), 0.05f));
}

TEST(WeldingTest, CullKeepsTheFirstOfRepeatedTriangles) {
    MeshData mesh;
    mesh.triangles = {0, 1, 2, 2, 1, 0, 1, 2, 3, 3, 1, 2, 4, 5, 6};
    engine::LogCapture log;
    CullTriangles::Cull(mesh);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CullTriangles::Cull() > Number of triangles after culling:"));
    MeshData clean;
    clean.triangles = {0, 1, 2, 0, 2, 3};
    CullTriangles::Cull(clean);
    EXPECT_EQ(clean.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(WeldingTest, EdgeGridKeepsTheFirstIndexOfferedForAnEdge) {
    EdgeGrid grid(3, 2, 2);
    EXPECT_EQ(grid.AddVertex(2, 1, 1, 7, 5), 5);
    EXPECT_EQ(grid.AddVertex(2, 1, 1, 7, 9), 5);
    EXPECT_EQ(grid.AddVertex(2, 1, 1, 6, 9), 9);
    EXPECT_EQ(grid.AddVertex(0, 0, 0, 7, 1), 1);
    EdgeArray edges;
    for (int e = 0; e < 12; ++e) EXPECT_EQ(edges.GetEdge(e), -1);
}

}  // namespace
