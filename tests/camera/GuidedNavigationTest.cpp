// Guided navigation of the orbit camera: the rig's steps around, over and under the molecule,
// the guided keys, and the approach of a computed best view.
#include "FlightRig.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "model/MoleculeModel.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using camera_test::FlightRig;
using camera_test::TurnDegrees;
using engine::KeyCode;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
    EXPECT_LT(engine::Distance(expected, actual), tolerance)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got (" << actual.x << ", "
        << actual.y << ", " << actual.z << ")";
}

// Degrees of the rig's position about the vertical axis.
float Azimuth(const Vector3& p) { return std::atan2(p.x, p.z) * engine::kRad2Deg; }

// The molecule bounds and the interface flags are static and outlive a test, so they are reset
// around each one. The molecule box is 24 high, from y = -12 to 12.
class GuidedNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        MoleculeModel::Reset();
        // The bounds are written after the reset, which could otherwise overwrite them.
        MoleculeModel::MinValue = Vector3(-10.0f, -12.0f, -10.0f);
        MoleculeModel::MaxValue = Vector3(10.0f, 12.0f, 10.0f);
        rig = std::make_unique<FlightRig>(harness);
    }
    void TearDown() override {
        // The rig was built on the harness, so it goes first, while the harness and the static
        // state it may refer to are still there.
        rig.reset();
        MoleculeModel::Reset();
        UIData::ResetToDefaults();
    }
    // Navigation moves this object. The best-view approach is checked on the camera's own
    // transform instead.
    engine::Transform* Rig() { return rig->loadBox->transform(); }

    engine::TestHarness harness;
    std::unique_ptr<FlightRig> rig;
};

TEST_F(GuidedNavigationTest, TheStepIsTheMoleculesHeightOver120) {
    EXPECT_FLOAT_EQ(maxCamera::SpeedNavigation(), 24.0f / 120.0f);
    MoleculeModel::MinValue.y = 3.0f;
    MoleculeModel::MaxValue.y = 9.0f;
    // Here the expected figure is 9 + 3 = 12, the sum of the two bounds, just as 12 + 12 = 24
    // above.
    EXPECT_FLOAT_EQ(maxCamera::SpeedNavigation(), 12.0f / 120.0f);
}

// One unit from the axis the rig turns instead of rising. Up turns by six times nav_speed, 0.5 x 6
// = 3 degrees, and down by a fixed 6. Both add to the same count and turn the same way, so the
// azimuth goes 3, then 9.
TEST_F(GuidedNavigationTest, NearTheAxisUpTurnsByTheSpeedAndDownByASixDegreeStep) {
    Rig()->SetPosition(Vector3(0.0f, 0.0f, 1.0f));
    rig->orbit->nav_speed = 0.5f;
    rig->orbit->goUpConstrained();
    EXPECT_NEAR(std::fabs(Azimuth(Rig()->position())), 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->orbit->angle, 3.0f);
    rig->orbit->goDownConstrained();
    EXPECT_NEAR(std::fabs(Azimuth(Rig()->position())), 9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->orbit->angle, 9.0f);
    EXPECT_FLOAT_EQ(Rig()->position().y, 0.0f);

    // Half a turn near the axis is the limit; away from it the count starts again.
    rig->orbit->angle = 180.0f;
    rig->orbit->goUpConstrained();
    EXPECT_NEAR(std::fabs(Azimuth(Rig()->position())), 9.0f, 1e-3f);
    Rig()->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    // This call only clears the count; the rig does not rise until a later one.
    rig->orbit->goUpConstrained();
    EXPECT_FLOAT_EQ(rig->orbit->angle, 0.0f);
    ExpectNear(Vector3(0.0f, 0.0f, -20.0f), Rig()->position());
}

