/*
 * Limits how often two battle hints appear, using counters kept in a preferences store and
 * conditions asked through hooks. Counting changes memory only, so Save has to follow for a count
 * to last.
 */
#include "battle/player/data/battle_hint_service.h"

#include "battle/player/data/game_prefs.h"

namespace game {

namespace {

constexpr int kLastRunHintCount = 10;  // the eleventh counted move is the last
constexpr int kLastSwitchHintCount = 9;
constexpr float kTipKillPercent = 70.0f;

}  // namespace

void BattleHintService::Load(const IPrefsStore& prefs) {
    runHintCount_ = prefs.GetInt(hint_keys::kRunHintCount, 0);
    switchHintCount_ = prefs.GetInt(hint_keys::kSwitchHintCount, 0);
}

void BattleHintService::Load() {
    Load(GamePrefs());
}

void BattleHintService::Save(IPrefsStore& prefs) const {
    prefs.SetInt(hint_keys::kRunHintCount, runHintCount_);
    prefs.SetInt(hint_keys::kSwitchHintCount, switchHintCount_);
}

void BattleHintService::Save() const {
    Save(GamePrefs());
}

bool BattleHintService::IsRunHintDue() const {
    // Counts 0 to 10 pass, so CountRunHint stops at 11.
    return runHintCount_ <= kLastRunHintCount && hooks_.isHpBelowTipLevel && hooks_.isHpBelowTipLevel();
}

void BattleHintService::CountRunHint() {
    if (IsRunHintDue()) ++runHintCount_;
}

void BattleHintService::CountSwitchHint() {
    // An unset hook reads as not a sniper, so the switch counts; the counter itself has no upper
    // limit.
    if (!IsSniperGun()) ++switchHintCount_;
}

int BattleHintService::GetBattleTip() const {
    const float killPercent = hooks_.killPercent ? hooks_.killPercent() : 0.0f;
    // The comparison is strict: 7 of 10 kills gives 0, 8 of 10 can give 2.
    return switchHintCount_ <= kLastSwitchHintCount && !IsSniperGun() && killPercent > kTipKillPercent ? 2
                                                                                                       : 0;
}

}  // namespace game
