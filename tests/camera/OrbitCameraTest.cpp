// The orbit camera: turn rates of keys, drags and the automatic turn, the damping, the zoom
// gestures it hands to the main controller, and its freeze switch.
#include "FlightRig.hpp"

#include "app/Molecule3D.hpp"
#include "engine/core/Screen.hpp"
#include "model/MoleculeModel.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using camera_test::FlightRig;
using camera_test::TurnDegrees;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Compares two rotations by the angle between them, in degrees. Callers widen the bound where many
// frames add up, and tighten it where a single frame is checked.
void ExpectTurn(const Quaternion& expected, const Quaternion& actual, float degrees = 0.01f) {
    EXPECT_LT(TurnDegrees(expected, actual), degrees)
        << "expected " << expected.x << " " << expected.y << " " << expected.z << " " << expected.w
        << ", got " << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

// The turn the molecule really shows. It follows desiredRotation with damping, so the tests check
// the two separately.
Quaternion RootTurn(const FlightRig& rig) { return rig.molecule->transform()->rotation(); }

TEST(OrbitCamera, InitPublishesTheRootAndTheCamera) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    EXPECT_EQ(rig.molecule->transform(), UI::UIData::RootPrinc.get());
    EXPECT_EQ(rig.camera, maxCamera::LocCamera.get());
    EXPECT_EQ(rig.loadBox, rig.orbit->LoadBox.get());
    // An assertion that ends the test, since the next line dereferences the target.
    ASSERT_TRUE(rig.orbit->target);
    EXPECT_EQ("Cam Target", rig.orbit->target->name());
}

// The controller is looked up during initialisation. Adding it later has no effect until the
// component is switched off and on, which runs that step again.
TEST(OrbitCamera, InitTakesTheMainControllerOfLoadBox) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    EXPECT_EQ(rig.orbit->Molecule3DComp.get(), nullptr);
    auto* controller = rig.loadBox->AddComponent<Molecule3D>();
    rig.orbit->SetEnabled(false);
    rig.orbit->SetEnabled(true);
    EXPECT_EQ(rig.orbit->Molecule3DComp.get(), controller);
}

