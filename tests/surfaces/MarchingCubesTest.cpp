// Marching cubes: the tables, the surface of a sphere field, the degenerate cases and the
// tetrahedron mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "surfaces/GenerateMesh.hpp"
#include "surfaces/MarchingCubes.hpp"
#include "surfaces/MeshChecks.hpp"

namespace {

using engine::Vector3;

// Exercises the marching cubes mesher, from its lookup tables up to whole meshes built from small
// synthetic grids. A typical test fills a ScalarGrid, sets the threshold, thread count or mode it
// needs, calls CreateMesh and judges the result by closedness, facing, area or equality with a
// reference mesh. Those settings are static members shared by the whole process, so the fixture
// resets after each test, and a test that leaves the target alone runs with whatever is then in
// force.
class MarchingCubesTest : public ::testing::Test {
protected:
    void TearDown() override {
        MarchingCubes::Reset();
        // GenerateMesh keeps a static thread count of its own, which the normals test changes.
        GenerateMesh::threads = 0;
    }
};

// Distance field of a ball: high inside, low outside; the surface at threshold 0 is the sphere.
ScalarGrid Ball(int n, Vector3 centre, float radius) {
    ScalarGrid grid(n, n, n);
    // With radius 6, a point 4 away from the centre holds 2 and a point 8 away holds -2, so the
    // sign tells the side.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) grid(x, y, z) = radius - engine::Distance(Vector3(x, y, z), centre);
    return grid;
}

// Reads the corner's offset from the mesher's own table, so the facing test below checks the
// tables against each other and not against a second copy of the layout.
Vector3 CornerPosition(int corner) {
    const auto& o = MarchingCubes::vertexOffset[corner];
    return Vector3(o[0], o[1], o[2]);
}

TEST_F(MarchingCubesTest, TriangleRowsUseExactlyTheCutEdgesOfTheirCase) {
    for (int c = 0; c < 256; ++c) {
        const int flags = MarchingCubes::cubeEdgeFlags[c];
        // 255 - c flips all eight corner bits. Swapping inside and outside cuts the same edges, so
        // both cases must share one mask.
        EXPECT_EQ(flags, MarchingCubes::cubeEdgeFlags[255 - c]) << c;
        const int* row = MarchingCubes::triangleConnectionTable[c];
        // Walks the row up to its first negative entry and sets one bit per edge met. Row 1 holds
        // 0, 8, 3, which gives 1 + 256 + 8 = 0x109.
        int used = 0, n = 0;
        while (n < 16 && row[n] >= 0) used |= 1 << row[n++];
        EXPECT_EQ(n % 3, 0) << "case " << c;
        // Five triangles at most, so a row of 16 entries keeps at least one -1 to stop the
        // readers.
        EXPECT_LE(n, 15) << "case " << c;
        // A reader stops at the first -1, so an edge number after it would be lost without notice.
        for (int k = n; k < 16; ++k) EXPECT_EQ(row[k], -1) << "case " << c;
        EXPECT_EQ(used, flags) << "case " << c;
        // A case with cut edges has triangles, one without has none.
        EXPECT_EQ(n == 0, flags == 0) << "case " << c;
    }
}

TEST_F(MarchingCubesTest, TellingRowsAndEdgeMasks) {
    struct Row {
        int index;
        std::vector<int> entries;
    };
    // Complementary cases are paired here to pin the winding: 1 and 254 use the same three edges
    // in opposite order, and so do 127 and 128.
    const Row rows[] = {{0, {}},
                        {1, {0, 8, 3}},
                        {3, {1, 8, 3, 9, 8, 1}},
                        {7, {2, 8, 3, 2, 10, 8, 10, 9, 8}},
                        {15, {9, 8, 10, 10, 8, 11}},
                        {16, {4, 7, 8}},
                        {127, {7, 11, 6}},
                        {128, {7, 6, 11}},
                        {254, {0, 3, 8}},
                        {255, {}}};
    for (const auto& r : rows) {
        std::vector<int> got;
        for (int k = 0; k < 16 && MarchingCubes::triangleConnectionTable[r.index][k] >= 0; ++k)
            got.push_back(MarchingCubes::triangleConnectionTable[r.index][k]);
        EXPECT_EQ(got, r.entries) << "row " << r.index;
    }
    // The bits are the edges of the rows above: 0x30a is edges 1, 3, 8 and 9 of row 3, and 0x190
    // is edges 4, 7 and 8 of row 16.
    EXPECT_EQ(MarchingCubes::cubeEdgeFlags[1], 0x109);
    EXPECT_EQ(MarchingCubes::cubeEdgeFlags[3], 0x30a);
    EXPECT_EQ(MarchingCubes::cubeEdgeFlags[16], 0x190);
    EXPECT_EQ(MarchingCubes::cubeEdgeFlags[255], 0);
}

TEST_F(MarchingCubesTest, EveryTriangleOfTheTableFacesTheLowCorners) {
    // Cases 0 and 255 cut no edge and have no triangle to test.
    for (int c = 1; c < 255; ++c) {
        const int* row = MarchingCubes::triangleConnectionTable[c];
        for (int t = 0; t < 5 && row[3 * t] >= 0; ++t) {
            Vector3 p[3], towardLow(0.0f);
            for (int k = 0; k < 3; ++k) {
                const int e = row[3 * t + k];
                const int a = MarchingCubes::edgeConnection[e][0], b = MarchingCubes::edgeConnection[e][1];
                // The midpoint stands for the cut, as the table knows only which edge is cut and
                // not where.
                p[k] = (CornerPosition(a) + CornerPosition(b)) * 0.5f;
                // A set bit marks a corner at or below the threshold, the same convention as the
                // case index built in the random field test.
                const bool aLow = (c >> a) & 1;
                // Adds the step from the high end of the edge to its low end. The sum over the
                // three edges points to the low side of the triangle.
                towardLow += aLow ? CornerPosition(a) - CornerPosition(b) : CornerPosition(b) - CornerPosition(a);
            }
            EXPECT_GT(engine::Dot(engine::Cross(p[1] - p[0], p[2] - p[0]), towardLow), 0.0f)
                << "case " << c << " triangle " << t;
        }
    }
}

TEST_F(MarchingCubesTest, ABallGivesAClosedOutwardWeldedSphereOfTheRightArea) {
    // The ball spans about 3.7 to 16.3 on its widest axes, well within the points 0 to 20. A ball
    // reaching the border would leave an open mesh and fail the closed check.
    const Vector3 centre(10.3f, 9.7f, 10.1f);
    const float radius = 6.0f;
    MarchingCubes::target = 0.0f;
    MeshData mesh = MarchingCubes::CreateMesh(Ball(21, centre, radius));
    ASSERT_GT(mesh.triangles.size(), 300u);
    EXPECT_TRUE(mesh.normals.empty());
    EXPECT_TRUE(surfacetest::IsClosed(mesh.triangles));
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3 middle = (mesh.vertices[mesh.triangles[t]] + mesh.vertices[mesh.triangles[t + 1]] +
                                mesh.vertices[mesh.triangles[t + 2]]) / 3.0f;
        // The cross product must point the same way as the line from the centre to the middle of
        // the triangle, so each face is checked for itself.
        EXPECT_GT(engine::Dot(surfacetest::FaceCross(mesh, t), middle - centre), 0.0f) << "triangle " << t / 3;
    }
    // Vertices are placed by linear interpolation along grid edges, while the distance is not
    // linear there, so they lie only near the radius.
    for (const auto& v : mesh.vertices) EXPECT_NEAR(engine::Distance(v, centre), radius, 0.1f);
    // Close to 4 pi r^2: the facets cut a little inside the sphere.
    const double area = surfacetest::Area(mesh);
    // The exact area is about 452.4, so the two bounds admit roughly 438.8 to 456.9.
    EXPECT_LT(area, 1.01 * 4.0 * M_PI * radius * radius);
    EXPECT_GT(area, 0.97 * 4.0 * M_PI * radius * radius);
    // Vertices nearer to each other than the tree's threshold should have been welded, so a
    // smaller gap means a missed weld.
    EXPECT_GT(surfacetest::SmallestVertexGap(mesh.vertices), VertexTree::THRESHOLD);
    // Around a blob of high values with the default rule the same grid negated faces inward.
    ScalarGrid flipped = Ball(21, centre, radius);
    // With the target at 0, negating moves no crossing; it only swaps the high and the low side.
    for (float& v : flipped.values) v = -v;
    MeshData inward = MarchingCubes::CreateMesh(flipped);
    EXPECT_TRUE(surfacetest::IsClosed(inward.triangles));
    // One triangle is enough here, as the closed check has already tied the winding of
    // neighbouring triangles together.
    EXPECT_LT(engine::Dot(surfacetest::FaceCross(inward, 0), inward.vertices[inward.triangles[0]] - centre), 0.0f);
}

