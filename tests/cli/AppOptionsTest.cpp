// The viewer program run as a user runs it, offscreen: what --help says, the log it prints with
// and without --verbose, a port that is taken, and output that arrives while it runs.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/RunProgram.hpp"
#include "engine/system/Process.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program's own folder, inside the build: its runs leave nothing in the user's home.
const fs::path& AppFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::path(BRIMVALE_TEST_OUTPUT_DIR) / "cli-app-folder";
        fs::create_directories(path);
        setenv("BRIMVALE_DATA_DIR", path.c_str(), 1);
        return path;
    }();
    return folder;
}

std::unique_ptr<engine::Process> RunApp(std::vector<std::string> arguments, engine::ProcessOptions options = {}) {
    (void)AppFolder();
    return clitest::RunProgram(BRIMVALE_CLI, std::move(arguments), std::move(options));
}

TEST(AppOptions, HelpNamesTheVerboseOptionTheZoomAndTheFolderOfOffscreenFrames) {
    auto help = RunApp({"--help"});
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->WaitForExit(30s));
    EXPECT_EQ(help->exitCode(), 0);
    const std::string text = help->output();
    EXPECT_NE(text.find("--verbose"), std::string::npos) << text;
    EXPECT_NE(text.find("mouse wheel"), std::string::npos) << text;
    // The folder the offscreen frame and the photos go to, as a path and not a vague name.
    EXPECT_NE(text.find("App folder (photos, thumbnails, offscreen frames): " + AppFolder().string()), std::string::npos)
        << text;
}

TEST(AppOptions, StepTracesOnlyWithVerboseAndErrorsAlways) {
    struct Case {
        bool verbose;
        bool traces;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        std::vector<std::string> arguments = {"--headless", "--open", "9XYZ", "--frames", "240"};
        if (c.verbose) arguments.push_back("--verbose");
        auto run = RunApp(arguments);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->WaitForExit(120s));
        const std::string log = run->errorOutput();
        // The unknown entry is an error in both.
        EXPECT_NE(log.find("[error] RequestPDB::FetchPDB_VeskWebRequest"), std::string::npos) << log;
    }
    // A real load prints its step traces only when asked for them.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        std::vector<std::string> arguments = {"--headless", "--open", "1UBQ", "--frames", "400"};
        if (c.verbose) arguments.push_back("--verbose");
        auto run = RunApp(arguments);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->WaitForExit(180s));
        const std::string log = run->errorOutput();
        EXPECT_EQ(log.find("paso 4") != std::string::npos, c.traces) << log;
        EXPECT_EQ(log.find("[debug] paso 4") != std::string::npos, c.traces) << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    }
}

TEST(AppOptions, APortInUseSaysSo) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    auto run = RunApp({"--headless", "--port", std::to_string(port), "--frames", "1"});
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->WaitForExit(60s));
    close(listener);
    EXPECT_EQ(run->exitCode(), 1);
    const std::string text = run->errorOutput();
    EXPECT_NE(text.find("cannot listen on 127.0.0.1:" + std::to_string(port) + ": the port is in use"), std::string::npos)
        << text;
}

TEST(AppOptions, OutputArrivesWhileTheProgramRuns) {
    std::atomic<bool> announced{false};
    engine::ProcessOptions options;
    options.onOutputLine = [&](std::string_view line) {
        if (line.find("Data server: ") == 0) announced = true;
    };
    // Serving offscreen runs until stopped.
    auto run = RunApp({"--headless", "--frames", "100000"}, options);
    ASSERT_NE(run, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!announced && std::chrono::steady_clock::now() < deadline && !run->HasExited()) std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(announced);
    EXPECT_FALSE(run->HasExited());
    run->Kill();
}

}  // namespace
