// The manager's calling order, the 3-D mouse, the buttons and force laws, and the picker, on
// the logging stand-in of the device library.
#include <cmath>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/physics/Collider.hpp"
#include "vrpn/VRPNFixture.hpp"

namespace vrpn_test {
namespace {

using VRPNDeviceTest = VRPNTest;

// Walks one manager through its life: devices added, server started, connection awaited, devices
// polled, connection lost, manager destroyed. TakeCalls empties the log as it returns it, so each
// check sees only the calls made since the previous one.
TEST_F(VRPNDeviceTest, TheManagerAndItsDevicesCallTheLibraryInTheirOrder) {
    VRPNManager* manager = AddManager();
    ASSERT_NE(manager, nullptr);
    GameObject* picker = AddHaptic(*manager);
    ASSERT_NE(picker, nullptr);
    manager->addDevice(VRPNManager::MouseAddress, VRPNDeviceType::Mouse3DConnexion);
    EXPECT_EQ(analog->manager.get(), manager);
    // Force feedback starts inside addDevice, before any connection.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"VRPNForceFeedbackInit"});
    EXPECT_THROW(manager->addDevice(VRPNManager::MouseAddress, VRPNDeviceType::Mouse3DConnexion), std::invalid_argument);
    EXPECT_EQ(manager->devices.size(), 2u);

    // The first frame starts the manager; it is connected only once the server says so.
    harness->Step();
    std::vector<std::string> calls = TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "VRPNServerStart");
    EXPECT_EQ(calls[1], "VRPNServerConnected");
    EXPECT_EQ(Count(calls, "VRPNServerStart"), 1);
    harness->Step(3);
    calls = TakeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"VRPNServerLoop", "VRPNServerConnected", "VRPNServerLoop",
                                                "VRPNServerConnected", "VRPNServerLoop", "VRPNServerConnected"}))
        << "no device starts while the server is not connected";
    EXPECT_FALSE(manager->initialized);

    FakeLibrary::connected = true;
    harness->Step(3);
    calls = TakeCalls();
    for (const char* start : {"VRPNAnalogStart", "VRPNButtonStart", "VRPNTrackerStart"}) EXPECT_EQ(Count(calls, start), 1) << start;
    EXPECT_EQ(Count(calls, "VRPNServerLoop"), 3);
    // Each loop precedes its connection check.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == "VRPNServerLoop") {
            ASSERT_LT(i + 1, calls.size());
            EXPECT_EQ(calls[i + 1], "VRPNServerConnected");
        }
    // Nothing pending: counts asked, no report read; the picker always reads its velocity.
    for (const char* read : {"VRPNAnalogReports", "VRPNButtonReports", "VRPNTrackerPosReports"})
        EXPECT_EQ(Count(calls, read), 0) << read;
    EXPECT_GE(Count(calls, "VRPNAnalogNumReports"), 2);
    EXPECT_GE(Count(calls, "VRPNTrackerVelReport"), 2);

    FakeLibrary::analog.push_back(FakeLibrary::Analog({0, 0, 0, 0, 0, 0}));
    FakeLibrary::buttons.push_back({{0, 0}, 0, 1});
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0, 0, 0));
    harness->Step();
    calls = TakeCalls();
    for (const char* read : {"VRPNAnalogReports", "VRPNButtonReports", "VRPNTrackerPosReports"})
        EXPECT_EQ(Count(calls, read), 1) << read;
    for (const char* start : {"VRPNAnalogStart", "VRPNButtonStart", "VRPNTrackerStart"}) EXPECT_EQ(Count(calls, start), 0);

    // A lost connection does not stop started devices.
    FakeLibrary::connected = false;
    // This frame runs with the queue empty, so the manager meets the lost connection first; the
    // report queued afterwards must still be read.
    harness->Step();
    FakeLibrary::analog.push_back(FakeLibrary::Analog({0, 0, 0, 0, 0, 0}));
    harness->Step();
    EXPECT_EQ(Count(TakeCalls(), "VRPNAnalogReports"), 1);

    engine::DestroyImmediate(VRPNManager::vrpnManager.get());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"VRPNServerStop"});
}

