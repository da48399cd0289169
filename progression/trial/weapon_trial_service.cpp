/*
 * Works out whether a trial offer is due, picks the gun for it, and keeps the counts that steer
 * later offers. PickTrialGun asks IsTrialAllowed, which ends in the interval check, and then takes
 * a gun from the fixed list or draws one by weight. Counting is left to the caller through
 * CountShown, CountRoundShown and StartTrial. Load has to run first, since it fills the weight
 * lists and sets the store that Save writes to.
 */
#include "progression/trial/weapon_trial_service.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "battle/player/data/weapon_data.h"
#include "battle/player/data/weapon_kinds.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/config_loader.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/level_progress_service.h"
#include "core/data/play_stats_service.h"
#include "core/data/prefs_store.h"
#include "core/data/remote_config_service.h"
#include "core/data/save_data_store.h"
#include "engine/core/log.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "progression/weapons/weapon_shop_service.h"

namespace game {
namespace {

// The whole text has to be one int. Trailing characters, a leading space, an empty text or an
// overflow give nullopt, so "3x" is refused instead of read as 3.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void WeaponTrialService::Load(const ConfigLoader& config, SaveDataStore& saveData) {
    saveData_ = &saveData;
    mainShows_ = saveData.GetMainTrialShows();
    battleShows_ = saveData.GetBattleTrialShows();
    mainUses_ = saveData.GetMainTrialUses();
    battleUses_ = saveData.GetBattleTrialUses();
    trialGunId_ = saveData.GetTrialWeaponId();
    listIndex_ = saveData.GetTrialWeaponIndex();
    nextFreeShow_ = saveData.GetSignInPopupCount();
    // Emptied first so that a second Load does not add the rows twice. Weights and ids stay
    // parallel: index i means the same gun in both.
    automaticWeights_.clear();
    automaticIds_.clear();
    sniperWeights_.clear();
    sniperIds_.clear();
    for (const TrialGunWeightConfigRow& row : config.TrialGunWeightRows()) {
        const bool automatic = row.Kind == kGunKindAutomatic;
        (automatic ? automaticWeights_ : sniperWeights_).push_back(std::max(row.Weight, 0));
        (automatic ? automaticIds_ : sniperIds_).push_back(row.GunId);
    }
}

// roundShows_ and battlesSinceTrial_ are left out, so both start at 0 in a new process.
void WeaponTrialService::Save() {
    if (saveData_ == nullptr) return;
    saveData_->SetMainTrialShows(mainShows_);
    saveData_->SetBattleTrialShows(battleShows_);
    saveData_->SetMainTrialUses(mainUses_);
    saveData_->SetBattleTrialUses(battleUses_);
    saveData_->SetTrialWeaponId(trialGunId_);
    saveData_->SetTrialWeaponIndex(listIndex_);
    saveData_->SetSignInPopupCount(nextFreeShow_);
}

engine::Random& WeaponTrialService::Rng() const {
    return random_ != nullptr ? *random_ : engine::Rng();
}

TrialInterval WeaponTrialService::ParseInterval(std::string_view text) const {
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::optional<int> every = ParseInt(text.substr(0, colon));
        const std::optional<int> count = ParseInt(text.substr(colon + 1));
        if (every && count && *every >= -1) return {*every, *count};
    }
    // Remembering the last bad text keeps repeated checks from filling the log; a different bad
    // text is reported again.
    if (reportedInterval_ != std::string(text)) {
        reportedInterval_ = std::string(text);
        engine::Log::Warn("weapon trial: interval \"{}\" is not every:count; using 3:2", ExcerptForLog(text));
    }
    return {};
}

bool WeaponTrialService::CheckShowInterval() {
    const std::string text =
        hooks_.intervals ? hooks_.intervals() : RemoteConfigService::Instance().GetWeaponTrialIntervals();
    const TrialInterval interval = ParseInterval(text);
    int a = hooks_.battleCount ? hooks_.battleCount() : PlayStatsService::Instance().BattleCount();
    // The position inside the block: with 3:2, a battle count of 7 gives 1. An `every` of -1 pins
    // it to 0, and 0 skips the modulo, which would divide by zero.
    if (interval.every != 0) a = interval.every == -1 ? 0 : a % interval.every;
    int left = 0;
    if (a != 0) {
        left = interval.count - roundShows_;
    } else {
        roundShows_ = 0;
        left = interval.count;
    }
    if (left <= 0) return false;
    // With 3:2 at position 0, span is 3 and left is 2, so two draws in three succeed. At position
    // 2 with one show counted, both are 1 and the draw cannot fail. For an `every` of 0 or -1,
    // span is never above 0, so a positive left is enough.
    const int span = interval.every - a;
    if (span < left) return true;
    // `left` shows spread over the `span` battles left in the block.
    return Rng().Range(0, span) < left;
}

bool WeaponTrialService::IsTrialAllowed() {
    const bool levelOk = LevelProgressService::Instance().GetSelectedLevel() > 2 ||
                         GlobalState::GameMode != GameModeKind::Campaign;
    if (!levelOk || !FeatureUnlockService::Instance().IsWeaponTrialOpen()) return false;
    // Checked last because it may reset roundShows_ and use up a random draw, which a refused
    // level or feature should not cause.
    return CheckShowInterval();
}

