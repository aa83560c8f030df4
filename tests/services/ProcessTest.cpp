// External programs from argument lists, captured output, exit status and kill on destruction;
// the browser opener's address check.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "TestSupport.hpp"
#include "engine/system/Browser.hpp"
#include "engine/system/Process.hpp"

using namespace engine;

namespace {

// Gone, or a zombie waiting for a parent that is not us: either way no longer running.
bool IsDead(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::string line;
    std::getline(stat, line);
    // The program name stands in parentheses and may itself hold spaces or a ')', so the search
    // runs from the end. In "42 (sh) S 1" the last ')' is at index 6 and the state letter two
    // places on, at 8.
    auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

// A kill takes effect some time after it is sent, so this polls 500 times at 10 ms, about five
// seconds, before giving up with false.
bool BecomesDead(int pid) {
    for (int i = 0; i < 500; ++i) {
        if (IsDead(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(Process, ShellRunsOnlyAsAnExplicitArgumentListAndOutputIsCaptured) {
    // The callbacks write and the final checks read under this lock, so the test holds whichever
    // thread delivers the lines.
    std::mutex mutex;
    std::vector<std::string> outLines, errLines;
    int notifiedExit = -1;
    ProcessOptions options;
    options.program = "sh";
    // The text "tail" ends without a newline, which checks that an unfinished last line is still
    // delivered. Exit code 3 can be mistaken neither for success nor for the initial -1.
    options.arguments = {"-c", "echo out; echo second; echo err >&2; printf tail; exit 3"};
    options.redirectOutput = true;
    options.redirectError = true;
    options.onOutputLine = [&](std::string_view line) {
        std::lock_guard lock(mutex);
        outLines.emplace_back(line);
    };
    options.onErrorLine = [&](std::string_view line) {
        std::lock_guard lock(mutex);
        errLines.emplace_back(line);
    };
    options.onExit = [&](int code) {
        std::lock_guard lock(mutex);
        notifiedExit = code;
    };
    std::string error;
    auto process = Process::Start(options, &error);
    ASSERT_TRUE(process) << error;
    ASSERT_TRUE(process->WaitForExit(std::chrono::seconds(20)));
    EXPECT_TRUE(process->HasExited());
    EXPECT_EQ(process->exitCode(), 3);
    // The captured text keeps its newlines, while the line callbacks get each line without one.
    EXPECT_EQ(process->output(), "out\nsecond\ntail");
    EXPECT_EQ(process->errorOutput(), "err\n");
    std::lock_guard lock(mutex);
    EXPECT_EQ(outLines, (std::vector<std::string>{"out", "second", "tail"}));
    EXPECT_EQ(errLines, (std::vector<std::string>{"err"}));
    EXPECT_EQ(notifiedExit, 3);
}

TEST(Process, ArgumentsReachTheProgramUnchanged) {
    testsupport::TempDir dir;
    ProcessOptions options;
    options.program = "sh";
    // $0 is "sh"; each later argument is printed between bars, never evaluated.
    options.arguments = {"-c", "printf '%s|' \"$@\"; pwd", "sh", "a b", "$(touch evaluated)", ";", "*", "", "'\""};
    // The shell's pwd prints this folder, and an evaluated $(touch evaluated) would leave its file
    // here, where the last check looks.
    options.workingDirectory = dir.path();
    options.redirectOutput = true;
    auto process = Process::Start(options);
    ASSERT_TRUE(process);
    ASSERT_TRUE(process->WaitForExit(std::chrono::seconds(20)));
    EXPECT_EQ(process->exitCode(), 0);
    // Each of the six arguments after $0 ends in one bar, so the empty one shows up as the second
    // bar of "||".
    EXPECT_EQ(process->output(), "a b|$(touch evaluated)|;|*||'\"|" + dir.path().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "evaluated"));
}

TEST(Process, DestroyedHandleKillsASleepingChildAndWhatItStarted) {
    ProcessOptions options;
    options.program = "sh";
    // The shell prints the pid of its background sleep, then waits, so parent and child are both
    // alive when the handle goes.
    options.arguments = {"-c", "sleep 60 & echo $!; wait"};
    options.redirectOutput = true;
    auto process = Process::Start(options);
    ASSERT_TRUE(process);
    int shell = process->pid();
    std::string line;
    // Waiting for the newline, at most about five seconds, ensures the whole number has arrived
    // before it is parsed. With no output atoi gives 0 and the next assertion stops the test.
    for (int i = 0; i < 1000 && process->output().find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int sleeper = std::atoi(process->output().c_str());
    ASSERT_GT(sleeper, 0);
    // Both must be alive here, or their death after the reset would prove nothing.
    EXPECT_FALSE(IsDead(shell));
    EXPECT_FALSE(IsDead(sleeper));
    // A wait that times out returns false and leaves the child running, with -1 as the exit code.
    EXPECT_FALSE(process->WaitForExit(std::chrono::milliseconds(50)));
    EXPECT_EQ(process->exitCode(), -1);

    // The sleep would last 60 seconds, far longer than BecomesDead polls, so it cannot pass by
    // ending on its own.
    process.reset();
    EXPECT_TRUE(BecomesDead(shell));
    EXPECT_TRUE(BecomesDead(sleeper));
}

TEST(Process, KillReportsTheSignalAndAMissingProgramDoesNotStart) {
    ProcessOptions sleeping;
    sleeping.program = "sleep";
    sleeping.arguments = {"60"};
    auto process = Process::Start(sleeping);
    ASSERT_TRUE(process);
    process->Kill();
    ASSERT_TRUE(process->WaitForExit(std::chrono::seconds(20)));
    // A child ended by a signal reports 128 plus the signal number, the shell convention; SIGKILL
    // is 9, giving 137.
    EXPECT_EQ(process->exitCode(), 128 + 9);

    ProcessOptions missing;
    missing.program = "no-such-program-brimvale";
    std::string error;
    EXPECT_EQ(Process::Start(missing, &error), nullptr);
    EXPECT_NE(error.find("no-such-program-brimvale"), std::string::npos) << error;
}

TEST(Browser, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::vector<std::string>> launched;
    Browser::SetLauncherForTests([&](const std::vector<std::string>& command) {
        launched.push_back(command);
        return true;
    });
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is matched without regard to case. Refused are other schemes, a missing host, a
    // host that begins with '-', and a space or newline anywhere in the address.
    std::vector<Case> cases = {
        {"https://example.org/download", true},
        {"HTTP://example.org/a?b=c&d=e", true},
        {"http://127.0.0.1:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://-n", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"--help", false},
        {"", false},
    };
    for (auto& c : cases) {
        launched.clear();
        EXPECT_EQ(Browser::OpenUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            // The address travels as one argument with its spelling kept, so "HTTP" stays upper
            // case and '&' has no shell meaning.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
    Browser::SetLauncherForTests(nullptr);
}
