// End caps of the ribbon and the split of a MeshData into meshes under the vertex limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Backbone.hpp"
#include "cartoon/PostProcessing.hpp"
#include "cartoon/RibbonGeometry.hpp"
#include "meshing/Splitting.hpp"
#include "engine/core/Log.hpp"
#include "model/UIData.hpp"

namespace {

using cartoon_test::BuildBackbone;
using engine::Color32;
using engine::Vector3;

// The slab mesh of a list with the given number of segments, with or without its caps.
MeshData Ribbon(size_t segments, bool caps) {
    RibbonGeometry geometry;
    // The settings are shared by all geometries, so a value left by another test would change the
    // vertex counts that the tests here state as numbers.
    RibbonGeometry::ResetSettings();
    // A list of n residues gives n - 2 segments, hence two residues more than the segments asked
    // for.
    const size_t n = segments + 2;
    std::vector<int> ss(n, RibbonGeometry::COIL);
    for (size_t i = 0; i < n; ++i)
        if (i % 7 < 3) ss[i] = RibbonGeometry::STRAND;  // some arrowheads too
    RibbonBuild build;
    geometry.BuildList(BuildBackbone(n, {-120, 130}), ss, std::vector<int>(n, 1), {}, build);
    if (caps) {
        MeshData& m = build.mesh;
        // Both calls append to the lists in place, the first cap before the last one. The split
        // tests count on this order and on 6 vertices and 12 indices for each cap.
        PostProcessing::AddFirstFrontalFace(m.vertices, m.normals, m.triangles, m.colors);
        PostProcessing::AddLastFrontalFace(m.vertices, m.normals, m.triangles, m.colors);
    }
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // mesh would be copied.
    return std::move(build.mesh);
}

std::vector<size_t> VertexCounts(const std::vector<MeshData>& meshes) {
    std::vector<size_t> counts;
    for (const MeshData& mesh : meshes) counts.push_back(mesh.vertices.size());
    return counts;
}

TEST(DuplicateVertices, EachBlockOfSixteenGetsAnInwardCopyWithEightTriangles) {
    // Two whole blocks and four vertices past them; every value tells its index apart.
    const int s = 36;
    MeshData m;
    for (int k = 0; k < s; ++k) {
        const float f = static_cast<float>(k);
        m.vertices.push_back({f, 2.0f * f, -f});
        m.normals.push_back(glm::normalize(Vector3(1.0f, f, 0.5f)));
        m.colors.push_back(Color32(static_cast<uint8_t>(k), 0, 255, 255));
    }
    m.triangles = {0, 1, 2};
    // DuplicateVertices changes the lists in place, so the expected values are worked out from
    // this untouched copy.
    const MeshData before = m;
    PostProcessing::DuplicateVertices(m.vertices, m.normals, m.triangles, m.colors);

    ASSERT_EQ(m.vertices.size(), static_cast<size_t>(s + 32));
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    ASSERT_EQ(m.triangles.size(), 3u + 2 * 24);
    // Gives the vertex of the block whose normal moves each copy. The first twelve use their own,
    // the last four those of 0, 1, 6 and 7. For block 16 and j = 14, vertex 30 is moved 0.6
    // against normal 22 and stored at 36 + 30 = 66.
    const int pushedBy[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 6, 7};
    for (int i : {0, 16}) {
        SCOPED_TRACE(i);
        for (int j = 0; j < 16; ++j) {
            const size_t copy = static_cast<size_t>(s + i + j);
            const Vector3 want = before.vertices[i + j] - 0.6f * before.normals[i + pushedBy[j]];
            EXPECT_LT(glm::distance(m.vertices[copy], want), 1e-5f) << j;
            // The first twelve copies face the other way and so have reversed normals. The last
            // four keep the normal of their original although their position was moved.
            EXPECT_EQ(m.normals[copy], j < 12 ? -before.normals[i + j] : before.normals[i + j]) << j;
            EXPECT_EQ(m.colors[copy], before.colors[i + j]) << j;
        }
        const int d = s + i;
        // Here d is the first copy of the block and i its first original. The first twelve indices
        // are four triangles among the copies. The other twelve are four triangles that join
        // originals 12 to 15 with their copies, for example (12, 13, 48) in the first block, where
        // d is 36.
        const std::vector<int> expected = {d,      d + 1,  d + 2,  d + 3,  d + 4,  d + 5,  d + 6,  d + 7,
                                           d + 8,  d + 9,  d + 10, d + 11, i + 12, i + 13, d + 12, d + 12,
                                           d + 13, i + 13, d + 14, i + 15, i + 14, d + 14, d + 15, i + 15};
        // The new triangles follow the 3 indices already present, 24 for each block, so those of
        // block 16 start at 3 + 24 = 27.
        const auto start = m.triangles.begin() + 3 + (i / 16) * 24;
        EXPECT_EQ(std::vector<int>(start, start + 24), expected);
    }
    // The record itself is kept as it was.
    EXPECT_EQ(std::vector<Vector3>(m.vertices.begin(), m.vertices.begin() + s), before.vertices);
    EXPECT_EQ(std::vector<int>(m.triangles.begin(), m.triangles.begin() + 3), before.triangles);
}

// The vertex limit is static and stays lowered after a split in GLIC mode. Resetting it on both
// sides of each test keeps the results independent of the order in which the tests run.
class SplittingTest : public ::testing::Test {
protected:
    void SetUp() override { Splitting::ResetVertexLimit(); }
    void TearDown() override { Splitting::ResetVertexLimit(); }
};

TEST(Caps, AddTwelveVerticesAndEightTrianglesFromTheFirstAndLastStep) {
    MeshData slab = Ribbon(3, false);
    const size_t s = slab.vertices.size();
    ASSERT_EQ(s, 960u);
    // The caps go onto a copy, so that their vertices can be compared with those of the uncapped
    // slab.
    MeshData m = slab;
    PostProcessing::AddFirstFrontalFace(m.vertices, m.normals, m.triangles, m.colors);
    PostProcessing::AddLastFrontalFace(m.vertices, m.normals, m.triangles, m.colors);
    EXPECT_EQ(m.vertices.size(), s + 12);
    EXPECT_EQ(m.normals.size(), s + 12);
    EXPECT_EQ(m.colors.size(), s + 12);
    EXPECT_EQ(m.triangles.size(), slab.triangles.size() + 24);

    // These belong to the first step of 32 vertices: the two edges 0 and 12 and the centre 8, each
    // followed by its counterpart on the second face, 3, 11 and 15.
    const int first[6] = {0, 8, 3, 11, 12, 15};
    // Start of the last step, 960 - 32 = 928. It is counted from the slab's own size: the last cap
    // must be taken from the slab although the six vertices of the first cap already follow it.
    const size_t L = s - 32;
    const size_t last[6] = {L + 1, L + 2, L + 4, L + 5, L + 13, L + 16};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.vertices[s + i], slab.vertices[first[i]]);
        EXPECT_EQ(m.vertices[s + 6 + i], slab.vertices[last[i]]);
        // The normals come from the line between vertices 7 and 8 of the step, taken in opposite
        // directions for the two caps, and all six vertices of a cap share one.
        EXPECT_LT(glm::distance(m.normals[s + i], glm::normalize(slab.vertices[8] - slab.vertices[7])), 1e-6f);
        EXPECT_LT(glm::distance(m.normals[s + 6 + i],
                                glm::normalize(slab.vertices[L + 7] - slab.vertices[L + 8])), 1e-6f);
        // A cap takes a single colour from its end of the slab: that of the very first vertex, or
        // of the last slab vertex.
        EXPECT_EQ(m.colors[s + i], slab.colors[0]);
        EXPECT_EQ(m.colors[s + 6 + i], slab.colors[s - 1]);
    }
    // Each cap is the two quads (a, c, c', a') and (c, b, b', c') of its six vertices, every
    // triangle wound the way the cap's normal faces (the ribbon is lit by the normal its
    // winding turns towards the eye).
    const int t = static_cast<int>(s);
    // The last 24 indices are the two caps, 12 each, the first cap leading.
    const std::vector<int> capTriangles(m.triangles.end() - 24, m.triangles.end());
    for (int cap = 0; cap < 2; ++cap) {
        const int base = t + 6 * cap;
        std::vector<std::vector<int>> corners;
        for (int k = 0; k < 4; ++k) {
            std::vector<int> triangle(capTriangles.begin() + 12 * cap + 3 * k, capTriangles.begin() + 12 * cap + 3 * k + 3);
            // The cross product of two edges gives the direction the triangle is wound. A positive
            // dot product with the cap normal means that the two agree.
            const glm::vec3 wound = glm::cross(m.vertices[static_cast<size_t>(triangle[1])] - m.vertices[static_cast<size_t>(triangle[0])],
                                               m.vertices[static_cast<size_t>(triangle[2])] - m.vertices[static_cast<size_t>(triangle[0])]);
            EXPECT_GT(glm::dot(wound, m.normals[static_cast<size_t>(base)]), 0.0f) << "cap " << cap << " triangle " << k;
            // Subtracting the base turns the indices into 0 to 5 within the cap. Sorting then
            // makes the comparison independent of corner order, which must come after the winding
            // check because sorting loses the winding.
            for (int& corner : triangle) corner -= base;
            std::sort(triangle.begin(), triangle.end());
            corners.push_back(triangle);
        }
        std::sort(corners.begin(), corners.end());
        // In cap numbering a, c, a', c', b, b' are 0 to 5. The quad (0, 1, 3, 2) is cut along 1-2
        // and the quad (1, 4, 5, 3) along 1-5, which gives these four triangles.
        const std::vector<std::vector<int>> quads = {{0, 1, 2}, {1, 2, 3}, {1, 3, 5}, {1, 4, 5}};
        EXPECT_EQ(corners, quads) << "cap " << cap;
    }
    // The first cap faces back out of the ribbon's start, the last forward out of its end.
    EXPECT_LT(glm::dot(m.normals[s], slab.vertices[7] - slab.vertices[8]), 0.0f);
    EXPECT_GT(glm::dot(m.normals[s + 6], slab.vertices[L + 7] - slab.vertices[L + 8]), 0.0f);
}