bool WeaponTrialService::IsUnlocked(int gunId) const {
    return hooks_.isUnlocked ? hooks_.isUnlocked(gunId) : WeaponShopService::Instance().IsUnlocked(gunId);
}

bool WeaponTrialService::IsFullyUpgraded(int gunId) const {
    if (hooks_.isFullyUpgraded) return hooks_.isFullyUpgraded(gunId);
    const WeaponLoadoutData* loadout = WeaponShopService::Instance().Loadout();
    if (loadout == nullptr || !loadout->HasGun(gunId)) return false;
    return loadout->GetWeaponData(gunId).IsFullyUpgraded();
}

int WeaponTrialService::GunKindOf(int gunId) const {
    return hooks_.gunKind ? hooks_.gunKind(gunId) : WeaponShopService::Instance().GetGunConfig(gunId).Kind;
}

// Index 0 to 9 walks the fixed list, 10 to 20 goes to the weighted draw, and 21 wraps to 0. Until
// a first trial is used, only the fixed list serves, even for an unlocked gun. The index moves
// only when a gun is found.
int WeaponTrialService::PickTrialGun() {
    if (!IsTrialAllowed()) return 0;
    if (listIndex_ > 20) listIndex_ = 0;
    const bool bossWithoutFail = hooks_.isBossLevelWithoutFail
                                     ? hooks_.isBossLevelWithoutFail()
                                     : GlobalState::GameMode != GameModeKind::SideMode &&
                                           LevelConfigService::Instance().IsBossLevel() &&
                                           LevelProgressService::Instance().GetFailCount() == 0;
    if (bossWithoutFail) return 0;
    const int fixedCount = static_cast<int>(kFixedList.size());
    const bool insideList = listIndex_ >= 0 && listIndex_ < fixedCount;
    int gunId = 0;
    if (IsFirstTrial()) {
        gunId = insideList ? kFixedList[listIndex_] : kFixedList[0];
    } else if (insideList && !IsUnlocked(kFixedList[listIndex_])) {
        gunId = kFixedList[listIndex_];
    } else {
        // The draw gives 1 to 100, so 61 to 100 choose the sniper list.
        const bool sniper = Rng().Range(1, 101) > kAutomaticRate;
        const auto& weights = sniper ? sniperWeights_ : automaticWeights_;
        const auto& ids = sniper ? sniperIds_ : automaticIds_;
        const int index = PickWeightedGun(weights, ids);
        if (index < 0) return 0;
        gunId = ids[index];
    }
    ++listIndex_;
    SetTrialCameraFov(gunId);
    return gunId;
}

int WeaponTrialService::PickWeightedGun(const std::vector<int>& weights, const std::vector<int>& ids) {
    const std::size_t n = std::min(weights.size(), ids.size());
    std::vector<int> open(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const int id = ids[i];
        const bool skip = id == trialGunId_ || IsUnlocked(id) || IsFullyUpgraded(id);
        open[i] = skip ? 0 : std::max(weights[i], 0);
    }
    // Weights 3, 0 and 5 sum to 8: a draw of 1 to 3 picks index 0, and 4 to 8 picks index 2. When
    // every gun is skipped, the loop finds nothing and the result is -1.
    const int sum = std::accumulate(open.begin(), open.end(), 0);
    int r = Rng().Range(1, sum + 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (open[i] == 0) continue;
        if (open[i] >= r) return static_cast<int>(i);
        r -= open[i];
    }
    return -1;
}

void WeaponTrialService::CountBattle(bool isWin) {
    if (isWin) ++battlesSinceTrial_;
}

void WeaponTrialService::CountShown(int path) {
    ++(path == kMainPath ? mainShows_ : battleShows_);
}

void WeaponTrialService::StartTrial(int gunId, int path) {
    trialGunId_ = gunId;
    ++(path == kMainPath ? mainUses_ : battleUses_);
    battlesSinceTrial_ = 0;
}

bool WeaponTrialService::ShouldShowEntryPopup() {
    const int shows = mainShows_ + battleShows_;
    // After a match at 4 the next one is drawn from 5 to 13, so asking again at 4 gives false. At
    // 0 each call gives true and draws anew.
    if (shows != 0 && shows != nextFreeShow_) return false;
    nextFreeShow_ = shows + Rng().Range(1, 10);
    return true;
}

std::vector<int> WeaponTrialService::GetFixedTrialGuns() {
    std::vector<int> ids;
    for (int id : kFixedList)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

bool WeaponTrialService::UseOffer(int path) {
    if (offerGunId_ <= 0) return false;
    const int gunId = offerGunId_;
    // Closed before the hook runs, so a second call made from inside lendGun finds no open offer.
    offerGunId_ = 0;
    if (hooks_.lendGun) hooks_.lendGun(gunId);
    StartTrial(gunId, path);
    return true;
}

bool WeaponTrialService::CloseOffer() {
    const bool wasOpen = offerGunId_ > 0;
    offerGunId_ = 0;
    return wasOpen;
}

void WeaponTrialService::SetTrialCameraFov(int gunId) {
    trialCameraFov_ = GunKindOf(gunId) == kGunKindAutomatic ? 35 : 30;
}

}  // namespace game
