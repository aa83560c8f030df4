/*
 * Runs device servers as child processes and gives tests the means to wait for them. A free
 * loopback port is picked, the program is started with pipes on its standard streams, and the
 * caller then waits for an accepted connection or a ready line. Output passes through ReadSome
 * into partial_ and from there, cut at line ends, into lines_. Nothing reads in the background, so
 * new output shows up only while WaitForLine or Drain runs.
 */
#include "vrpn/DeviceServers.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace vrpn_test {

namespace {

// Returns an open descriptor that the caller must close, or -1. Port 0 lets the system choose a
// free port.
int BoundSocket(int type, int port) {
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The system picks a TCP port, and the same number is then tried for UDP while the TCP socket
// still holds it. If UDP is taken, another attempt starts. Both sockets are closed before
// returning so that the server can bind the port itself.
int FreePort() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int tcp = BoundSocket(SOCK_STREAM, 0);
        if (tcp < 0) continue;
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(tcp, reinterpret_cast<sockaddr*>(&address), &length);
        const int port = ntohs(address.sin_port);
        const int udp = BoundSocket(SOCK_DGRAM, port);
        ::close(tcp);
        if (udp < 0) continue;
        ::close(udp);
        return port;
    }
    ADD_FAILURE() << "no free loopback port";
    return 0;
}

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                          std::string* error) {
    int in[2], out[2];
    // O_CLOEXEC closes the pipe ends in the child at exec; the copies dup2 makes on the standard
    // streams stay open. Otherwise the child would hold the write end of its own input and never
    // see it end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    // Built before the fork, so the child has only dup2, execv and _exit left to call. The strings
    // stay owned by the parameters, and execv needs the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (pid_ < 0) {
        *error = std::strerror(errno);
        Stop();
        return false;
    }
    return true;
}

void ServerProcess::Send(const std::string& line) {
    ASSERT_GE(input_, 0);
    const std::string text = line + "\n";
    ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// False means either that nothing came in time or that the output has ended; output_ is -1 only in
// the second case. A chunk may stop inside a line: "rea" waits in partial_ until "dy\n" completes
// it.
bool ServerProcess::ReadSome(std::chrono::milliseconds limit) {
    if (output_ < 0) return false;
    pollfd fd{output_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(limit.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0) {
        ::close(output_);
        output_ = -1;
        return false;
    }
    partial_.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
    return true;
}

// scanned_ moves past each line looked at, matching or not, so a later wait never finds an earlier
// line again.
bool ServerProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds limit, std::string* line) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (; scanned_ < lines_.size(); ++scanned_)
            if (lines_[scanned_].rfind(prefix, 0) == 0) {
                if (line != nullptr) *line = lines_[scanned_];
                ++scanned_;
                return true;
            }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // A mere timeout goes round again to the deadline check; closed output ends the wait
        // early, since no more lines can come.
        if (!ReadSome(left) && output_ < 0) return false;
    }
}

void ServerProcess::Drain(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
        ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    // Takes what is already waiting without blocking. With a limit of 0 this is the only loop that
    // runs.
    while (ReadSome(std::chrono::milliseconds(0))) {
    }
}

void ServerProcess::Stop() {
    // The test for a positive PID matters: kill with -1 would signal every process the user may
    // signal. waitpid reaps the child, and resetting the fields makes a second Stop harmless.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    input_ = output_ = -1;
}

void RealServer::Start(const std::string& configText) {
    port = FreePort();
    config = std::filesystem::path(BRIMVALE_TEST_DATA_DIR) / ("vrpn-" + std::to_string(port) + ".cfg");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server reads it.
    std::ofstream(config) << configText;
    std::string error;
    ASSERT_TRUE(process.Start(BRIMVALE_VRPN_SERVER, {"-f", config.string(), "-NIC", "127.0.0.1", std::to_string(port)},
                              &error))
        << error;
    // The real server says nothing on standard output once it listens: it is ready when its
    // port takes a TCP connection.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool accepted = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (accepted) return;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "vrpn_server did not start on port " << port;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TestServer::Start(const std::vector<std::string>& extra) {
    port = FreePort();
    std::vector<std::string> arguments{"--port", std::to_string(port)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::string error;
    ASSERT_TRUE(process.Start(BRIMVALE_VRPN_TEST_SERVER, arguments, &error)) << error;
    ASSERT_TRUE(process.WaitForLine("ready", std::chrono::seconds(10))) << "vrpn_test_server did not start";
}

// Each call parses all lines since the start, whatever WaitForLine has passed, so the result is
// the full history and not just the new forces.
std::vector<std::array<float, 3>> TestServer::Forces() {
    process.Drain(std::chrono::milliseconds(0));
    std::vector<std::array<float, 3>> forces;
    for (const std::string& line : process.lines()) {
        if (line.rfind("force ", 0) != 0) continue;
        std::istringstream in(line.substr(6));
        std::array<float, 3> f{};
        in >> f[0] >> f[1] >> f[2];
        forces.push_back(f);
    }
    return forces;
}

// done is asked first, so step may not run at all. The limit is checked between steps, and the
// short sleep gives the server process time to answer.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vrpn_test