// Far from the axis a step changes the height alone. The pitch of 20 is removed, the heading of 30
// is kept, and the orbit target moves along the axis to the rig's new height.
TEST_F(GuidedNavigationTest, AlongsideTheMoleculeTheRigRisesOrSinksByOneStepAndLevelsItself) {
    Rig()->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    Rig()->SetEulerAngles(Vector3(20.0f, 30.0f, 0.0f));
    rig->orbit->goUpConstrained();
    ExpectNear(Vector3(0.0f, 1.0f, -20.0f), Rig()->position());
    ExpectNear(Vector3(0.0f, 30.0f, 0.0f), Rig()->eulerAngles());
    ExpectNear(Vector3(0.0f, 1.0f, 0.0f), rig->orbit->target->transform()->position());
    // Down sinks while the rig travels in the lower sense; the frame rate sets the step.
    MoleculeModel::FPS = "60";
    rig->orbit->goDownConstrained();
    ExpectNear(Vector3(0.0f, 1.0f - 0.2f, -20.0f), Rig()->position());
    EXPECT_FLOAT_EQ(rig->orbit->nav_speed, 0.2f);
    MoleculeModel::FPS = "25";
    rig->orbit->nav_speed = 2.0f;
    rig->orbit->goUpConstrained();
    EXPECT_FLOAT_EQ(rig->orbit->nav_speed, 2.0f);
    ExpectNear(Vector3(0.0f, 2.8f, -20.0f), Rig()->position());
}

// At y = 12 the rig has reached the top bound, so this call flips up_part and down_part. The flags
// persist between calls, which is why the keys still act in reverse once the rig is put back at y
// = 5.
TEST_F(GuidedNavigationTest, PassingOverTheTopReversesTheSenseOfTheKeys) {
    Rig()->SetPosition(Vector3(0.0f, 12.0f, -20.0f));
    rig->orbit->goUpConstrained();
    EXPECT_FALSE(UIData::up_part);
    EXPECT_TRUE(UIData::down_part);
    EXPECT_TRUE(rig->orbit->isabove);
    // It faces the top of the axis and climbs over it in its own up direction.
    ExpectNear(Vector3(0.0f, 13.0f, -20.0f), Rig()->position());
    ExpectNear(Vector3(0.0f, 12.0f, 0.0f), rig->orbit->target->transform()->position());
    // Back alongside, up now sinks and down rises.
    Rig()->SetPosition(Vector3(0.0f, 5.0f, -20.0f));
    rig->orbit->goUpConstrained();
    EXPECT_NEAR(Rig()->position().y, 4.0f, 1e-4f);
    rig->orbit->goDownConstrained();
    EXPECT_NEAR(Rig()->position().y, 5.0f, 1e-4f);

    // Under the bottom the sense turns back.
    Rig()->SetPosition(Vector3(0.0f, -12.0f, -20.0f));
    rig->orbit->goDownConstrained();
    EXPECT_TRUE(UIData::down_part);
    EXPECT_FALSE(UIData::up_part);
    EXPECT_TRUE(rig->orbit->isunder);
    // The target is pinned to the lower end of the axis, which the rig faces from its own height.
    ExpectNear(Vector3(0.0f, -12.0f, 0.0f), rig->orbit->target->transform()->position());
}

// In guided mode the keys carry the rig around a still molecule. The cases share one rig, so
// position, rotation and sense are restored before each key.
TEST_F(GuidedNavigationTest, GuidedArrowKeysMoveTheRigAndLeaveTheMoleculeAlone) {
    UIData::guided = true;
    Rig()->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    struct Case {
        KeyCode key;
        Vector3 axis;  // of the turn about the vertical line through the rig's height
        // Ten frames raise the rig to y = 10, short of the top at 12, so the sense does not
        // reverse in the middle of a case.
        float risePerFrame;
    };
    const Vector3 right(0.0f, -1.0f, 0.0f), left(0.0f, 1.0f, 0.0f), none(0.0f);
    const Case cases[] = {
        {KeyCode::RightArrow, right, 0.0f}, {KeyCode::Z, right, 0.0f},    {KeyCode::LeftArrow, left, 0.0f},
        {KeyCode::X, left, 0.0f},           {KeyCode::UpArrow, none, 1.0f}, {KeyCode::E, none, 1.0f},
        {KeyCode::DownArrow, none, -1.0f},  {KeyCode::Q, none, -1.0f},
    };
    const Vector3 start(0.0f, 0.0f, -20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Rig()->SetPositionAndRotation(start, engine::QuaternionIdentity());
        // A sense left reversed would swap the expected rise and fall.
        UIData::up_part = true;
        UIData::down_part = false;
        harness.input().PressKey(c.key);
        harness.Step(10);
        harness.input().ReleaseKey(c.key);
        // The frame after the release must add no motion, since the expected figures cover ten
        // frames.
        harness.Step();
        // One degree per frame, the same turn as ten single degrees about that axis.
        const Vector3 turned = engine::Rotate(engine::AngleAxis(10.0f, c.axis), start);
        ExpectNear(turned + Vector3(0.0f, 10.0f * c.risePerFrame, 0.0f), Rig()->position());
        // Ten degrees at radius 20 move the rig by 2 x 20 x sin 5 = 3.49, so the horizontal keys
        // exceed 3. The vertical ones have a zero axis and must give no turn.
        EXPECT_EQ(engine::Distance(turned, start) > 3.0f, c.axis != none);
        EXPECT_LT(TurnDegrees(engine::QuaternionIdentity(), rig->molecule->transform()->rotation()), 1e-3);
        EXPECT_LT(TurnDegrees(engine::QuaternionIdentity(), rig->orbit->desiredRotation), 1e-3);
    }
    // The two horizontal senses are opposite turns.
    EXPECT_GT(engine::Distance(engine::Rotate(engine::AngleAxis(10.0f, right), start),
                               engine::Rotate(engine::AngleAxis(10.0f, left), start)), 6.0f);
}

