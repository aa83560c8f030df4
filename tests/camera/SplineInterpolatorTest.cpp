// The spline mover on its own: node lists, end modes, timing, re-timing, misuse errors.
#include "cartoon/MathUtils.hpp"
#include "app/SplineInterpolator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Ease limits of 0 and 1 leave no ease-in or ease-out, so the segment parameter grows evenly with
// time and positions can be compared with the plain curve.
const Vector2 kLinear{0.0f, 1.0f};

// Catmull-Rom in its matrix form, written apart from the interpolator's Hermite weights.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    // At u = 0 this gives p1 and at u = 1 it gives p2; p0 and p3 only shape the tangents.
    // Neighbouring segments therefore meet at their common node.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u * u);
}

// Each component is checked by itself and the bound is inclusive, so a tolerance of 0 is allowed
// and demands exact equality.
void ExpectVec(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Members are initialised in the order written: the harness must exist before the object is
// created, and the object before its component. The two pointers are not deleted here.
struct Mover {
    engine::TestHarness harness{1.0 / 60.0};
    engine::GameObject* object = engine::GameObject::Create("Mover");
    SplineInterpolator* si = object->AddComponent<SplineInterpolator>();

    // Node c gets time step * c, so five points with a step of 0.5 run from 0 to 2 s. Call this
    // before StartInterpolation, which closes the list to new points.
    void AddNodes(const std::vector<Vector3>& points, float step, Vector2 ease = kLinear) {
        for (std::size_t c = 0; c < points.size(); ++c) {
            si->AddPoint(points[c], engine::QuaternionIdentity(), step * static_cast<float>(c), ease);
        }
    }
    // Reads the list as the mover holds it, including any entries added at its ends by
    // StartInterpolation.
    std::vector<float> Times() const {
        std::vector<float> times;
        for (auto& node : si->mNodes) times.push_back(node->Time);
        return times;
    }
    Vector3 position() const { return object->transform()->position(); }
};

// Five points make four segments, so an open flight lasts four steps and a closed one five.
const std::vector<Vector3> kSquare = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 2, 4}, {-2, 2, 0}};

TEST(SplineInterpolator, CreatedInResetState) {
    Mover m;
    EXPECT_EQ("Reset", m.si->mState);
    // Index 1 is the first usable segment start, because the curve also needs the entry before it.
    EXPECT_EQ(1, m.si->mCurrentIdx);
    EXPECT_TRUE(m.si->mNodes.empty());
}

TEST(SplineInterpolator, AutoListDoublesItsEndsWithTheSameNodes) {
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    m.si->StartInterpolation(nullptr, true, SplineInterpolator::ONCE);
    EXPECT_EQ("Once", m.si->mState);
    ASSERT_EQ(kSquare.size() + 2, m.si->mNodes.size());
    // The entries are pointers, so equality means one shared node and not a copy with the same
    // values. A time written through one entry shows in the other, which the re-timing test
    // depends on.
    EXPECT_EQ(m.si->mNodes[0], m.si->mNodes[1]);
    EXPECT_EQ(m.si->mNodes[5], m.si->mNodes[6]);
    EXPECT_EQ((std::vector<float>{0, 0, 0.5f, 1.0f, 1.5f, 2.0f, 2.0f}), m.Times());
}