TEST(Caps, WithoutColoursOrWithoutASlabStep) {
    MeshData m = Ribbon(2, false);
    // An empty colour list means an uncoloured mesh. The caps must leave it empty, since twelve
    // colours for several hundred vertices would no longer match one to one.
    m.colors.clear();
    const size_t s = m.vertices.size();
    PostProcessing::AddFirstFrontalFace(m.vertices, m.normals, m.triangles, m.colors);
    PostProcessing::AddLastFrontalFace(m.vertices, m.normals, m.triangles, m.colors);
    EXPECT_EQ(m.vertices.size(), s + 12);
    EXPECT_EQ(m.normals.size(), s + 12);
    EXPECT_TRUE(m.colors.empty());

    MeshData tiny;
    // 20 vertices are fewer than the 32 of one step, so there is no end to close and both calls
    // must leave the lists alone.
    tiny.vertices.assign(20, Vector3(1.0f));
    tiny.normals.assign(20, Vector3(0.0f, 1.0f, 0.0f));
    PostProcessing::AddFirstFrontalFace(tiny.vertices, tiny.normals, tiny.triangles, tiny.colors);
    PostProcessing::AddLastFrontalFace(tiny.vertices, tiny.normals, tiny.triangles, tiny.colors);
    EXPECT_EQ(tiny.vertices.size(), 20u);
    EXPECT_TRUE(tiny.triangles.empty());
}