// An Api without entry points stands for the missing library. The frames must return normally and
// leave the manager uninitialized, and once the full table is back a single frame must reach
// VRPNServerLoop.
TEST_F(VRPNDeviceTest, AMissingLibraryEndsTheStepWithItsReasonAndIsTriedAgain) {
    VRPN::Api empty;
    VRPN::Library::Override(&empty);
    VRPNManager* manager = AddManager();
    ASSERT_NE(manager, nullptr);
    harness->Step(2);
    EXPECT_FALSE(manager->initialized);
    EXPECT_EQ(VRPN::Library::lastError(), "the VRPN entry point VRPNServerLoop is not provided");
    VRPN::Library::Override(&table);
    harness->Step();
    EXPECT_EQ(Count(TakeCalls(), "VRPNServerLoop"), 1);
}

// ---- 3-D mouse

class AnalogTest : public VRPNDeviceTest {
protected:
    // The device is added before the connection is reported, then two frames bring it to its
    // started state. A fatal failure here keeps the test body from running on a mouse that never
    // started.
    void SetUp() override {
        VRPNDeviceTest::SetUp();
        manager = AddManager();
        ASSERT_NE(manager, nullptr);
        manager->addDevice(VRPNManager::MouseAddress, VRPNDeviceType::Mouse3DConnexion);
        FakeLibrary::connected = true;
        harness->Step(2);
        ASSERT_TRUE(analog->initialized);
    }
    // One frame with these reports; returns the translation added to (xoffset, yoffset, distance).
    Vector3 Frame(const std::vector<VRPN::AnalogReport>& reports) {
        // The offsets add up over the frames, so the difference isolates this one; analog->rot is
        // not accumulated and is compared as it stands.
        const Vector3 before{analog->xoffset, analog->yoffset, analog->distance};
        for (const auto& report : reports) FakeLibrary::analog.push_back(report);
        harness->Step();
        return Vector3{analog->xoffset, analog->yoffset, analog->distance} - before;
    }
    VRPNManager* manager = nullptr;
};

// A pan or zoom step is channel times sign times speed: -0.25 on channel 2 has sign +1 and speed
// 2, so yoffset moves by -0.5. Rotation has no speed factor: 0.5 on channel 3 gives rot.x 0.5.
// Channels 4 and 5 go to rot.z and rot.y with their sign changed.
TEST_F(AnalogTest, ChannelsMapToPanZoomAndTurnThroughTheDeadZoneAndSigns) {
    struct Case {
        std::vector<double> channels;
        Vector3 moved;  // xoffset, yoffset, distance, speeds 2
        Vector3 rot;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 0, 0}, {-2, 0, 0}, {0, 0, 0}},        // x inverted by default
        {{0, 1, 0, 0, 0, 0}, {0, 0, -2}, {0, 0, 0}},        // channel 1 is the zoom, inverted
        {{0, 0, 1, 0, 0, 0}, {0, 2, 0}, {0, 0, 0}},         // channel 2 is the vertical pan
        {{0.25, 0, -0.25, 0, 0, 0}, {-0.5, -0.5, 0}, {0, 0, 0}},  // exactly the threshold passes
        {{0.2499, -0.2499, 0.2499, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0, 0.5, 0, 0}, {0, 0, 0}, {0.5, 0, 0}},     // rotation channels are never inverted
        {{0, 0, 0, 0, 0.5, 0}, {0, 0, 0}, {0, 0, -0.5}},
        {{0, 0, 0, 0, 0, 0.5}, {0, 0, 0}, {0, -0.5, 0}},
        {{1, 1, 1, 1, 1}, {0, 0, 0}, {0, 0, 0}},            // five channels contribute nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.channels));
        ExpectNear(Frame({FakeLibrary::Analog(c.channels)}), c.moved);
        ExpectNear(analog->rot, c.rot);
    }
}