TEST(SplineInterpolator, OnceFlightFollowsCatmullRomAndEndsOnTheLastNode) {
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    int ended = 0;
    m.si->StartInterpolation([&] { ++ended; }, false, SplineInterpolator::ONCE);
    // Padded points as the list holds them: first and last doubled.
    std::vector<Vector3> p = {kSquare[0]};
    p.insert(p.end(), kSquare.begin(), kSquare.end());
    p.push_back(kSquare.back());

    // 2 s of flight at 60 frames per second: 120 frames, the last one ends it.
    for (int frame = 1; frame < 120; ++frame) {
        m.harness.Step();
        const double t = frame / 60.0;
        // Example: frame 40 is t = 0.667, so seg = 1 and u = 0.333, and the curve runs from p[2]
        // to p[3]. Frame 119 gives seg = 3, which reads up to p[6], the last padded point; frame
        // 120 would read past it, so the loop stops before.
        const int seg = static_cast<int>(t / 0.5);
        const float u = static_cast<float>(t / 0.5 - seg);
        // At a node such as frame 30, rounding may leave the mover on the end of the old segment
        // while seg is already the next one. Both give the same point, so the comparison still
        // holds.
        ExpectVec(CatmullRom(p[seg], p[seg + 1], p[seg + 2], p[seg + 3], u), m.position(), 2e-3f);
        ASSERT_EQ("Once", m.si->mState) << "frame " << frame;
    }
    // The loop ran 119 frames. The second step is a spare one, in case rounding in the summed
    // frame times leaves frame 120 just short of 2 s.
    m.harness.Step(2);
    EXPECT_EQ("Stopped", m.si->mState);
    EXPECT_EQ(1, ended);
    // Zero tolerance: the mover must be put exactly on the last node, not merely near it by
    // evaluating the curve.
    ExpectVec(kSquare.back(), m.position(), 0.0f);
    // Further frames must neither call the end callback again nor move the object.
    m.harness.Step(5);
    EXPECT_EQ(1, ended);
    ExpectVec(kSquare.back(), m.position(), 0.0f);
}

TEST(SplineInterpolator, EaseLimitsShapeTheSegmentParameter) {
    Mover m;
    const Vector2 ease{0.2f, 0.8f};
    m.AddNodes(kSquare, 1.0f, ease);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    m.harness.Step(6);  // 0.1 s into the first segment
    // mCurrentTime counts seconds along the whole path. It can stand for the segment parameter
    // here only because the first segment starts at 0 and lasts exactly 1 s.
    const float u = m.si->mCurrentTime;
    const float e = MathUtils::Ease(u, 0.2f, 0.8f);
    EXPECT_LT(e, u * 0.5f);  // the sine ease-in lags far behind the raw parameter
    // In the first segment the leading point is the doubled first node, hence kSquare[0] twice.
    ExpectVec(CatmullRom(kSquare[0], kSquare[0], kSquare[1], kSquare[2], e), m.position(), 1e-4f);
}

