// The camera flight as the app drives it: play, pause, re-time, stop, over path nodes laid out
// under "SplineRoot".
#include "FlightRig.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using camera_test::FlightRig;
using engine::Vector3;

// Steps the flight frame by frame and compares the camera with a path computed here from the node
// positions. A test builds its nodes under the rig's root before starting the flight, because the
// start collects them into the interpolator's list and hides them. After that the harness advances
// the clock, the interpolator moves the camera along the list, and the pause and stop calls switch
// control between flight, mouse look, head tracking and orbit camera. In that list the end nodes
// are doubled, so node k sits at index k + 1. A tolerance of 0 in the position check asks for
// exact equality.
void ExpectVec(const Vector3& expected, const Vector3& actual, float tolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Copies the positions in index order, so the expected path no longer depends on the node objects
// once the flight has hidden them.
std::vector<Vector3> Positions(const std::vector<engine::GameObject*>& nodes) {
    std::vector<Vector3> points;
    for (auto* node : nodes) points.push_back(node->transform()->position());
    return points;
}

// Catmull-Rom through the points with doubled ends, `step` seconds per segment.
Vector3 ExpectedAt(const std::vector<Vector3>& p, double t, double step) {
    const int last = static_cast<int>(p.size()) - 1;
    // Time past the end is held at the last node. There is no lower clamp, so t must not be
    // negative. The division stays in double, so that the expected value adds little rounding of
    // its own late in a flight.
    const double s = std::min(t / step, static_cast<double>(last));
    // Capped at last - 1 so that p[c + 1] exists; this needs at least two points. At the very end
    // c is last - 1 and u is 1. For a step of 0.5 and t = 1.25, s is 2.5, so c is 2 and u is 0.5,
    // halfway from point 2 to point 3.
    const int c = std::min(static_cast<int>(s), last - 1);
    const float u = static_cast<float>(s - c);
    // The clamped outer indices are what doubles the ends: the first segment uses point 0 twice
    // and the final segment uses the last point twice.
    const Vector3& p0 = p[std::max(c - 1, 0)];
    const Vector3& p1 = p[c];
    const Vector3& p2 = p[c + 1];
    const Vector3& p3 = p[std::min(c + 2, last)];
    // At u = 0 the sum reduces to p1 and at u = 1 to p2, so the curve passes through the nodes
    // themselves.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u * u);
}

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so the limit allows about 1.6 degrees.
bool SameTurn(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::fabs(engine::Dot(a, b)) > 0.9999f;
}

// The parameter is the flight speed in seconds per node.
class FlightOverFiftyNodes : public ::testing::TestWithParam<float> {};

TEST_P(FlightOverFiftyNodes, VisitsTheNodesInHierarchyOrderAtTheirTimes) {
    const float step = GetParam();
    engine::TestHarness harness(1.0 / 60.0);
    FlightRig rig(harness);
    const auto nodes = camera_test::BuildPathNodes(rig.splineRoot, 50);
    const auto points = Positions(nodes);

    // An easily recognised position away from the origin shows that the start saves where the
    // camera was and then moves it to the origin.
    rig.camera->transform()->SetPosition({3, 4, 5});
    rig.StartFlight(step);
    EXPECT_TRUE(rig.flight->playMode);
    EXPECT_TRUE(rig.flight->StatusPlay);
    EXPECT_TRUE(rig.splineAniPlay);
    // Head tracking and the orbit camera have to be off, since either could move or turn the
    // camera against the flight.
    EXPECT_FALSE(rig.head->enabled());
    EXPECT_FALSE(rig.orbit->enabled());
    EXPECT_FALSE(rig.orbit->automove);
    EXPECT_EQ(1, rig.probe->count("modoPlay"));
    ExpectVec({3, 4, 5}, rig.flight->SaveCamPosition, 0.0f);
    ExpectVec({0, 0, 0}, rig.camera->transform()->position(), 0.0f);

    // Rounded instead of truncated, so that a product slightly below a whole number does not lose
    // a frame. The three speeds give 6, 30 and 54 frames.
    const int framesPerNode = static_cast<int>(std::lround(step * 60.0f));
    // Fifty nodes have 49 segments between them; at 6 frames a node the last one is due at frame
    // 294.
    const int lastFrame = 49 * framesPerNode;
    for (int frame = 1; frame <= lastFrame; ++frame) {
        harness.Step();
        const Vector3 at = rig.camera->transform()->position();
        ExpectVec(ExpectedAt(points, frame / 60.0, step), at, 5e-3f);
        if (frame % framesPerNode == 0) {
            const int k = frame / framesPerNode;
            ExpectVec(points[k], at, 5e-3f);
            // The last node's turn is checked after the loop, once the flight has reported its
            // end.
            if (k < 49) {
                EXPECT_TRUE(SameTurn(nodes[k]->transform()->rotation(), rig.camera->transform()->rotation())) << k;
            }
        }
        // The EXPECT checks carry on after a failure, so this stops at the first bad frame instead
        // of repeating the error for the rest of the flight.
        if (::testing::Test::HasFailure()) FAIL() << "at frame " << frame;
    }
    // Float time may reach the last node's time one frame late.
    harness.Step();
    EXPECT_EQ("Stopped", rig.interp->mState);
    ExpectVec(points[49], rig.camera->transform()->position(), 0.0f);
    EXPECT_TRUE(SameTurn(nodes[49]->transform()->rotation(), rig.camera->transform()->rotation()));

    // The list: times 0, 0, d, 2d ... 49d, 49d; nodes hidden once collected.
    ASSERT_EQ(52u, rig.interp->mNodes.size());
    EXPECT_FLOAT_EQ(0.0f, rig.interp->mNodes[0]->Time);
    // Index 51 is the doubled last node, which shares its time with index 50.
    EXPECT_FLOAT_EQ(step * 49, rig.interp->mNodes[51]->Time);
    EXPECT_FALSE(rig.splineRoot->activeSelf());
    EXPECT_FALSE(nodes[10]->activeSelf());

    // An ended flight stays on the last node; head tracking stays off until the stop.
    harness.Step(10);
    ExpectVec(points[49], rig.camera->transform()->position(), 0.0f);
    EXPECT_FALSE(rig.head->enabled());

    rig.StopFlight();
    EXPECT_TRUE(rig.head->enabled());
    EXPECT_TRUE(rig.orbit->enabled());
    EXPECT_FALSE(rig.controller->enabled());
    EXPECT_FALSE(rig.interp->enabled());
    EXPECT_FALSE(rig.splineAniPlay);
    EXPECT_FALSE(rig.flight->playMode);
    EXPECT_EQ(1, rig.probe->count("modoNormal"));
    EXPECT_TRUE(rig.splineRoot->activeSelf());
    EXPECT_FALSE(nodes[10]->activeSelf());  // only the root comes back
    // The stop leaves the camera at the origin, not at the position saved by the start.
    ExpectVec({0, 0, 0}, rig.camera->transform()->position(), 0.0f);
}

// Each speed is a whole number of frames at 60 per second, so the nodes' times fall on frames and
// can be checked directly.
INSTANTIATE_TEST_SUITE_P(SecondsPerNode, FlightOverFiftyNodes, ::testing::Values(0.1f, 0.5f, 0.9f));

TEST(Flight, SkipsInactiveNodesAndTheirSubtrees) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    auto nodes = camera_test::BuildPathNodes(rig.splineRoot, 6);
    // Node 3 carries node 4 (nested, index 4 mod 5); hiding node 3 hides both.
    nodes[3]->SetActive(false);
    // Asks the controller directly, without starting a flight, so nothing has been hidden except
    // what the test hid.
    const auto found = rig.controller->GetTransforms();
    ASSERT_EQ(4u, found.size());
    EXPECT_EQ(nodes[0], found[0].get());
    EXPECT_EQ(nodes[1], found[1].get());
    EXPECT_EQ(nodes[2], found[2].get());
    // Node 5 directly follows node 2, so the result has no gap where the hidden pair was.
    EXPECT_EQ(nodes[5], found[3].get());
}

