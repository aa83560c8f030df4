// The backbone resamplers: runs cut at every change of type, the eased Catmull-Rom curve through
// the key points, the sample counts per smoothness, and the B-factor carried along.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cartoon/GenInterpolationArray.hpp"
#include "cartoon/GenInterpolationPoint.hpp"
#include "engine/core/Log.hpp"
#include "model/ControlMolecule.hpp"

using engine::Vector3;

namespace {

class InterpolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        GenInterpolationPoint::Reset();
        GenInterpolationPoint_BF::Reset();
    }
    void TearDown() override {
        GenInterpolationPoint::Reset();
        GenInterpolationPoint_BF::Reset();
    }
};

// A bent run: no three neighbours on one line, so a curve that misses a key point shows.
std::vector<Vector3> Zigzag(int n, float x0 = 0.0f) {
    std::vector<Vector3> points;
    for (int k = 0; k < n; ++k)
        points.push_back({x0 + 3.8f * static_cast<float>(k), (k % 2) ? 2.0f : -1.0f, 0.5f * static_cast<float>(k * k)});
    return points;
}

GenInterpolationArray Resample(const std::vector<Vector3>& points, const std::vector<std::string>& types) {
    GenInterpolationArray spline;
    spline.InputKeyNodes = points;
    spline.InputTypeArray = types;
    spline.CalculateSplineArray();
    return spline;
}

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST_F(InterpolationTest, SampleCountsFollowTheSmoothnessPerRun) {
    struct Case {
        int factor;
        int points;
    };
    for (const Case& c : {Case{1, 1}, Case{1, 2}, Case{1, 6}, Case{8, 1}, Case{8, 2}, Case{8, 6}, Case{15, 1},
                          Case{15, 2}, Case{15, 40}}) {
        SCOPED_TRACE("factor " + std::to_string(c.factor) + ", points " + std::to_string(c.points));
        GenInterpolationPoint::smoothnessFactor = c.factor;
        // Two chains of the same length: each run on its own.
        std::vector<Vector3> points = Zigzag(c.points);
        std::vector<Vector3> second = Zigzag(c.points, 500.0f);
        points.insert(points.end(), second.begin(), second.end());
        std::vector<std::string> types(c.points, "A");
        types.insert(types.end(), c.points, "B");
        const auto spline = Resample(points, types);
        const std::size_t perRun = static_cast<std::size_t>(c.points * c.factor - 1);
        ASSERT_EQ(spline.OutputKeyNodes.size(), 2 * perRun);
        ASSERT_EQ(spline.OutputTypeArray.size(), 2 * perRun);
        for (std::size_t i = 0; i < spline.OutputTypeArray.size(); ++i)
            ASSERT_EQ(spline.OutputTypeArray[i], i < perRun ? "A" : "B") << i;
        for (const auto& p : spline.OutputKeyNodes) ASSERT_TRUE(Finite(p));
    }
}

TEST_F(InterpolationTest, TheCurvePassesThroughEveryKeyPointAndEndsOnTheLast) {
    for (int factor : {1, 4, 8, 15}) {
        SCOPED_TRACE(factor);
        GenInterpolationPoint::smoothnessFactor = factor;
        const auto keys = Zigzag(7);
        const auto spline = Resample(keys, std::vector<std::string>(keys.size(), "A"));
        ASSERT_EQ(spline.OutputKeyNodes.size(), keys.size() * factor - 1);
        // Sample k * factor - 1 sits on key point k; the first key point itself is not emitted.
        for (std::size_t k = 1; k < keys.size(); ++k) ExpectNear(spline.OutputKeyNodes[k * factor - 1], keys[k]);
        EXPECT_GT(glm::distance(spline.OutputKeyNodes.front(), keys.front()), 0.0f);
        // Past the last key point's time every sample is that point.
        for (int i = 0; i < factor; ++i) ExpectNear(spline.OutputKeyNodes[spline.OutputKeyNodes.size() - 1 - i], keys.back());
    }
}