TEST_F(SplittingTest, SplitTableOfRibbonsWithCaps) {
    struct Case { size_t segments; std::vector<size_t> meshes; };
    // 203 segments give 203 * 320 + 12 = 64,972 vertices, just below the limit of 65,000.
    const std::vector<Case> cases = {
        {203, {64972}},
        {204, {65001, 291}},
        {998, {65001, 65001, 65001, 65002, 59369}},
    };
    // For 204 segments the two meshes add up to the record's 65,292 vertices. For 998 they add up
    // to 319,374, two more than the record's 319,372, because vertices used on both sides of a cut
    // are stored in both meshes.
    for (const Case& c : cases) {
        MeshData record = Ribbon(c.segments, true);
        EXPECT_EQ(record.vertices.size(), 320 * c.segments + 12);
        EXPECT_EQ(record.triangles.size(), 3 * (120 * c.segments + 8));
        Splitting splitting;
        const std::vector<MeshData> meshes = splitting.Split(record, false);
        EXPECT_EQ(VertexCounts(meshes), c.meshes) << c.segments << " segments";
    }
}

TEST_F(SplittingTest, ChunksReproduceEveryTriangleAndCloseAtTriangleBoundaries) {
    const MeshData record = Ribbon(420, true);
    Splitting splitting;
    const std::vector<MeshData> meshes = splitting.Split(record, false);
    ASSERT_EQ(meshes.size(), 3u);
    // Runs on through all the meshes without a restart: their triangle lists put end to end must
    // give the record's list in the same order.
    size_t corner = 0;
    for (const MeshData& mesh : meshes) {
        EXPECT_EQ(mesh.triangles.size() % 3, 0u);
        // A chunk closes only after a whole triangle, so it can pass the limit of 65,000 by at
        // most the three corners of its last triangle.
        EXPECT_LE(mesh.vertices.size(), 65003u);
        ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
        ASSERT_EQ(mesh.colors.size(), mesh.vertices.size());
        // Vertices are numbered in order of first use.
        int next = 0;
        for (int index : mesh.triangles) {
            // An index is either one already seen or exactly the next new one. A list such as 0,
            // 1, 2, 2, 1, 3 passes, while 0, 2 fails.
            ASSERT_LE(index, next);
            if (index == next) ++next;
            const int g = record.triangles[corner++];
            ASSERT_EQ(mesh.vertices[index], record.vertices[g]);
            ASSERT_EQ(mesh.normals[index], record.normals[g]);
            ASSERT_EQ(mesh.colors[index], record.colors[g]);
        }
        // Equality here shows that no mesh carries a vertex that its own triangles do not use.
        EXPECT_EQ(next, static_cast<int>(mesh.vertices.size()));
    }
    EXPECT_EQ(corner, record.triangles.size());
    EXPECT_GE(meshes[0].vertices.size(), 65001u);
}

