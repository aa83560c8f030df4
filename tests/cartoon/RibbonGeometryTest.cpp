// Ribbon control points, samples and slabs of one residue list.
#include <gtest/gtest.h>

#include <cmath>

#include "Backbone.hpp"
#include "cartoon/RibbonGeometry.hpp"
#include "engine/core/Log.hpp"

namespace {

using cartoon_test::BuildBackbone;
using cartoon_test::Codes;
using cartoon_test::ResidueDictionary;
using engine::Color32;
using engine::Vector3;
using R = RibbonGeometry;

// The settings are static and many tests change them, so they are reset before and after each one.
// The geometry is a member and therefore new for each test, but keeps its state across several
// builds within a test.
class RibbonGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { R::ResetSettings(); }
    void TearDown() override { R::ResetSettings(); }

    // Gives one structure letter to each residue and the right-handed code to all of them. The
    // settings are whatever the shared ones hold at the time of the call.
    RibbonBuild Build(const std::vector<ResidueDictionary>& residues, const std::string& letters,
                      const RibbonColoring& coloring = {}) {
        const std::vector<int> ss = Codes(letters);
        const std::vector<int> hand(ss.size(), R::RHANDED);
        RibbonBuild build;
        geometry.BuildList(residues, ss, hand, coloring, build);
        return build;
    }

    R geometry;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rejects infinities as well as NaN, in any component.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(RibbonGeometryTest, EachSegmentHas320VerticesAnd120TrianglesAtTheDefaultSpacing) {
    for (size_t n : {3u, 4u, 12u}) {
        const RibbonBuild build = Build(BuildBackbone(n, {-120, 130}), std::string(n, 'C'));
        // A segment needs a further residue on both sides of its step, so twelve residues give ten
        // segments, with 3,200 vertices, 1,200 triangles and 100 samples on each line.
        const size_t segments = n - 2;
        EXPECT_EQ(build.mesh.vertices.size(), 320 * segments);
        EXPECT_EQ(build.mesh.normals.size(), 320 * segments);
        EXPECT_EQ(build.mesh.colors.size(), 320 * segments);
        EXPECT_EQ(build.mesh.triangles.size(), 3 * 120 * segments);
        EXPECT_EQ(build.centerSamples.size(), 10 * segments);
        EXPECT_EQ(build.side1Samples.size(), 10 * segments);
        EXPECT_EQ(build.side2Samples.size(), 10 * segments);
        // The same geometry builds all three lists, so this holds only if each build starts
        // counting from zero again.
        EXPECT_EQ(geometry.vIndex, static_cast<int>(320 * segments));
        for (int index : build.mesh.triangles) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, static_cast<int>(build.mesh.vertices.size()));
        }
    }
}

TEST_F(RibbonGeometryTest, ListsOfFewerThanThreeResiduesGiveNothing) {
    for (size_t n : {0u, 1u, 2u}) {
        const RibbonBuild build = Build(BuildBackbone(n, {-120, 130}), std::string(n, 'C'));
        EXPECT_TRUE(build.mesh.vertices.empty());
        EXPECT_TRUE(build.centerSamples.empty());
    }
}

TEST_F(RibbonGeometryTest, SpacingSetsSamplesAndStepsAndEveryVertexGetsAColour) {
    struct Case { int detail; size_t samples; size_t steps; };
    // Each step has 32 vertices and 12 triangles. Detail 3 gives 5 steps, so the four segments
    // have 640 vertices and 720 indices. Detail 0 lies outside 1 to 4 and gives the same as detail
    // 4.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 5, 5}, Case{4, 10, 10}, Case{0, 10, 10}}) {
        R::RIBBON_DETAIL = c.detail;
        const RibbonBuild build = Build(BuildBackbone(6, {-120, 130}), "CCCCCC");
        EXPECT_EQ(geometry.uspacing, R::SpacingFor(c.detail));
        EXPECT_EQ(build.centerSamples.size(), 4 * c.samples) << c.detail;
        EXPECT_EQ(build.mesh.vertices.size(), 4 * 32 * c.steps) << c.detail;
        EXPECT_EQ(build.mesh.colors.size(), build.mesh.vertices.size()) << c.detail;
        EXPECT_EQ(build.mesh.triangles.size(), 4 * 36 * c.steps) << c.detail;
    }
}

