/*
 * Sends each log line first to all living LogCapture objects and then to a coloured stderr console
 * through spdlog. Captures add their own address to a shared list when constructed and take it out
 * when destroyed, with one mutex guarding the list and the appends made by Write. The level set
 * here filters the console alone, so a capture also records lines the console drops.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

spdlog::logger& Logger() {
    // Built on first use so that logging works from static initialisers and any thread.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("bulwark", sink);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

std::mutex& CaptureMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    {
        std::lock_guard lock(CaptureMutex());
        for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(message)});
    }
    // Passed as an argument to "{}", so braces inside the message are printed and not parsed
    // again.
    Logger().log(ToSpd(level), "{}", message);
}

void Log::SetLevel(LogLevel level) {
    Logger().set_level(ToSpd(level));
}

// The match is exact and case-sensitive: "warning" works like "warn", while "Info" is refused.
bool Log::SetLevel(std::string_view name) {
    struct Named {
        std::string_view name;
        LogLevel level;
    };
    static constexpr Named kNames[] = {{"debug", LogLevel::Debug}, {"info", LogLevel::Info},
                                       {"warn", LogLevel::Warn},   {"warning", LogLevel::Warn},
                                       {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (const Named& n : kNames) {
        if (n.name == name) {
            SetLevel(n.level);
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CaptureMutex());
    auto& c = Captures();
    // Removes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// The level must be equal, not merely as severe: asking for Warn skips Error lines.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: "a a" adds one for "a".
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
