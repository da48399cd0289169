// meta/privacy/privacy_text.h: the privacy screen's text work: cutting a long document into copies of at
// most 8000 characters (counted in code points) at line breaks or spaces, and filling the tip's links.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::size_t kPrivacyMaxTextLength = 8000;

// The pieces in reading order. A text of at most `maxLength` characters stays whole; a longer one is cut at
// the last line break within the first `maxLength` characters, else the last space (the break itself is
// dropped); a stretch with neither is cut hard after `maxLength` characters, never inside a UTF-8 sequence.
[[nodiscard]] std::vector<std::string> SplitLongText(std::string_view text,
                                                     std::size_t maxLength = kPrivacyMaxTextLength);

// Code points of a UTF-8 text (a stray continuation byte counts as one).
[[nodiscard]] std::size_t CountCodePoints(std::string_view text);

// The tip with every "|policy|" and "|agreement|" replaced by the link words.
[[nodiscard]] std::string FillTipLinks(std::string_view tip, std::string_view policyWord,
                                       std::string_view agreementWord);

}  // namespace game
