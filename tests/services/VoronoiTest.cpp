// Voronoi diagrams: vertices are centres of empty circles, edges separate their two sites.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/system/Voronoi.hpp"

using engine::ComputeVoronoi;
using glm::dvec2;

namespace {

double Distance(dvec2 a, dvec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Positive when b points to the left of a, as for (1, 0) and (0, 1), which give 1.
double Cross(dvec2 a, dvec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

TEST(Voronoi, FourCornersMeetInTheMiddle) {
    // All four points lie on one circle around (1, 1), so splitting the square into two triangles
    // yields the same centre twice. The graph must hold it once.
    std::vector<dvec2> points = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    auto graph = ComputeVoronoi(points);
    ASSERT_EQ(graph.vertices.size(), 1u);
    EXPECT_NEAR(graph.vertices[0].x, 1.0, 1e-6);
    EXPECT_NEAR(graph.vertices[0].y, 1.0, 1e-6);
    // One edge for each side of the square; the diagonal neighbours touch only at the centre and
    // get none.
    ASSERT_EQ(graph.edges.size(), 4u);
    for (auto& edge : graph.edges) {
        // One end in the middle, the other at infinity.
        EXPECT_EQ((edge.vertexAIndex == 0) + (edge.vertexBIndex == 0), 1);
        // An open end has a negative index and an infinite x, even on the vertical edge between
        // (0, 0) and (2, 0).
        EXPECT_TRUE(std::isinf(edge.vertexAIndex < 0 ? edge.vertexA.x : edge.vertexB.x));
        EXPECT_NE(edge.leftSite, edge.rightSite);
        EXPECT_EQ(edge.leftData, points[static_cast<std::size_t>(edge.leftSite)]);
    }
}

TEST(Voronoi, RandomPointsGiveEmptyCirclesAndSidesOnTheLeft) {
    // A fixed seed repeats the same points on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(0.0, 3.1415927), azimuth(-3.1415927, 6.2831855);
    std::vector<dvec2> points;
    for (int i = 0; i < 300; ++i) points.push_back({angle(random), azimuth(random)});
    auto graph = ComputeVoronoi(points);
    // For n sites in general position with h on the hull there are 2n - 2 - h vertices, here 598 -
    // h, so 300 is a loose lower bound.
    ASSERT_GT(graph.vertices.size(), 300u);

    const double tolerance = 1e-6;
    for (auto& vertex : graph.vertices) {
        // The distance to the nearest site is the radius of the largest empty circle around the
        // vertex. At least three sites must lie on it, within the tolerance.
        double nearest = 1e300;
        for (auto& p : points) nearest = std::min(nearest, Distance(vertex, p));
        int onCircle = 0;
        for (auto& p : points)
            if (Distance(vertex, p) < nearest + tolerance) ++onCircle;
        EXPECT_GE(onCircle, 3) << vertex.x << " " << vertex.y;
    }
    int finite = 0;
    for (auto& edge : graph.edges) {
        // Open edges are left out because an infinite end gives no usable distances or cross
        // products.
        if (edge.vertexAIndex < 0 || edge.vertexBIndex < 0) continue;
        ++finite;
        for (dvec2 end : {edge.vertexA, edge.vertexB}) {
            EXPECT_NEAR(Distance(end, edge.leftData), Distance(end, edge.rightData), tolerance);
        }
        // On a nearly zero-length edge the cross product is so small that rounding could decide
        // its sign.
        if (Distance(edge.vertexA, edge.vertexB) > 1e-9) {
            // Seen from A towards B the left site gives a positive value: A (0, 0), B (0, 1) and a
            // site at (-1, 0) give 0 * 0 - 1 * (-1) = 1.
            EXPECT_GT(Cross(edge.vertexB - edge.vertexA, edge.leftData - edge.vertexA), 0.0);
            EXPECT_LT(Cross(edge.vertexB - edge.vertexA, edge.rightData - edge.vertexA), 0.0);
        }
    }
    EXPECT_GT(finite, 300);
}

TEST(Voronoi, DegenerateInputs) {
    // An edge needs two distinct sites, so no points, one point and three equal points all give
    // none.
    EXPECT_TRUE(ComputeVoronoi({}).edges.empty());
    std::vector<dvec2> one = {{1, 1}};
    EXPECT_TRUE(ComputeVoronoi(one).edges.empty());
    std::vector<dvec2> same = {{1, 1}, {1, 1}, {1, 1}};
    EXPECT_TRUE(ComputeVoronoi(same).edges.empty());

    // Duplicates count once, under the first index.
    std::vector<dvec2> twice = {{0, 0}, {1, 0}, {0, 0}};
    auto pair = ComputeVoronoi(twice);
    EXPECT_TRUE(pair.vertices.empty());
    ASSERT_EQ(pair.edges.size(), 1u);
    // Which site is on the left depends on the edge's direction, so the pair is compared as
    // smallest and largest index.
    EXPECT_EQ(std::min(pair.edges[0].leftSite, pair.edges[0].rightSite), 0);
    EXPECT_EQ(std::max(pair.edges[0].leftSite, pair.edges[0].rightSite), 1);

    // Collinear points: parallel lines, no vertex.
    std::vector<dvec2> line = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    auto lines = ComputeVoronoi(line);
    EXPECT_TRUE(lines.vertices.empty());
    // Four distinct points on a line have three neighbouring pairs, each separated by one line
    // open at both ends.
    EXPECT_EQ(lines.edges.size(), 3u);

    // The point with the NaN is skipped, but the others keep their input indices. The remaining
    // three form one triangle and so one vertex.
    std::vector<dvec2> withNan = {{0, 0}, {std::nan(""), 1}, {2, 0}, {0, 2}};
    auto skipped = ComputeVoronoi(withNan);
    EXPECT_EQ(skipped.vertices.size(), 1u);
    for (auto& edge : skipped.edges) EXPECT_NE(edge.leftSite, 1);
}