TEST(Flight, TheGyroscopeCannotTurnTheCameraDuringTheFlight) {
    engine::TestHarness harness;
    // The attitude is static and would carry over between tests, so it is reset here and again at
    // the end.
    engine::HeadTracking::ResetAttitude();
    engine::Input::SetGyroscopePresent(true);
    FlightRig rig(harness);
    const auto nodes = camera_test::BuildPathNodes(rig.splineRoot, 6);
    // A head turned 0.2 rad about the device's y axis.
    engine::HeadTracking::FeedAngularVelocity({0, 2, 0}, 1000000);
    // The stamps are 100000 microseconds apart, so 2 rad/s adds up to 0.2 rad, about 11.5 degrees.
    // That is far more than SameTurn tolerates, so a head turn leaking into the flight would be
    // noticed.
    engine::HeadTracking::FeedAngularVelocity({0, 2, 0}, 1100000);
    const engine::Quaternion head = engine::HeadTracking::attitude();
    ASSERT_GT(camera_test::TurnDegrees(engine::QuaternionIdentity(), head), 10.0);

    rig.StartFlight(0.5f);
    harness.Step(60);  // on node 2
    EXPECT_TRUE(SameTurn(nodes[2]->transform()->rotation(), rig.camera->transform()->rotation()));

    rig.StopFlight();
    harness.Step();
    // One frame after the stop the camera already has the head's attitude, which shows that the
    // fed turn was being held back during the flight and was not lost.
    EXPECT_LT(camera_test::TurnDegrees(head, rig.camera->transform()->rotation()), 0.01);
    engine::HeadTracking::ResetAttitude();
}

