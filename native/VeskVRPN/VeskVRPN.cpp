// VRPN remotes behind the viewer's C entry points. The remotes' callbacks run inside
// VRPNServerLoop and append to bounded per-device queues; the viewer drains them once a frame.
#include "VeskVRPN.h"

#include <vrpn_Analog.h>
#include <vrpn_Button.h>
#include <vrpn_Connection.h>
#include <vrpn_ForceDevice.h>
#include <vrpn_Tracker.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Longer device addresses are refused: no real address comes near, and VRPN copies names into
// fixed message buffers.
constexpr std::size_t kMaxAddress = 255;
constexpr int kDefaultQueue = 20;
constexpr int kMaxQueue = 100000;

// Reports of one device in order of arrival, oldest at the front. Push keeps the size within the
// capacity, while Drain removes entries directly through reports().
template <class Report>
class Queue {
public:
    // Zero or a negative size gives 20, and 250000 is cut to 100000. The capacity is therefore at
    // least 1, which Push relies on: a full queue then has a front element to remove.
    void SetCapacity(int max) { capacity_ = max <= 0 ? kDefaultQueue : std::min(max, kMaxQueue); }
    // A full queue drops its oldest report: the newest state of a device matters most.
    void Push(const Report& report) {
        if (reports_.size() >= static_cast<std::size_t>(capacity_)) reports_.pop_front();
        reports_.push_back(report);
    }
    std::deque<Report>& reports() { return reports_; }

private:
    std::deque<Report> reports_;
    int capacity_ = kDefaultQueue;
};

VeskTimeVal TimeOf(const timeval& t) {
    return VeskTimeVal{static_cast<uint32_t>(t.tv_sec), static_cast<uint32_t>(t.tv_usec)};
}

