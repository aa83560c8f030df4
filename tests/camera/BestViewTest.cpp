// The best view on a target: the neighbour directions, the choice of the widest empty circle
// inside the box, the guards for no neighbour and degenerate molecules, and what it hands the
// orbit camera.
#include "app/OptimalView.hpp"
#include "app/maxCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using engine::Vector3;
using engine::VoronoiEdge;
using engine::VoronoiGraph;
using glm::dvec2;
using Molecule::Model::MoleculeModel;
using OptimalView::AngleBox;

// Follows the search stage by stage: atom positions become pairs of angles with a box around them,
// a Voronoi graph of those pairs supplies candidate vertices, and the vertex picked by radius
// gives the camera position. The plain tests pass their input as arguments and check the returned
// values. The fixture's tests also go through GetOptimalPosition, which takes its atoms from a
// static list and leaves its result in static camera and UI fields, so that state is reset around
// them. Angles are in radians, with theta in x and phi in y.
constexpr double kPi = 3.14159265358979323846;

// The atom list, the UI flags and the camera's target and position are statics that outlive a
// test, so a result left by one test could make the next one pass or fail wrongly.
class BestViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        MoleculeModel::Reset();
        UI::UIData::ResetToDefaults();
        // A known start value lets a test tell a camera position that was handed on from one that
        // was left untouched.
        maxCamera::optim_target = Vector3(0.0f);
        maxCamera::optim_cam_position = Vector3(0.0f);
    }
    void TearDown() override {
        MoleculeModel::Reset();
        UI::UIData::ResetToDefaults();
    }
};

// One NaN or infinite component is enough to fail, which a comparison against a range could miss
// for NaN.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Sets just the two ends and the left data point. The expected radii in the selection tests are
// distances from an end to that left point, so the other fields keep their defaults.
VoronoiEdge Edge(dvec2 a, dvec2 b, dvec2 left) {
    VoronoiEdge edge;
    edge.vertexA = a;
    edge.vertexB = b;
    edge.leftData = left;
    return edge;
}

TEST(BestViewDistances, AreEuclideanInDoubles) {
    EXPECT_DOUBLE_EQ(OptimalView::Distance2f({0.0, 0.0}, {3.0, 4.0}), 5.0);
    EXPECT_DOUBLE_EQ(OptimalView::Distance3f(Vector3(1, 2, 3), Vector3(1, 2, 3)), 0.0);
    // Whole-number results keep the expected values exact: 4 + 9 + 36 = 49, whose root is 7.
    EXPECT_DOUBLE_EQ(OptimalView::Distance3f(Vector3(0, 0, 0), Vector3(2, 3, 6)), 7.0);
}

TEST(BestViewDirections, EachNeighbourGivesFourShiftedPointsAndWidensTheBox) {
    // From the target (1, 1, 1): one atom along +x at 3, one along +z at 2, one too far, and one
    // on the target itself, which has no direction.
    const std::vector<Vector3> atoms = {{4, 1, 1}, {1, 1, 3}, {1, 1, 20}, {1, 1, 1}};
    std::vector<dvec2> points;
    AngleBox box;
    int neighbours = 0;
    // Seen from the target the offsets are 3 along x, 2 along z, 19 along z and zero. With a
    // radius of 5 the first two count, and at four points each they give eight.
    OptimalView::NeighbourDirections(atoms, Vector3(1, 1, 1), 5.0f, points, box, neighbours);
    EXPECT_EQ(neighbours, 2);
    // Has to be an ASSERT, because the loop below indexes eight points.
    ASSERT_EQ(points.size(), 8u);
    const float pi = 3.1415927f, half = 1.5707964f;
    // The order within a group of four is part of what is checked: the direction itself, both
    // angles shifted, theta alone shifted by pi/2, then phi alone shifted by pi.
    const dvec2 expected[] = {
        {half, 0.0f}, {half + half, pi}, {half + half, 0.0f}, {half, pi},  // +x: theta pi/2, phi 0
        {0.0f, 0.0f}, {half, pi},        {half, 0.0f},        {0.0f, pi},  // +z: theta 0, phi 0
    };
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_NEAR(points[k].x, expected[k].x, 1e-6) << k;
        EXPECT_NEAR(points[k].y, expected[k].y, 1e-6) << k;
    }
    // The box must enclose the shifted points too. Theta reaches pi through the +x atom (pi/2 +
    // pi/2), and phi reaches pi although both atoms have phi 0.
    EXPECT_NEAR(box.thetaMin, 0.0, 1e-6);
    EXPECT_NEAR(box.thetaMax, kPi, 1e-6);
    EXPECT_NEAR(box.phiMin, 0.0, 1e-6);
    EXPECT_NEAR(box.phiMax, kPi, 1e-6);
}