TEST(Flight, TapPausesAndResumes) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    const auto points = Positions(camera_test::BuildPathNodes(rig.splineRoot, 20));
    rig.StartFlight(0.5f);
    harness.Step(40);
    const Vector3 held = rig.camera->transform()->position();

    // The same call pauses and resumes, depending on the current state.
    rig.flight->PauseCamera();
    EXPECT_EQ("Stopped", rig.interp->mState);
    // A flight that has reached its end also reports "Stopped", so the state text alone does not
    // show a pause; the flag does.
    EXPECT_TRUE(rig.interp->paused);
    EXPECT_TRUE(rig.look->enabled());
    // The first move sets a known pointer position and the second, a frame later, gives the mouse
    // look a movement of 60 by 30 to turn the camera with.
    harness.input().MoveMouse({100, 100});
    harness.Step();
    harness.input().MoveMouse({160, 130});
    harness.Step();
    harness.Step(20);
    ExpectVec(held, rig.camera->transform()->position(), 0.0f);
    // Looking around while paused.
    EXPECT_GT(engine::Angle(engine::QuaternionIdentity(), rig.camera->transform()->rotation()), 1.0f);

    rig.flight->PauseCamera();
    EXPECT_EQ("", rig.interp->mState);
    EXPECT_FALSE(rig.interp->paused);
    EXPECT_FALSE(rig.look->enabled());
    // With 40 frames flown before the pause and one after it, the expected time is 41/60 s. The 22
    // frames spent paused must not count.
    harness.Step();
    // The pause did not use up flight time.
    ExpectVec(ExpectedAt(points, 41 / 60.0, 0.5), rig.camera->transform()->position(), 5e-3f);
}