// A key adds one degree to desiredRotation in each frame, and the root then closes a share of the
// gap equal to frame time times dampening, 20 / 60 = 1/3. The first frame therefore shows 1 degree
// desired and 0.33 on the root.
TEST(OrbitCamera, HeldKeysTurnOneDegreePerFrameBeforeDamping) {
    struct Case {
        KeyCode key;
        Vector3 euler;  // the desired turn after one frame, as Euler(x, y, z)
    };
    const Case cases[] = {
        {KeyCode::RightArrow, {0, 1, 0}}, {KeyCode::Z, {0, 1, 0}},   {KeyCode::LeftArrow, {0, -1, 0}},
        {KeyCode::X, {0, -1, 0}},         {KeyCode::UpArrow, {-1, 0, 0}}, {KeyCode::E, {-1, 0, 0}},
        {KeyCode::DownArrow, {1, 0, 0}},  {KeyCode::Q, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        engine::TestHarness harness;
        FlightRig rig(harness);
        harness.input().PressKey(c.key);
        harness.Step();
        ExpectTurn(engine::Euler(c.euler), rig.orbit->desiredRotation);
        // At 60 frames per second and a dampening of 20 the root covers a third of the way.
        ExpectTurn(engine::Euler(c.euler / 3.0f), RootTurn(rig), 1e-3f);
        // With the frame above this makes 30 frames, hence 30 degrees.
        harness.Step(29);
        ExpectTurn(engine::Euler(c.euler * 30.0f), rig.orbit->desiredRotation, 0.05f);
        // Still catching up: the root trails the desired turn by about two frames' worth.
        const float lag = TurnDegrees(rig.orbit->desiredRotation, RootTurn(rig));
        // Each frame adds 1 degree to the gap and then leaves two thirds of it. The gap settles
        // where (2 + 1) x 2/3 = 2.
        EXPECT_NEAR(2.0f, lag, 0.05f);
        harness.input().ReleaseKey(c.key);
        // With no key held the remaining gap shrinks by a third per frame, so after 60 frames the
        // root has in effect arrived.
        harness.Step(60);
        ExpectTurn(engine::Euler(c.euler * 30.0f), RootTurn(rig), 0.05f);
    }
}

// One left drag, shared by the two tests below. The start point selects the screen band, and the
// band decides which mouse axis counts and which axis the molecule turns about.
struct DragCase {
    const char* band;
    Vector2 start;
    Vector2 move;   // pixels in one frame
    Vector3 euler;  // desired turn after that frame
};

// The middle answers to both mouse axes, the right band only to vertical motion, and the top band
// only to horizontal motion. In the bottom band horizontal motion rolls the molecule about z.
TEST(OrbitCamera, LeftDragsTurnByBand) {
    // Screen 1280 x 720; "Mouse X"/"Mouse Y" read 0.1 per pixel, so 10 pixels give 1 and a
    // turn of 1 x 400 x 0.02 = 8 degrees.
    const DragCase cases[] = {
        {"middle, horizontal", {600, 360}, {10, 0}, {0, 8, 0}},
        {"middle, vertical", {600, 360}, {0, 10}, {-8, 0, 0}},
        {"right band", {1200, 360}, {0, 10}, {-8, 0, 0}},
        {"right band ignores x", {1200, 360}, {10, 0}, {0, 0, 0}},
        {"top band", {600, 700}, {10, 0}, {0, 8, 0}},
        {"top band ignores y", {600, 700}, {0, 5}, {0, 0, 0}},
        {"bottom band rolls", {600, 40}, {10, 0}, {0, 0, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        engine::TestHarness harness;
        engine::Screen::SetSize(1280, 720);
        FlightRig rig(harness);
        // Going to the start point before the press keeps this jump out of the drag.
        harness.input().MoveMouse(c.start);
        harness.Step();
        harness.input().PressMouse(0);
        harness.Step();
        // The press alone must not turn anything, so the later figure comes from the ten pixels
        // only.
        ExpectTurn(engine::QuaternionIdentity(), rig.orbit->desiredRotation);
        harness.input().MoveMouse(c.start + c.move);
        harness.Step();
        ExpectTurn(engine::Euler(c.euler), rig.orbit->desiredRotation, 1e-3f);
    }
}

// With the default speeds both axes give 8 degrees, so a band using the wrong speed would go
// unnoticed in the test above. Unequal speeds separate them: 1 x 400 x 0.02 = 8 against 1 x 100 x
// 0.02 = 2.
TEST(OrbitCamera, EachBandTurnsWithItsOwnSpeed) {
    // xSpeed 400 gives 8 degrees for 10 pixels, ySpeed 100 gives 2: the middle's vertical drag and
    // the bottom band's roll take ySpeed, the right band's vertical drag takes xSpeed.
    const DragCase cases[] = {
        {"middle, horizontal", {600, 360}, {10, 0}, {0, 8, 0}},
        {"middle, vertical", {600, 360}, {0, 10}, {-2, 0, 0}},
        {"right band", {1200, 360}, {0, 10}, {-8, 0, 0}},
        {"top band", {600, 700}, {10, 0}, {0, 8, 0}},
        {"bottom band rolls", {600, 40}, {10, 0}, {0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        engine::TestHarness harness;
        engine::Screen::SetSize(1280, 720);
        FlightRig rig(harness);
        rig.orbit->xSpeed = 400.0f;
        rig.orbit->ySpeed = 100.0f;
        harness.input().MoveMouse(c.start);
        harness.Step();
        harness.input().PressMouse(0);
        harness.Step();
        harness.input().MoveMouse(c.start + c.move);
        harness.Step();
        ExpectTurn(engine::Euler(c.euler), rig.orbit->desiredRotation, 1e-3f);
    }
}

// The drag of 100 pixels would give 80 degrees, but the key in the same frame leaves just its own
// single degree.
TEST(OrbitCamera, AKeyWinsOverADragInTheSameFrame) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    harness.input().MoveMouse({600, 360});
    harness.Step();
    harness.input().PressMouse(0);
    harness.Step();
    ExpectTurn(engine::QuaternionIdentity(), rig.orbit->desiredRotation);
    harness.input().MoveMouse({700, 360});
    harness.input().PressKey(KeyCode::DownArrow);
    harness.Step();
    ExpectTurn(engine::Euler(1, 0, 0), rig.orbit->desiredRotation);
    // The next frame without the key drags again.
    harness.input().ReleaseKey(KeyCode::DownArrow);
    harness.input().MoveMouse({710, 360});
    harness.Step();
    // The skipped 100 pixels are not made up later: only the 10 from 700 to 710 count. The new
    // turn is multiplied on the right, so it acts about axes already turned by the key.
    ExpectTurn(engine::Euler(1, 0, 0) * engine::Euler(0, 8, 0), rig.orbit->desiredRotation, 1e-3f);
}

// A button call stores an increment that the next step uses up. By the expected values upxDeg
// turns about y and downzDeg about z, one degree each.
TEST(OrbitCamera, ManipulatorButtonsGiveOneIncrement) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    rig.orbit->upxDeg();
    harness.Step();
    ExpectTurn(engine::Euler(0, 1, 0), rig.orbit->desiredRotation);
    rig.orbit->downzDeg();
    harness.Step();
    ExpectTurn(engine::Euler(0, 1, 0) * engine::Euler(0, 0, 1), rig.orbit->desiredRotation);
    harness.Step();  // the increments last one step
    ExpectTurn(engine::Euler(0, 1, 0) * engine::Euler(0, 0, 1), rig.orbit->desiredRotation);
}

// The rate is per second, not per frame: 80 / 60 = 4/3 degrees in a frame. The lag behind it is
// twice that, 8/3, by the same damping as with the keys.
TEST(OrbitCamera, AutomaticTurnRunsAtEightyDegreesPerSecondAndStopsWithSetAutoMove) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    rig.orbit->automove = true;
    harness.Step(60);
    ExpectTurn(engine::Euler(0, 80, 0), rig.orbit->desiredRotation, 0.01f);
    // The root trails by the damping lag: two frames of 4/3 degrees.
    EXPECT_NEAR(80.0f - 8.0f / 3.0f, TurnDegrees(engine::QuaternionIdentity(), RootTurn(rig)), 0.05f);

    // Sent by name to the object that carries the orbit component. The handler must change both
    // the component's flag and the static toggle of the interface, or the two would disagree.
    rig.loadBox->SendMessage("SetAutoMove", false);
    EXPECT_FALSE(rig.orbit->automove);
    EXPECT_FALSE(UI::GUIMoleculeController::toggle_NA_AUTOMOVE);
    // Lets the remaining lag of 8/3 degrees die out, so the snapshot that follows is a true
    // resting turn.
    harness.Step(30);
    const Quaternion settled = RootTurn(rig);
    harness.Step(60);
    ExpectTurn(settled, RootTurn(rig), 1e-3f);

    rig.loadBox->SendMessage("SetAutoMove", true);
    EXPECT_TRUE(UI::GUIMoleculeController::toggle_NA_AUTOMOVE);
    harness.Step(30);
    // Half a second at 80 degrees gives 40, less the lag of 8/3, about 37.
    EXPECT_GT(TurnDegrees(settled, RootTurn(rig)), 30.0f);
}

// RotHor and RotVer carry a sign and turn at the automatic rate while they are set: 15 frames x
// 4/3 = 20 degrees.
TEST(OrbitCamera, RotationArrowsTakeOverFromTheAutomaticTurn) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    rig.orbit->automove = true;
    harness.Step(30);
    // What the app's left arrow does on pointer enter, then on exit.
    rig.orbit->automove = false;
    rig.orbit->RotHor = -1;
    // Taken from the desired turn rather than the root, which still lags behind the automatic turn
    // at this moment.
    const Quaternion before = rig.orbit->desiredRotation;
    harness.Step(15);
    ExpectTurn(before * engine::Euler(0, -20, 0), rig.orbit->desiredRotation, 0.05f);
    rig.orbit->RotHor = 0;
    harness.Step(30);
    const Quaternion settled = RootTurn(rig);
    harness.Step(30);
    ExpectTurn(settled, RootTurn(rig), 1e-3f);

    rig.orbit->RotVer = 1;
    const Quaternion beforeUp = rig.orbit->desiredRotation;
    harness.Step(15);
    // A positive RotVer turns by +x, the sense of the down arrow key.
    ExpectTurn(beforeUp * engine::Euler(20, 0, 0), rig.orbit->desiredRotation, 0.05f);
}

// A right drag shifts desiredDistance, and its sign picks the message sent in each frame: negative
// sends ZoomIn, positive ZoomOut. Ten pixels up change it by 1 x 200 / 60 = 3.33 downwards.
TEST(OrbitCamera, RightDragZoomsThroughTheController) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    // The expected figures below are plain differences from zero, so the test stops if the rig
    // starts elsewhere.
    ASSERT_EQ(0.0f, maxCamera::desiredDistance);  // the camera object sits on its target
    harness.input().MoveMouse({600, 300});
    harness.Step();
    harness.input().PressMouse(1);
    harness.Step();
    EXPECT_EQ(0, rig.probe->count("ZoomIn") + rig.probe->count("ZoomOut"));  // exactly 0: none

    harness.input().MoveMouse({600, 310});  // up: "Mouse Y" = 1
    harness.Step();
    EXPECT_NEAR(-200.0f / 60.0f, maxCamera::desiredDistance, 1e-4f);
    EXPECT_EQ(1, rig.probe->count("ZoomIn"));
    harness.Step(3);  // held still: the sign stays, one message per frame
    EXPECT_EQ(4, rig.probe->count("ZoomIn"));

    // The move has to outweigh the earlier one, because the value builds up while the button is
    // held: -3.33 + 13.33 = 10. Ten pixels down would only bring it back to zero.
    harness.input().MoveMouse({600, 270});  // down by 40 pixels: "Mouse Y" = -4
    harness.Step();
    EXPECT_EQ(1, rig.probe->count("ZoomOut"));

    harness.input().ReleaseMouse(1);
    harness.Step();
    // The release clears the distance, so no further message follows.
    EXPECT_EQ(0.0f, maxCamera::desiredDistance);
    EXPECT_EQ(1, rig.probe->count("ZoomOut"));
}

