// core/data/daily_reset_service.h: decides when a new game day has begun (05:00 local time, in the system
// time zone with daylight saving) and then resets the daily features. Saved as "GameTimeToFresh".
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "core/data/date_time.h"
#include "core/data/prefs_store.h"
#include "core/framework/singleton.h"

namespace game {

// The daily resets of services above core/, installed by the game's composition root; an empty one is
// skipped.
struct DailyResetHooks {
    std::function<void()> resetMissions;           // the daily missions start over
    std::function<void()> resetStamina;            // stamina refilled to its daily amount
    std::function<void()> resetFreeDiamonds = {};  // today's free-diamond videos back to 0
    std::function<void()> resetDiamondShop = {};   // the diamond shop's ladder and gold rewards start over
};

class DailyResetService : public Singleton<DailyResetService> {
public:
    static constexpr std::string_view kSaveKey = "GameTimeToFresh";
    static constexpr int ResetHour = 5;

    // "GameTimeToFresh" holds the decimal milliseconds; text that is not a whole number is logged, read as 0.
    void Load(const IPrefsStore& prefs);
    void Save(IPrefsStore& prefs) const;
    void Load();
    void Save() const;

    // Resets the daily features when a new game day began since the last reset; true when it ran.
    bool RefreshIfDue();
    // The due test. The first check only anchors (no reset). Later checks reset at most once and move the
    // moment straight to the newest 05:00 at or before now, however long the player was away; a clock set
    // back more than a day before the stored moment re-anchors there without a reset (a smaller set-back
    // just waits, so it cannot buy a second reset the same day).
    bool CheckAndAdvance();

    // Replaces the installed daily resets.
    void SetHooks(DailyResetHooks hooks) { hooks_ = std::move(hooks); }
    // The installed resets, so an installer can add its own and keep the others.
    [[nodiscard]] const DailyResetHooks& GetHooks() const { return hooks_; }

    void SetLastReset(std::int64_t ms) { lastResetMs_ = ms; }
    [[nodiscard]] std::int64_t LastResetMs() const { return lastResetMs_; }
    // A local date and time (system zone) as UTC milliseconds since 1970.
    [[nodiscard]] static std::int64_t ToEpochMs(const DateTime& local);
    // The newest local 05:00 at or before the moment, as UTC milliseconds.
    [[nodiscard]] static std::int64_t NewestBoundaryAtOrBefore(std::int64_t nowMs);

private:
    friend class Singleton<DailyResetService>;
    DailyResetService() = default;

    std::int64_t lastResetMs_ = 0;
    DailyResetHooks hooks_;
};

}  // namespace game