TEST(Flight, ResumingAnEndedFlightEndsItAgainOnTheSameNode) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    const auto points = Positions(camera_test::BuildPathNodes(rig.splineRoot, 5));
    rig.StartFlight(0.1f);
    // Five nodes at 0.1 s put the last one at 0.4 s, or 24 frames, so the flight is over by now.
    harness.Step(30);
    ASSERT_EQ("Stopped", rig.interp->mState);
    rig.flight->PauseCamera();
    // The second call resumes and clears the state although no path is left; the next frame has to
    // notice this and end the flight again.
    rig.flight->PauseCamera();
    EXPECT_EQ("", rig.interp->mState);
    harness.Step();
    EXPECT_EQ("Stopped", rig.interp->mState);
    ExpectVec(points[4], rig.camera->transform()->position(), 0.0f);
}

TEST(Flight, FixDurationRetimesTheFlightUnderWay) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    const auto points = Positions(camera_test::BuildPathNodes(rig.splineRoot, 10));
    rig.StartFlight(0.5f);
    harness.Step(80);  // 1.33 s: in the segment from node 2 to node 3
    // Index 3 is node 2, where the current segment begins.
    ASSERT_EQ(3, rig.interp->mCurrentIdx);

    // Sent as a message by name, not called directly. Node 2 moves from 1.0 s to 0.2 s, and the
    // clock is set to that time, dropping the part of the segment already flown.
    rig.camera->SendMessage("FixDuration", 0.1f);
    EXPECT_FLOAT_EQ(0.2f, rig.interp->mCurrentTime);  // the segment starts again
    // Six frames are 0.1 s, one full step at the new speed, which takes the camera from node 2 to
    // node 3.
    harness.Step(6);
    ExpectVec(points[3], rig.camera->transform()->position(), 5e-3f);
    // The last segment now lasts two steps: node 8 at 0.8 s, node 9 at 1.0 s.
    EXPECT_FLOAT_EQ(1.0f, rig.interp->mNodes[11]->Time);
    EXPECT_FLOAT_EQ(0.8f, rig.interp->mNodes[9]->Time);
}

TEST(Flight, SpeedMessagesAloneKeepTheNodeTimes) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    camera_test::BuildPathNodes(rig.splineRoot, 10);
    rig.StartFlight(0.5f);
    harness.Step(2);
    // What "PonLento" does: the seconds per node change, the list does not.
    rig.controller->Duration = 0.9f;
    rig.interp->Duracion = 0.9f;
    // Index 2 is node 1, due at 0.5 s when the list was built. Changing the two duration fields
    // leaves it there, whereas "FixDuration" recomputes the times.
    EXPECT_FLOAT_EQ(0.5f, rig.interp->mNodes[2]->Time);
}

TEST(Flight, ASecondPlayFliesTheKeptListWhenTheNodesAreHidden) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    const auto points = Positions(camera_test::BuildPathNodes(rig.splineRoot, 6));
    rig.StartFlight(0.1f);
    harness.Step(10);
    // The stop shows the root again but leaves the nodes hidden. The next start therefore finds
    // none to collect and has to use the list kept from the first flight.
    rig.StopFlight();
    harness.Step();

    rig.StartFlight(0.1f);
    EXPECT_EQ("", rig.interp->mState);
    // Counted from the second start, so reaching node 2 here also shows that the clock began again
    // at zero.
    harness.Step(12);  // 0.2 s
    ExpectVec(points[2], rig.camera->transform()->position(), 5e-3f);
    harness.Step(60);
    EXPECT_EQ("Stopped", rig.interp->mState);
    ExpectVec(points[5], rig.camera->transform()->position(), 0.0f);
}

TEST(Flight, OneNodeIsRejectedAndTheCameraStaysPut) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    camera_test::BuildPathNodes(rig.splineRoot, 1);
    // Has to exist before the start, because the error and the play message are logged from there
    // on.
    engine::LogCapture log;
    rig.camera->transform()->SetPosition({7, 7, 7});
    rig.StartFlight(0.5f);
    harness.Step(20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid number of points"));
    EXPECT_TRUE(log.Contains("Pulso Play"));
    // The play mode is switched on even though the path was rejected.
    EXPECT_TRUE(rig.flight->playMode);
    // The start itself moves the camera from (7, 7, 7) to the origin; with no path to fly, the
    // following 20 frames leave it there.
    ExpectVec({0, 0, 0}, rig.camera->transform()->position(), 0.0f);
}

