// Opens http and https addresses in the user's web browser through xdg-open.
#include "engine/system/Browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"

// POSIX leaves it to the program to declare this; it passes the app's environment on to the
// opener.
extern char** environ;

namespace engine {
namespace {

struct BrowserState {
    Browser::Launcher launcher;
};

// Returns a reference, so the same function serves to read and to replace the launcher. An empty
// one selects LaunchDetached.
Browser::Launcher& LauncherOverride() { return EngineContext::Current().Get<BrowserState>().launcher; }

// The opener runs detached (own session, reaped by a thread of its own), so neither a later
// exit of the app nor a terminal signal takes the browser with it.
bool LaunchDetached(const std::vector<std::string>& command) {
    // posix_spawnp wants writable strings and a null pointer at the end. The pointers lead into
    // copy, which must not change or go away before the spawn.
    std::vector<char*> argv;
    std::vector<std::string> copy = command;
    for (auto& part : copy) argv.push_back(part.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // Returns an error number directly instead of setting errno, and finds the program through
    // PATH. No shell parses the address.
    int failed = ::posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) return false;
    // Waiting for the child keeps it from staying behind as a zombie. The pid is captured by value
    // because the thread outlives this function.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool Browser::IsOpenable(std::string_view url) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        // An address no longer than the scheme has no host; skipping it also keeps url[i] below in
        // range.
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size(); ++i) same = same && lower(url[i]) == scheme[i];
        if (same) rest = url.substr(scheme.size());
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        // The unsigned cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text,
        // would otherwise be negative and count as control characters.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool Browser::OpenUrl(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Warning("Browser: not an http or https address, not opened: " + std::string(url));
        return false;
    }
    std::vector<std::string> command = {"xdg-open", std::string(url)};
    // True means that the opener started, not that a page was shown.
    bool started = LauncherOverride() ? LauncherOverride()(command) : LaunchDetached(command);
    if (!started) Log::Error("Browser: cannot start xdg-open for " + std::string(url));
    return started;
}

void Browser::SetLauncherForTests(Launcher launcher) { LauncherOverride() = std::move(launcher); }

}  // namespace engine
