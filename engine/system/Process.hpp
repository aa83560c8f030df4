// External programs: started from an argument list (never through a shell), with standard
// output and error captured, exit status, and killed when the handle goes away.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProcessOptions {
    std::string program;                 // found on PATH unless it holds a "/"
    std::vector<std::string> arguments;  // each one reaches the program as it is
    std::filesystem::path workingDirectory;  // empty: the current one
    bool redirectOutput = false;  // capture standard output (else it is inherited)
    bool redirectError = false;   // capture standard error
    // Called for each captured line (without its line end), on the process's reader thread.
    std::function<void(std::string_view line)> onOutputLine;
    std::function<void(std::string_view line)> onErrorLine;
    // Called once on the reader thread when the program has ended.
    std::function<void(int exitCode)> onExit;
};

class Process {
public:
    // nullptr, with the reason in *error, when the program cannot be started.
    static std::unique_ptr<Process> Start(ProcessOptions options, std::string* error = nullptr);

    // Kills the program (and what it started in its process group) if it still runs.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int pid() const;
    bool HasExited() const;
    // Waits until the program has ended and its captured streams are closed; a negative limit
    // waits without end. True when it has ended.
    bool WaitForExit(std::chrono::milliseconds limit = std::chrono::milliseconds(-1));
    // The exit status; 128 + the signal number when a signal ended it; -1 while running.
    int exitCode() const;
    void Kill();

    // Everything captured so far.
    std::string output() const;
    std::string errorOutput() const;

    struct State;

private:
    explicit Process(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace engine
