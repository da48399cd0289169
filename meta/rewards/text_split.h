// meta/rewards/text_split.h: the small checked parsers the stored reward texts share.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The pieces between separators, empty ones kept ("a,,b" gives three).
[[nodiscard]] inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// The whole text as a decimal int; nullopt otherwise.
[[nodiscard]] inline std::optional<int> ParseIntText(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace game