// In switch mode the ToParticle callback runs once in each frame with an active drag, whichever of
// the two buttons drives it.
TEST(OrbitCamera, RightDragSwitchesToParticlesFirstInSwitchMode) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    int toParticle = 0;
    rig.orbit->ToParticle = [&] { ++toParticle; };
    UI::UIData::switchmode = true;
    harness.input().PressMouse(1);
    harness.Step(2);
    EXPECT_EQ(2, toParticle);
    // The release frame only ends the zoom; the left drag starts in the next one.
    harness.input().ReleaseMouse(1);
    harness.input().PressMouse(0);
    harness.Step();
    EXPECT_EQ(2, toParticle);
    harness.Step();
    EXPECT_EQ(3, toParticle);
    // The flag is static and would carry over into later tests. Failed EXPECT checks do not leave
    // the function, so this line is still reached.
    UI::UIData::switchmode = false;
}

// The gap between the fingers is compared with that of the frame before. A smaller gap zooms out,
// 400 to 300, while a larger or unchanged one zooms in, so resting fingers send a message each
// frame.
TEST(OrbitCamera, TwoFingersZoomInOrOut) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    harness.input().TouchDown(0, {400, 360});
    harness.input().TouchDown(1, {800, 360});
    harness.Step();
    EXPECT_EQ(1, rig.probe->count("ZoomIn"));  // at rest: in
    harness.Step(2);
    EXPECT_EQ(3, rig.probe->count("ZoomIn"));

    harness.input().TouchMove(0, {450, 360});  // together
    harness.input().TouchMove(1, {750, 360});
    harness.Step();
    EXPECT_EQ(1, rig.probe->count("ZoomOut"));

    // The gap grows from 300 to 600, which adds one ZoomIn to the three so far.
    harness.input().TouchMove(0, {300, 360});  // apart
    harness.input().TouchMove(1, {900, 360});
    harness.Step();
    EXPECT_EQ(4, rig.probe->count("ZoomIn"));
    EXPECT_EQ(1, rig.probe->count("ZoomOut"));

    // The fingers stay down here, so the switch alone must stop the messages.
    rig.orbit->zoomEnabled = false;
    harness.Step(3);
    EXPECT_EQ(4, rig.probe->count("ZoomIn"));
}

