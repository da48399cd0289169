/*
 * Turns the daily-mission list into one text and back. Writing joins the numbers of a record with
 * colons and the records with commas; reading cuts at the same marks and converts each piece.
 * Reading is all or nothing: the first bad piece makes the whole result nullopt, so a caller gets
 * complete records or none.
 */
#include "meta/missions/daily_mission_data.h"

#include <charconv>
#include <limits>

namespace game {

namespace {

// The number must fill the whole text: "12" parses, while "12a", " 12", "+12" and a value too
// large for T give nullopt.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<DailyMissionData> ParseRecord(std::string_view piece) {
    std::string_view fields[8];
    std::size_t n = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = piece.find(':', from);
        // Tested before the write below, so a ninth field cannot land past the end of the array.
        if (n == 8) return std::nullopt;  // more than eight fields
        fields[n++] = piece.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    if (n != 8) return std::nullopt;
    DailyMissionData out;
    // Slots follow the field order of the text. The null at index 2 stands for gold, which the
    // loop reads as 64 bits and leaves with continue before the pointer is used.
    std::int32_t* const ints[] = {&out.id,    &out.status, nullptr,     &out.diamonds,
                                  &out.final, &out.count,  &out.target, &out.tip};
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == 2) {
            const std::optional<std::int64_t> gold = ParseWhole<std::int64_t>(fields[i]);
            if (!gold || *gold < 0) return std::nullopt;
            out.gold = *gold;
            continue;
        }
        const std::optional<std::int32_t> v = ParseWhole<std::int32_t>(fields[i]);
        if (!v) return std::nullopt;
        *ints[i] = *v;
    }
    if (out.status < 0 || out.status > 2 || (out.final != 0 && out.final != 1)) return std::nullopt;
    if (out.diamonds < 0 || out.count < 0 || out.target < 0 || out.tip < 0) return std::nullopt;
    return out;
}

}  // namespace

// An empty list gives an empty text, which ParseMissionList refuses; DailyMissionService::Init
// catches that text before parsing.
std::string FormatMissionList(const std::vector<DailyMissionData>& missions) {
    std::string out;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const DailyMissionData& m = missions[i];
        if (i > 0) out += ',';
        out += std::to_string(m.id) + ':' + std::to_string(m.status) + ':' + std::to_string(m.gold) + ':' +
               std::to_string(m.diamonds) + ':' + std::to_string(m.final) + ':' + std::to_string(m.count) +
               ':' + std::to_string(m.target) + ':' + std::to_string(m.tip);
    }
    return out;
}

std::optional<std::vector<DailyMissionData>> ParseMissionList(std::string_view text) {
    std::vector<DailyMissionData> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(',', from);
        const std::string_view piece =
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        // A comma at the end leaves an empty last piece, which fails here.
        std::optional<DailyMissionData> record = ParseRecord(piece);
        if (!record) return std::nullopt;
        out.push_back(*record);
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}

}  // namespace game
