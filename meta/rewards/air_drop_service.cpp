/*
 * Decides when a crate appears, rolls its coins and pays it once. StartTimer runs the show rule
 * and a short timer, whose callback creates the crate and announces it; Pay then sends the gold
 * and advances the chance index. That index is the only state saved, so coins, multiplier and
 * crate last just for the run.
 */
#include "meta/rewards/air_drop_service.h"

#include "core/data/feature_unlock_service.h"
#include "core/data/game_util.h"
#include "core/data/level_progress_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "meta/rewards/reward_notifications.h"
#include "meta/rewards/reward_random.h"

namespace game {

void AirDropService::Load(const SaveDataStore& store) {
    const int index = store.GetAirDropAdIndex();
    // Checked here because ShouldOfferVideo indexes the array without a check of its own.
    if (index < 0 || index >= static_cast<int>(kVideoChances.size())) {
        engine::Log::Warn("air drop: saved chance index {} is outside 0..4; reading 0", index);
        index_ = 0;
        return;
    }
    index_ = index;
}

void AirDropService::Save(SaveDataStore& store) const {
    store.SetAirDropAdIndex(index_);
}

bool AirDropService::CheckShow() {
    if (!FeatureUnlockService::Instance().IsAirDropOpen()) return false;
    const double now = GameUtil::GetNowSeconds();
    if (now - lastShowTime_ < kShowGapSeconds) return false;
    const LevelProgressService& progress = LevelProgressService::Instance();
    const int wins = progress.GetWinCount();
    const int fails = progress.GetFailCount();
    const bool winShows = wins == 1 || wins == 3 || wins == 5 || wins == 7 || wins == 9;
    const bool failShows = fails >= 1 && fails <= 10 && fails % 2 == 0;
    if (!winShows && !failShows) return false;
    // Stamped only on a pass, so a refused check does not restart the 90-second gap.
    lastShowTime_ = now;
    return true;
}

void AirDropService::StartTimer() {
    if (!CheckShow()) return;
    if (timer_.IsValid() && !timer_.IsDone()) {
        timer_.Resume();
        return;
    }
    timer_ = engine::Timers().Once(kDelaySeconds, [this] {
        // Clears the finished timer so that a later StartTimer creates a new one. Coins,
        // multiplier and crate flag are set before the notification, so its receivers already see
        // the new crate.
        timer_ = {};
        coins_ = WalletService::Instance().GetGoldPerSecond() *
                 static_cast<float>(RewardRandom::Instance().Range(50, 100));
        multiplier_ = 0;
        crate_ = true;
        Facade::Instance().SendNotification(RewardNotification::MainMenuAirDrop);
    });
}

void AirDropService::CancelTimer() {
    timer_.Cancel();
    timer_ = {};
}

// Index 0 has chance 0 and never offers; index 1 has 100, above the highest draw of 99, and always
// does.
bool AirDropService::ShouldOfferVideo() const {
    return kVideoChances[static_cast<std::size_t>(index_)] >
           static_cast<float>(RewardRandom::Instance().Range(0, 100));
}

int AirDropService::RollMultiplier() {
    multiplier_ = RewardRandom::Instance().Range(3, 6);
    return multiplier_;
}

void AirDropService::Claim() {
    multiplier_ = 0;
    index_ = index_ + 1 < static_cast<int>(kVideoChances.size()) ? index_ + 1 : 0;
}

double AirDropService::Pay(bool byVideo, const glm::vec3& worldPosition) {
    if (!crate_) return 0.0;
    if (byVideo && multiplier_ <= 0) return 0.0;  // no multiplier was offered for this crate
    // Computed before Claim, which zeroes the multiplier: 200 coins with multiplier 4 give 800.
    const double gold =
        byVideo ? static_cast<double>(coins_ * static_cast<float>(multiplier_)) : static_cast<double>(coins_);
    crate_ = false;  // before sending, so a nested repeat finds it claimed
    Claim();
    Facade::Instance().SendNotification(
        AppNotification::GoldGainAnim, BodyArray{gold, worldPosition,
                                                 std::string(byVideo ? RewardNotification::kAirDropVideoSource
                                                                     : RewardNotification::kAirDropSource)});
    return gold;
}

}  // namespace game