// The divisor is the number of reports in the batch, not of the usable ones. Here x is 4 * 1 / 5 =
// 0.8, which times sign -1 and speed 2 is -1.6, while rot.x is the plain mean.
TEST_F(AnalogTest, ABatchIsAveragedOverEveryReportAndTheToggleFlipsTheSharedSigns) {
    // Four six-channel reports of x = 1 and one of another channel count: a mean of 0.8.
    std::vector<VRPN::AnalogReport> batch(4, FakeLibrary::Analog({1, 0, 0, 1, 0, 0}));
    batch.push_back(FakeLibrary::Analog({9, 9, 9}));
    ExpectNear(Frame(batch), {-1.6f, 0, 0});
    ExpectNear(analog->rot, {0.8f, 0, 0});
    // A frame without reports must clear rot, or the view would go on turning after the mouse is
    // let go.
    ExpectNear(Frame({}), {0, 0, 0});
    ExpectNear(analog->rot, {0, 0, 0});

    // The toggle already acts in the frame that reads the report: the signs turn from (-1, 1, -1)
    // to (1, -1, 1), so ones on the first three channels move x by 2, y by -2 and distance by 2.
    analog->axisInverted = true;
    ExpectNear(Frame({FakeLibrary::Analog({1, 1, 1, 0, 0, 0})}), {2, -2, 2});
    EXPECT_EQ(VRPNAnalogController::invertionVector, Vector3(1, -1, 1));
    analog->axisInverted = false;
    Frame({});
    EXPECT_EQ(VRPNAnalogController::invertionVector, Vector3(-1, 1, -1));

    // Not finite channels drop the report from the sums but not from the count.
    const double nan = std::nan("");
    // One of the two reports is usable: 1 / 2 = 0.5, times -1 and 2, gives -1. Dropping the other
    // from the count as well would give -2.
    ExpectNear(Frame({FakeLibrary::Analog({nan, 0, 0, 0, 0, 0}), FakeLibrary::Analog({1, 0, 0, 0, 0, 0})}),
               {-1.0f, 0, 0});
}

// The position follows from the rotation R: back along R's forward by the distance, then across
// and up by the offsets in R's own axes. Before any turn, at a distance of 50, that is (2, 2,
// -50).
TEST_F(AnalogTest, TheViewStaysItsDistanceBehindTheOriginShiftedByTheOffsets) {
    Frame({FakeLibrary::Analog({-1, 0, 1, 0, 0, 0})});  // xoffset 2, yoffset 2
    harness->Step();
    const engine::Transform* box = loadBox->transform();
    const engine::Quaternion R = box->rotation();
    ExpectNear(box->position(), -(R * engine::kForward) * analog->distance + R * Vector3(2, 2, 0));
    ExpectNear(box->position(), {2, 2, -50}, 1e-3f);
    // Turning: a rotation around y moves the view on a circle of the same radius.
    for (int i = 0; i < 10; ++i) Frame({FakeLibrary::Analog({0, 0, 0, 0, 0, -1})});
    // Without proof that the view has turned, the radius check below would also pass for a box
    // that never moved.
    EXPECT_GT(std::abs(engine::EulerAngles(box->rotation()).y), 1.0f);
    EXPECT_NEAR(glm::length(box->position() - box->rotation() * Vector3(2, 2, 0)), 50.0f, 1e-3f);
}

// ---- Buttons and force feedback

class HapticTest : public VRPNDeviceTest {
protected:
    void SetUp() override {
        VRPNDeviceTest::SetUp();
        manager = AddManager();
        ASSERT_NE(manager, nullptr);
        picker = AddHaptic(*manager);
        ASSERT_NE(picker, nullptr);
        force = picker->GetComponent<VRPNForceFeedback>();
        controller = picker->GetComponent<VRPNPickerController>();
        // The atom tool is tested on its own.
        engine::DestroyImmediate(picker->GetComponent<VRPNAtomSelector>());
        ASSERT_NE(force, nullptr);
        ASSERT_TRUE(force->initialized);
    }
    // Returns what one call handed to the library, after checking that it sent exactly one force.
    // When nothing was sent, the NAN values make the caller's comparisons fail instead of reading
    // an empty list.
    std::array<float, 3> Sent(const std::function<void()>& call) {
        FakeLibrary::forces.clear();
        call();
        EXPECT_EQ(FakeLibrary::forces.size(), 1u);
        return FakeLibrary::forces.empty() ? std::array<float, 3>{NAN, NAN, NAN} : FakeLibrary::forces.back();
    }
    VRPNManager* manager = nullptr;
    GameObject* picker = nullptr;
    VRPNForceFeedback* force = nullptr;
    VRPNPickerController* controller = nullptr;
};

