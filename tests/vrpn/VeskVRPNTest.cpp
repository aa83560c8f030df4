// The device library opened as the viewer opens it, against the real vrpn_server and the
// project's device server on VRPN's server classes.
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "native/VeskVRPN/VeskVRPN.h"
#include "vrpn/DeviceServers.hpp"

namespace {

using namespace std::chrono_literals;
using vrpn_test::PumpUntil;

// The types come from the library's header through decltype, which needs no linking; the addresses
// are looked up at run time. A changed signature in the header therefore shows up where these
// pointers are called.
struct Api {
    decltype(&VRPNServerStart) serverStart;
    decltype(&VRPNServerStop) serverStop;
    decltype(&VRPNServerLoop) serverLoop;
    decltype(&VRPNServerConnected) serverConnected;
    decltype(&VRPNAnalogStart) analogStart;
    decltype(&VRPNAnalogNumReports) analogNum;
    decltype(&VRPNAnalogReports) analogReports;
    decltype(&VRPNButtonStart) buttonStart;
    decltype(&VRPNButtonReports) buttonReports;
    decltype(&VRPNButtonNumReports) buttonNum;
    decltype(&VRPNForceFeedbackInit) forceInit;
    decltype(&VRPNForceFeedbackSetForce) setForce;
    decltype(&VRPNTrackerStart) trackerStart;
    decltype(&VRPNTrackerPosReport) trackerPos;
    decltype(&VRPNTrackerNumPosReports) trackerNum;
    decltype(&VRPNTrackerPosReports) trackerReports;
    decltype(&VRPNTrackerVelReport) trackerVel;
};

class VeskVRPNTest : public ::testing::Test {
protected:
    // RTLD_NOW makes unresolved symbols fail here rather than at the first call, and RTLD_LOCAL
    // keeps the library's symbols out of the lookup for other libraries. Because the library is
    // never closed, later tests in the process get the same loaded copy with its state.
    void SetUp() override {
        handle_ = ::dlopen(BRIMVALE_VESKVRPN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << ::dlerror();
        Bind(api.serverStart, "VRPNServerStart");
        Bind(api.serverStop, "VRPNServerStop");
        Bind(api.serverLoop, "VRPNServerLoop");
        Bind(api.serverConnected, "VRPNServerConnected");
        Bind(api.analogStart, "VRPNAnalogStart");
        Bind(api.analogNum, "VRPNAnalogNumReports");
        Bind(api.analogReports, "VRPNAnalogReports");
        Bind(api.buttonStart, "VRPNButtonStart");
        Bind(api.buttonReports, "VRPNButtonReports");
        Bind(api.buttonNum, "VRPNButtonNumReports");
        Bind(api.forceInit, "VRPNForceFeedbackInit");
        Bind(api.setForce, "VRPNForceFeedbackSetForce");
        Bind(api.trackerStart, "VRPNTrackerStart");
        Bind(api.trackerPos, "VRPNTrackerPosReport");
        Bind(api.trackerNum, "VRPNTrackerNumPosReports");
        Bind(api.trackerReports, "VRPNTrackerPosReports");
        Bind(api.trackerVel, "VRPNTrackerVelReport");
    }
    // The library stays loaded: the program never unloads it either.
    void TearDown() override {
        // TearDown runs even when SetUp failed, and then the pointer may still be null. Stopping
        // the server here keeps a connection from reaching the next test through the library that
        // stays loaded.
        if (api.serverStop != nullptr) api.serverStop();
    }
    // F is deduced from the slot, so the looked-up address takes the type declared in Api. The
    // ASSERT leaves only this function; SetUp goes on with the other names, and GoogleTest then
    // skips the test body.
    template <class F>
    void Bind(F& slot, const char* name) {
        slot = reinterpret_cast<F>(::dlsym(handle_, name));
        ASSERT_NE(slot, nullptr) << name;
    }
    // The connection only comes about while the loop is pumped, so the wait calls serverLoop until
    // the flag is up. Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT here
    // returns from this helper and not from the test.
    void Connect(const std::string& host) {
        api.serverStart(nullptr, host.c_str());
        ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return api.serverConnected() != 0; })) << "no connection to " << host;
    }

    // Starts as all null pointers, which the check in TearDown depends on.
    Api api{};
    void* handle_ = nullptr;
};

