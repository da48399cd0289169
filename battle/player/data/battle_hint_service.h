// battle/player/data/battle_hint_service.h: two saved counters behind the battle tips: cover moves made at
// 70 % health or less ("AmoutRunOnBattle", counted while at most 10) and switches away from a gun that is not
// a sniper ("AmoutSwitchOnBattle").
#pragma once

#include <functional>
#include <string_view>

#include "core/data/prefs_store.h"
#include "core/framework/singleton.h"

namespace game {

namespace hint_keys {
inline constexpr std::string_view kRunHintCount = "AmoutRunOnBattle";
inline constexpr std::string_view kSwitchHintCount = "AmoutSwitchOnBattle";
}  // namespace hint_keys

// What the hints ask of the battle; each reads false (0) while unset, so no hint is ever due.
struct BattleHintHooks {
    std::function<bool()> isHpBelowTipLevel;  // the player is alive at 70 % health or less
    std::function<bool()> isSniperGun;        // the gun in hand is a sniper
    std::function<float()> killPercent;       // kills / planned enemies x 100
};

class BattleHintService : public Singleton<BattleHintService> {
public:
    // Both counters, default 0.
    void Load(const IPrefsStore& prefs);
    void Load();
    void Save(IPrefsStore& prefs) const;
    void Save() const;
    void SetHooks(BattleHintHooks hooks) { hooks_ = std::move(hooks); }

    // Run-hint count at most 10 and the player at 70 % health or less.
    [[nodiscard]] bool IsRunHintDue() const;
    // After a cover move the HUD's button started: +1 while the run hint is due.
    void CountRunHint();
    // After the newest level is lost a second time in a row.
    void ResetRunHintCount() { runHintCount_ = 0; }
    // After a switch the HUD's buttons started, with the gun being put away still in hand: +1 unless a
    // sniper.
    void CountSwitchHint();
    // 2 when the switch-hint count is at most 9, the gun in hand is not a sniper and more than 70 % of the
    // planned enemies are dead; else 0.
    [[nodiscard]] int GetBattleTip() const;

    [[nodiscard]] int GetRunHintCount() const { return runHintCount_; }
    [[nodiscard]] int GetSwitchHintCount() const { return switchHintCount_; }

private:
    friend class Singleton<BattleHintService>;
    BattleHintService() = default;
    [[nodiscard]] bool IsSniperGun() const { return hooks_.isSniperGun && hooks_.isSniperGun(); }

    int runHintCount_ = 0;
    int switchHintCount_ = 0;
    BattleHintHooks hooks_;
};

}  // namespace game