TEST_F(InterpolationTest, TheCurveIsTheEasedCatmullRomSegmentBetweenItsKeyPoints) {
    GenInterpolationPoint run;
    run.InputKeyNodes = Zigzag(4);
    run.InputTypeArray.assign(4, "A");
    run.SetupSplineInterpolator();
    ASSERT_EQ(run.mNodes.size(), 6u);
    EXPECT_EQ(run.mNodes[0].Point, run.mNodes[1].Point);
    EXPECT_EQ(run.mNodes[4].Point, run.mNodes[5].Point);
    EXPECT_FLOAT_EQ(run.mNodes[4].Time, 0.75f);  // the last key point sits at (n - 1) / n

    // Halfway in time between key points 1 and 2 the parameter is eased past the middle.
    const Vector3& p0 = run.InputKeyNodes[0];
    const Vector3& p1 = run.InputKeyNodes[1];
    const Vector3& p2 = run.InputKeyNodes[2];
    const Vector3& p3 = run.InputKeyNodes[3];
    const float u = 0.5f, f = 0.1f + 0.9f * 2.0f / 3.14159265f;
    const float eased = (0.1f + 0.9f * 2.0f / 3.14159265f * std::sin((u - 0.1f) / 0.9f * 1.57079633f)) / f;
    const Vector3 m1 = 0.5f * (p2 - p0), m2 = 0.5f * (p3 - p1);
    const float t = eased, t2 = t * t, t3 = t2 * t;
    const Vector3 expected =
        (2 * t3 - 3 * t2 + 1) * p1 + (3 * t2 - 2 * t3) * p2 + (t3 - 2 * t2 + t) * m1 + (t3 - t2) * m2;
    ExpectNear(run.GetHermiteAtTime(0.375f), expected, 1e-3f);
    // Within a segment the samples crowd towards its second key point.
    GenInterpolationPoint::smoothnessFactor = 15;
    run.CalculateSpline();
    const auto& out = run.OutputKeyNodes;
    const float early = glm::distance(out[15], out[16]), late = glm::distance(out[27], out[28]);
    EXPECT_GT(early, 2.0f * late);
}

TEST_F(InterpolationTest, RunsAreCutAtEveryChangeOfTypeAndNeverBridgeTwoChains) {
    // Chain A near the origin, chain B far away, then chain A again further still.
    std::vector<Vector3> keys = Zigzag(4);
    for (const auto& p : Zigzag(3, 1000.0f)) keys.push_back(p);
    for (const auto& p : Zigzag(2, 2000.0f)) keys.push_back(p);
    const std::vector<std::string> types = {"A", "A", "A", "A", "B", "B", "B", "A", "A"};
    const auto spline = Resample(keys, types);
    ASSERT_EQ(spline.OutputKeyNodes.size(), 31u + 23u + 15u);
    for (std::size_t i = 0; i < spline.OutputKeyNodes.size(); ++i) {
        const float x = spline.OutputKeyNodes[i].x;
        SCOPED_TRACE(i);
        if (i < 31) {
            EXPECT_EQ(spline.OutputTypeArray[i], "A");
            EXPECT_LT(x, 20.0f);
        } else if (i < 54) {
            EXPECT_EQ(spline.OutputTypeArray[i], "B");
            EXPECT_GT(x, 999.0f);
            EXPECT_LT(x, 1010.0f);
        } else {
            EXPECT_EQ(spline.OutputTypeArray[i], "A");
            EXPECT_GT(x, 1999.0f);
        }
    }
    // The trace bonds join neighbours of one run only: none from chain A to chain B and back.
    const auto bonds = Molecule::Control::ControlMolecule::CreateBondsCAList(spline.OutputTypeArray);
    EXPECT_EQ(bonds.size(), spline.OutputKeyNodes.size() - 3);
    for (const auto& bond : bonds) {
        const float gap = glm::distance(spline.OutputKeyNodes[bond[0]], spline.OutputKeyNodes[bond[1]]);
        EXPECT_LT(gap, 10.0f) << bond[0];
    }
    // Types are compared exactly: "a" is another chain than "A".
    EXPECT_EQ(Resample(Zigzag(2), {"A", "a"}).OutputKeyNodes.size(), 14u);
}