TEST(SplineInterpolator, TwoNodesMakeOneSegment) {
    Mover m;
    m.AddNodes({{0, 0, 0}, {6, 0, 0}}, 0.5f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    ASSERT_EQ(4u, m.si->mNodes.size());
    // 15 frames are 0.25 s, half of the segment. With x values 0, 0, 6, 6 the matrix form gives
    // 0.5 * (3 + 4.5 - 1.5) = 3.
    m.harness.Step(15);
    // Doubled ends give zero end tangents: halfway in time is halfway in space.
    ExpectVec({3, 0, 0}, m.position(), 2e-3f);
    // This makes 31 frames in all, one more than the 30 the segment lasts.
    m.harness.Step(16);
    EXPECT_EQ("Stopped", m.si->mState);
    ExpectVec({6, 0, 0}, m.position(), 0.0f);
}

TEST(SplineInterpolator, AutoClosedListReturnsToTheFirstNode) {
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    // The argument is the time at which the path is back at the first node. The last added node is
    // at 2.0 s, so the closing segment lasts 0.5 s. The mode must be set before the start.
    m.si->SetAutoCloseMode(0.5f * 5);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    const auto& n = m.si->mNodes;
    // The three extra entries are a leading guide, the first point again as the end of the closing
    // segment, and a trailing guide.
    ASSERT_EQ(kSquare.size() + 3, n.size());
    // Guides: the first takes the first segment's length along the closing segment's direction,
    // the last the closing segment's length along the first segment's direction.
    const Vector3 dInit = engine::Normalize(kSquare[1] - kSquare[0]);
    const Vector3 dEnd = engine::Normalize(kSquare[4] - kSquare[0]);
    // The first segment is 4 long and dEnd points from the first node to the last, so the guide
    // lies near (-2.83, 2.83, 0).
    ExpectVec(kSquare[0] + dEnd * engine::Magnitude(kSquare[1] - kSquare[0]), n[0]->Point);
    // The closing segment is about 2.83 long and dInit is the x axis, so this guide lies near
    // (2.83, 0, 0).
    ExpectVec(kSquare[0] + dInit * engine::Magnitude(kSquare[4] - kSquare[0]), n[7]->Point);
    ExpectVec(kSquare[0], n[6]->Point);
    // The closing node and the trailing guide share one time, so the guide adds nothing to the
    // flight.
    EXPECT_FLOAT_EQ(2.5f, n[6]->Time);
    EXPECT_FLOAT_EQ(2.5f, n[7]->Time);

    m.harness.Step(135);  // 2.25 s: halfway along the closing segment
    EXPECT_EQ("Once", m.si->mState);
    ExpectVec(CatmullRom(kSquare[3], kSquare[4], kSquare[0], n[7]->Point, 0.5f), m.position(), 2e-3f);
    // 155 frames in all, past the 150 that 2.5 s take.
    m.harness.Step(20);
    EXPECT_EQ("Stopped", m.si->mState);
    ExpectVec(kSquare[0], m.position(), 0.0f);
}

TEST(SplineInterpolator, LoopRestartsFromTheFirstSegment) {
    Mover m;
    m.AddNodes(kSquare, 0.25f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::LOOP);
    m.harness.Step(60);  // the list lasts exactly 1 s
    // Two more frames carry the mover over the end of the list. Time starts again near zero
    // instead of running on past 1 s, so it stays below 0.05, which is three frames.
    m.harness.Step(2);
    EXPECT_EQ("Loop", m.si->mState);
    EXPECT_EQ(1, m.si->mCurrentIdx);
    EXPECT_LT(m.si->mCurrentTime, 0.05f);
}

TEST(SplineInterpolator, OrientationsAreAlignedToTheShortWay) {
    Mover m;
    // A quaternion and its negative describe the same turn. Neighbours here are 40 degrees apart,
    // so their dot product is cos(20 degrees), about 0.94, and negating one of them makes it
    // -0.94.
    const Quaternion a = engine::Euler(0, 10, 0), b = engine::Euler(0, 50, 0), c = engine::Euler(0, 90, 0);
    m.si->AddPoint({0, 0, 0}, a, 0, kLinear);
    m.si->AddPoint({1, 0, 0}, -b, 1, kLinear);  // the same turn, stored in the far hemisphere
    // Also far, but only from the already aligned b: a comparison with the stored -b would miss it.
    m.si->AddPoint({2, 0, 0}, -c, 2, kLinear);
    m.si->StartInterpolation(nullptr, true, SplineInterpolator::ONCE);
    // The check covers the doubled ends too. Each entry is compared with its already aligned
    // predecessor, so the alignment has to run from front to back.
    for (std::size_t i = 1; i < m.si->mNodes.size(); ++i) {
        EXPECT_GE(engine::Dot(m.si->mNodes[i - 1]->Rot, m.si->mNodes[i]->Rot), 0.0f) << i;
    }
    m.harness.Step(30);
    // Halfway through the first segment, never the long way round. Intermediates 0 and 50
    // degrees: squad(0.5) = slerp(slerp(10, 50), slerp(0, 50), 0.5) = slerp(30, 25, 0.5) = 27.5.
    EXPECT_LT(engine::Angle(engine::Euler(0, 27.5f, 0), m.object->transform()->rotation()), 0.1f);
}

TEST(SplineInterpolator, MisuseFailsWithItsMessage) {
    struct Case {
        const char* message;
        std::function<void(SplineInterpolator&)> misuse;
    };
    const Case cases[] = {
        {"Cannot add points after start",
         [](SplineInterpolator& si) { si.AddPoint({9, 9, 9}, engine::QuaternionIdentity(), 9, kLinear); }},
        {"Cannot change mode after start", [](SplineInterpolator& si) { si.SetAutoCloseMode(3); }},
        {"Cannot change mode after start", [](SplineInterpolator& si) { si.SetExplicitMode(); }},
        {"First reset, add points and then call here",
         [](SplineInterpolator& si) { si.StartInterpolation(nullptr, false, SplineInterpolator::ONCE); }},
    };
    // Each case gets its own started mover, so one misuse cannot affect the next.
    for (const auto& c : cases) {
        Mover m;
        m.AddNodes(kSquare, 0.5f);
        m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
        try {
            c.misuse(*m.si);
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const SplineInterpolator::Error& error) {
            EXPECT_EQ(std::string(c.message), error.what());
        }
    }
}

TEST(SplineInterpolator, TooFewNodesAreRejected) {
    Mover one;
    one.AddNodes({{1, 2, 3}}, 0.5f);
    // One point with doubled ends makes three entries, and a segment needs four.
    EXPECT_THROW(one.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE), SplineInterpolator::Error);
    // The state was already set; with fewer than 4 entries the mover stays put.
    EXPECT_EQ("Once", one.si->mState);
    one.harness.Step(10);
    // The object stays at the origin where it was created and does not jump to the node at (1, 2,
    // 3).
    ExpectVec({0, 0, 0}, one.position(), 0.0f);

    Mover explicitThree;
    explicitThree.AddNodes({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.5f);
    // In explicit mode the list is used as given, with no doubled ends, so the caller has to
    // supply all four points a segment needs.
    explicitThree.si->SetExplicitMode();
    try {
        explicitThree.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
        ADD_FAILURE() << "three explicit nodes accepted";
    } catch (const SplineInterpolator::Error& error) {
        EXPECT_EQ(std::string("Invalid number of points"), error.what());
    }
}

TEST(SplineInterpolator, PauseTogglesBetweenStoppedAndMoving) {
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    m.harness.Step(20);
    const Vector3 held = m.position();
    const float heldTime = m.si->mCurrentTime;
    m.si->PauseAnim();
    EXPECT_EQ("Stopped", m.si->mState);
    EXPECT_TRUE(m.si->paused);
    m.harness.Step(30);
    ExpectVec(held, m.position(), 0.0f);
    // Time must stand still during the pause; otherwise the object would jump ahead on resuming.
    EXPECT_EQ(heldTime, m.si->mCurrentTime);
    m.si->PauseAnim();
    // Resuming does not bring back "Once": the state becomes empty, and the next step shows that
    // the mover still advances in it.
    EXPECT_EQ("", m.si->mState);
    EXPECT_FALSE(m.si->paused);
    m.harness.Step();
    EXPECT_NEAR(heldTime + 1.0f / 60.0f, m.si->mCurrentTime, 1e-5f);
}

TEST(SplineInterpolator, RetimingRestartsTheSegmentAndStretchesTheLastOne) {
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::LOOP);
    // 40 frames are 0.667 s, past the node at 0.5 s.
    m.harness.Step(40);  // in the second segment
    ASSERT_EQ(2, m.si->mCurrentIdx);
    engine::LogCapture log;
    // The new spacing is written by list position: 0.25, 0.5, 0.75, 1.0 and 1.25 for positions 2
    // to 6. Positions 5 and 6 are the same node, so 1.25 replaces 1.0 and the last segment lasts
    // 0.5 s instead of 0.25.
    m.object->SendMessage("FixDuration", 0.25f);
    EXPECT_EQ("", m.si->mState);  // a loop no longer loops
    EXPECT_FLOAT_EQ(0.25f, m.si->Duracion);
    // Position 0 keeps its time; the doubled last node takes the last write.
    EXPECT_EQ((std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1.25f, 1.25f}), m.Times());
    // This is the new time of node 2, the start of the current segment, so the object goes back to
    // that node.
    EXPECT_FLOAT_EQ(0.25f, m.si->mCurrentTime);
    ASSERT_EQ(1u, log.entries().size());
    EXPECT_EQ(0u, log.entries()[0].message.find("updateVel ini"));
    EXPECT_NE(std::string::npos, log.entries()[0].message.find(" 0.25"));
}

