// External programs on posix_spawn, with one reader thread per process for its pipes and exit.
#include "engine/system/Process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

// Start makes the pipes, spawns the program in a process group of its own and hands the parent's
// pipe ends to a State used by both the handle and the reader thread. The reader collects the
// text, calls the callbacks and reaps the program; other threads see its results under the State's
// mutex, with `changed` as the signal. Two flags mark the end: `exited` once the program has been
// reaped, `finished` once the reader has left its loop. The destructor kills the program, wakes
// and joins the reader, and then closes the descriptors that are left.
extern char** environ;

namespace engine {

struct Process::State {
    ProcessOptions options;
    pid_t pid = -1;
    int outputFd = -1;
    int errorFd = -1;
    int wakeRead = -1, wakeWrite = -1;  // stops the reader on destruction
    std::thread reader;

    // Guards the flags, the exit code and the captured text. `options` and `pid` are set before
    // the reader starts and stay as they are, so they are read without it.
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool exited = false;
    bool finished = false;  // exited and both streams closed (or reading given up)
    int exitCode = -1;
    std::string output, error;
    std::string outputLine, errorLine;
};

namespace {

// Leaves -1 behind, so closing twice, or closing a pipe that was not made, does nothing.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Cuts the stream into lines across reads. With "ab" pending, the data "c\r\nde" gives the line
// "abc" and leaves "de" pending. The view handed to the callback points into `pending`, so it
// holds just during the call.
void Deliver(std::string& pending, const char* data, std::size_t size,
             const std::function<void(std::string_view)>& callback, bool flush) {
    if (!callback) return;
    pending.append(data, size);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string_view line(pending.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        callback(line);
    }
    pending.erase(0, start);
    // At the end of the stream a last line without a line end is still delivered.
    if (flush && !pending.empty()) {
        callback(pending);
        pending.clear();
    }
}

// What the program started and left behind in its group goes too.
void KillGroup(pid_t group) { ::kill(-group, SIGKILL); }

// An exit status of 3 gives 3; a program ended by SIGKILL (9) gives 128 + 9 = 137.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

void ReaderLoop(Process::State* state) {
    char buffer[8192];
    bool stop = false;
    while (!stop) {
        pollfd fds[3];
        int count = 0;
        int outputIndex = -1, errorIndex = -1;
        // The wake pipe keeps slot 0. The streams take the next slots while they are open, so
        // their indexes are worked out anew on each pass.
        fds[count++] = {state->wakeRead, POLLIN, 0};
        if (state->outputFd >= 0) {
            outputIndex = count;
            fds[count++] = {state->outputFd, POLLIN, 0};
        }
        if (state->errorFd >= 0) {
            errorIndex = count;
            fds[count++] = {state->errorFd, POLLIN, 0};
        }
        // The exit itself is noticed by waitpid below, at least every 20 ms.
        ::poll(fds, static_cast<nfds_t>(count), 20);
        // The rest of this pass still runs, so each open stream that poll reported gets one more
        // read.
        if (fds[0].revents) stop = true;
        auto drain = [&](int index, int& fd, bool isOutput) {
            if (index < 0 || !(fds[index].revents & (POLLIN | POLLHUP | POLLERR))) return;
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
            // The pending line is the reader's own; callbacks run without the lock.
            auto& pending = isOutput ? state->outputLine : state->errorLine;
            auto& callback = isOutput ? state->options.onOutputLine : state->options.onErrorLine;
            if (got > 0) {
                {
                    // Locked just for the append, since output() and errorOutput() copy this text
                    // from other threads.
                    std::lock_guard lock(state->mutex);
                    (isOutput ? state->output : state->error).append(buffer, static_cast<std::size_t>(got));
                }
                Deliver(pending, buffer, static_cast<std::size_t>(got), callback, false);
            } else {
                // End of stream or a read error: the unfinished line goes out, and the descriptor
                // becomes -1, which takes it out of the next poll.
                Deliver(pending, nullptr, 0, callback, true);
                std::lock_guard lock(state->mutex);
                CloseFd(fd);
            }
        };
        drain(outputIndex, state->outputFd, true);
        drain(errorIndex, state->errorFd, false);

        bool justExited = false;
        int code = -1;
        {
            // Reaping and setting `exited` form one step under the lock. Kill checks the flag
            // under the same lock, so it cannot signal a pid that has been reaped and may belong
            // to another program.
            std::lock_guard lock(state->mutex);
            if (!state->exited) {
                int status = 0;
                pid_t done = ::waitpid(state->pid, &status, WNOHANG);
                if (done == state->pid) {
                    state->exited = true;
                    state->exitCode = code = DecodeStatus(status);
                    justExited = true;
                }
            }
        }
        // The callback runs without the lock, so it can ask for exitCode() or HasExited(), which
        // already give the final answer.
        if (justExited) {
            if (state->options.onExit) state->options.onExit(code);
            state->changed.notify_all();
        }
        std::lock_guard lock(state->mutex);
        // An exit alone does not end the loop: text may still wait in the pipes, and a child of
        // the program can hold them open.
        if (state->exited && state->outputFd < 0 && state->errorFd < 0) break;
    }
    std::lock_guard lock(state->mutex);
    state->finished = true;
    state->changed.notify_all();
}

}  // namespace

std::unique_ptr<Process> Process::Start(ProcessOptions options, std::string* error) {
    auto fail = [&](std::string reason) -> std::unique_ptr<Process> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    if (options.program.empty()) return fail("no program given");

    auto state = std::make_shared<State>();
    int outputPipe[2] = {-1, -1}, errorPipe[2] = {-1, -1}, wakePipe[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* fd : {&outputPipe[0], &outputPipe[1], &errorPipe[0], &errorPipe[1], &wakePipe[0], &wakePipe[1]})
            CloseFd(*fd);
    };
    // Close-on-exec keeps these descriptors out of the new program. The copies that dup2 makes
    // below do not carry the flag, so standard output and error stay open there.
    if (::pipe2(wakePipe, O_CLOEXEC) != 0 || (options.redirectOutput && ::pipe2(outputPipe, O_CLOEXEC) != 0) ||
        (options.redirectError && ::pipe2(errorPipe, O_CLOEXEC) != 0)) {
        closeAll();
        return fail(std::string("cannot make pipes: ") + std::strerror(errno));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.redirectOutput) posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    if (options.redirectError) posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so a kill also reaches the programs it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored SIGPIPE would be inherited through exec; the program starts with the default
    // action instead.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    // The pointers lead into the strings of `options`, so `options` may be moved from only after
    // the spawn.
    std::vector<char*> argv;
    argv.push_back(options.program.data());
    for (auto& argument : options.arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // The error number is the return value, which is why the message below uses `spawned` and not
    // errno.
    int spawned = ::posix_spawnp(&pid, options.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must give up its write ends, or the reader would not see the end of the stream
    // after the program closes its own.
    CloseFd(outputPipe[1]);
    CloseFd(errorPipe[1]);
    if (spawned != 0) {
        closeAll();
        return fail("cannot start " + options.program + ": " + std::strerror(spawned));
    }

    state->options = std::move(options);
    state->pid = pid;
    state->outputFd = outputPipe[0];
    state->errorFd = errorPipe[0];
    state->wakeRead = wakePipe[0];
    state->wakeWrite = wakePipe[1];
    // The reader gets a plain pointer and uses the fields at once, so they are all filled in
    // first. The destructor joins the thread before the State can go.
    state->reader = std::thread(ReaderLoop, state.get());
    return std::unique_ptr<Process>(new Process(std::move(state)));
}

Process::Process(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Must run on a thread other than the reader, because it joins that thread.
Process::~Process() {
    Kill();
    KillGroup(state_->pid);
    // Wait for the exit the kill causes, then stop reading whatever still holds the pipes.
    {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait_for(lock, std::chrono::seconds(5), [this] { return state_->exited; });
    }
    char wake = 1;
    [[maybe_unused]] ssize_t ignored = ::write(state_->wakeWrite, &wake, 1);
    if (state_->reader.joinable()) state_->reader.join();
    // The reader may have stopped before it saw the exit. Reaping here leaves no zombie, and with
    // the thread joined the lock is no longer needed.
    if (!state_->exited) {
        int status = 0;
        ::waitpid(state_->pid, &status, 0);
    }
    CloseFd(state_->outputFd);
    CloseFd(state_->errorFd);
    CloseFd(state_->wakeRead);
    CloseFd(state_->wakeWrite);
}

int Process::pid() const { return state_->pid; }

// Can be true while captured text is still arriving; WaitForExit covers both.
bool Process::HasExited() const {
    std::lock_guard lock(state_->mutex);
    return state_->exited;
}

bool Process::WaitForExit(std::chrono::milliseconds limit) {
    std::unique_lock lock(state_->mutex);
    auto done = [this] { return state_->finished; };
    if (limit.count() < 0) {
        state_->changed.wait(lock, done);
        return true;
    }
    // Gives the state of `finished` when the wait ends: false after a timeout, and a limit of 0
    // just looks.
    return state_->changed.wait_for(lock, limit, done);
}

int Process::exitCode() const {
    std::lock_guard lock(state_->mutex);
    return state_->exitCode;
}

void Process::Kill() {
    std::lock_guard lock(state_->mutex);
    if (state_->exited) return;
    // The group first (the program and its children), then the program alone in case it left
    // the group.
    ::kill(-state_->pid, SIGKILL);
    ::kill(state_->pid, SIGKILL);
}

std::string Process::output() const {
    std::lock_guard lock(state_->mutex);
    return state_->output;
}

std::string Process::errorOutput() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

}  // namespace engine