// The expected magnitude at distance d is 6 / (1 + exp(4 - d))^2. At d = 4 this is 6 / 2^2 = 1.5,
// and far out it levels off at 6.
TEST_F(HapticTest, ThePullLawIsALogisticStepInTheFrameOfLoadBox) {
    struct Case {
        Vector3 v;
        float magnitude;
    };
    // The formula does not reach 0 at d = 0, so the shortest vectors are cut off: 1e-6 must give
    // 0, while 1e-4 already gives the small value of the formula.
    const Case cases[] = {{{0, 0, 0}, 0.0f}, {{0, 0, 1e-6f}, 0.0f}, {{4, 0, 0}, 1.5f}, {{0, 0, 0.0f}, 0.0f},
                          {{0, -4, 0}, 1.5f}, {{0, 0, 1e-4f}, 6.0f / std::pow(1 + std::exp(4.0f - 1e-4f), 2.0f)},
                          {{0, 0, 100}, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.v));
        const auto f = Sent([&] { force->setLinearForceForVector(c.v); });
        EXPECT_NEAR(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]), c.magnitude, 1e-5f);
    }
    // Along the vector, z mirrored on sending; at 0 the bell's foot is about 0.0019.
    const auto along = Sent([&] { force->setLinearForceForVector({0, 0, 4}); });
    EXPECT_NEAR(along[2], -1.5f, 1e-5f);
    EXPECT_NEAR(force->LinearForce({0, 0, 1e-4f}).z, 0.0019f, 2e-4f);
    // In the frame of "LoadBox", its scale included: at scale 2 a world distance of 8 is 4.
    loadBox->transform()->SetLocalScale(Vector3(2.0f));
    // The turn puts the box's +z on world +x. The world vector (8, 0, 0) thus becomes (0, 0, 4) in
    // the box, where the pull is 1.5.
    loadBox->transform()->SetRotation(engine::Euler(0, 90, 0));
    const auto scaled = Sent([&] { force->setLinearForceForVector({8, 0, 0}); });
    EXPECT_NEAR(scaled[0], 0.0f, 1e-5f);
    EXPECT_NEAR(scaled[2], -1.5f, 1e-4f) << "world +x is the box's +z, mirrored on sending";
}

