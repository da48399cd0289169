// meta/signin/sign_in_service.h: the seven-day sign-in calendar: one claim per local calendar day, diamonds
// each day, and in the first week a gun on the seventh. The game uses Instance(); tests reset it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>

#include <glm/vec3.hpp>

#include "core/data/config_rows.h"
#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"
#include "meta/common/panel_opener.h"

namespace game {

// How the sign-in gun reaches the player; installed by the composition root. An empty one is skipped.
struct SignInWeaponHooks {
    std::function<void(int gunId)> unlock;           // the weapon shop's unlock
    std::function<void(int gunId, int kind)> equip;  // into the loadout slot of the gun's kind
};

class SignInService : public Singleton<SignInService> {
public:
    static constexpr int kDays = 7;
    static constexpr int kWeaponRowDay = 8;  // the row whose count is the gun's id
    static constexpr std::array<int, kDays> kDefaultDiamonds{4, 6, 10, 12, 14, 16, 20};
    static constexpr const char* kDiamondSource = "Diamond_Form_Sign";

    // Reads the two switches, the sign-in rows, the claimed days and the last claim's time; 0.3 s later
    // checks the day once, so a finished week starts over at start-up. Claims are written to this store.
    void Init(SaveDataStore& store = SaveDataStore::Instance());
    // Writes the claimed days, the last claim's time and both switches.
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // True when a claim was made today (local calendar day), or the last claim lies in the future (the clock
    // was set back). On a later day a finished week starts over (days 0, stored at once), and once the gun
    // was taken every later week pays diamonds only.
    [[nodiscard]] bool IsSignedInToday();
    // Claims today's diamonds times the multiplier (2 after a video) through the currency animation; the
    // new day number, or -1 (nothing sent) when today was claimed already.
    int SignIn(int multiplier, const glm::vec3& worldPosition);
    // The first week's seventh claim: unlocks the day-8 gun, equips it by its kind and opens the unlock
    // pop-up. Nothing at all when today was claimed already, so the gun stays on offer for the next day.
    // True when the gun was given.
    bool ClaimWeaponReward();

    [[nodiscard]] const std::array<int, kDays>& GetDiamondAmounts() const { return diamondAmounts_; }
    [[nodiscard]] int GetSignedDays() const { return signedDays_; }
    [[nodiscard]] double GetLastSignTime() const { return lastSignTime_; }
    [[nodiscard]] bool IsWeaponClaimed() const { return weaponClaimed_; }
    [[nodiscard]] bool IsDiamondsOnly() const { return diamondsOnly_; }
    [[nodiscard]] std::optional<SignInConfigRow> GetDayRow(int day) const;
    // The gun of the day-8 row; 0 without that row.
    [[nodiscard]] int GetWeaponId() const;

    void SetWeaponHooks(SignInWeaponHooks hooks) { weapon_ = std::move(hooks); }
    // Where the unlock pop-up opens; the game's panel service unless replaced.
    void SetPanelOpener(PanelOpener opener) { panels_ = std::move(opener); }

private:
    friend class Singleton<SignInService>;
    SignInService() = default;
    ~SignInService() { startCheck_.Cancel(); }

    void StoreClaim(int days);
    void RestartWeekIfFinished();

    std::array<int, kDays> diamondAmounts_ = kDefaultDiamonds;
    std::map<int, SignInConfigRow> dayRows_;
    int signedDays_ = 0;
    double lastSignTime_ = 0.0;  // local seconds since 1970 (GameUtil::GetUnixSecondsExact)
    bool weaponClaimed_ = false;
    bool diamondsOnly_ = false;
    SaveDataStore* store_ = nullptr;  // the store of the last Init; claims are written to it at once
    engine::Timer startCheck_;
    SignInWeaponHooks weapon_;
    PanelOpener panels_ = PanelOpener::Game();
};

}  // namespace game