// True when the first count values hold no NaN or infinity; a count of 0 is also true.
bool Finite(const double* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// Stands in for a sensor that has not reported: time and position zero, and the identity rotation
// (0, 0, 0, 1), because an all-zero quaternion is no rotation.
VeskTrackerReport RestingTrackerReport(int32_t sensor) {
    VeskTrackerReport report{};
    report.sensor = sensor;
    report.quat[3] = 1.0;
    return report;
}

// "Name@host[:port]", of a sane length, without control characters.
bool ValidAddress(const char* name) {
    if (name == nullptr) return false;
    // Reads at most 256 bytes, so a string without a terminator nearby isn't scanned further; a
    // result of 256 means too long.
    const std::size_t length = strnlen(name, kMaxAddress + 1);
    if (length == 0 || length > kMaxAddress) return false;
    const std::string_view address(name, length);
    const std::size_t at = address.find('@');
    // Refuses "@host", "name" and "name@": both sides of the sign need at least one character.
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size()) return false;
    // Without the cast, bytes above 127 would be negative where char is signed, and non-ASCII
    // names would be refused as control characters.
    return std::none_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// Connections to a server on this machine listen for its call-back on loopback only.
const char* InterfaceFor(std::string_view address) {
    std::string_view host = address.substr(address.rfind('@') + 1);
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.starts_with("127.") ? "127.0.0.1" : nullptr;
}

vrpn_Connection* ConnectionFor(const char* address) {
    return vrpn_get_connection_by_name(address, nullptr, nullptr, nullptr, nullptr, InterfaceFor(address));
}

// A remote on its own connection reference, released once the remote holds its own.
template <class Remote>
std::unique_ptr<Remote> MakeRemote(const char* address) {
    // A null result is passed on, and the Start functions then register no device.
    vrpn_Connection* connection = ConnectionFor(address);
    if (connection == nullptr) return nullptr;
    auto remote = std::make_unique<Remote>(address, connection);
    connection->removeReference();
    return remote;
}

// Positions are kept twice: queued for VRPNTrackerPosReports, and as the latest per sensor for
// VRPNTrackerPosReport. Velocities have only the latest per sensor.
struct Tracker {
    std::unique_ptr<vrpn_Tracker_Remote> remote;
    Queue<VeskTrackerReport> positions;
    std::map<int32_t, VeskTrackerReport> lastPosition, lastVelocity;
};

struct Analog {
    std::unique_ptr<vrpn_Analog_Remote> remote;
    Queue<VeskAnalogReport> reports;
};

struct Buttons {
    std::unique_ptr<vrpn_Button_Remote> remote;
    Queue<VeskButtonReport> reports;
};

// State shared by the entry points and, through its devices, by the callbacks. Nothing here takes
// a lock, so calls must not overlap between threads.
struct Library {
    vrpn_Connection* server = nullptr;
    // Keyed by the device address; looked up by a view of the caller's string.
    std::map<std::string, std::unique_ptr<Tracker>, std::less<>> trackers;
    std::map<std::string, std::unique_ptr<Analog>, std::less<>> analogs;
    std::map<std::string, std::unique_ptr<Buttons>, std::less<>> buttons;
    std::unique_ptr<vrpn_ForceDevice_Remote> force;
};

// Built on the first call, whichever entry point makes it.
Library& Lib() {
    static Library library;
    return library;
}

// Returns a pointer still owned by the map, or null for a null or unknown name. It stays valid
// until VRPNServerStop clears the maps.
template <class Map>
auto* Find(Map& map, const char* name) {
    using Device = typename Map::mapped_type::element_type;
    if (name == nullptr) return static_cast<Device*>(nullptr);
    // Keys are at most 255 bytes long, so a longer name, cut to 256 here, can't match one by its
    // beginning.
    auto found = map.find(std::string_view(name, strnlen(name, kMaxAddress + 1)));
    return found == map.end() ? static_cast<Device*>(nullptr) : found->second.get();
}

void VRPN_CALLBACK OnTracker(void* data, const vrpn_TRACKERCB info) {
    // One bad number discards the whole report, so the queue and the last position keep their
    // earlier, finite values.
    if (!Finite(info.pos, 3) || !Finite(info.quat, 4)) return;
    auto* tracker = static_cast<Tracker*>(data);
    VeskTrackerReport report{TimeOf(info.msg_time), info.sensor, {}, {}};
    // The record is packed: its doubles are written as bytes.
    std::memcpy(reinterpret_cast<char*>(&report) + offsetof(VeskTrackerReport, pos), info.pos, sizeof info.pos);
    std::memcpy(reinterpret_cast<char*>(&report) + offsetof(VeskTrackerReport, quat), info.quat, sizeof info.quat);
    tracker->positions.Push(report);
    // Stored apart from the queue, so the latest pose stays available after the queue has been
    // drained or has dropped entries.
    tracker->lastPosition[info.sensor] = report;
}

// Uses the tracker record for velocities: pos carries the linear velocity and quat the rotation
// part. The time interval belonging to that rotation is not passed on.
void VRPN_CALLBACK OnTrackerVelocity(void* data, const vrpn_TRACKERVELCB info) {
    if (!Finite(info.vel, 3) || !Finite(info.vel_quat, 4)) return;
    VeskTrackerReport report{TimeOf(info.msg_time), info.sensor, {}, {}};
    std::memcpy(reinterpret_cast<char*>(&report) + offsetof(VeskTrackerReport, pos), info.vel, sizeof info.vel);
    std::memcpy(reinterpret_cast<char*>(&report) + offsetof(VeskTrackerReport, quat), info.vel_quat, sizeof info.vel_quat);
    static_cast<Tracker*>(data)->lastVelocity[info.sensor] = report;
}

void VRPN_CALLBACK OnAnalog(void* data, const vrpn_ANALOGCB info) {
    // Limits the count to what the record can hold before anything is read or copied; channels
    // beyond it are neither checked nor delivered.
    const int count = std::clamp<int>(info.num_channel, 0, VESK_VRPN_MAX_ANALOG_CHANNELS);
    if (!Finite(info.channel, count)) return;
    // Zeroed first, so channels past num_channel read as 0.
    VeskAnalogReport report{};
    report.msg_time = TimeOf(info.msg_time);
    report.num_channel = count;
    std::copy(info.channel, info.channel + count, report.channel);
    static_cast<Analog*>(data)->reports.Push(report);
}

void VRPN_CALLBACK OnButton(void* data, const vrpn_BUTTONCB info) {
    static_cast<Buttons*>(data)->reports.Push(VeskButtonReport{TimeOf(info.msg_time), info.button, info.state});
}

// Hands over up to *count reports that `accept` takes, oldest first, consecutive from buffer 0.
template <class Report, class Accept>
void Drain(std::deque<Report>& queue, Report** buffers, int32_t* count, VeskTimeVal* ts, bool clear,
           Accept accept) {
    if (count == nullptr) return;
    // On entry *count is the number of buffers, on return the number filled. Missing buffers or a
    // negative count give capacity 0, so the queue stays as it is and *count becomes 0.
    const int32_t capacity = buffers == nullptr ? 0 : std::max<int32_t>(*count, 0);
    int32_t written = 0;
    // A null buffer pointer ends the transfer early; the reports not reached stay queued.
    for (auto it = queue.begin(); it != queue.end() && written < capacity && buffers[written] != nullptr;) {
        // A refused report stays in the queue even when clearing. For queued buttons 0, 1, 0 and a
        // filter on 0, two reports are written and the one of button 1 remains.
        if (!accept(*it)) {
            ++it;
            continue;
        }
        std::memcpy(static_cast<void*>(buffers[written]), &*it, sizeof(Report));
        // Ends up as the time of the last report handed over, and is left untouched when there is
        // none.
        if (ts != nullptr) *ts = it->msg_time;
        ++written;
        // erase returns the element after the removed one, so the walk goes on without a skip.
        // Without clearing, the next call delivers the same reports again.
        it = clear ? queue.erase(it) : it + 1;
    }
    *count = written;
}

}  // namespace

extern "C" {

// A new server connection; devices already started (the force device is started as soon as
// the arm is added) keep theirs.
void VRPNServerStart(const char* /*file*/, const char* location) {
    Library& lib = Lib();
    // The old connection is released before the new location is checked, so a null, empty or
    // overlong location leaves no server connection.
    if (lib.server != nullptr) lib.server->removeReference();
    lib.server = nullptr;
    if (location == nullptr || *location == '\0' || strnlen(location, kMaxAddress + 1) > kMaxAddress) return;
    lib.server = ConnectionFor(location);
}

// Queued reports and last positions go with their devices, so after a new VRPNServerStart each
// device has to be started again.
void VRPNServerStop(void) {
    Library& lib = Lib();
    lib.trackers.clear();
    lib.analogs.clear();
    lib.buttons.clear();
    lib.force.reset();
    if (lib.server != nullptr) lib.server->removeReference();
    lib.server = nullptr;
}

// Reports arrive only while this runs, so without regular calls the queues don't fill. The device
// remotes are used without a null check because the Start functions add a device only once its
// remote exists; the force remote may be absent.
void VRPNServerLoop(void) {
    Library& lib = Lib();
    if (lib.server != nullptr) lib.server->mainloop();
    for (auto& [name, device] : lib.trackers) device->remote->mainloop();
    for (auto& [name, device] : lib.analogs) device->remote->mainloop();
    for (auto& [name, device] : lib.buttons) device->remote->mainloop();
    if (lib.force) lib.force->mainloop();
}

int32_t VRPNServerConnected(void) {
    const vrpn_Connection* server = Lib().server;
    return server != nullptr && server->connected() ? 1 : 0;
}

void VRPNAnalogStart(const char* name, int32_t max) {
    // Starting a known device again does nothing: its queue and its first capacity remain.
    if (!ValidAddress(name) || Find(Lib().analogs, name) != nullptr) return;
    auto device = std::make_unique<Analog>();
    device->reports.SetCapacity(max);
    device->remote = MakeRemote<vrpn_Analog_Remote>(name);
    if (!device->remote) return;
    // The handler keeps this raw pointer. Moving the unique_ptr into the map below doesn't move
    // the object, so the pointer stays good.
    device->remote->register_change_handler(device.get(), &OnAnalog);
    Lib().analogs.emplace(name, std::move(device));
}

int32_t VRPNAnalogNumReports(const char* name) {
    Analog* device = Find(Lib().analogs, name);
    return device == nullptr ? 0 : static_cast<int32_t>(device->reports.reports().size());
}

void VRPNAnalogReports(const char* name, VeskAnalogReport** reports, int32_t* number, VeskTimeVal* ts,
                       int32_t clear) {
    Analog* device = Find(Lib().analogs, name);
    if (device == nullptr) {
        // An unknown device reports 0, so the caller doesn't take its own buffer count for a
        // number of reports.
        if (number != nullptr) *number = 0;
        return;
    }
    Drain(device->reports.reports(), reports, number, ts, clear != 0, [](const VeskAnalogReport&) { return true; });
}

void VRPNButtonStart(const char* name, int32_t max) {
    if (!ValidAddress(name) || Find(Lib().buttons, name) != nullptr) return;
    auto device = std::make_unique<Buttons>();
    device->reports.SetCapacity(max);
    device->remote = MakeRemote<vrpn_Button_Remote>(name);
    if (!device->remote) return;
    device->remote->register_change_handler(device.get(), &OnButton);
    Lib().buttons.emplace(name, std::move(device));
}

// A negative btn_num takes the reports of every button; otherwise just that button's are handed
// over and the others stay queued.
void VRPNButtonReports(const char* name, VeskButtonReport** reportsPtr, int32_t* cnt, VeskTimeVal* ts,
                       int32_t btn_num, int32_t clearReport) {
    Buttons* device = Find(Lib().buttons, name);
    if (device == nullptr) {
        if (cnt != nullptr) *cnt = 0;
        return;
    }
    Drain(device->reports.reports(), reportsPtr, cnt, ts, clearReport != 0,
          [btn_num](const VeskButtonReport& report) { return btn_num < 0 || report.button == btn_num; });
}

// Counts the reports of all buttons together, so it can be higher than what a read filtered by
// button returns.
int32_t VRPNButtonNumReports(const char* name) {
    Buttons* device = Find(Lib().buttons, name);
    return device == nullptr ? 0 : static_cast<int32_t>(device->reports.reports().size());
}

void VRPNForceFeedbackInit(const char* name) {
    if (!ValidAddress(name)) return;
    // Replaces any earlier force device. If the new remote can't be made the old one is gone as
    // well, while a refused name leaves it in place.
    Lib().force = MakeRemote<vrpn_ForceDevice_Remote>(name);
}

void VRPNForceFeedbackSetForce(float force_x, float force_y, float force_z) {
    vrpn_ForceDevice_Remote* force = Lib().force.get();
    // Without a force device, or with a NaN or infinite component, nothing is sent.
    if (force == nullptr || !std::isfinite(force_x) || !std::isfinite(force_y) || !std::isfinite(force_z)) return;
    // A constant field over the whole workspace: no stiffness, a radius no arm reaches past.
    vrpn_float32 origin[3] = {0, 0, 0};
    vrpn_float32 value[3] = {force_x, force_y, force_z};
    vrpn_float32 jacobian[3][3] = {};
    force->sendForceField(origin, value, jacobian, 1000.0f);
}

// With deriv below 1 no velocity handler is registered, and VRPNTrackerVelReport keeps giving the
// resting report. A second start can't add it, since a known name returns at once.
void VRPNTrackerStart(const char* name, int32_t deriv, int32_t max) {
    if (!ValidAddress(name) || Find(Lib().trackers, name) != nullptr) return;
    auto device = std::make_unique<Tracker>();
    device->positions.SetCapacity(max);
    device->remote = MakeRemote<vrpn_Tracker_Remote>(name);
    if (!device->remote) return;
    // register_change_handler is overloaded by handler type; the cast selects the position version
    // here and the velocity version below.
    device->remote->register_change_handler(device.get(), vrpn_TRACKERCHANGEHANDLER(&OnTracker));
    if (deriv >= 1)
        device->remote->register_change_handler(device.get(), vrpn_TRACKERVELCHANGEHANDLER(&OnTrackerVelocity));
    Lib().trackers.emplace(name, std::move(device));
}

// Reads the latest pose without touching the queue. An unknown device or sensor yields the resting
// report with time zero, so rep is filled whenever it isn't null.
void VRPNTrackerPosReport(const char* name, VeskTrackerReport* rep, VeskTimeVal* ts, int32_t sensor) {
    if (rep == nullptr) return;
    Tracker* device = Find(Lib().trackers, name);
    VeskTrackerReport position = RestingTrackerReport(sensor);
    if (device != nullptr) {
        auto found = device->lastPosition.find(sensor);
        if (found != device->lastPosition.end()) position = found->second;
    }
    std::memcpy(static_cast<void*>(rep), &position, sizeof position);
    if (ts != nullptr) *ts = position.msg_time;
}

int32_t VRPNTrackerNumPosReports(const char* name) {
    Tracker* device = Find(Lib().trackers, name);
    return device == nullptr ? 0 : static_cast<int32_t>(device->positions.reports().size());
}

void VRPNTrackerPosReports(const char* name, VeskTrackerReport** repsPtr, int32_t* nmbr) {
    Tracker* device = Find(Lib().trackers, name);
    if (device == nullptr) {
        if (nmbr != nullptr) *nmbr = 0;
        return;
    }
    // Always removes what it hands over, and takes the reports of all sensors in order of arrival.
    Drain(device->positions.reports(), repsPtr, nmbr, nullptr, true, [](const VeskTrackerReport&) { return true; });
}

// Works like VRPNTrackerPosReport on the velocity map; before the first velocity arrives the
// result is zero motion with the identity rotation.
void VRPNTrackerVelReport(const char* name, VeskTrackerReport* report, VeskTimeVal* ts, int32_t sensor) {
    if (report == nullptr) return;
    Tracker* device = Find(Lib().trackers, name);
    VeskTrackerReport velocity = RestingTrackerReport(sensor);
    if (device != nullptr) {
        auto found = device->lastVelocity.find(sensor);
        if (found != device->lastVelocity.end()) velocity = found->second;
    }
    std::memcpy(static_cast<void*>(report), &velocity, sizeof velocity);
    if (ts != nullptr) *ts = velocity.msg_time;
}

}  // extern "C"
