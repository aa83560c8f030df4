// The remote count: the devices of the kernel's Wii-remote driver, listed again at most once a
// second since the list is read from sysfs and the count is asked in every GUI pass.
#include "VeskWii.h"

#include <xwiimote.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    bool started = false;
    int32_t count = 0;
    Clock::time_point listed{};
    bool everListed = false;
};

State& state() {
    static State s;
    return s;
}

// The simulated count, when the variable holds a whole integer.
bool SimulatedCount(int32_t& count) {
    const char* text = std::getenv("VESKWII_SIMULATED_COUNT");
    if (!text || !*text) return false;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, count);
    return error == std::errc() && ptr == end;
}

int32_t ListRemotes() {
    // No hot-plug watch: every listing starts from the devices present now.
    xwii_monitor* monitor = xwii_monitor_new(false, false);
    if (!monitor) return 0;
    int32_t count = 0;
    while (char* path = xwii_monitor_poll(monitor)) {
        ++count;
        std::free(path);
    }
    xwii_monitor_unref(monitor);
    return count;
}

}  // namespace

extern "C" void wiimote_start(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.started) return;
    s.started = true;
    s.everListed = false;
}

extern "C" void wiimote_stop(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.started = false;
    s.count = 0;
}

extern "C" int32_t wiimote_count(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.started) return 0;
    int32_t simulated = 0;
    if (SimulatedCount(simulated)) return simulated;
    const Clock::time_point now = Clock::now();
    if (!s.everListed || now - s.listed >= std::chrono::seconds(1)) {
        s.count = ListRemotes();
        s.listed = now;
        s.everListed = true;
    }
    return s.count;
}