TEST_F(MarchingCubesTest, RandomFieldsGiveClosedMeshesInEveryCase) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::set<int> cases;
    for (int round = 0; round < 20; ++round) {
        ScalarGrid grid(9, 9, 9, 0.0f);  // a border of low values closes every surface
        for (int x = 1; x < 8; ++x)
            for (int y = 1; y < 8; ++y)
                for (int z = 1; z < 8; ++z) grid(x, y, z) = value(random);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                for (int z = 0; z < 8; ++z) {
                    float cube[8];
                    MarchingCubes::FillCube(x, y, z, grid, cube);
                    int c = 0;
                    // Bit i is set when corner i is at or below the threshold, so low corners 0
                    // and 1 alone give case 3. The 0.5 has to match the target in force, which
                    // this test does not set.
                    for (int i = 0; i < 8; ++i) c |= (cube[i] <= 0.5f) << i;
                    cases.insert(c);
                }
        MeshData mesh = MarchingCubes::CreateMesh(grid);
        EXPECT_TRUE(surfacetest::IsClosed(mesh.triangles)) << "round " << round;
    }
    // Guards the test itself: closed meshes say little about the table unless most of the 256
    // cases occurred. The 6 x 6 x 6 cubes clear of the border give 4320 random cases over 20
    // rounds.
    EXPECT_GT(cases.size(), 200u);
}

TEST_F(MarchingCubesTest, DegenerateGridsGiveEmptyMeshes) {
    // An axis with a single point has no cube. The constant grids have cubes but no crossing: 0.5
    // puts every corner at the threshold, which counts as inside, and 0.9 puts every corner above
    // it.
    const ScalarGrid grids[] = {ScalarGrid(1, 1, 1, 0.0f), ScalarGrid(1, 5, 5, 0.0f), ScalarGrid(5, 5, 1, 0.0f),
                                ScalarGrid(4, 4, 4, 0.5f), ScalarGrid(4, 4, 4, 0.9f), ScalarGrid(0, 0, 0)};
    for (const auto& grid : grids) {
        MeshData mesh = MarchingCubes::CreateMesh(grid);
        EXPECT_TRUE(mesh.vertices.empty()) << grid.X << "x" << grid.Y << "x" << grid.Z;
        EXPECT_TRUE(mesh.triangles.empty());
        EXPECT_NE(MarchingCubes::vertexTree, nullptr);
    }
}

TEST_F(MarchingCubesTest, EqualValuesOnAnEdgeGiveItsMidpoint) {
    // Equal ends would divide by zero, hence the midpoint. Otherwise the offset is the fraction of
    // the way to the threshold: from 0 to 2 it is 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(MarchingCubes::GetOffset(0.3f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(MarchingCubes::GetOffset(0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(MarchingCubes::GetOffset(0.0f, 2.0f), 0.25f);
    // A corner exactly at the threshold is inside, and the vertex sits on it.
    ScalarGrid grid(2, 2, 2, 1.0f);
    grid(0, 0, 0) = 0.5f;
    MeshData mesh = MarchingCubes::CreateMesh(grid);
    // The triangle stays in the list although welding leaves it with three equal indices, so
    // callers must expect degenerate triangles.
    ASSERT_EQ(mesh.triangles.size(), 3u);
    // The three edge vertices all lie on corner 0: the welding tree makes them one.
    EXPECT_EQ(mesh.vertices.size(), 1u);
    EXPECT_EQ(mesh.vertices[0], Vector3(0.0f));
}

