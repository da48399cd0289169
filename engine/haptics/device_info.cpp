/*
 * Builds the operating-system description and reads the API level back out of it, caching the
 * result for the process.
 */
#include "engine/haptics/device_info.h"

#include <SDL.h>
#include <fmt/format.h>

#include <charconv>

#include "engine/core/log.h"

namespace engine {

int ParseApiLevel(std::string_view description, int fallback) {
    const std::size_t dash = description.find('-');
    if (dash == std::string_view::npos) return fallback;
    // A dash at the very end gives an empty window, not an error. Blanks are stripped because
    // from_chars doesn't skip them.
    std::string_view window = description.substr(dash + 1, 3);
    while (!window.empty() && (window.front() == ' ' || window.front() == '\t')) window.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < window.size() && window[digits] >= '0' && window[digits] <= '9') ++digits;
    int level = 0;
    const auto [end, ec] = std::from_chars(window.data(), window.data() + digits, level);
    if (digits == 0 || ec != std::errc() || level <= 0) return fallback;
    return level;
}

std::string OperatingSystemDescription() {
    return fmt::format("{} / API-{} (desktop stand-in)", SDL_GetPlatform(), kModernApiLevel);
}

int ApiLevel() {
    static const int level = [] {
        const std::string description = OperatingSystemDescription();
        // A parsed level is at least 1, so -1 can only mean that nothing was read. The static
        // initializer runs once, so the warning appears at most once.
        const int parsed = ParseApiLevel(description, -1);
        if (parsed < 0) {
            Log::Warn("haptics: no API level in '{}'; using {}", description, kModernApiLevel);
            return kModernApiLevel;
        }
        return parsed;
    }();
    return level;
}

}  // namespace engine
