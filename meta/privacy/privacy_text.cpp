#include "meta/privacy/privacy_text.h"

namespace game {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0U) == 0x80U;
}

// The byte offset just after the first `count` code points of the text (its size when it has fewer).
std::size_t ByteOffsetOf(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    }
    return at;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

std::vector<std::string> SplitLongText(std::string_view text, std::size_t maxLength) {
    std::vector<std::string> out;
    if (maxLength == 0) maxLength = kPrivacyMaxTextLength;
    while (true) {
        const std::size_t window = ByteOffsetOf(text, maxLength);
        if (window >= text.size()) {
            out.emplace_back(text);
            return out;
        }
        const std::string_view head = text.substr(0, window);
        std::size_t cut = head.rfind('\n');
        if (cut == std::string_view::npos) cut = head.rfind(' ');
        if (cut == std::string_view::npos) {
            // No break to cut at: a hard cut after maxLength code points, on a sequence boundary.
            out.emplace_back(head);
            text.remove_prefix(window);
        } else {
            out.emplace_back(head.substr(0, cut));
            text.remove_prefix(cut + 1);
        }
    }
}

std::string FillTipLinks(std::string_view tip, std::string_view policyWord, std::string_view agreementWord) {
    std::string out(tip);
    ReplaceAll(out, "|policy|", policyWord);
    ReplaceAll(out, "|agreement|", agreementWord);
    return out;
}

}  // namespace game