TEST(SplineInterpolator, SpeedStepsStayInsideTheirLimits) {
    struct Case {
        float start;
        bool faster;
        float expected;
    };
    // One call changes the duration by 0.01, and a faster flight means a shorter duration. At 0.1
    // and at 1.0 the value stays put instead of passing the limit.
    const Case cases[] = {{0.1f, true, 0.1f}, {0.5f, true, 0.49f}, {1.0f, false, 1.0f}, {0.5f, false, 0.51f}};
    for (const auto& c : cases) {
        Mover m;
        m.AddNodes(kSquare, c.start);
        m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
        // The duration is set by hand, so the expected result rests on a known start value.
        m.si->Duracion = c.start;
        if (c.faster) {
            m.si->IncVel();
        } else {
            m.si->DecVel();
        }
        EXPECT_FLOAT_EQ(c.expected, m.si->Duracion);
    }
    // Neither acts while stopped (paused or ended), nor does "FixDuration".
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    m.si->Duracion = 0.5f;
    m.si->PauseAnim();
    m.si->IncVel();
    m.si->DecVel();
    m.si->FixDuration(0.9f);
    EXPECT_FLOAT_EQ(0.5f, m.si->Duracion);
    // Node times must be untouched too, not just the stored duration.
    EXPECT_EQ((std::vector<float>{0, 0, 0.5f, 1.0f, 1.5f, 2.0f, 2.0f}), m.Times());
}