// The packed records' doubles are not aligned: they are read by value, never by reference.
struct Pose {
    int32_t sensor;
    double pos[3], quat[4];
};
// The offsets are taken from the packed record and the doubles copied as bytes into the aligned
// Pose, so no misaligned double is ever accessed in place.
Pose Unpack(const VeskTrackerReport& report) {
    Pose pose;
    pose.sensor = report.sensor;
    std::memcpy(pose.pos, reinterpret_cast<const char*>(&report) + offsetof(VeskTrackerReport, pos), sizeof pose.pos);
    std::memcpy(pose.quat, reinterpret_cast<const char*>(&report) + offsetof(VeskTrackerReport, quat), sizeof pose.quat);
    return pose;
}

// Buffers filled with a pattern, to see which ones a read wrote.
template <class Report>
struct Buffers {
    // The pointers refer to elements of storage, which gets its full size here and must not grow
    // afterwards. A copy of the object would still point into the storage of the original.
    explicit Buffers(int count) : storage(count), pointers(count) {
        for (int i = 0; i < count; ++i) {
            std::memset(static_cast<void*>(&storage[i]), 0xAB, sizeof(Report));
            pointers[i] = &storage[i];
        }
    }
    // One changed byte is enough to count as written, so a partly filled record is noticed too.
    bool Untouched(int i) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&storage[i]);
        for (std::size_t b = 0; b < sizeof(Report); ++b)
            if (bytes[b] != 0xAB) return false;
        return true;
    }
    std::vector<Report> storage;
    std::vector<Report*> pointers;
};

// The configuration sets up one tracker sensor and two buttons, which is why the sensor must be 0
// and the button 0 or 1 in the checks below. The waits ask for more tracker reports than the first
// read takes, so some are left to compare.
TEST_F(VeskVRPNTest, TrackerAndButtonReportsOfTheRealServerArriveWithinTheCountsAsked) {
    vrpn_test::RealServer server;
    server.Start("vrpn_Tracker_NULL Tracker0 1 200.0\nvrpn_Button_Example Button0 2 50.0\n");
    ASSERT_NO_FATAL_FAILURE(Connect("127.0.0.1:" + std::to_string(server.port)));
    const std::string tracker = server.Address("Tracker0"), buttons = server.Address("Button0");
    api.trackerStart(tracker.c_str(), 3, 20);
    api.buttonStart(buttons.c_str(), 20);
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return api.trackerNum(tracker.c_str()) >= 5; }));
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return api.buttonNum(buttons.c_str()) >= 4; }));

    // Three asked of five or more pending: three written from buffer 0, the fourth untouched.
    Buffers<VeskTrackerReport> poses(4);
    int32_t count = 3;
    // The loop is not pumped between this count and the one after the read, so the difference is
    // exactly what the read took: five pending would leave two.
    const int32_t pendingBefore = api.trackerNum(tracker.c_str());
    api.trackerReports(tracker.c_str(), poses.pointers.data(), &count);
    ASSERT_EQ(count, 3);
    EXPECT_TRUE(poses.Untouched(3));
    for (int i = 0; i < 3; ++i) {
        const Pose pose = Unpack(poses.storage[i]);
        EXPECT_EQ(pose.sensor, 0);
        EXPECT_EQ(pose.pos[0], 0.0);  // the null tracker stays at the origin
        EXPECT_EQ(pose.quat[3], 1.0);
    }
    EXPECT_EQ(api.trackerNum(tracker.c_str()), pendingBefore - 3) << "each report is handed over once";

    // Without clearing, a button read hands the same reports over again; -1 takes every
    // button and a button number only its own events.
    Buffers<VeskButtonReport> events(20);
    // The count is overwritten with the number delivered, so every read sets it to the buffer size
    // again.
    int32_t all = 20;
    api.buttonReports(buttons.c_str(), events.pointers.data(), &all, nullptr, -1, 0);
    ASSERT_GE(all, 4);
    // Counts button 1 in the full read, to predict the filtered one. If six events hold three of
    // button 1, the filtered read must return three and leave three pending.
    int ofButton1 = 0;
    for (int i = 0; i < all; ++i) {
        EXPECT_TRUE(events.storage[i].button == 0 || events.storage[i].button == 1);
        EXPECT_TRUE(events.storage[i].state == 0 || events.storage[i].state == 1);
        ofButton1 += events.storage[i].button == 1;
    }
    EXPECT_TRUE(events.Untouched(all));
    EXPECT_EQ(api.buttonNum(buttons.c_str()), all);
    Buffers<VeskButtonReport> only1(20);
    int32_t one = 20;
    // Reads button 1 with the clear flag set: only the events handed over may go, and those of
    // button 0 must stay in the queue.
    api.buttonReports(buttons.c_str(), only1.pointers.data(), &one, nullptr, 1, 1);
    EXPECT_EQ(one, ofButton1);
    for (int i = 0; i < one; ++i) EXPECT_EQ(only1.storage[i].button, 1);
    EXPECT_EQ(api.buttonNum(buttons.c_str()), all - ofButton1);

    // The velocity of a tracker that reports none is zero, with the identity rotation.
    VeskTrackerReport velocity;
    // Filled with a pattern first, so that the zeros and the identity found below must have been
    // written by the library.
    std::memset(static_cast<void*>(&velocity), 0xAB, sizeof velocity);
    api.trackerVel(tracker.c_str(), &velocity, nullptr, 0);
    const Pose still = Unpack(velocity);
    EXPECT_EQ(still.pos[0], 0.0);
    EXPECT_EQ(still.pos[2], 0.0);
    EXPECT_EQ(still.quat[3], 1.0);
}

