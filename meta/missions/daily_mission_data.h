// meta/missions/daily_mission_data.h: one daily-mission record and its saved text form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A mission's state: 0 open, 1 done and not claimed, 2 reward claimed.
enum class MissionStatus : std::int32_t { Open = 0, Done = 1, Claimed = 2 };

struct DailyMissionData {
    std::int32_t id = 0;      // the mission id, equal to its MissionKind
    std::int32_t status = 0;  // a MissionStatus value
    std::int64_t gold = 0;    // gold reward, 0 when the mission pays diamonds; 64 bits, as gold grows large
    std::int32_t diamonds = 0;
    std::int32_t final = 0;   // 1 for the all-done mission
    std::int32_t count = 0;   // progress
    std::int32_t target = 0;  // progress needed
    std::int32_t tip = 0;     // above 0 once the finished mission was announced

    [[nodiscard]] std::int32_t GetId() const { return id; }
    void SetId(std::int32_t v) { id = v; }
    [[nodiscard]] std::int32_t GetStatus() const { return status; }
    void SetStatus(std::int32_t v) { status = v; }
    [[nodiscard]] std::int64_t GetGold() const { return gold; }
    void SetGold(std::int64_t v) { gold = v; }
    [[nodiscard]] std::int32_t GetDiamonds() const { return diamonds; }
    void SetDiamonds(std::int32_t v) { diamonds = v; }
    [[nodiscard]] std::int32_t GetFinal() const { return final; }
    void SetFinal(std::int32_t v) { final = v; }
    [[nodiscard]] std::int32_t GetCount() const { return count; }
    void SetCount(std::int32_t v) { count = v; }
    [[nodiscard]] std::int32_t GetTarget() const { return target; }
    void SetTarget(std::int32_t v) { target = v; }
    [[nodiscard]] std::int32_t GetTip() const { return tip; }
    void SetTip(std::int32_t v) { tip = v; }

    friend bool operator==(const DailyMissionData&, const DailyMissionData&) = default;
};

// "id:status:gold:diamonds:final:count:target:tip" per record, the records joined by ",".
[[nodiscard]] std::string FormatMissionList(const std::vector<DailyMissionData>& missions);
// The records of a saved text; nullopt when any piece is not eight decimal numbers in range, a status is
// not 0..2, a final flag not 0 or 1, or a count, target, reward or tip is negative.
[[nodiscard]] std::optional<std::vector<DailyMissionData>> ParseMissionList(std::string_view text);

}  // namespace game