TEST_F(RibbonGeometryTest, RenderModeZeroMakesOnlyTheSamples) {
    // Mode 0 skips the slabs but not the splines: three segments of ten samples each remain.
    R::RENDER_MODE = 0;
    const RibbonBuild build = Build(BuildBackbone(5, {-120, 130}), "CCCCC");
    EXPECT_EQ(build.centerSamples.size(), 30u);
    EXPECT_TRUE(build.mesh.vertices.empty());
    EXPECT_TRUE(build.mesh.colors.empty());
    EXPECT_TRUE(build.mesh.triangles.empty());
}

TEST_F(RibbonGeometryTest, SamplesAreTheSameWithOrWithoutSlabs) {
    const auto residues = BuildBackbone(9, {-60, -45});
    for (int detail : {1, 2, 3, 4}) {
        R::RIBBON_DETAIL = detail;
        R::RENDER_MODE = 1;
        const RibbonBuild withSlabs = Build(residues, "CHHHHHEEC");
        R::RENDER_MODE = 0;
        const RibbonBuild samplesOnly = Build(residues, "CHHHHHEEC");
        // Exact equality, at each detail: making the slabs must not disturb the splines or the
        // positions at which they are sampled.
        EXPECT_EQ(withSlabs.side1Samples, samplesOnly.side1Samples) << detail;
        EXPECT_EQ(withSlabs.centerSamples, samplesOnly.centerSamples) << detail;
        EXPECT_EQ(withSlabs.side2Samples, samplesOnly.side2Samples) << detail;
    }
}