TEST_F(SplittingTest, ABelowLimitRecordIsOneMeshAsItIs) {
    MeshData record = Ribbon(10, true);
    // Re-indexing would drop a vertex that no triangle refers to. That it survives shows the
    // record is passed on without re-indexing.
    record.vertices.push_back(Vector3(9.0f));  // unused, kept in the one-mesh case
    record.normals.push_back(Vector3(0.0f));
    record.colors.push_back(Color32(1, 2, 3, 4));
    Splitting splitting;
    const std::vector<MeshData> meshes = splitting.Split(record, false);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].vertices, record.vertices);
    EXPECT_EQ(meshes[0].triangles, record.triangles);
    EXPECT_EQ(meshes[0].normals, record.normals);
    EXPECT_EQ(meshes[0].colors, record.colors);

    // Passed as an rvalue the lists are moved, not copied.
    MeshData moved = record;
    // A moved vector keeps its buffer, so the same address after the split proves that no copy was
    // made.
    const Vector3* storage = moved.vertices.data();
    const std::vector<MeshData> one = Splitting().Split(std::move(moved), false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].vertices.data(), storage);
    EXPECT_EQ(one[0].colors, record.colors);
    // Above the limit an rvalue record is chunked like any other.
    EXPECT_EQ(VertexCounts(Splitting().Split(Ribbon(204, true), false)), (std::vector<size_t>{65001, 291}));
}

TEST_F(SplittingTest, ExactlyTheLimitGoesThroughTheSplitPathAsOneChunk) {
    MeshData record;
    // Exactly the limit is no longer below it, so this record is re-indexed, although it still
    // fits into a single chunk.
    for (int i = 0; i < 65000; ++i) {
        record.vertices.push_back(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        record.normals.push_back(Vector3(0.0f, 1.0f, 0.0f));
    }
    // With the order reversed, re-indexing by first use becomes visible: vertex 64,999 must come
    // out as vertex 0.
    for (int i = 65000 - 1; i >= 0; --i) record.triangles.push_back(i);  // reversed order of use
    // The extra index brings the list to 65,001, a multiple of three, without using a new vertex.
    record.triangles.push_back(0);
    Splitting splitting;
    const std::vector<MeshData> meshes = splitting.Split(record, false);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].vertices.size(), 65000u);
    EXPECT_EQ(meshes[0].vertices[0], record.vertices[64999]);  // re-indexed
    EXPECT_TRUE(meshes[0].colors.empty());
    // Both counters end at the length of the triangle list, 65,001, and not at the vertex count of
    // 65,000.
    EXPECT_EQ(splitting.lastIndex, 65001);
    EXPECT_EQ(splitting.currentIndex, 65001);
}

