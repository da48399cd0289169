// meta/missions/daily_mission_service.h: the six daily missions: counting, finishing, announcing, claiming
// and the daily reset. The game uses Instance(); tests reset it between cases.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/mission_counter.h"
#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "meta/missions/daily_mission_data.h"

namespace game {

struct MissionConfigRow;

class DailyMissionService : public Singleton<DailyMissionService> {
public:
    // Loads the saved records ("usual_OnDuties"), or builds them from the mission table when nothing is
    // saved. A saved text that does not parse, or whose records are not one per table row with ids 1..n in
    // order, is logged once and rebuilt from the table. Without a loaded table, a list in id order is kept.
    void Init(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // One step of a mission; nothing below the missions' unlock level, for an unknown kind, or for a mission
    // already done or claimed. Reaching the target finishes it.
    void AddMissionCount(MissionKind kind);
    // Marks an open mission done, counts a step of the all-done mission, and announces it when the player is
    // on the main screen. Once every ordinary mission is done or claimed, an open all-done mission is done.
    void FinishMission(int id);
    // True when the first record with the id is done and not claimed.
    [[nodiscard]] bool IsMissionDone(int id) const;
    // True when any record is done and not claimed (the mission badge).
    [[nodiscard]] bool HasDoneMissions() const;
    // Done -> claimed for the first record with the id; true only for that step, so a repeat claims nothing.
    bool MarkClaimed(int id);
    // Pays a done mission's reward times the multiplier through the currency animation (gold as a double,
    // diamonds truncated), marks it claimed and refreshes the panel. False, and nothing sent, unless the
    // mission is done and not yet claimed: a second tap or a repeated video completion pays nothing.
    bool PayReward(int id, int multiplier, const glm::vec3& worldPosition);
    [[nodiscard]] const std::vector<DailyMissionData>& GetMissions() const { return missions_; }
    // A toast (2 s) for each done mission not yet announced, in list order.
    void ShowFinishedTips();
    // The daily reset: every record open with count and tip 0, gold recomputed from today's level reward.
    void ResetMissions();
    // Whole seconds until the next 05:00 local time.
    [[nodiscard]] int GetSecondsToReset() const;

    // trunc(GoldReward x the new-level reward), saturated to the 64-bit range (an infinite
    // product included); 0 when it is not a number.
    [[nodiscard]] static std::int64_t GoldFor(const MissionConfigRow& row);

private:
    friend class Singleton<DailyMissionService>;
    DailyMissionService() = default;

    void BuildFromTable();
    [[nodiscard]] bool MatchesTable(const std::vector<DailyMissionData>& missions) const;

    std::vector<DailyMissionData> missions_;
};

}  // namespace game