// Automatic turn, key and pinch are all active at once, so one of them slipping past the stop
// would show up in the root's turn or in the message count.
TEST(OrbitCamera, CameraStopFreezesTheWholeInputStep) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    rig.orbit->automove = true;
    maxCamera::cameraStop = true;
    harness.input().PressKey(KeyCode::RightArrow);
    harness.input().TouchDown(0, {400, 360});
    harness.input().TouchDown(1, {800, 360});
    harness.Step(10);
    ExpectTurn(engine::QuaternionIdentity(), RootTurn(rig));
    EXPECT_EQ(0, rig.probe->count("ZoomIn"));
    maxCamera::cameraStop = false;
    harness.Step();
    // The inputs are still held, so one frame is enough: even the key's single degree leaves a
    // third of a degree on the root.
    EXPECT_GT(TurnDegrees(engine::QuaternionIdentity(), RootTurn(rig)), 0.1f);
}

// Turning needs targetRoot and is skipped without it, leaving desiredRotation untouched. The zoom
// does not depend on it: five frames, five messages.
TEST(OrbitCamera, WithoutARootOnlyTheZoomWorks) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    rig.orbit->targetRoot = nullptr;
    rig.orbit->automove = true;
    harness.input().TouchDown(0, {400, 360});
    harness.input().TouchDown(1, {800, 360});
    harness.Step(5);
    ExpectTurn(engine::QuaternionIdentity(), rig.orbit->desiredRotation);
    EXPECT_EQ(5, rig.probe->count("ZoomIn"));
}

