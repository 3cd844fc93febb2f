/*
 * Counts each log line by level, then sends it either to the innermost live LogCapture or to the
 * console. The capture pointer, console level and counters are plain globals without locking, so
 * logging and captures belong on one thread.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {

LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;
// Indexed by LogLevel's number, which is why Off, at 3, has no slot.
uint64_t g_linesWritten[3] = {};

spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made =
            std::make_shared<spdlog::logger>("tovek", std::make_shared<spdlog::sinks::stdout_sink_mt>());
        // The logger itself lets everything through, leaving g_consoleLevel as the one filter.
        made->set_pattern("[%l] %v");
        made->set_level(spdlog::level::trace);
        return made;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::info;
    }
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text, const Object* context) {
    // Counting comes before capture and filtering, so LinesWritten also includes lines that never
    // reach the console.
    if (level < LogLevel::Off) {
        ++g_linesWritten[static_cast<int>(level)];
    }
    // A removed object is not asked for its name; its line is logged without one.
    std::string contextName = context != nullptr && !context->IsRemoved() ? context->name() : std::string();
    if (g_capture != nullptr) {
        g_capture->entries_.push_back({level, std::string(text), std::move(contextName)});
        return;
    }
    if (level < g_consoleLevel) {
        return;
    }
    if (contextName.empty()) {
        // The text goes in as an argument, so braces inside it are not read as format fields.
        Console().log(ToSpd(level), "{}", text);
    } else {
        Console().log(ToSpd(level), "{} ({})", text, contextName);
    }
}

void Debug::Log(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Debug::LogWarning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Debug::LogError(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}
void Debug::SetConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}
LogLevel Debug::ConsoleLevel() {
    return g_consoleLevel;
}
uint64_t Debug::LinesWritten(LogLevel level) {
    return level < LogLevel::Off ? g_linesWritten[static_cast<int>(level)] : 0;
}

// Captures nest: each remembers the one it replaces, and only the newest receives lines.
LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    // Puts the outer capture back, which is right only if captures end in the reverse order of
    // their creation, as scoped locals do.
    g_capture = previous_;
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

int LogCapture::CountContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