// Sends known values through each kind of device and checks them at the other end: analog
// channels, pose and velocity from the server to the library, and forces the other way.
TEST_F(VeskVRPNTest, AnalogChannelsAndForcesTravelWithTheirValues) {
    vrpn_test::TestServer server;
    server.Start();
    ASSERT_NO_FATAL_FAILURE(Connect(server.Host()));
    ASSERT_TRUE(server.process.WaitForLine("client", 5s));
    const std::string mouse = server.Address("device0"), omni = server.Address("Omni");
    api.analogStart(mouse.c_str(), 1000);
    api.trackerStart(omni.c_str(), 3, 20);
    api.forceInit(omni.c_str());
    // The remotes announce themselves on their first loops; reports sent before are not theirs.
    for (int i = 0; i < 50; ++i) {
        api.serverLoop();
        std::this_thread::sleep_for(1ms);
    }
    server.process.Send("analog 0.5 -0.25 1 0.125 -1 2");
    // Two records of different length show that num_channel belongs to each report: six channels
    // in the first, three in the second.
    server.process.Send("analog 1 2 3");
    // There is no pending count for a velocity, so it is sent before the pose, and the arrival of
    // the pose is the signal to read both.
    server.process.Send("velocity 0 0.5 -1 2");
    server.process.Send("pose 0 0.1 0.2 0.3 0 0 0.7071068 0.7071068");
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return api.analogNum(mouse.c_str()) >= 2; }));
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return api.trackerNum(omni.c_str()) >= 1; }));

    Buffers<VeskAnalogReport> reports(20);
    int32_t n = 20;
    api.analogReports(mouse.c_str(), reports.pointers.data(), &n, nullptr, 1);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(reports.storage[0].num_channel, 6);
    const double sent[6] = {0.5, -0.25, 1, 0.125, -1, 2};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(reports.storage[0].channel[c], sent[c]) << c;
    ASSERT_EQ(reports.storage[1].num_channel, 3);
    EXPECT_EQ(reports.storage[1].channel[2], 3.0);
    EXPECT_EQ(api.analogNum(mouse.c_str()), 0);

    Buffers<VeskTrackerReport> pose(1);
    int32_t one = 1;
    api.trackerReports(omni.c_str(), pose.pointers.data(), &one);
    ASSERT_EQ(one, 1);
    EXPECT_DOUBLE_EQ(Unpack(pose.storage[0]).pos[1], 0.2);
    EXPECT_DOUBLE_EQ(Unpack(pose.storage[0]).quat[2], 0.7071068);
    VeskTrackerReport velocity{};
    api.trackerVel(omni.c_str(), &velocity, nullptr, 0);
    const Pose moving = Unpack(velocity);
    EXPECT_EQ(moving.pos[0], 0.5);
    EXPECT_EQ(moving.pos[1], -1.0);
    EXPECT_EQ(moving.pos[2], 2.0);

    // The values include a zero force, which must be delivered like any other, and decimals with
    // no exact float form. They are compared for equality, so they must come back as the same
    // floats.
    const std::array<float, 3> forces[] = {{0.25f, -1.5f, 6.0f}, {0, 0, 0}, {-0.0019f, 1e-3f, 3.3f}};
    for (const auto& f : forces) api.setForce(f[0], f[1], f[2]);
    api.setForce(std::nanf(""), 0, 0);  // not finite: not sent
    std::vector<std::array<float, 3>> received;
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return (received = server.Forces()).size() >= 3; }));
    // The wait above ends as soon as three forces are there. Listening a little longer gives a
    // fourth the time to show up, so the exact count also proves that the NaN force was held back.
    server.process.Drain(100ms);
    received = server.Forces();
    ASSERT_EQ(received.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(received[i], forces[i]) << i;
}

