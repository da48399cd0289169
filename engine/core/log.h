// engine/core/log.h: the engine's and the game's one log, over spdlog.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error, Off };

namespace Log {

// Writes one line at the given level; "module: message" is the house form of a message.
void Write(LogLevel level, std::string_view message);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Warn, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
}

void SetLevel(LogLevel level);
// Parses "debug", "info", "warn", "error" or "off"; returns false (level unchanged) on anything else.
bool SetLevel(std::string_view name);

}  // namespace Log

// Records every line written while it lives (any level, even below the console level), for tests.
// Captures nest; each sees the lines written during its own life.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    // True when some captured line contains the fragment (at the level, when one is given).
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine
