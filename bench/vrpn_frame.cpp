// One frame of the device library with a haptic arm reporting at 1 kHz and a 3-D mouse at
// 500 Hz: VRPNServerLoop and every read the device components make, after 1/60 s of reports.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/Process.hpp"
#include "native/VeskVRPN/VeskVRPN.h"

namespace {

// Runs the device library against a test server in a second process and times only the work of one
// frame. The server gets a free loopback port, found by binding a socket to port 0 and asking
// which port it received. The code then waits in order for the server's ready line, for the
// connection and for first reports from both devices. Each iteration sleeps for a frame so that
// reports gather, then clocks the loop call and the reads itself.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// F comes from decltype on the header's declaration, so calls through the pointer are checked
// against the header's signature.
template <class F>
F Entry(void* library, const char* name) {
    return reinterpret_cast<F>(::dlsym(library, name));
}

void BM_VRPNFrame(benchmark::State& state) {
    // RTLD_NOW resolves the library's functions at opening, so an unresolved one fails here and
    // not within a timed call.
    void* library = ::dlopen(BRIMVALE_VESKVRPN, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        state.SkipWithError(::dlerror());
        return;
    }
    auto start = Entry<decltype(&VRPNServerStart)>(library, "VRPNServerStart");
    auto stop = Entry<decltype(&VRPNServerStop)>(library, "VRPNServerStop");
    auto loop = Entry<decltype(&VRPNServerLoop)>(library, "VRPNServerLoop");
    auto connected = Entry<decltype(&VRPNServerConnected)>(library, "VRPNServerConnected");
    auto trackerStart = Entry<decltype(&VRPNTrackerStart)>(library, "VRPNTrackerStart");
    auto trackerNum = Entry<decltype(&VRPNTrackerNumPosReports)>(library, "VRPNTrackerNumPosReports");
    auto trackerReports = Entry<decltype(&VRPNTrackerPosReports)>(library, "VRPNTrackerPosReports");
    auto trackerVel = Entry<decltype(&VRPNTrackerVelReport)>(library, "VRPNTrackerVelReport");
    auto buttonStart = Entry<decltype(&VRPNButtonStart)>(library, "VRPNButtonStart");
    auto buttonNum = Entry<decltype(&VRPNButtonNumReports)>(library, "VRPNButtonNumReports");
    auto buttonReports = Entry<decltype(&VRPNButtonReports)>(library, "VRPNButtonReports");
    auto analogStart = Entry<decltype(&VRPNAnalogStart)>(library, "VRPNAnalogStart");
    auto analogNum = Entry<decltype(&VRPNAnalogNumReports)>(library, "VRPNAnalogNumReports");
    auto analogReports = Entry<decltype(&VRPNAnalogReports)>(library, "VRPNAnalogReports");

    const int port = FreePort();
    // Atomic because the output callback may run on another thread than the one polling it.
    std::atomic<bool> ready{false};
    engine::ProcessOptions options;
    options.program = BRIMVALE_VRPN_TEST_SERVER;
    options.arguments = {"--port", std::to_string(port), "--tracker-rate", "1000", "--analog-rate", "500"};
    options.redirectOutput = true;
    options.onOutputLine = [&](std::string_view line) {
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        if (line.rfind("ready", 0) == 0) ready = true;
    };
    std::unique_ptr<engine::Process> server = engine::Process::Start(options);
    while (server && !ready && !server->HasExited()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait also ends when the server exits, so the flag has to be tested again.
    if (!server || !ready) {
        state.SkipWithError("vrpn_test_server did not start");
        return;
    }
    const std::string host = "127.0.0.1:" + std::to_string(port);
    const std::string omni = "Omni@" + host, mouse = "device0@" + host;
    start(nullptr, host.c_str());
    // Gives up after 5000 rounds of at least 1 ms, about five seconds. The loop call is in here so
    // that the library can work on the connection.
    for (int i = 0; i < 5000 && !connected(); ++i) {
        loop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    trackerStart(omni.c_str(), 3, 20);
    buttonStart(omni.c_str(), 20);
    analogStart(mouse.c_str(), 1000);

    std::vector<VeskTrackerReport> poses(20);
    std::vector<VeskButtonReport> buttons(20);
    std::vector<VeskAnalogReport> analog(20);
    std::vector<VeskTrackerReport*> posePtrs;
    std::vector<VeskButtonReport*> buttonPtrs;
    std::vector<VeskAnalogReport*> analogPtrs;
    // The pointers refer into the three vectors, which must not be resized from here on.
    for (int i = 0; i < 20; ++i) {
        posePtrs.push_back(&poses[i]);
        buttonPtrs.push_back(&buttons[i]);
        analogPtrs.push_back(&analog[i]);
    }
    VeskTrackerReport velocity{};
    double trackerRead = 0, analogRead = 0;
    // Warm up until both devices deliver.
    for (int i = 0; i < 3000 && (trackerNum(omni.c_str()) == 0 || analogNum(mouse.c_str()) == 0); ++i) {
        loop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        // 16,667 microseconds is 1/60 s, in which about 17 tracker and 8 analog reports arrive at
        // the rates above, fewer than the 20 records provided. The clock starts after the sleep.
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
        const auto begin = std::chrono::steady_clock::now();
        loop();
        if (analogNum(mouse.c_str()) > 0) {
            // Goes in as the room in the array and is read back as the number of reports, so it is
            // set again before each call.
            int32_t n = 20;
            analogReports(mouse.c_str(), analogPtrs.data(), &n, nullptr, 1);
            analogRead += n;
        }
        if (buttonNum(omni.c_str()) > 0) {
            int32_t n = 20;
            buttonReports(omni.c_str(), buttonPtrs.data(), &n, nullptr, -1, 1);
        }
        if (trackerNum(omni.c_str()) > 0) {
            int32_t n = 20;
            trackerReports(omni.c_str(), posePtrs.data(), &n);
            trackerRead += n;
        }
        trackerVel(omni.c_str(), &velocity, nullptr, 0);
        benchmark::DoNotOptimize(velocity);
        // With UseManualTime only this value counts, which keeps the sleep out of the result.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    // A mean over the run: 5,000 reports in 300 iterations show as 16.7.
    state.counters["tracker_reports_per_frame"] = benchmark::Counter(trackerRead / static_cast<double>(state.iterations()));
    state.counters["analog_reports_per_frame"] = benchmark::Counter(analogRead / static_cast<double>(state.iterations()));
    // The library is stopped while its server is still running.
    stop();
    server.reset();
}
// The count is fixed because each iteration sleeps: 300 take about five seconds, while a count
// chosen from the microseconds measured could take far longer.
BENCHMARK(BM_VRPNFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