// The pull is a bell over the distance, 0.7 * exp(-(d - 1.8)^2 / 1.28). At 0.6 and 3.0 the square
// is 1.44, so both give 0.7 * exp(-1.125), about 0.227; at 10 nothing measurable is left.
TEST_F(HapticTest, TheMagnetPeaksAtItsMeanAndIsDampedByTheArmsVelocity) {
    controller->trackerVelocity = {0.1f, -0.2f, 0.3f};
    picker->transform()->SetPosition({0, 0, 0});
    struct Case {
        float d;
        float pull;
    };
    const Case cases[] = {{1.8f, 0.7f}, {0.6f, 0.7f * std::exp(-1.125f)}, {3.0f, 0.7f * std::exp(-1.125f)}, {10.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const auto f = Sent([&] { force->setForceForAtomPosition({c.d, 0, 0}); });
        // The velocity (0.1, -0.2, 0.3) is subtracted from the pull and z is then mirrored, which
        // leaves -0.1, 0.2 and 0.3 as the constant parts in each case.
        EXPECT_NEAR(f[0], c.pull - 0.1f, 1e-4f);
        EXPECT_NEAR(f[1], 0.2f, 1e-5f);
        EXPECT_NEAR(f[2], 0.3f, 1e-5f);
    }
    // MagnetForce already contains the damping; adding 0.1 back leaves the bare pull.
    EXPECT_NEAR(force->MagnetForce({0.6f, 0, 0}).x + 0.1f, 0.2275f, 1e-3f);
    // At the atom only the damping term is sent.
    const auto at = Sent([&] { force->setForceForAtomPosition({0, 0, 0}); });
    EXPECT_EQ(at, (std::array<float, 3>{-0.1f, 0.2f, 0.3f}));
    // Without a picker the damping velocity is (1, 1, 1).
    engine::DestroyImmediate(controller);
    const auto alone = Sent([&] { force->setForceForAtomPosition({0, 0, 0}); });
    EXPECT_EQ(alone, (std::array<float, 3>{-1.0f, -1.0f, 1.0f}));
}

// No manager has started this component, so its three senders must stay silent. The two
// preconditions of startDevice are then met one at a time, first the manager, then the device
// name.
TEST_F(HapticTest, NothingIsSentBeforeTheForceFeedbackStarts) {
    GameObject* other = GameObject::Create("arm");
    auto* idle = other->AddComponent<VRPNForceFeedback>();
    FakeLibrary::forces.clear();
    idle->resetForce();
    idle->setLinearForceForVector({5, 0, 0});
    idle->setForceForAtomPosition({1, 0, 0});
    EXPECT_TRUE(FakeLibrary::forces.empty());
    EXPECT_FALSE(idle->startDevice()) << "no manager";
    idle->setManager(manager);
    EXPECT_FALSE(idle->startDevice()) << "no device name";
    idle->setDeviceName("Omni@localhost");
    EXPECT_TRUE(idle->startDevice()) << "the connection is not waited for";
    EXPECT_EQ(Sent([&] { idle->resetForce(); }), (std::array<float, 3>{0, 0, 0}));
}

TEST_F(HapticTest, EveryButtonEventReachesEachSubscriberInOrder) {
    std::vector<std::string> seen;
    VRPNButtonController::OnButton.Subscribe([&](VRPNButtonController::VRPNButtonReport r) {
        seen.push_back("a" + std::to_string(r.button) + ":" + std::to_string(r.state));
    });
    VRPNButtonController::OnButton.Subscribe([&](VRPNButtonController::VRPNButtonReport r) {
        seen.push_back("b" + std::to_string(r.button) + ":" + std::to_string(r.state));
    });
    FakeLibrary::connected = true;
    harness->Step(2);
    // A frame takes at most 20 reports: the first gives 20 * 2 = 40 entries, the second the other
    // 5 * 2, 50 in all. Report i fills entries 2i and 2i + 1, so the one with state 2, i = 3,
    // starts at entry 6.
    for (int i = 0; i < 25; ++i) FakeLibrary::buttons.push_back({{0, 0}, i % 2, i == 3 ? 2 : 1});
    harness->Step();
    ASSERT_EQ(seen.size(), 40u) << "twenty reports a frame, each to both subscribers";
    EXPECT_EQ(seen[0], "a0:1");
    EXPECT_EQ(seen[1], "b0:1");
    EXPECT_EQ(seen[6], "a1:2") << "other states are delivered too";
    harness->Step();
    EXPECT_EQ(seen.size(), 50u);
}

// ---- Picker

class PickerTest : public HapticTest {
protected:
    void SetUp() override {
        HapticTest::SetUp();
        FakeLibrary::connected = true;
        harness->Step(2);
        ASSERT_TRUE(controller->initialized);
    }
    void Press(int button, int state) {
        FakeLibrary::buttons.push_back({{0, 0}, button, state});
        harness->Step();
    }
    GameObject* Box() { return controller->cube.get(); }
};

TEST_F(PickerTest, TheWorkspaceBoxHasTheArmsExtentsAtTheDefaultScale) {
    ASSERT_NE(Box(), nullptr);
    ExpectNear(Box()->transform()->localScale(), {0.4377494f * 60, 0.30287654f * 60, 0.21240595f * 120});
    ExpectNear(Box()->transform()->localScale(), {26.26f, 18.17f, 25.49f}, 0.01f);
    EXPECT_EQ(Box()->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(Box()->transform()->parent(), nullptr) << "the box is not a child of the picker";
}

// Position is scaled by 60, 60 and 120 with z mirrored: (0.1, 0.2, 0.1) becomes (6, 12, -12). The
// mirror also changes the sign of the quaternion's x and y and leaves z and w. Using the second
// report would give (30, 30, -60).
TEST_F(PickerTest, OnlyTheFirstReportOfABatchMovesThePickerInTheFrameOfLoadBox) {
    loadBox->transform()->SetPosition({1, 2, 3});
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.1, 0.2, 0.1, 0.1, 0.2, 0.3, 0.9));
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.5, 0.5, 0.5));
    harness->Step();
    ExpectNear(controller->trackerPos, {6, 12, -12});
    EXPECT_NEAR(controller->trackerQuat.x, -0.1f, 1e-6f);
    EXPECT_NEAR(controller->trackerQuat.y, -0.2f, 1e-6f);
    EXPECT_NEAR(controller->trackerQuat.z, 0.3f, 1e-6f);
    EXPECT_NEAR(controller->trackerQuat.w, 0.9f, 1e-6f);
    EXPECT_TRUE(FakeLibrary::poses.empty()) << "the batch was read whole";
    // The picker eases towards 20 units in front of the box, plus the arm's position.
    for (int i = 0; i < 100; ++i) harness->Step();
    ExpectNear(picker->transform()->position(), Vector3(1, 2, 23) + Vector3(6, 12, -12), 1e-3f);
    // The velocity arrives mirrored in z.
    FakeLibrary::velocity.pos[0] = 1;
    FakeLibrary::velocity.pos[2] = 2;
    harness->Step();
    ExpectNear(controller->trackerVelocity, {1, 0, -2});
}

