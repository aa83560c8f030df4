// The debug log: debug, info, warning and error lines, with subscribers (tests assert exact lines).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug is for step-by-step traces a user only wants when looking into a fault.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string stackTrace;  // empty where none is available
};

class Log {
public:
    using Subscriber = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

    // Console echo; off in tests that want a quiet run.
    static void SetEcho(bool echo);
    // Lowest level echoed to the console (subscribers get everything).
    static void SetEchoLevel(LogLevel level);
};

// Collects every line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    int id_ = 0;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
