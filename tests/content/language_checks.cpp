// tests/content/language_checks.cpp: the language table holds every text id the screens ask for, in English
// and Simplified Chinese, with exactly the placeholders their formats fill in.
#include <map>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tests/content/content_checks.h"

namespace content_checks {
namespace {

using nlohmann::json;

constexpr int kMinRows = 227;

// Text ids some screen reads.
std::set<int> UsedIds() {
    std::set<int> ids;
    const auto range = [&ids](int from, int to) {
        for (int id = from; id <= to; ++id) ids.insert(id);
    };
    range(1, 24);
    ids.erase(3);
    range(26, 79);
    range(81, 142);
    range(145, 148);  // the weapon shop's not-enough lines and obtain ways
    range(150, 155);
    ids.insert(181);
    range(183, 196);
    range(198, 202);
    range(207, 210);
    ids.insert({212, 216});
    range(220, 227);
    return ids;
}

// Texts used as formats and the placeholders each is filled with; every other text carries none.
const std::map<int, std::set<std::string>>& Formats() {
    static const std::map<int, std::set<std::string>> kFormats = {
        {1, {"{0}"}},          {23, {"{0}"}},  {72, {"{0}"}},         {73, {"{0}"}},  {74, {"{0}"}},
        {75, {"{0}"}},         {76, {"{0}"}},  {77, {"{0}"}},         {83, {"{0}"}},  {96, {"{0}", "{1}"}},
        {107, {"{0}"}},        {132, {"{0}"}}, {134, {"{0}", "{1}"}}, {136, {"{0}"}}, {137, {"{0}"}},
        {184, {"{0}", "{1}"}}, {193, {"{0}"}}, {221, {"{0}"}},        {223, {"{0}"}}, {227, {"{0}"}}};
    return kFormats;
}

// The "{...}" groups of a text; an unmatched brace is reported as "{" or "}".
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            found.insert("}");
        } else if (text[i] == '{') {
            const size_t close = text.find('}', i);
            if (close == std::string::npos) {
                found.insert("{");
                break;
            }
            found.insert(text.substr(i, close - i + 1));
            i = close;
        }
    }
    return found;
}

}  // namespace

Problems CheckLanguage(const Content& content) {
    Problems p;
    const json& rows = content.Rows("Langu_cs_age");
    if (static_cast<int>(rows.size()) < kMinRows)
        p.push_back(At("Langu_cs_age") +
                    fmt::format(": {} rows, the screens read up to id {}", rows.size(), kMinRows));
    const std::set<int> used = UsedIds();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& row = rows[i];
        const int id = i + 1;  // the table is read by position
        if (Int(row, "I_cs_D") != id)
            p.push_back(At("Langu_cs_age", i, "I_cs_D") + fmt::format(": row {} is text {}", i, id));
        const auto format = Formats().find(id);
        for (const char* key : {"E_cs_n", "C_cs_n", "Kor_cs_ean", "T_cs_C"}) {
            const std::string text = Str(row, key);
            const bool shown = std::string(key) == "E_cs_n" || std::string(key) == "C_cs_n";
            if (used.count(id) != 0 && shown && text.empty())
                p.push_back(At("Langu_cs_age", i, key) + ": empty text");
            const std::multiset<std::string> holders = Placeholders(text);
            if (format == Formats().end()) {
                if (!holders.empty())
                    p.push_back(At("Langu_cs_age", i, key) + ": braces in a text that is never formatted");
            } else if (!text.empty() &&
                       std::set<std::string>(holders.begin(), holders.end()) != format->second) {
                p.push_back(At("Langu_cs_age", i, key) +
                            fmt::format(": \"{}\" must use exactly the placeholders {}", text,
                                        fmt::join(format->second, " ")));
            }
        }
    }
    return p;
}

}  // namespace content_checks
