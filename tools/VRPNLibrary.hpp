// The device client library VeskVRPN, opened by name at run time, and the records it fills.
// Each entry point is bound on its first call; a missing library or entry point makes that call
// throw (ending the calling step) and the next call tries again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace VRPN {

struct TimeVal {
    std::uint32_t tv_sec;
    std::uint32_t tv_usec;
};

inline constexpr int MAX_ANALOG_CHANNELS = 128;

struct AnalogReport {
    TimeVal msg_time;
    std::int32_t num_channel;
    double channel[MAX_ANALOG_CHANNELS];
};

#pragma pack(push, 1)
struct ButtonReport {
    TimeVal msg_time;
    std::int32_t button;
    std::int32_t state;
};

struct TrackerReport {
    TimeVal msg_time;
    std::int32_t sensor;
    double pos[3];
    double quat[4];
};
#pragma pack(pop)

static_assert(sizeof(TimeVal) == 8);
static_assert(sizeof(AnalogReport) == 1040 && offsetof(AnalogReport, num_channel) == 8 &&
              offsetof(AnalogReport, channel) == 16);
static_assert(sizeof(ButtonReport) == 16 && offsetof(ButtonReport, button) == 8 && offsetof(ButtonReport, state) == 12);
static_assert(sizeof(TrackerReport) == 68 && offsetof(TrackerReport, sensor) == 8 && offsetof(TrackerReport, pos) == 12 &&
              offsetof(TrackerReport, quat) == 36);

// The entry points, in the library's calling convention.
struct Api {
    void (*VRPNServerStart)(const char* file, const char* location) = nullptr;
    void (*VRPNServerStop)() = nullptr;
    void (*VRPNServerLoop)() = nullptr;
    std::int32_t (*VRPNServerConnected)() = nullptr;
    void (*VRPNAnalogStart)(const char* name, std::int32_t max) = nullptr;
    std::int32_t (*VRPNAnalogNumReports)(const char* name) = nullptr;
    void (*VRPNAnalogReports)(const char* name, AnalogReport** reports, std::int32_t* number, TimeVal* ts,
                              std::int32_t clear) = nullptr;
    void (*VRPNButtonStart)(const char* name, std::int32_t max) = nullptr;
    void (*VRPNButtonReports)(const char* name, ButtonReport** reportsPtr, std::int32_t* cnt, TimeVal* ts,
                              std::int32_t btn_num, std::int32_t clearReport) = nullptr;
    std::int32_t (*VRPNButtonNumReports)(const char* name) = nullptr;
    void (*VRPNForceFeedbackInit)(const char* name) = nullptr;
    void (*VRPNForceFeedbackSetForce)(float force_x, float force_y, float force_z) = nullptr;
    void (*VRPNTrackerStart)(const char* name, std::int32_t deriv, std::int32_t max) = nullptr;
    void (*VRPNTrackerPosReport)(const char* name, TrackerReport* rep, TimeVal* ts, std::int32_t sensor) = nullptr;
    std::int32_t (*VRPNTrackerNumPosReports)(const char* name) = nullptr;
    void (*VRPNTrackerPosReports)(const char* name, TrackerReport** repsPtr, std::int32_t* nmbr) = nullptr;
    void (*VRPNTrackerVelReport)(const char* name, TrackerReport* report, TimeVal* ts, std::int32_t sensor) = nullptr;
};

// What a failed binding throws; its text is the binder's message.
struct LibraryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Library {
public:
    static constexpr const char* kName = "VeskVRPN";

    // The entry point, bound now if it is not yet; throws LibraryError when it cannot be.
    template <class Function>
    static Function* Entry(Function* Api::*slot, const char* name) {
        Api& api = Table();
        if (api.*slot == nullptr) BindOne(reinterpret_cast<void**>(&(api.*slot)), name);
        return api.*slot;
    }

    // Tests put a table of their own in place of the library (nullptr goes back to it).
    static void Override(const Api* api);
    // The last binding failure, empty when the last binding worked.
    static const std::string& lastError();

private:
    static Api& Table();
    static void BindOne(void** slot, const char* name);
};

}  // namespace VRPN

// Calls an entry point of VeskVRPN by name: VRPN_CALL(VRPNServerLoop)().
#define VRPN_CALL(entry) (::VRPN::Library::Entry(&::VRPN::Api::entry, #entry))