TEST_F(SplittingTest, TheLowerLimitStaysOnceASplitRanInGlicMode) {
    EXPECT_EQ(Splitting::vertexLimit, 65000);
    const MeshData record = Ribbon(204, true);
    Splitting glic;
    // The flag lowers the static limit to 59,520. The first chunk then holds 59,521 to 59,523
    // vertices, by the same closing rule as with the higher limit.
    std::vector<MeshData> meshes = glic.Split(record, true);
    EXPECT_EQ(Splitting::vertexLimit, 59520);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_GE(meshes[0].vertices.size(), 59521u);
    EXPECT_LE(meshes[0].vertices.size(), 59523u);

    Splitting later;
    // Neither a new object nor a false flag raises the limit again. Only ResetVertexLimit, which
    // the fixture calls, does so in these tests.
    meshes = later.Split(record, false);
    EXPECT_EQ(Splitting::vertexLimit, 59520);
    EXPECT_GE(meshes[0].vertices.size(), 59521u);
    EXPECT_LE(meshes[0].vertices.size(), 59523u);
    // 64,972 vertices are now above the limit as well.
    EXPECT_EQ(later.Split(Ribbon(203, true), false).size(), 2u);
}

TEST_F(SplittingTest, WithoutAFlagTheSplitReadsTheModeFromUIData) {
    // 64,972 vertices lie between the two limits, so the number of meshes tells which one was
    // applied: one mesh under 65,000, two under 59,520.
    const MeshData record = Ribbon(203, true);
    UI::UIData::isGLIC = false;
    EXPECT_EQ(Splitting().Split(record).size(), 1u);
    EXPECT_EQ(Splitting::vertexLimit, 65000);
    UI::UIData::isGLIC = true;
    // The temporary goes in as an rvalue, so this form of the call has to read the mode as well.
    EXPECT_EQ(Splitting().Split(MeshData(record)).size(), 2u);
    // The flag is global and the fixture does not reset it, so it is put back here. The lowered
    // limit remains in spite of that.
    UI::UIData::isGLIC = false;
    EXPECT_EQ(Splitting::vertexLimit, 59520);
}

TEST_F(SplittingTest, ARecordWithoutColoursSplitsWithEmptyColourLists) {
    // The sizes take the two paths: 3,212 vertices are passed on as one mesh, 96,012 are cut into
    // chunks.
    for (size_t segments : {10u, 300u}) {
        MeshData record = Ribbon(segments, true);
        record.colors.clear();
        Splitting splitting;
        const std::vector<MeshData> meshes = splitting.Split(record, false);
        ASSERT_FALSE(meshes.empty());
        for (const MeshData& mesh : meshes) {
            EXPECT_TRUE(mesh.colors.empty());
            EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
        }
    }
}

TEST_F(SplittingTest, BadRecordsAreRefusedOrLoseOnlyTheMismatchedList) {
    engine::LogCapture log;
    MeshData record = Ribbon(300, true);
    // Ten colours cannot belong to 96,012 vertices. The colours are dropped with a warning, while
    // the geometry is still split into two meshes.
    record.colors.resize(10);
    Splitting splitting;
    std::vector<MeshData> meshes = splitting.Split(record, false);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_TRUE(meshes[0].colors.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "colours"));

    // One index below the range and one far above it. Either makes the split return no mesh at all
    // and log an error, also for a record short enough to need no cutting.
    for (int bad : {-1, 1 << 30}) {
        for (size_t segments : {10u, 300u}) {
            MeshData broken = Ribbon(segments, true);
            broken.triangles[broken.triangles.size() / 2] = bad;
            // Cleared for each case, so that an error logged by an earlier case cannot satisfy the
            // check.
            log.Clear();
            Splitting refused;
            EXPECT_TRUE(refused.Split(broken, false).empty());
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "triangle index"));
        }
    }
}

