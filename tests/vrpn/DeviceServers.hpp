// The device servers the tests talk to: the real vrpn_server with a configuration file, and the
// project's vrpn_test_server driven through its standard input. Each runs on a free loopback
// port, is waited for, and is stopped by its PID.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vrpn_test {

// A port free for both TCP and UDP on 127.0.0.1 (VRPN listens on both).
int FreePort();

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the program with its standard input and output on pipes; false with the reason in
    // `error` when it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string* error);
    void Send(const std::string& line);
    // Reads output lines until one starts with `prefix` (true) or the limit passes (false).
    bool WaitForLine(const std::string& prefix, std::chrono::milliseconds limit, std::string* line = nullptr);
    // Every output line read so far.
    const std::vector<std::string>& lines() const { return lines_; }
    // Output lines read so far, and any that arrive within `limit`.
    void Drain(std::chrono::milliseconds limit);
    void Stop();
    int pid() const { return pid_; }

private:
    bool ReadSome(std::chrono::milliseconds limit);

    int pid_ = -1;
    int input_ = -1, output_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
    std::size_t scanned_ = 0;
};

// The real server with a configuration of a null tracker and an example button box.
struct RealServer {
    int port = 0;
    std::filesystem::path config;
    ServerProcess process;
    // Started and accepting; fails the test otherwise.
    void Start(const std::string& configText);
    std::string Address(const std::string& device) const { return device + "@127.0.0.1:" + std::to_string(port); }
};

// The project's server: tracker, buttons and force device "Omni", analog "device0".
struct TestServer {
    int port = 0;
    ServerProcess process;
    void Start(const std::vector<std::string>& extra = {});
    std::string Address(const std::string& device) const { return device + "@127.0.0.1:" + std::to_string(port); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    // The forces received so far, in order.
    std::vector<std::array<float, 3>> Forces();
};

// Calls `step` (one frame of the client) until `done` holds or the limit passes.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

}  // namespace vrpn_test