// While the clutch is held, the hand drives the box instead of the picker. The scale is the
// starting one times 1 plus the change in the quaternion's z: from 0.1 to 0.6 gives 60 * 1.5 = 90
// and 120 * 1.5 = 180.
TEST_F(PickerTest, AClutchHoldsThePickerMovesTheBoxAndTheTwistScalesIt) {
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.1, 0, 0, 0, 0, 0.1, 1));
    harness->Step();
    Press(1, 1);
    ASSERT_TRUE(controller->moveWorkspace);
    const Vector3 held = controller->trackerPos;
    // The hand moves and twists by +0.5: the picker holds, the scale grows by half.
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.3, 0, 0, 0, 0, 0.6, 1));
    harness->Step();
    ExpectNear(controller->trackerPos, held);
    EXPECT_NEAR(controller->xCoef, 90.0f, 1e-3f);
    EXPECT_NEAR(controller->zCoef, 180.0f, 1e-3f);
    ExpectNear(Box()->transform()->localScale(), {0.4377494f * 90, 0.30287654f * 90, 0.21240595f * 180}, 1e-3f);
    // Falling by 1 from the start of the clutch makes it 0.
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.3, 0, 0, 0, 0, -0.9, 1));
    harness->Step();
    EXPECT_NEAR(controller->xCoef, 0.0f, 1e-4f);
    // The scale is worked out from the start of the clutch, not from the last frame, so twisting
    // back to 0.6 brings 90 again even from 0.
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.3, 0, 0, 0, 0, 0.6, 1));
    harness->Step();
    // A button-0 report ends the clutch; the offset stays and the picker follows the hand again.
    Press(0, 1);
    EXPECT_FALSE(controller->moveWorkspace);
    const Vector3 offset = controller->clutchingOffset;
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.4, 0, 0, 0, 0, 0.6, 1));
    harness->Step();
    ExpectNear(controller->trackerPos, Vector3(0.4f * 90, 0, 0) + offset);
}

// The clutch first leaves a nonzero offset on purpose: if frames without reports added it again,
// trackerPos would creep away and the later comparison would show it.
TEST_F(PickerTest, WithoutReportsThePickerDoesNotDrift) {
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.1, 0.1, 0.1));
    harness->Step();
    Press(1, 1);
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0.3, 0.1, 0.1));
    harness->Step();
    Press(1, 0);
    ASSERT_GT(glm::length(controller->clutchingOffset), 1.0f);
    // Easing needs time to settle; after that, the next 60 frames can tell drift from a picker
    // still on its way.
    for (int i = 0; i < 100; ++i) harness->Step();
    const Vector3 rest = controller->trackerPos, place = picker->transform()->position();
    for (int i = 0; i < 60; ++i) harness->Step();
    ExpectNear(controller->trackerPos, rest);
    ExpectNear(picker->transform()->position(), place, 1e-3f);
    // Not finite reports are dropped too.
    FakeLibrary::poses.push_back(FakeLibrary::Pose(NAN, 0, 0));
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0, 0, 0, 0, 0, 0, INFINITY));
    harness->Step();
    // The infinite rotation came second in the batch above, and only the first report of a batch
    // moves the picker. Sent alone, it is really put to the test.
    FakeLibrary::poses.push_back(FakeLibrary::Pose(0, 0, 0, 0, 0, 0, INFINITY));
    harness->Step();
    ExpectNear(controller->trackerPos, rest);
}

}  // namespace
}  // namespace vrpn_test