TEST(SplineInterpolator, HermiteAtTime) {
    Mover m;
    m.AddNodes(kSquare, 0.5f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    ExpectVec(kSquare[1], m.si->GetHermiteAtTime(0.5f));
    // 1.25 s lies halfway between the nodes at 1.0 and 1.5 s, which are kSquare[2] and kSquare[3];
    // their neighbours supply the tangents.
    ExpectVec(CatmullRom(kSquare[1], kSquare[2], kSquare[3], kSquare[4], 0.5f), m.si->GetHermiteAtTime(1.25f));
    // Times beyond either end give the end node itself and do not extrapolate the curve.
    ExpectVec(kSquare[4], m.si->GetHermiteAtTime(7.0f));
    ExpectVec(kSquare[0], m.si->GetHermiteAtTime(-1.0f));
    EXPECT_THROW(m.si->GetHermiteInternal(0, 0.5f), std::out_of_range);
    // The list has seven entries. A segment reads from one entry before its index to two after it,
    // so index 5 would need entry 7, just as index 0 would need one before the list.
    EXPECT_THROW(m.si->GetSquad(5, 0.5f), std::out_of_range);
}

TEST(SplineInterpolator, AStepOnASegmentWithoutALeadingNodeWarnsWithItsParameter) {
    Mover m;
    // With explicit ends nothing is doubled, so entry 0 is kSquare[0] and no copy stands before
    // it.
    m.si->mEndPointsMode = SplineInterpolator::EXPLICIT;
    m.AddNodes(kSquare, 0.5f);
    m.si->StartInterpolation(nullptr, false, SplineInterpolator::ONCE);
    m.si->mCurrentIdx = 0;  // node 0 has no node before it to shape the tangent
    const Vector3 before = m.position();
    engine::LogCapture log;
    m.harness.Step();
    std::vector<std::string> warnings;
    for (const auto& entry : log.entries())
        if (entry.level == engine::LogLevel::Warning) warnings.push_back(entry.message);
    // One frame of 0.5 s per node: the parameter is a thirtieth.
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It is fatal because the next line cuts off those four characters and parses the rest.
    ASSERT_EQ(warnings[0].rfind("0 - ", 0), 0u) << warnings[0];
    EXPECT_NEAR(std::stof(warnings[0].substr(4)), 1.0f / 30.0f, 1e-5f) << warnings[0];
    // The failed evaluation is reported as a warning and must not move the object.
    ExpectVec(before, m.position());
}

}  // namespace