TEST_F(RibbonGeometryTest, HelixControlPointsAreShiftedByTheHelixDiameterOnTheHandedSide) {
    // A = (2, 0, 0), O towards +y: B = A x (O - CA) = +z, C = B x A = +y.
    for (int hand : {R::RHANDED, R::LHANDED}) {
        // Cleared so that the edge direction left by the first hand cannot influence the second.
        geometry.flipTestV = Vector3(0.0f);
        geometry.AddControlPoints({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, R::HELIX, hand);
        // The mid-point of the C-alphas is (1, 0, 0), and the hand code itself multiplies the
        // shift of 1.8 along z. The edges then lie 1.5 to either side along y.
        const Vector3 centre(1.0f, 0.0f, 1.8f * hand);
        ExpectNear(geometry.splineCenter.GetCPoint(3), centre);
        ExpectNear(geometry.splineSide1.GetCPoint(3), centre + Vector3(0, 1.5f, 0));
        ExpectNear(geometry.splineSide2.GetCPoint(3), centre - Vector3(0, 1.5f, 0));
        ExpectNear(geometry.flipTestV, Vector3(0, 1, 0));
    }
    // The next call uses the new diameter without a rebuild, so the setting is read when the
    // points are added. The shift grows from 1.8 to 3.
    R::HELIX_DIAM = 3.0f;
    geometry.AddControlPoints({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, R::HELIX, R::RHANDED);
    ExpectNear(geometry.splineCenter.GetCPoint(3), Vector3(1, 0, 3));
}

TEST_F(RibbonGeometryTest, ABuildReadsOnlyTheSettingsItIsGivenAndLeavesTheSharedOnesAlone) {
    const auto residues = BuildBackbone(9, {-60, -45});
    const std::string letters = "CHHHHEEEC";
    const std::vector<int> ss = Codes(letters);
    const std::vector<int> hand(ss.size(), R::RHANDED);
    RibbonSettings other;
    other.detail = 3;
    other.helixDiam = 2.6f;
    other.thickness = 0.7f;
    other.arrowWidth = 0.9f;
    other.ribbonWidth[0] = 1.1f;
    other.ribbonWidth[1] = 2.2f;
    other.ribbonWidth[2] = 0.5f;

    // The expected result comes from sharing the changed settings. They are then reset, so that a
    // later build can get them only through its argument.
    R::defaultSettings = other;
    const RibbonBuild shared = Build(residues, letters);
    R::ResetSettings();
    const RibbonBuild plain = Build(residues, letters);
    // Guards the test itself: if the changed settings gave the same mesh as the defaults, the
    // comparisons below would prove nothing.
    ASSERT_NE(shared.mesh.vertices, plain.mesh.vertices);

    // Two geometries built in turn, one with its own settings, one with the shared ones: each
    // gives what the same settings give when shared.
    R second;
    RibbonBuild given, sharedAgain;
    // The two geometries take turns, twice over, so that settings kept from one build and used in
    // the next would show up in the second round.
    for (int round = 0; round < 2; ++round) {
        geometry.BuildList(residues, ss, hand, {}, given, other);
        second.BuildList(residues, ss, hand, {}, sharedAgain);
        EXPECT_EQ(given.mesh.vertices, shared.mesh.vertices) << round;
        EXPECT_EQ(given.mesh.normals, shared.mesh.normals) << round;
        EXPECT_EQ(given.mesh.triangles, shared.mesh.triangles) << round;
        EXPECT_EQ(given.centerSamples, shared.centerSamples) << round;
        EXPECT_EQ(sharedAgain.mesh.vertices, plain.mesh.vertices) << round;
        EXPECT_EQ(sharedAgain.side1Samples, plain.side1Samples) << round;
    }
    // The builds with their own settings must not have written into the shared ones.
    EXPECT_TRUE(R::defaultSettings == RibbonSettings{});

    // Outside a build the geometry reads the shared settings again.
    EXPECT_EQ(geometry.settings, &R::defaultSettings);
    // HELIX_DIAM is another name for the field in the shared settings, so a change made through
    // one is seen through the other.
    R::HELIX_DIAM = 3.0f;
    EXPECT_FLOAT_EQ(R::defaultSettings.helixDiam, 3.0f);
    geometry.flipTestV = Vector3(0.0f);
    geometry.AddControlPoints({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, R::HELIX, R::RHANDED);
    ExpectNear(geometry.splineCenter.GetCPoint(3), Vector3(1, 0, 3));
}

TEST_F(RibbonGeometryTest, OnlyNonHelixEdgesAreFlippedTowardsTheLastEdgeDirection) {
    // Non-helix: centre at the C-alpha mid-point, width by code.
    geometry.flipTestV = Vector3(0, -1, 0);
    // The edge direction comes out as +y, opposite to the stored -y, so it is turned round. The
    // first side then lies at y = -1.7, the strand's half width, and the centre gets no helix
    // shift.
    geometry.AddControlPoints({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, R::STRAND, R::RHANDED);
    ExpectNear(geometry.flipTestV, Vector3(0, -1, 0));
    ExpectNear(geometry.splineCenter.GetCPoint(3), Vector3(1, 0, 0));
    ExpectNear(geometry.splineSide1.GetCPoint(3), Vector3(1, -1.7f, 0));

    geometry.flipTestV = Vector3(0, -1, 0);
    // The same input as a helix keeps +y in spite of the opposite stored vector, and +y becomes
    // the reference for the next call.
    geometry.AddControlPoints({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, R::HELIX, R::RHANDED);
    ExpectNear(geometry.flipTestV, Vector3(0, 1, 0));

    // Below 90 degrees, or with a zero flip vector, the edge direction stays.
    geometry.flipTestV = Vector3(0, 1, 1);
    geometry.AddControlPoints({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, R::COIL, R::RHANDED);
    ExpectNear(geometry.flipTestV, Vector3(0, 1, 0));
    geometry.flipTestV = Vector3(0.0f);
    geometry.AddControlPoints({0, 0, 0}, {0, -1, 0}, {2, 0, 0}, R::COIL, R::RHANDED);
    ExpectNear(geometry.flipTestV, Vector3(0, -1, 0));
    // The edge is -y and the second side lies against it, which puts it at +0.3, the half width of
    // a coil.
    ExpectNear(geometry.splineSide2.GetCPoint(3), Vector3(1, 0.3f, 0));
}

TEST_F(RibbonGeometryTest, TheFirstSegmentContinuesThePointsBackwards) {
    const auto residues = BuildBackbone(6, {-120, 130});
    // No segment comes before this one, so the call has to fill all four points: two from the
    // residues and two by continuing their line.
    geometry.ConstructControlPoints(residues, 0, R::COIL, R::RHANDED);
    const Vector3 p2 = geometry.splineCenter.GetCPoint(2);
    const Vector3 p3 = geometry.splineCenter.GetCPoint(3);
    ExpectNear(p2, 0.5f * (residues[0].at("CA") + residues[1].at("CA")));
    ExpectNear(p3, 0.5f * (residues[1].at("CA") + residues[2].at("CA")));
    const Vector3 p1 = geometry.splineCenter.GetCPoint(1);
    // With points 2 and 3 at x = 5 and 7, point 1 would be at 3 and point 0 at 1, evenly spaced
    // along the same line.
    ExpectNear(p1, 2.0f * p2 - p3);
    ExpectNear(geometry.splineCenter.GetCPoint(0), 2.0f * p1 - p2);
    // Both continued points use the latest edge direction, at the coil's half width of 0.3, so the
    // ribbon starts without a twist.
    ExpectNear(geometry.splineSide1.GetCPoint(1), p1 + 0.3f * geometry.flipTestV);
    ExpectNear(geometry.splineSide2.GetCPoint(0), 2.0f * p1 - p2 - 0.3f * geometry.flipTestV);

    // Later segments shift in the mid-point of the next C-alpha pair.
    geometry.ConstructControlPoints(residues, 1, R::COIL, R::RHANDED);
    ExpectNear(geometry.splineCenter.GetCPoint(2), p3);
    ExpectNear(geometry.splineCenter.GetCPoint(3), 0.5f * (residues[2].at("CA") + residues[3].at("CA")));

    // At the end of the list the last point continues the line of points 1 and 2.
    geometry.ConstructControlPoints(residues, 5, R::COIL, R::RHANDED);
    const Vector3 q1 = geometry.splineCenter.GetCPoint(1);
    const Vector3 q2 = geometry.splineCenter.GetCPoint(2);
    ExpectNear(geometry.splineCenter.GetCPoint(3), 2.0f * q2 - q1);
}

TEST_F(RibbonGeometryTest, SamplesRunFromTZeroToNineTenths) {
    const auto residues = BuildBackbone(5, {-120, 130});
    geometry.ConstructControlPoints(residues, 0, R::COIL, R::RHANDED);
    std::vector<Vector3> samples;
    geometry.GenerateSpline(1, samples);
    ASSERT_EQ(samples.size(), 10u);
    BSpline copy = geometry.splineCenter;
    // Sampling stops at 0.9 because t = 1 is the t = 0 of the next segment. Including it would put
    // each joint in the list twice.
    for (int i = 0; i < 10; ++i) ExpectNear(samples[i], copy.Feval(0.1f * i), 1e-6f);
    samples.clear();
    geometry.GenerateSpline(0, samples);
    ExpectNear(samples[0], geometry.splineSide1.Feval(0.0f), 1e-6f);
    samples.clear();
    // 0 selects the first side and 1 the centre. The 7 shows that another value falls through to
    // the second side.
    geometry.GenerateSpline(7, samples);
    ExpectNear(samples[0], geometry.splineSide2.Feval(0.0f), 1e-6f);
}

TEST_F(RibbonGeometryTest, FlatSlabIsABoxPieceWithXNegated) {
    const auto residues = BuildBackbone(5, {-120, 130});
    geometry.ConstructControlPoints(residues, 0, R::COIL, R::RHANDED);
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    // A start other than zero shows that the indices are counted from vIndex and not from the
    // length of the list passed in.
    geometry.vIndex = 100;
    geometry.GenerateFlatRibbon(vertices, normals, triangles);
    ASSERT_EQ(vertices.size(), 320u);
    EXPECT_EQ(triangles.front(), 100);
    // The last of the ten steps starts at 9 * 32 = 288, so its last vertex is 100 + 288 + 31 =
    // 419. The counter then stands at 420, ready for the next slab.
    EXPECT_EQ(triangles.back(), 100 + 9 * 32 + 31);
    EXPECT_EQ(geometry.vIndex, 420);

    const Vector3 s1 = geometry.splineSide1.Feval(0.0f);
    const Vector3 sc = geometry.splineCenter.Feval(0.0f);
    // The x axis is mirrored only in the mesh. The splines keep the sign of the input, so their
    // values have to be negated before the comparison.
    const Vector3 a(-s1.x, s1.y, s1.z);
    const Vector3 c(-sc.x, sc.y, sc.z);
    ExpectNear(vertices[0], a, 1e-6f);
    ExpectNear(vertices[8], c, 1e-6f);
    // The second face is displaced by the thickness along the face normal.
    EXPECT_NEAR(glm::length(vertices[3] - vertices[0]), 0.3f, 1e-5f);
    ExpectNear(normals[3], -normals[0], 1e-6f);
    EXPECT_NEAR(glm::length(normals[0]), 1.0f, 1e-5f);
    // Side walls face outwards from the centre line.
    EXPECT_GT(glm::dot(normals[24], vertices[24] - vertices[8]), 0.0f);
    EXPECT_GT(glm::dot(normals[26], vertices[26] - vertices[8]), 0.0f);
}

TEST_F(RibbonGeometryTest, ArrowSlabIsArrowWidthWiderAtTZeroAndFlatAtTOne) {
    const auto residues = BuildBackbone(5, {-120, 130});
    geometry.ConstructControlPoints(residues, 0, R::STRAND, R::RHANDED);
    std::vector<Vector3> flat, flatNormals, arrow, arrowNormals;
    std::vector<int> triangles;
    geometry.GenerateFlatRibbon(flat, flatNormals, triangles);
    geometry.GenerateArrowRibbon(arrow, arrowNormals, triangles);
    ASSERT_EQ(arrow.size(), flat.size());

    // Distance between two vertices of the same list, used here as the width from one edge to the
    // other.
    const auto width = [](const std::vector<Vector3>& v, int a, int b) { return glm::length(v[a] - v[b]); };
    // Step 0, previous sample (t = 0): edge 1 is vertex 0, edge 2 vertex 12.
    EXPECT_NEAR(width(arrow, 0, 12), width(flat, 0, 12) + 2 * 1.8f, 1e-4f);
    EXPECT_NEAR(glm::length(arrow[0] - flat[0]), 1.8f, 1e-4f);
    EXPECT_NEAR(glm::length(arrow[15] - flat[15]), 1.8f, 1e-4f);  // also the displaced copy
    ExpectNear(arrow[8], flat[8], 1e-6f);                          // centre unchanged
    // Last step, current sample (t = 1): edge 1 is vertex 1, edge 2 vertex 13.
    const int last = 9 * 32;
    EXPECT_NEAR(width(arrow, last + 1, last + 13), width(flat, last + 1, last + 13), 1e-4f);
    // Halfway the push has fallen to half.
    EXPECT_NEAR(glm::length(arrow[5 * 32] - flat[5 * 32]), 0.9f, 1e-4f);
    // The edges of an arrowhead run at a slant, and the normals must still have unit length.
    for (const Vector3& n : arrowNormals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST_F(RibbonGeometryTest, ArrowheadAndColourFollowTheResidueBeforeTheSegment) {
    // Segments 0 .. 4; the strand ends at residue 3, so segment 4 carries the arrowhead. The first
    // segment takes the code of residue n - 2 = 5.
    const auto residues = BuildBackbone(7, {-120, 130});
    const RibbonBuild build = Build(residues, "CEEEHCC");
    // With no arrow width an arrowhead has the shape of a flat slab, so the difference between the
    // two builds is the arrowheads alone.
    R::ARROW_WIDTH = 0.0f;  // every segment flat
    const RibbonBuild flat = Build(residues, "CEEEHCC");
    R::ARROW_WIDTH = 1.8f;
    // Measures the start of a segment, vertex 0 to vertex 12 of its first step, where an arrowhead
    // is widest.
    const auto width = [](const RibbonBuild& b, int segment) {
        const auto& v = b.mesh.vertices;
        return glm::length(v[segment * 320 + 0] - v[segment * 320 + 12]);
    };
    for (int segment = 0; segment < 4; ++segment)
        EXPECT_NEAR(width(build, segment), width(flat, segment), 1e-5f) << segment;
    // Residue 3 is the last of the strand and residue 4 is a helix. This change of code makes the
    // segment an arrowhead, wider by 2 * 1.8.
    EXPECT_NEAR(width(build, 4), width(flat, 4) + 2 * 1.8f, 1e-4f);

    // Reads the last of the segment's 320 vertices. The final check of the test compares it with
    // the first vertex of the same segment.
    const auto colour = [&](int segment) { return build.mesh.colors[segment * 320 + 319]; };
    const RibbonColoring byStructure;
    EXPECT_EQ(colour(0), byStructure.coil);    // residue 5
    EXPECT_EQ(colour(1), byStructure.coil);    // residue 0
    EXPECT_EQ(colour(2), byStructure.strand);  // residue 1
    EXPECT_EQ(colour(3), byStructure.strand);
    EXPECT_EQ(colour(4), byStructure.strand);
    EXPECT_EQ(build.mesh.colors[320], colour(1));
}

TEST_F(RibbonGeometryTest, ChainColouringAddsToGreenAndBlueFromSegment186WhenDivided) {
    RibbonColoring coloring;
    coloring.byChain = true;
    coloring.chain = Color32(10, 170, 34, 50);
    coloring.divide = true;
    // 190 residues give segments 0 to 187, so just the last two lie in the range where the colour
    // changes.
    const auto residues = BuildBackbone(190, {-120, 130});
    const RibbonBuild build = Build(residues, std::string(190, 'C'), coloring);
    ASSERT_EQ(build.mesh.colors.size(), 188u * 320u);
    EXPECT_EQ(build.mesh.colors[185 * 320 + 319], Color32(10, 170, 34, 50));
    // Green and blue each grow by 100 and wrap round at 256: 170 + 100 = 270 becomes 14, and 34
    // becomes 134. Red and alpha stay as they were.
    EXPECT_EQ(build.mesh.colors[186 * 320], Color32(10, 14, 134, 50));

    coloring.divide = false;
    const RibbonBuild plain = Build(residues, std::string(190, 'C'), coloring);
    EXPECT_EQ(plain.mesh.colors.back(), Color32(10, 170, 34, 50));
}

TEST_F(RibbonGeometryTest, MissingAtomsAreLoggedAndNeverGiveNaN) {
    auto residues = BuildBackbone(6, {-120, 130});
    // One residue lacks its oxygen and another has no atoms. The failed look-ups are logged, but
    // each of the four segments must still be made, so the vertex count does not depend on gaps in
    // the input.
    residues[2] = cartoon_test::Without(residues[2], {"O"});
    residues[4] = ResidueDictionary();
    for (auto& residue : residues) residue = cartoon_test::Without(residue, {"N"});
    engine::LogCapture log;
    const RibbonBuild build = Build(residues, "CCEECC");
    EXPECT_GE(log.Count("Ribbons::ConstructControlPoints > Failed to get all the vectors."), 2);
    EXPECT_EQ(build.mesh.vertices.size(), 4u * 320u);

    // All atoms at one point: zero vectors everywhere, still no NaN.
    ResidueDictionary point;
    point.Add("CA", Vector3(1, 2, 3));
    point.Add("O", Vector3(1, 2, 3));
    // Coinciding atoms give zero-length differences and cross products. Dividing by their length
    // would produce NaN, so this input checks that each normalisation copes with a zero vector.
    const std::vector<ResidueDictionary> degenerate(5, point);
    const RibbonBuild flat = Build(degenerate, "HHHHH");
    for (const Vector3& v : flat.mesh.vertices) ASSERT_TRUE(Finite(v));
    for (const Vector3& n : flat.mesh.normals) ASSERT_TRUE(Finite(n));
    for (const Vector3& n : flat.centerSamples) ASSERT_TRUE(Finite(n));
}

TEST_F(RibbonGeometryTest, CodeListsShorterThanTheResidueListReadAsCoil) {
    const auto residues = BuildBackbone(6, {-120, 130});
    RibbonBuild build;
    // Six residues come with a single structure code and no hand codes. The entries past the end
    // of the lists must not be read. The last segment takes its code from there, so its colour is
    // that of a coil.
    geometry.BuildList(residues, {R::STRAND}, {}, {}, build);
    EXPECT_EQ(build.mesh.vertices.size(), 4u * 320u);
    EXPECT_EQ(build.mesh.colors.back(), RibbonColoring{}.coil);
}

}  // namespace