TEST_F(SplittingTest, CapAndSplitCapsSplitsAndLogsTheCount) {
    engine::LogCapture log;
    MeshData record = Ribbon(204, false);
    // Adds the caps to the record it is given and then splits it, so the caller's mesh is 12
    // vertices longer afterwards.
    const std::vector<MeshData> meshes = PostProcessing::CapAndSplit(record, false);
    EXPECT_EQ(VertexCounts(meshes), (std::vector<size_t>{65001, 291}));
    EXPECT_TRUE(log.Contains("Numero de meshes : 2"));
    EXPECT_EQ(record.vertices.size(), 320u * 204u + 12u);  // capped in place

    MeshData small = Ribbon(3, false);
    // 3 * 320 + 12 = 972 vertices, still one mesh, and the count is logged in this case too.
    EXPECT_EQ(VertexCounts(PostProcessing::CapAndSplit(small, false)), std::vector<size_t>{972});
    EXPECT_TRUE(log.Contains("Numero de meshes : 1"));
}

// The split taken as the build grows makes the meshes of the split of the whole record: below
// the limit, just over it, over several chunks and in the chain-spreading mode, with colours,
// while the record it holds stays about one chunk long.
TEST_F(SplittingTest, TheSplitOfAGrowingRecordMakesTheMeshesOfTheWholeOne) {
    struct Case {
        size_t segments;
        bool isGLIC;
    };
    for (const Case c : {Case{3, false}, Case{203, false}, Case{204, false}, Case{205, false}, Case{620, false},
                         Case{1000, true}}) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, GLIC " << c.isGLIC);
        // The GLIC case lowers the static limit, so each case starts from the default.
        Splitting::ResetVertexLimit();
        RibbonGeometry::ResetSettings();
        const size_t n = c.segments + 2;
        std::vector<int> ss(n, RibbonGeometry::COIL);
        // Alternating strands and helices give neighbouring stretches different colours, so a
        // colour attached to the wrong vertex would show up in the comparison.
        for (size_t i = 0; i < n; ++i)
            if (i % 7 < 3) ss[i] = i % 14 < 7 ? RibbonGeometry::STRAND : RibbonGeometry::HELIX;
        RibbonColoring coloring;
        coloring.helix = Color32(200, 10, 10, 255);
        coloring.strand = Color32(10, 10, 200, 255);
        const auto residues = BuildBackbone(n, {-120, 130});

        RibbonGeometry geometry;
        RibbonBuild whole;
        geometry.BuildList(residues, ss, std::vector<int>(n, 1), coloring, whole);
        const std::vector<MeshData> expected = PostProcessing::CapAndSplit(whole.mesh, c.isGLIC);

        engine::LogCapture log;
        RibbonBuild grown;
        // Holds the state of the split between calls. The callback refers to it, so it has to
        // outlive the build, and Finish must come after the last call of Grown.
        PostProcessing::CapAndSplitStream split(c.isGLIC);
        size_t held = 0;
        // The record is passed by non-const reference, so Grown can shorten it during the build.
        // The length is measured after that, as what remains held.
        const std::function<void(MeshData&)> after = [&](MeshData& record) {
            split.Grown(record);
            held = std::max(held, record.vertices.size());
        };
        geometry.BuildList(residues, ss, std::vector<int>(n, 1), coloring, grown, RibbonGeometry::defaultSettings,
                           &after);
        // Takes what is left in the record and returns all the meshes, caps included, since the
        // expected list comes from a capped record.
        const std::vector<MeshData> meshes = split.Finish(grown.mesh);
        EXPECT_TRUE(log.Contains("Numero de meshes : " + std::to_string(expected.size())));
        // The bound is 65,960 vertices. The case of 1,000 segments makes 320,000, so it holds only
        // if finished parts leave the record during the build.
        EXPECT_LT(held, 65000u + 3 * 320u);
        ASSERT_EQ(meshes.size(), expected.size());
        for (size_t m = 0; m < meshes.size(); ++m) {
            SCOPED_TRACE(m);
            // The comparison is exact, without a tolerance: both ways must give the same values in
            // the same order and cut at the same triangles.
            EXPECT_EQ(meshes[m].vertices, expected[m].vertices);
            EXPECT_EQ(meshes[m].normals, expected[m].normals);
            EXPECT_EQ(meshes[m].colors, expected[m].colors);
            EXPECT_EQ(meshes[m].triangles, expected[m].triangles);
        }
    }
}

}  // namespace
