// meta/common/text_format.h: fills the "{0}" of a language-table text.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Every "{0}" of the format replaced by the argument; a format without one is returned as it stands.
[[nodiscard]] inline std::string FormatText(std::string_view format, std::string_view argument) {
    std::string out;
    out.reserve(format.size() + argument.size());
    std::size_t from = 0;
    for (std::size_t at = format.find("{0}"); at != std::string_view::npos; at = format.find("{0}", from)) {
        out.append(format.substr(from, at - from));
        out.append(argument);
        from = at + 3;
    }
    out.append(format.substr(from));
    return out;
}

}  // namespace game