TEST_F(InterpolationTest, ShortRunsAndEmptyInput) {
    // Every type different: each point becomes factor - 1 copies of itself.
    const auto keys = Zigzag(3);
    auto spline = Resample(keys, {"A", "B", "C"});
    ASSERT_EQ(spline.OutputKeyNodes.size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(spline.OutputKeyNodes[i], keys[i / 7]) << i;

    // Two key points, factor 8: 7 samples on the way from K0 to K1, then 8 copies of K1.
    spline = Resample(Zigzag(2), {"A", "A"});
    ASSERT_EQ(spline.OutputKeyNodes.size(), 15u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NE(spline.OutputKeyNodes[i], keys[1]) << i;
        EXPECT_NE(spline.OutputKeyNodes[i], keys[0]) << i;
    }
    for (std::size_t i = 7; i < 15; ++i) EXPECT_EQ(spline.OutputKeyNodes[i], keys[1]) << i;

    // Key points on one spot give that spot, never NaN.
    spline = Resample(std::vector<Vector3>(5, Vector3(1.0f, 2.0f, 3.0f)), std::vector<std::string>(5, "A"));
    for (const auto& p : spline.OutputKeyNodes) ExpectNear(p, {1.0f, 2.0f, 3.0f});

    EXPECT_TRUE(Resample({}, {}).OutputKeyNodes.empty());
    EXPECT_TRUE(Resample({}, {}).OutputTypeArray.empty());
    // Lists of different lengths: only the common part.
    EXPECT_EQ(Resample(Zigzag(4), {"A", "A"}).OutputKeyNodes.size(), 15u);
    // Times outside the run read as its ends.
    GenInterpolationPoint run;
    run.InputKeyNodes = Zigzag(3);
    run.SetupSplineInterpolator();
    ExpectNear(run.GetHermiteAtTime(-1.0f), keys[0]);
    ExpectNear(run.GetHermiteAtTime(std::nanf("")), keys[0]);
    EXPECT_EQ(run.GetHermiteAtTime(5.0f), keys[2]);
}

TEST_F(InterpolationTest, TheBFactorTwinCarriesOneValuePerSample) {
    GenInterpolationPoint_BF::smoothnessFactor = 4;
    GenInterpolationPoint::smoothnessFactor = 11;  // the C-alpha trace's factor is not this one's
    GenInterpolationArray_BF spline;
    spline.InputKeyNodes = Zigzag(4);
    for (const auto& p : Zigzag(3, 100.0f)) spline.InputKeyNodes.push_back(p);
    spline.InputTypeArray = {"A", "A", "A", "A", "B", "B", "B"};
    spline.InputBfactArray = {0.0f, 0.4f, 0.2f, 1.0f, 0.5f, 0.5f, 0.5f};
    engine::LogCapture log;
    spline.CalculateSplineArray();
    EXPECT_EQ(log.Count("Entering :: CalculateSplineArray()"), 1);
    EXPECT_EQ(log.Count("(string)(InputTypeArray[i-1])!=(string)(InputTypeArray[i])"), 2);

    ASSERT_EQ(spline.OutputKeyNodes.size(), 15u + 11u);
    ASSERT_EQ(spline.OutputBfactArray.size(), spline.OutputKeyNodes.size());
    ASSERT_EQ(spline.OutputTypeArray.size(), spline.OutputKeyNodes.size());
    const auto& b = spline.OutputBfactArray;
    // On the key points the key values; between neighbours a value between theirs, moving from
    // the first towards the second.
    EXPECT_NEAR(b[3], 0.4f, 1e-5f);
    EXPECT_NEAR(b[7], 0.2f, 1e-5f);
    EXPECT_NEAR(b[11], 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(b[i], 0.0f);
        EXPECT_LT(b[i], 0.4f);
        if (i) {
            EXPECT_GT(b[i], b[i - 1]);
        }
    }
    for (int i = 4; i < 7; ++i) {
        EXPECT_LT(b[i], 0.4f);
        EXPECT_GT(b[i], 0.2f);
        EXPECT_LT(b[i], b[i - 1]);
    }
    // The value follows the same eased parameter as the position: on the last segment of run A,
    // e = (b - 0.2) / 0.8 puts the sample on the Hermite curve from K2 to K3 at e.
    const auto& k = spline.InputKeyNodes;
    for (int i = 8; i < 11; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(b[i] > 0.2f && b[i] < 1.0f);
        const float t = (b[i] - 0.2f) / 0.8f, t2 = t * t, t3 = t2 * t;
        const Vector3 m1 = 0.5f * (k[3] - k[1]), m2 = 0.5f * (k[3] - k[2]);
        ExpectNear(spline.OutputKeyNodes[i],
                   (2 * t3 - 3 * t2 + 1) * k[2] + (3 * t2 - 2 * t3) * k[3] + (t3 - 2 * t2 + t) * m1 + (t3 - t2) * m2,
                   1e-3f);
    }
    for (int i = 11; i < 15; ++i) EXPECT_EQ(b[i], 1.0f) << i;  // past the last key point
    // A run whose values are all equal keeps that value everywhere.
    for (std::size_t i = 15; i < b.size(); ++i) EXPECT_FLOAT_EQ(b[i], 0.5f) << i;
}
