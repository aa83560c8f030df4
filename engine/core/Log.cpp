#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/EngineContext.hpp"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Subscriber> subscribers;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

LogState& State() { return EngineContext::Current().Get<LogState>(); }

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message, std::string_view stackTrace) {
    Write(LogLevel::Error, message, stackTrace);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    LogEntry entry{level, std::string(message), std::string(stackTrace)};
    std::map<int, Subscriber> subscribers;
    bool echo;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        subscribers = state.subscribers;
        echo = state.echo && level >= state.echoLevel;
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    for (auto& [id, subscriber] : subscribers) subscriber(entry);
}

int Log::Subscribe(Subscriber subscriber) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.subscribers.emplace(id, std::move(subscriber));
    return id;
}

void Log::Unsubscribe(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.subscribers.erase(id);
}

void Log::SetEcho(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echoLevel = level;
}

LogCapture::LogCapture() {
    id_ = Log::Subscribe([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::Unsubscribe(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& entry : entries_)
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (auto& entry : entries_)
        if (entry.message.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds: the runtime's tracking of dynamic TLS blocks guesses their size from the
// bytes before them when a block starts 16 bytes into a page; on an allocator block that guess
// is garbage and the leak check at exit crashes. Every program links the log, so it carries the
// default; ASAN_OPTIONS in the environment still adds to it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