TEST_F(MarchingCubesTest, AStartBoundAboveZeroBeginsOneCellEarly) {
    // One low point at x = 1: only the cubes of columns x = 0 and x = 1 have a cut edge.
    ScalarGrid grid(6, 3, 3, 1.0f);
    grid(1, 1, 1) = 0.0f;
    MeshData all = MarchingCubes::CreateMesh(grid, 0, 6, 0, 3, 0, 3);
    MeshData fromTwo = MarchingCubes::CreateMesh(grid, 2, 6, 0, 3, 0, 3);  // first column x = 1
    MeshData fromThree = MarchingCubes::CreateMesh(grid, 3, 6, 0, 3, 0, 3);  // first column x = 2
    // The low point is a corner of eight cubes, and each cuts off that one corner with one
    // triangle.
    EXPECT_EQ(all.triangles.size(), 8u * 3u);
    // Starting at column 1 drops the four cubes of column 0 and keeps the four on the other side
    // of the point.
    EXPECT_EQ(fromTwo.triangles.size(), 4u * 3u);
    EXPECT_TRUE(fromThree.triangles.empty());
    for (const auto& v : fromTwo.vertices) EXPECT_GE(v.x, 1.0f);
}

TEST_F(MarchingCubesTest, NonFiniteValuesEmitNothingAroundThem) {
    ScalarGrid grid = Ball(12, Vector3(5.5f), 3.0f);
    MarchingCubes::target = 0.0f;
    const std::size_t clean = MarchingCubes::CreateMesh(grid).vertices.size();
    // Both points lie just outside the ball, about 3.57 from its centre, at the ends of cut edges.
    // Bad values far from the surface would not change the vertex count.
    grid(5, 5, 2) = std::nanf("");
    grid(5, 5, 9) = INFINITY;
    MeshData mesh = MarchingCubes::CreateMesh(grid);
    EXPECT_LT(mesh.vertices.size(), clean);
    // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three.
    for (const auto& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

// Bit for bit, positions compared as floats: the split into threads must not change a vertex.
void ExpectSameMesh(const MeshData& a, const MeshData& b, const std::string& what) {
    // The sizes come first because the loops index both meshes by the length of a. A fatal failure
    // leaves only this helper, and the caller goes on to its next thread count.
    ASSERT_EQ(a.vertices.size(), b.vertices.size()) << what;
    ASSERT_EQ(a.triangles.size(), b.triangles.size()) << what;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) ASSERT_EQ(a.vertices[i], b.vertices[i]) << what << " vertex " << i;
    for (std::size_t i = 0; i < a.triangles.size(); ++i) ASSERT_EQ(a.triangles[i], b.triangles[i]) << what << " entry " << i;
}

// Smooth blobs with many points exactly on the threshold and many just beside it, so that
// vertices land on and near grid points (where edges are welded), on every plane a slab can
// start at.
ScalarGrid WeldingField(int X, int Y, int Z, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    ScalarGrid grid(X, Y, Z);
    for (int x = 0; x < X; ++x)
        for (int y = 0; y < Y; ++y)
            for (int z = 0; z < Z; ++z) {
                // Stays between 0.05 and 0.95 and swings around 0.5, the threshold the field is
                // meshed with.
                float v = 0.5f + 0.45f * std::sin(0.7f * x + 0.3f) * std::cos(0.55f * y) * std::sin(0.8f * z + 1.0f);
                const float pick = unit(random);
                // About 15 points in 100 land exactly on 0.5 and another 15 within 0.002 of it.
                if (pick < 0.15f) v = 0.5f;
                else if (pick < 0.3f) v = 0.5f + (unit(random) - 0.5f) * 0.004f;
                grid(x, y, z) = v;
            }
    return grid;
}

TEST_F(MarchingCubesTest, ThreadsGiveTheMeshOfOnePassBitForBit) {
    struct Case {
        const char* name;
        ScalarGrid grid;
        std::array<int, 6> bounds;  // x, y, z start and end
    };
    // Later gets one bad value in every third x plane from 2 to 29, NaN at odd x and infinity at
    // even x, in y rows 5 to 8.
    ScalarGrid holed = WeldingField(30, 14, 16, 3);
    // Non-finite values beside the surface: the cubes around them make nothing, and an edge
    // of a slab boundary is then first met from above.
    for (int x = 2; x < 30; x += 3) holed(x, 5 + x % 4, 7) = (x % 2) ? std::nanf("") : INFINITY;
    // The sub-block starts above zero on each axis, so the split must also respect the extra cell
    // before a start bound.
    Case cases[] = {
        {"welding field", WeldingField(41, 17, 19, 1), {0, 41, 0, 17, 0, 19}},
        {"sub-block", WeldingField(33, 15, 15, 2), {5, 29, 3, 14, 2, 15}},
        {"non-finite holes", holed, {0, 30, 0, 14, 0, 16}},
        {"ball", Ball(26, Vector3(12.2f, 12.9f, 11.6f), 9.0f), {0, 26, 0, 26, 0, 26}},
    };
    for (const Case& c : cases) {
        // The first letter of the name picks the threshold, so a new case whose name starts with b
        // is meshed at 0.
        MarchingCubes::target = c.name[0] == 'b' ? 0.0f : 0.5f;
        const auto& b = c.bounds;
        MarchingCubes::threads = 1;
        const MeshData one = MarchingCubes::CreateMesh(c.grid, b[0], b[1], b[2], b[3], b[4], b[5]);
        ASSERT_GT(one.triangles.size(), 300u) << c.name;
        // 64 is more than the 41 points of the longest x axis, so there are also runs with more
        // threads than columns.
        for (int threads : {2, 3, 5, 8, 13, 64}) {
            MarchingCubes::threads = threads;
            const MeshData split = MarchingCubes::CreateMesh(c.grid, b[0], b[1], b[2], b[3], b[4], b[5]);
            ExpectSameMesh(one, split, std::string(c.name) + ", " + std::to_string(threads) + " threads");
        }
    }
    // The field welds (a triangle loses a corner only so), and every vertex is used.
    MarchingCubes::threads = 7;
    // Set again because the last case, the ball, left the target at 0.
    MarchingCubes::target = 0.5f;
    const MeshData welded = MarchingCubes::CreateMesh(cases[0].grid);
    std::set<int> used(welded.triangles.begin(), welded.triangles.end());
    ASSERT_FALSE(used.empty());
    // As many distinct indices as vertices, starting at 0, leaves no vertex unused as long as the
    // indices are in range.
    EXPECT_EQ(used.size(), welded.vertices.size());
    EXPECT_EQ(*used.begin(), 0);
    std::size_t degenerate = 0;
    for (std::size_t t = 0; t < welded.triangles.size(); t += 3) degenerate += surfacetest::Degenerate(welded, t);
    EXPECT_GT(degenerate, 50u);
}

TEST_F(MarchingCubesTest, VertexNormalsOnThreadsAreTheSumsOfOnePass) {
    // A periodic surface: about a hundred thousand triangles in the marcher's order.
    ScalarGrid grid(72, 64, 60);
    for (int x = 0; x < grid.X; ++x)
        for (int y = 0; y < grid.Y; ++y)
            for (int z = 0; z < grid.Z; ++z) grid(x, y, z) = std::sin(0.33f * x) + std::sin(0.29f * y) + std::sin(0.31f * z);
    MarchingCubes::target = 0.2f;
    MeshData marched = MarchingCubes::CreateMesh(grid);
    ASSERT_GT(marched.triangles.size() / 3, 50000u);
    // The same triangles in a random order: no vertex ranges to split by.
    MeshData shuffled = marched;
    std::vector<std::size_t> order(shuffled.triangles.size() / 3);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Whole triangles are moved and their corner order is kept, so the face normals stay the same
    // and only the order of summing changes.
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int k = 0; k < 3; ++k) shuffled.triangles[3 * i + k] = marched.triangles[3 * order[i] + k];

    for (MeshData* mesh : {&marched, &shuffled}) {
        // The reference is built per mesh in that mesh's own triangle order. Float sums depend on
        // their order, so the exact comparison below holds only if the threaded version adds each
        // vertex's faces in the same order.
        std::vector<Vector3> expected(mesh->vertices.size(), Vector3(0.0f));
        const auto& v = mesh->vertices;
        const auto& t = mesh->triangles;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // Normalising before adding gives each triangle the same weight, whatever its area.
            const Vector3 face = engine::Normalize(engine::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
            for (int k = 0; k < 3; ++k) expected[t[i + k]] += face;
        }
        for (auto& n : expected) n = engine::Normalize(n);
        for (int threads : {1, 4, 11}) {
            GenerateMesh::threads = threads;
            // Cleared so that each thread count is judged on its own result and not on normals
            // left by the run before.
            mesh->normals.clear();
            GenerateMesh::ProperlyCalculateNormals(*mesh);
            ASSERT_EQ(mesh->normals.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(mesh->normals[i], expected[i]) << threads << " threads, vertex " << i;
        }
    }
}

TEST_F(MarchingCubesTest, TetrahedronModeGivesUnsharedVerticesAndFollowsTheWindingOrder) {
    ScalarGrid grid = Ball(8, Vector3(3.5f, 3.2f, 3.6f), 2.2f);
    MarchingCubes::target = 0.0f;
    MarchingCubes::SetModeToTetrahedrons();
    MeshData forward = MarchingCubes::CreateMesh(grid);
    ASSERT_FALSE(forward.triangles.empty());
    // One vertex per index means nothing is shared, so entry i must simply be i.
    EXPECT_EQ(forward.vertices.size(), forward.triangles.size());
    for (std::size_t i = 0; i < forward.triangles.size(); ++i) EXPECT_EQ(forward.triangles[i], static_cast<int>(i));

    MarchingCubes::SetWindingOrder(2, 1, 0);
    MeshData reversed = MarchingCubes::CreateMesh(grid);
    ASSERT_EQ(reversed.triangles.size(), forward.triangles.size());
    for (std::size_t t = 0; t < forward.triangles.size(); t += 3) {
        // The order 2, 1, 0 is added to the first index of each triangle: the first becomes 2, 1,
        // 0 and the second 5, 4, 3.
        EXPECT_EQ(reversed.triangles[t], static_cast<int>(t) + 2);
        EXPECT_EQ(reversed.triangles[t + 2], static_cast<int>(t));
        const Vector3 a = surfacetest::FaceCross(forward, t), b = surfacetest::FaceCross(reversed, t);
        // Zero is allowed because a triangle without area has a zero cross product in either
        // order.
        EXPECT_LE(engine::Dot(a, b), 0.0f);
    }
    MarchingCubes::SetModeToCubes();
    EXPECT_EQ(MarchingCubes::Mode_Func, &MarchingCubes::MarchCube);
}

TEST_F(MarchingCubesTest, SmoothVoxelsAveragesTheInteriorAndZeroesTheBorder) {
    ScalarGrid grid(4, 4, 4, 0.0f);
    // Each interior point, 1 or 2 on each axis, has this point among its 27 neighbours, so each
    // averages to 27 / 27 = 1.
    grid(1, 1, 1) = 27.0f;
    ScalarGrid smooth = MarchingCubes::SmoothVoxels(grid);
    EXPECT_FLOAT_EQ(smooth(1, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(smooth(2, 2, 2), 1.0f);
    // This border point also touches the 27, so 0 shows that the border is zeroed and not
    // averaged.
    EXPECT_FLOAT_EQ(smooth(0, 1, 1), 0.0f);
    // Only (1, 1, 1) is interior in a grid of three points per axis, and its 27 ones average to 1.
    ScalarGrid ones(3, 3, 3, 1.0f);
    ScalarGrid s = MarchingCubes::SmoothVoxels(ones);
    EXPECT_FLOAT_EQ(s(1, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(s(0, 0, 0), 0.0f);
    // The neighbourhood table visits each of the 27 offsets once.
    std::set<std::array<int, 3>> offsets;
    // The set drops repeats, so a doubled offset among 27 entries would leave fewer than 27.
    for (const auto& o : MarchingCubes::m_sampler) offsets.insert({o[0], o[1], o[2]});
    EXPECT_EQ(offsets.size(), 27u);
}

}  // namespace