TEST(Flight, ReturnToMenuStopsAPausedFlight) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    camera_test::BuildPathNodes(rig.splineRoot, 8);
    rig.StartFlight(0.5f);
    harness.Step(20);
    rig.flight->PauseCamera();
    engine::LogCapture log;
    rig.StopFlight();
    EXPECT_TRUE(log.Contains("StopCamera"));
    EXPECT_TRUE(log.Contains("Pulso Stop"));
    EXPECT_FALSE(rig.interp->paused);
    EXPECT_FALSE(rig.look->enabled());
    EXPECT_TRUE(rig.head->enabled());
    EXPECT_TRUE(rig.orbit->enabled());
    // The stop rewinds the flight as well: index 1 is the first node, just after its doubled copy,
    // and the clock is at zero.
    EXPECT_EQ(1, rig.interp->mCurrentIdx);
    EXPECT_EQ(0.0f, rig.interp->mCurrentTime);
    const Vector3 still = rig.camera->transform()->position();
    harness.Step(10);
    ExpectVec(still, rig.camera->transform()->position(), 0.0f);
}

TEST(Flight, PlayToggleStopsOnItsSecondCall) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    camera_test::BuildPathNodes(rig.splineRoot, 8);
    // Calls the toggle directly, without the speed settings that StartFlight applies, so the rig's
    // own 0.5 s per node is used.
    rig.flight->PlayPathAnim();
    EXPECT_TRUE(rig.flight->playMode);
    harness.Step(5);
    rig.flight->PlayPathAnim();
    EXPECT_FALSE(rig.flight->StatusPlay);
    EXPECT_FALSE(rig.flight->playMode);
    EXPECT_TRUE(rig.head->enabled());
    EXPECT_EQ(1, rig.probe->count("modoNormal"));
}

TEST(Flight, PlayButtonShowsWhatItWillDoNext) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    camera_test::BuildPathNodes(rig.splineRoot, 8);
    engine::GameObject* button = engine::GameObject::Create("PlayButton");
    // The text sits on a child object, while the play call is given the button itself.
    auto* label = engine::GameObject::Create("Label", button)->AddComponent<engine::ui::Text>();
    label->text = "Play";
    rig.flight->PlayPathAnim(button);
    EXPECT_EQ("Stop", label->text);
    harness.Step(3);
    rig.flight->PlayPathAnim(button);
    EXPECT_EQ("Play", label->text);
}

TEST(Flight, TangentOrientationLooksAlongThePath) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    const auto nodes = camera_test::BuildPathNodes(rig.splineRoot, 4);
    // The nodes were built looking at their successors, which is nearly the result expected here.
    // Clearing their rotations makes sure that the directions come from the tangent mode.
    for (auto* node : nodes) node->transform()->SetRotation(engine::QuaternionIdentity());
    rig.controller->OrientationMode = SplineController::TANGENT;
    rig.controller->Duration = 1.0f;
    // Fills the list without starting a flight, so the ends are not doubled yet: there are four
    // entries, and index c is node c.
    rig.controller->SetupSplineInterpolator(*rig.interp, rig.controller->GetTransforms());
    const auto& list = rig.interp->mNodes;
    ASSERT_EQ(4u, list.size());
    for (int c = 0; c < 3; ++c) {
        // The expected direction is the straight line to the next node, not the slope of the
        // curve.
        const Vector3 along = engine::Normalize(nodes[c + 1]->transform()->position() - nodes[c]->transform()->position());
        ExpectVec(along, engine::Rotate(list[c]->Rot, engine::kForward), 1e-5f);
    }
    EXPECT_TRUE(SameTurn(engine::QuaternionIdentity(), list[3]->Rot));  // the last keeps its own
}

}  // namespace
