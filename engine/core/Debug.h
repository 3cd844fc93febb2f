#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    /// The context object's name, when one was given.
    std::string context;
};

/// The host log. Reports are plain sentences; the optional context names the object concerned.
struct Debug {
    static void Log(std::string_view text, const Object* context = nullptr);
    static void LogWarning(std::string_view text, const Object* context = nullptr);
    static void LogError(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    /// Lines below this level are not printed (captures still see them).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    /// Lines written at this level since the program started, printed, held back or captured:
    /// a caller compares two readings to learn whether a step of its own logged a warning.
    static uint64_t LinesWritten(LogLevel level);
};

/// Records every log line while alive, and keeps them off the console; tests compare exact sentences.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    /// Lines with exactly this text (at any level).
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;
    /// Lines whose text contains the fragment.
    int CountContaining(std::string_view fragment) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { entries_.clear(); }

private:
    friend struct Debug;
    std::vector<LogEntry> entries_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