TEST(BestVertexSelection, OnlyVerticesStrictlyInsideTheBoxCountAndTheWidestCircleWins) {
    // Both angles run from 0 to 2, so a coordinate of exactly 0 or 2 lies on the border and must
    // not count.
    const AngleBox box{0.0, 2.0, 0.0, 2.0};
    struct Case {
        const char* what;
        std::vector<VoronoiEdge> edges;
        bool found;
        dvec2 best;
        double radius;
    };
    // Stands for an end that runs off to infinity. Some cases use it for the second end, so that
    // the edge offers a single usable vertex.
    const dvec2 inf(std::numeric_limits<double>::infinity());
    const Case cases[] = {
        {"the larger of two inside vertices",
         {Edge({0.5, 0.5}, {1.5, 1.5}, {0.5, 0.0})},
         true, {1.5, 1.5}, std::sqrt(1.0 + 1.5 * 1.5)},
        {"a vertex on the lower theta edge is outside however wide its circle",
         {Edge({0.0, 1.0}, {1.0, 1.0}, {1.0, 0.5})},
         true, {1.0, 1.0}, 0.5},
        {"a vertex on the upper phi edge too",
         {Edge({1.0, 2.0}, {1.0, 1.0}, {1.0, 0.5})},
         true, {1.0, 1.0}, 0.5},
        {"a vertex just inside the edge counts",
         {Edge({1e-9, 1.0}, {1.0, 1.0}, {1.0, 0.5})},
         true, {1e-9, 1.0}, std::sqrt(1.0 + 0.25)},
        {"vertices at infinity are outside", {Edge(inf, inf, {1.0, 1.0})}, false, {0.0, 0.0}, 0.0},
        {"the radius is taken to the edge's left point, per edge",
         {Edge({1.0, 1.0}, inf, {1.0, 0.9}), Edge({1.0, 1.0}, inf, {1.0, 0.2})},
         true, {1.0, 1.0}, 0.8},
        {"with equal radii the first vertex wins",
         {Edge({0.5, 1.0}, inf, {0.5, 0.5}), Edge({1.5, 1.0}, inf, {1.5, 0.5})},
         true, {0.5, 1.0}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoronoiGraph graph;
        graph.edges = c.edges;
        // In the first case (1.5, 1.5) lies sqrt(1 + 2.25), about 1.80, from the left point and
        // beats (0.5, 0.5) at 0.5. In the lower-edge case the excluded vertex would have won with
        // 1.118 against 0.5.
        const OptimalView::BestVertex best = OptimalView::SelectBestVertex(graph, box);
        // Where nothing is found, the case also fixes the result at angles (0, 0) and radius 0.
        EXPECT_EQ(best.found, c.found);
        EXPECT_NEAR(best.angles.x, c.best.x, 1e-8);
        EXPECT_NEAR(best.angles.y, c.best.y, 1e-12);
        EXPECT_NEAR(best.radius, c.radius, 1e-8);
    }
}

TEST(BestVertexSelection, CandidatesAreSortedByRadiusAndALaterEqualRadiusReplacesTheVertex) {
    const AngleBox box{0.0, 2.0, 0.0, 2.0};
    VoronoiGraph graph;
    // Four vertices lie inside the box, but two have a radius of exactly 0.5, so three candidates
    // remain. The others measure sqrt(0.5), about 0.71, and sqrt(1.94), about 1.39. The list keeps
    // the later vertex of a tie, while the chosen best vertex keeps the earlier one, as the case
    // with equal radii above shows.
    graph.edges = {Edge({0.5, 1.0}, {1.0, 1.0}, {0.5, 0.5}), Edge({1.5, 1.0}, {1.0, 1.8}, {1.5, 0.5})};
    const OptimalView::BestVertex best = OptimalView::SelectBestVertex(graph, box);
    ASSERT_EQ(best.candidates.size(), 3u);
    EXPECT_NEAR(best.candidates[0].first, 0.5, 1e-12);
    EXPECT_EQ(best.candidates[0].second, dvec2(1.5, 1.0));  // replaced (0.5, 1.0)
    EXPECT_NEAR(best.candidates[1].first, std::sqrt(0.25 + 0.25), 1e-12);
    EXPECT_NEAR(best.candidates[2].first, std::sqrt(0.25 + 1.3 * 1.3), 1e-12);
    // The widest candidate is the last in the list, and its vertex is the one chosen.
    EXPECT_EQ(best.angles, dvec2(1.0, 1.8));
}

TEST(BestVertexSelection, OnlyTheSevenWidestCandidatesAreKept) {
    const AngleBox box{0.0, 2.0, 0.0, 2.0};
    VoronoiGraph graph;
    // Radii 0.1 to 1.0 in a shuffled order, each vertex straight above its edge's point.
    for (int k : {3, 9, 1, 10, 5, 7, 2, 8, 4, 6}) {
        const double r = 0.1 * k;
        // The second end at (-1, -1) is outside the box, so an edge adds one candidate. Theta
        // carries k, which lets the winner be recognised: k = 10 gives 0.5 + 0.1 = 0.6.
        graph.edges.push_back(Edge({0.5 + 0.01 * k, 1.5}, {-1.0, -1.0}, {0.5 + 0.01 * k, 1.5 - r}));
    }
    const OptimalView::BestVertex best = OptimalView::SelectBestVertex(graph, box);
    ASSERT_EQ(best.candidates.size(), 7u);
    // Radii 0.1 to 0.3 have been dropped, so index 0 holds 0.4 and index 6 holds 1.0, in rising
    // order.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(best.candidates[i].first, 0.1 * static_cast<double>(i + 4), 1e-12);
    EXPECT_NEAR(best.radius, 1.0, 1e-12);
    EXPECT_NEAR(best.angles.x, 0.6, 1e-12);
}

TEST(BestViewSearch, TheBestVertexIsTheCentreOfTheWidestEmptyCircleInsideTheBox) {
    // Random atoms around the target: the chosen vertex must be as far from every data point as
    // from its edge's one (an empty circle), and no other inside vertex has a wider one.
    std::mt19937 random(7);
    // The seed is fixed, but the standard leaves this distribution's algorithm to the library, so
    // the drawn atoms can differ between platforms. The checks below therefore use loose counts
    // and geometric rules instead of recorded positions.
    std::uniform_real_distribution<float> coordinate(-12.0f, 12.0f);
    for (int round = 0; round < 5; ++round) {
        std::vector<Vector3> atoms(60);
        for (Vector3& p : atoms) p = Vector3(coordinate(random), coordinate(random), coordinate(random));
        const Vector3 target(0.5f, -0.25f, 1.0f);
        const OptimalView::BestView view = OptimalView::FindBestView(atoms, target, 15.0f);
        ASSERT_GT(view.neighbours, 10);
        ASSERT_TRUE(view.vertex.found);
        // A brute-force search over the points, independent of the graph, gives the true radius of
        // the empty circle around a vertex.
        const auto nearest = [&](const dvec2& v) {
            double best = std::numeric_limits<double>::infinity();
            for (const dvec2& p : view.points) best = std::min(best, OptimalView::Distance2f(v, p));
            return best;
        };
        // Checked in both directions: a smaller distance would mean a point inside the circle, a
        // larger one that the radius was not measured to a data point.
        EXPECT_NEAR(nearest(view.vertex.angles), view.vertex.radius, 1e-5);
        // Built again from the same points, so that the vertices that were not chosen can be
        // compared with the winner.
        const engine::VoronoiGraph graph = engine::ComputeVoronoi(view.points);
        int inside = 0;
        for (const dvec2& v : graph.vertices) {
            if (!view.box.Contains(v)) continue;
            ++inside;
            EXPECT_LE(nearest(v), view.vertex.radius + 1e-5);
        }
        // Without enough vertices inside the box, the loop above would pass having compared next
        // to nothing.
        EXPECT_GT(inside, 10);
        EXPECT_TRUE(view.box.Contains(view.vertex.angles));
        // The search radius is also the camera's distance from the target.
        EXPECT_NEAR(engine::Distance(view.cameraPosition, target), 15.0f, 1e-3f);
    }
}

TEST_F(BestViewTest, GetOptimalPositionHandsTheTargetAndTheCameraPositionToTheOrbitCamera) {
    engine::TestHarness harness;
    MoleculeModel::atomsLocationlist = {{3, 0, 0}, {0, 3, 0}, {-3, 0, 0}, {0, -3, 0}, {0, 0, 3}, {2, 2, -2}};
    // Passes the target as three plain floats; the tests below pass a Vector3 to the same
    // function.
    const float target[3] = {0.0f, 0.0f, 0.0f};
    engine::LogCapture log;
    ASSERT_TRUE(OptimalView::GetOptimalPosition(target, 10.0f));
    EXPECT_TRUE(UI::UIData::optim_view);
    EXPECT_EQ(maxCamera::optim_target, Vector3(0.0f));
    const OptimalView::BestView view = OptimalView::FindBestView(MoleculeModel::atomsLocationlist, Vector3(0.0f), 10.0f);
    // Exact equality is meant: the same atoms, target and radius must give the same position
    // whether the search is called directly or through the hand-over.
    EXPECT_EQ(maxCamera::optim_cam_position, view.cameraPosition);
    EXPECT_NEAR(engine::Magnitude(maxCamera::optim_cam_position), 10.0f, 1e-4f);
    // The logged number counts points, not atoms: six atoms within the radius give four points
    // each.
    EXPECT_EQ(log.Count("Nb of neighbors: 24"), 1);
    EXPECT_EQ(log.Count("Best position: "), 1);
}

TEST_F(BestViewTest, WithoutANeighbourOrWithABadTargetNothingIsHandedOnAndTheCallerIsTold) {
    engine::TestHarness harness;
    MoleculeModel::atomsLocationlist = {{30, 0, 0}, {0, 0, 0}};
    // Differs from the zero set by the fixture, so a write of any other value, zero included,
    // would show up below.
    maxCamera::optim_cam_position = Vector3(1, 2, 3);
    struct Case {
        const char* what;
        Vector3 target;
        float radius;
    };
    // Comparisons with NaN are false, so a check written as "distance greater than radius" would
    // let such input through. The NaN target comes with a radius of 50, which would otherwise
    // reach the atoms.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"nothing within the radius but an atom on the target", {0, 0, 0}, 5.0f},
        {"a zero radius", {1, 0, 0}, 0.0f},
        {"a negative radius", {1, 0, 0}, -4.0f},
        {"a NaN target", {nan, 0, 0}, 50.0f},
        {"a NaN radius", {1, 0, 0}, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_FALSE(OptimalView::GetOptimalPosition(c.target, c.radius));
        EXPECT_FALSE(UI::UIData::optim_view);
        EXPECT_EQ(maxCamera::optim_cam_position, Vector3(1, 2, 3));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OptimalView: "));
    }
}

TEST_F(BestViewTest, DegenerateMoleculesGiveAFiniteViewOrSayThereIsNone) {
    struct Case {
        const char* what;
        std::vector<Vector3> atoms;
    };
    const Case cases[] = {
        {"one atom", {{0, 0, 4}}},
        {"collinear atoms on one side", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
        {"collinear atoms through the target", {{0, 5, 0}, {0, -5, 0}, {0, 2, 0}}},
        {"coincident atoms", {{2, -1, 3}, {2, -1, 3}, {2, -1, 3}}},
        {"atoms on the polar axis", {{0, 0, 5}, {0, 0, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TestHarness harness;
        MoleculeModel::atomsLocationlist = c.atoms;
        // A case that found a view leaves the flag set, so it is cleared before the next one;
        // otherwise a later case without a view would see the old value.
        UI::UIData::optim_view = false;
        const OptimalView::BestView view = OptimalView::FindBestView(c.atoms, Vector3(0.0f), 20.0f);
        EXPECT_TRUE(Finite(view.cameraPosition));
        const bool handed = OptimalView::GetOptimalPosition(Vector3(0.0f), 20.0f);
        // The cases do not say which molecules have a view. They require that the return value and
        // the flag agree with the search, whichever way it goes.
        EXPECT_EQ(handed, view.vertex.found);
        EXPECT_EQ(UI::UIData::optim_view, view.vertex.found);
        EXPECT_TRUE(Finite(maxCamera::optim_cam_position));
    }
    // A single direction gives the four corners of a rectangle, whose centre is the one vertex.
    const OptimalView::BestView one = OptimalView::FindBestView(std::vector<Vector3>{{0, 3, 0}}, Vector3(0.0f), 5.0f);
    // The direction +y has theta and phi both pi/2. Its points span theta pi/2 to pi and phi pi/2
    // to 3pi/2, so the centre is at (3pi/4, pi).
    ASSERT_TRUE(one.vertex.found);
    EXPECT_NEAR(one.vertex.angles.x, kPi / 2 + kPi / 4, 1e-5);
    EXPECT_NEAR(one.vertex.angles.y, kPi / 2 + kPi / 2, 1e-5);
}

}  // namespace