// Of 62 poses sent, the two with nan or inf are dropped, and 60 remain with x from 0 to 59. A
// queue started with 20 must keep the last twenty, x from 40 to 59.
TEST_F(VeskVRPNTest, AFloodIsCutToTheQueueAndNotFinitePosesAreDropped) {
    vrpn_test::TestServer server;
    server.Start();
    ASSERT_NO_FATAL_FAILURE(Connect(server.Host()));
    const std::string omni = server.Address("Omni");
    api.trackerStart(omni.c_str(), 3, 20);
    for (int i = 0; i < 50; ++i) {
        api.serverLoop();
        std::this_thread::sleep_for(1ms);
    }
    server.process.Send("pose 0 nan 0 0 0 0 0 1");
    server.process.Send("pose 0 0 0 0 0 0 inf 1");
    for (int i = 0; i < 60; ++i) server.process.Send("pose 0 " + std::to_string(i) + " 0 0 0 0 0 1");
    // The pose with x = 59 is sent last, so seeing it as the latest means the flood has come
    // through. This read must leave the queue alone, or the count of 20 below would not hold.
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] {
        VeskTrackerReport last{};
        api.trackerPos(omni.c_str(), &last, nullptr, 0);
        return Unpack(last).pos[0] == 59.0;
    }));
    ASSERT_EQ(api.trackerNum(omni.c_str()), 20) << "a queue holds the number its device was started with";
    Buffers<VeskTrackerReport> poses(20);
    int32_t n = 20;
    api.trackerReports(omni.c_str(), poses.pointers.data(), &n);
    ASSERT_EQ(n, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Unpack(poses.storage[i]).pos[0], 40.0 + i) << "the newest twenty, in order";
}

// These calls have no server or no valid device behind them; the test checks that they return,
// report nothing and leave the caller's buffers as they were.
TEST_F(VeskVRPNTest, AMissingOrLostServerAndBadAddressesLeaveTheLibraryQuiet) {
    // Nobody listens: never connected, and every read comes back empty.
    api.serverStart(nullptr, ("127.0.0.1:" + std::to_string(vrpn_test::FreePort())).c_str());
    for (int i = 0; i < 20; ++i) api.serverLoop();
    EXPECT_EQ(api.serverConnected(), 0);

    const std::string longName(500, 'x');
    const std::string withHost = longName + "@127.0.0.1";
    // In order: no host part, an empty host, an empty name, an empty string, and a name of 500
    // characters with and without a host. Each is used for every kind of device and then read
    // under the same name.
    for (const char* name : {"Omni", "Omni@", "@127.0.0.1", "", withHost.c_str(), longName.c_str()}) {
        api.trackerStart(name, 3, 20);
        api.buttonStart(name, 20);
        api.analogStart(name, 1000);
        api.forceInit(name);
        EXPECT_EQ(api.trackerNum(name), 0) << name;
        Buffers<VeskButtonReport> events(2);
        // Starts at 2 so that the zero expected afterwards must come from the library and not from
        // the initial value.
        int32_t count = 2;
        api.buttonReports(name, events.pointers.data(), &count, nullptr, -1, 1);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(events.Untouched(0));
    }
    // Nothing is checked about the result here; a null name only has to come back without a crash,
    // as does the force sent with no connection.
    api.trackerNum(nullptr);
    api.setForce(1, 2, 3);
    api.serverLoop();

    // A server that goes away mid-session: the connection flag drops, reads stay empty.
    vrpn_test::TestServer server;
    server.Start();
    // Starts a new connection without stopping the failed one first, so serverStart must also work
    // as a replacement.
    ASSERT_NO_FATAL_FAILURE(Connect(server.Host()));
    const std::string omni = server.Address("Omni");
    api.buttonStart(omni.c_str(), 20);
    server.process.Stop();
    // The loss is only noticed while the loop runs, so the wait pumps until the flag drops.
    ASSERT_TRUE(PumpUntil(api.serverLoop, [&] { return api.serverConnected() == 0; }));
    EXPECT_EQ(api.buttonNum(omni.c_str()), 0);
    // A force sent after the loss must be harmless both in the call itself and in the loop that
    // follows it.
    api.setForce(1, 0, 0);
    api.serverLoop();
}

}  // namespace
