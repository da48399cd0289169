/*
 * Fills a gold pool from one repeating timer and pays it out. Each expiry runs AddRound, which
 * pauses the timer at the last round; Collect empties the pool and resumes it, so filling starts
 * again. Claim puts a multiplier and the gold flight on top of Collect. Load and Save move only
 * the rounds and the gold, so popped_ does not outlast the run.
 */
#include "meta/rewards/online_gold_pool_service.h"

#include <cmath>

#include "core/data/prefs_store.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "meta/rewards/reward_notifications.h"

namespace game {

void OnlineGoldPoolService::Load(const SaveDataStore& store) {
    const int rounds = store.Get(save_keys::kPoolRounds);
    if (rounds > kMaxRounds) engine::Log::Warn("gold pool: saved {} rounds; reading {}", rounds, kMaxRounds);
    rounds_ = rounds > kMaxRounds ? kMaxRounds : rounds;
    const std::string text = store.Get(save_keys::kPoolGoldText);
    const std::optional<std::int64_t> gold = ParseInt64(text);
    // The rounds read above are kept even when the gold text is bad, so only the gold starts again
    // from 0.
    if (!gold || *gold < 0) {
        engine::Log::Warn("gold pool: saved \"{}\" is \"{}\", not a whole amount; reading 0",
                          save_keys::kPoolGoldText.key, ExcerptForLog(text));
        gold_ = 0;
        return;
    }
    gold_ = *gold;
}

void OnlineGoldPoolService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kPoolRounds, rounds_);
    store.Set(save_keys::kPoolGoldText, FormatInt64(gold_));
}

void OnlineGoldPoolService::SendState() const {
    Facade::Instance().SendNotification(RewardNotification::MainMenuOnlineState, IsFull());
}

void OnlineGoldPoolService::StartRoundTimer() {
    // A second repeating timer would add two rounds per period, so a live one is kept, paused or
    // not.
    if (timer_.IsValid() && !timer_.IsDone()) return;
    SendState();
    timer_ = engine::Timers().Repeat(kRoundSeconds, [this] {
        if (!IsFull()) {
            AddRound();
            return;
        }
        // Reached when the pool got full without AddRound, such as by a Load after the timer
        // started.
        timer_.Pause();
        Facade::Instance().SendNotification(RewardNotification::MainMenuOnlineState, true);
    });
    if (IsFull()) timer_.Pause();
}

void OnlineGoldPoolService::StopRoundTimer() {
    timer_.Cancel();
    timer_ = {};
}

void OnlineGoldPoolService::AddRound() {
    // Going from 78 to 79 keeps the timer running; going from 79 to 80 pauses it.
    if (rounds_ + 1 >= kMaxRounds) timer_.Pause();
    rounds_ = rounds_ + 1 < kMaxRounds ? rounds_ + 1 : kMaxRounds;
    if (rounds_ != kMaxRounds) {
        // Single precision, as the rate is a float: R = 200 gives trunc(1.6666666f x 6) = 10.
        const float perRound = WalletService::Instance().GetGoldPerSecond() * 6.0f;
        gold_ = AddGoldSaturated(gold_, GoldFromDouble(static_cast<double>(perRound)));
    }
    SendState();
    Facade::Instance().SendNotification(RewardNotification::OnlineGoldPoolRefresh);
}

GoldAmount OnlineGoldPoolService::Collect() {
    const GoldAmount taken = gold_;
    rounds_ = 0;
    gold_ = 0;
    Facade::Instance().SendNotification(RewardNotification::MainMenuOnlineState, false);
    timer_.Resume();
    popped_ = false;
    return taken;
}

GoldAmount OnlineGoldPoolService::Claim(int multiplier, const glm::vec3& worldPosition, bool fromPanel) {
    if (gold_ <= 0 || multiplier <= 0) return 0;
    // Collect runs before the notification, so a listener already sees an empty pool. A pool of
    // 500 with multiplier 3 pays 1500.
    const GoldAmount paid = MulGoldSaturated(Collect(), multiplier);
    Facade::Instance().SendNotification(
        AppNotification::GoldGainAnim,
        BodyArray{static_cast<double>(paid), worldPosition,
                  std::string(fromPanel ? RewardNotification::kGoldPoolPanelSource
                                        : RewardNotification::kGoldPoolMenuSource)});
    return paid;
}

}  // namespace game