TEST(OrbitCamera, SwitchingOnAgainReinitialises) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    // Holding the reference from before the restart lets the test tell the kept pivot from a new
    // one of the same name.
    const engine::Ref<engine::GameObject> pivot = rig.orbit->target;
    rig.loadBox->transform()->SetPosition({0, 0, -30});
    rig.loadBox->transform()->SetRotation(engine::Euler(0, 90, 0));
    rig.orbit->SetEnabled(false);
    rig.orbit->SetEnabled(true);
    // Initialisation measures the distance again from the object to the pivot, here from z = -30
    // to the origin, and sets the desired zoom distance to match.
    EXPECT_FLOAT_EQ(30.0f, rig.orbit->distance);
    EXPECT_FLOAT_EQ(30.0f, maxCamera::desiredDistance);
    EXPECT_TRUE(pivot == rig.orbit->target);  // the pivot is kept, not made again
    ExpectTurn(engine::Euler(0, 90, 0), rig.orbit->desiredRotation);
    // The object's own turn becomes a one-off increment: 90 degrees between the right axes.
    EXPECT_NEAR(90.0f, rig.orbit->xDeg, 1e-3f);
    // A turn about y leaves the up direction alone, so nothing goes into this increment.
    EXPECT_NEAR(0.0f, rig.orbit->yDeg, 1e-3f);
}

// Only the z of cameraLocation is used: (1, 2, -40) puts the rig at (0, 0, -40). The values set
// first all differ from the expected ones, so a field that is not reset shows up.
TEST(OrbitCamera, ToCenterResetsTheRig) {
    engine::TestHarness harness;
    FlightRig rig(harness);
    Molecule::Model::MoleculeModel::cameraLocation = {1, 2, -40};
    rig.loadBox->transform()->SetPosition({5, 5, 5});
    rig.loadBox->transform()->SetRotation(engine::Euler(0, 45, 0));
    rig.camera->transform()->SetLocalPosition({3, 0, 0});
    rig.camera->transform()->SetRotation(engine::Euler(10, 0, 0));
    rig.orbit->weight = 0.7f;
    rig.orbit->centerChanged = true;
    rig.orbit->ToCenter();
    EXPECT_EQ(Vector3(0, 0, -40), rig.loadBox->transform()->position());
    EXPECT_EQ(Vector3(0, 0, 0), rig.camera->transform()->localPosition());
    ExpectTurn(engine::QuaternionIdentity(), rig.loadBox->transform()->rotation());
    ExpectTurn(engine::QuaternionIdentity(), rig.camera->transform()->rotation());
    EXPECT_FALSE(rig.orbit->centerChanged);
    EXPECT_EQ(0.0f, rig.orbit->weight);
    // The orbit distance must follow the new place, or later zooming would start from an outdated
    // value.
    EXPECT_FLOAT_EQ(40.0f, rig.orbit->distance);
    // The location is static, so it is written back for tests that run afterwards.
    Molecule::Model::MoleculeModel::cameraLocation = {10, 10, 10};
}

// The wrap comes before the clamp: 400 becomes 40 and lies within the limits, whereas clamping
// first would give 80. Angles within one turn go straight to the clamp, so -90 ends at -80.
TEST(OrbitCamera, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {{-400, -80, 80, -40}, {400, -80, 80, 40}, {100, -80, 80, 80}, {-90, -80, 80, -80},
                          {30, -80, 80, 30}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.expected, maxCamera::ClampAngle(c.angle, c.min, c.max));
}

}  // namespace
