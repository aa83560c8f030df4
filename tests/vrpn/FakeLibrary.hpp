// A stand-in for the device library that logs every call by name and hands over the reports a
// test queued, honouring the library's contract (at most the count asked, from buffer 0).
#pragma once

#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "tools/VRPNLibrary.hpp"

namespace vrpn_test {

// The entries built by Table capture nothing and reach their data through these statics, so one
// log and one set of queues serve the whole process. Whatever a test queues or logs stays for the
// next one until Reset runs, which is why the fixtures call it before installing the table.
struct FakeLibrary {
    static inline std::vector<std::string> calls;
    static inline bool connected = false;
    static inline std::deque<VRPN::AnalogReport> analog;
    static inline std::deque<VRPN::ButtonReport> buttons;
    static inline std::deque<VRPN::TrackerReport> poses;
    static inline VRPN::TrackerReport velocity{};
    static inline std::vector<std::array<float, 3>> forces;

    static void Reset() {
        calls.clear();
        connected = false;
        analog.clear();
        buttons.clear();
        poses.clear();
        velocity = VRPN::TrackerReport{};
        // A cleared report has an all-zero quaternion, which is no rotation; w sits at index 3, so
        // setting it to 1 gives the identity.
        velocity.quat[3] = 1.0;
        forces.clear();
    }

    // Each value goes to the channel of the same index and num_channel takes the size of the list,
    // so {0.5, -1} gives two channels and leaves the rest zero. The list must fit in the report's
    // channel array.
    static VRPN::AnalogReport Analog(std::vector<double> channels) {
        VRPN::AnalogReport report{};
        report.num_channel = static_cast<std::int32_t>(channels.size());
        for (std::size_t i = 0; i < channels.size(); ++i) report.channel[i] = channels[i];
        return report;
    }
    // The quaternion is given in the order x, y, z, w, and its defaults form the identity, so
    // three numbers are enough for a pose without rotation.
    static VRPN::TrackerReport Pose(double x, double y, double z, double qx = 0, double qy = 0, double qz = 0,
                                    double qw = 1) {
        VRPN::TrackerReport report{};
        report.pos[0] = x;
        report.pos[1] = y;
        report.pos[2] = z;
        report.quat[0] = qx;
        report.quat[1] = qy;
        report.quat[2] = qz;
        report.quat[3] = qw;
        return report;
    }

    // The count works both ways: it comes in as the number of buffers and goes out as the number
    // written. With five reports queued and a count of 3, buffers 0 to 2 are filled and two
    // reports stay; asking for 3 again returns 2. An empty queue or a count of zero writes nothing
    // and returns 0.
    template <class Report>
    static void Hand(std::deque<Report>& queue, Report** buffers, std::int32_t* count) {
        std::int32_t written = 0;
        while (written < *count && !queue.empty()) {
            std::memcpy(static_cast<void*>(buffers[written++]), &queue.front(), sizeof(Report));
            queue.pop_front();
        }
        *count = written;
    }

    static VRPN::Api Table() {
        VRPN::Api api;
        api.VRPNServerStart = [](const char*, const char*) { calls.push_back("VRPNServerStart"); };
        api.VRPNServerStop = [] { calls.push_back("VRPNServerStop"); };
        api.VRPNServerLoop = [] { calls.push_back("VRPNServerLoop"); };
        // The flag is read at call time, so a test can connect or disconnect in mid-run without
        // building a new table.
        api.VRPNServerConnected = [] {
            calls.push_back("VRPNServerConnected");
            return static_cast<std::int32_t>(connected);
        };
        api.VRPNAnalogStart = [](const char*, std::int32_t) { calls.push_back("VRPNAnalogStart"); };
        api.VRPNAnalogNumReports = [](const char*) {
            calls.push_back("VRPNAnalogNumReports");
            return static_cast<std::int32_t>(analog.size());
        };
        api.VRPNAnalogReports = [](const char*, VRPN::AnalogReport** reports, std::int32_t* n, VRPN::TimeVal*,
                                   std::int32_t) {
            calls.push_back("VRPNAnalogReports");
            Hand(analog, reports, n);
        };
        api.VRPNButtonStart = [](const char*, std::int32_t) { calls.push_back("VRPNButtonStart"); };
        // The button number and the clear flag are ignored: a read takes reports of every button
        // and removes them from the queue.
        api.VRPNButtonReports = [](const char*, VRPN::ButtonReport** reports, std::int32_t* n, VRPN::TimeVal*,
                                   std::int32_t, std::int32_t) {
            calls.push_back("VRPNButtonReports");
            Hand(buttons, reports, n);
        };
        api.VRPNButtonNumReports = [](const char*) {
            calls.push_back("VRPNButtonNumReports");
            return static_cast<std::int32_t>(buttons.size());
        };
        api.VRPNForceFeedbackInit = [](const char*) { calls.push_back("VRPNForceFeedbackInit"); };
        api.VRPNForceFeedbackSetForce = [](float x, float y, float z) {
            calls.push_back("VRPNForceFeedbackSetForce");
            forces.push_back({x, y, z});
        };
        api.VRPNTrackerStart = [](const char*, std::int32_t, std::int32_t) { calls.push_back("VRPNTrackerStart"); };
        api.VRPNTrackerNumPosReports = [](const char*) {
            calls.push_back("VRPNTrackerNumPosReports");
            return static_cast<std::int32_t>(poses.size());
        };
        api.VRPNTrackerPosReports = [](const char*, VRPN::TrackerReport** reports, std::int32_t* n) {
            calls.push_back("VRPNTrackerPosReports");
            Hand(poses, reports, n);
        };
        // Unlike the queued reports, the velocity is copied and kept, so repeated reads give the
        // same value until a test changes it.
        api.VRPNTrackerVelReport = [](const char*, VRPN::TrackerReport* report, VRPN::TimeVal*, std::int32_t) {
            calls.push_back("VRPNTrackerVelReport");
            std::memcpy(static_cast<void*>(report), &velocity, sizeof velocity);
        };
        return api;
    }
};

}  // namespace vrpn_test