// cameraStop blocks neither of these two paths. Three held frames lift the rig by 3, and the
// panoramic blend then carries it from x = 4, z = -20 to the axis at that same height.
TEST_F(GuidedNavigationTest, HeldNavigationAndThePanoramicModeActAlsoWhileTheCameraIsStopped) {
    maxCamera::cameraStop = true;
    Rig()->SetPosition(Vector3(4.0f, 0.0f, -20.0f));
    rig->orbit->navigationUp = true;
    harness.Step(3);
    EXPECT_NEAR(Rig()->position().y, 3.0f, 1e-4f);
    rig->orbit->navigationUp = false;
    rig->orbit->panoramic = true;
    // Starting the blend at zero makes 60 frames exactly the second it needs.
    rig->orbit->weight = 0.0f;
    harness.Step(60);
    // The blend weight grows by the frame time and reaches 1 after a second: on the axis.
    ExpectNear(Vector3(0.0f, 3.0f, 0.0f), Rig()->position(), 1e-3f);
}

// The approach starts 23.5 units away and closes in by shrinking steps, so it is checked by trend
// first and for its end only much later.
TEST_F(GuidedNavigationTest, TheBestViewIsApproachedWithAMarkerOnTheTargetThenLookedAt) {
    engine::Transform* camera = rig->camera->transform();
    camera->SetPosition(Vector3(5.0f, 5.0f, -50.0f));
    maxCamera::optim_target = Vector3(1.0f, 2.0f, 3.0f);
    maxCamera::optim_cam_position = Vector3(1.0f, 2.0f, -27.0f);
    UIData::optim_view = true;
    const float start = engine::Distance(camera->position(), maxCamera::optim_cam_position);

    // Opened before the first step, because the "optim: " message is written during it.
    engine::LogCapture log;
    harness.Step();
    engine::GameObject* marker = engine::GameObject::Find("Target");
    ASSERT_NE(marker, nullptr);
    ExpectNear(maxCamera::optim_target, marker->transform()->position());
    ExpectNear(Vector3(4.0f), marker->transform()->localScale());
    auto* renderer = marker->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material()->color(), engine::Color::magenta());
    EXPECT_TRUE(log.Contains("optim: "));

    float last = start;
    for (int second = 0; second < 10; ++second) {
        harness.Step(60);
        const float now = engine::Distance(camera->position(), maxCamera::optim_cam_position);
        // The distance must fall in each second, not just overall, so an overshoot that moves away
        // again would fail.
        EXPECT_LT(now, last);
        last = now;
        const Vector3 toTarget = engine::Normalize(maxCamera::optim_target - camera->position());
        // The camera keeps facing the target while it travels; the bound allows about 0.8 degrees.
        EXPECT_GT(engine::Dot(camera->forward(), toTarget), 0.9999f);
    }
    EXPECT_LT(last, 0.15f * start);
    // After ten seconds the approach is still running. The final phase may begin only once the
    // camera has all but arrived, which the following minute of frames leaves time for.
    EXPECT_FALSE(log.Contains("LookAt phase"));
    harness.Step(60 * 60);
    EXPECT_TRUE(log.Contains("LookAt phase"));
    EXPECT_FALSE(rig->orbit->ApproachPhase);
    ExpectNear(maxCamera::optim_cam_position, camera->position(), 1e-4f);
    int markers = 0;
    // The comparison adds 1 for each root object of that name. The marker must be made once, not
    // again in each frame of the approach.
    for (engine::GameObject* root : harness.world().rootObjects()) markers += root->name() == "Target";
    EXPECT_EQ(markers, 1);
}

}  // namespace
