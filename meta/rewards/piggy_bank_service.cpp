/*
 * Keeps the diamond bank: a won level's roll is added up to the cap, and PayOut sends the whole
 * content once the pay limit is reached. Both PayOut and a purchase empty the bank through
 * TakeAll, which also restarts the video count. The last roll is not saved.
 */
#include "meta/rewards/piggy_bank_service.h"

#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "meta/rewards/reward_notifications.h"
#include "meta/rewards/reward_random.h"

namespace game {

void PiggyBankService::Load(const SaveDataStore& store) {
    const int stored = store.GetPiggyDiamonds();
    if (stored > kCap) engine::Log::Warn("piggy bank: saved {} diamonds; reading {}", stored, kCap);
    stored_ = stored > kCap ? kCap : stored;
    firstTipShown_ = store.GetFirstTipShown();
    const int videos = store.GetPiggyVideoCount();
    if (videos > kVideoTarget || videos < 0)
        engine::Log::Warn("piggy bank: saved video count {}; reading {}", videos,
                          videos < 0 ? 0 : kVideoTarget);
    videos_ = videos < 0 ? 0 : (videos > kVideoTarget ? kVideoTarget : videos);
}

void PiggyBankService::Save(SaveDataStore& store) const {
    store.SetPiggyDiamonds(stored_);
    store.SetFirstTipShown(firstTipShown_);
    store.SetPiggyVideoCount(videos_);
}

int PiggyBankService::RollDiamonds() {
    // The upper bound is exclusive, so the roll is 5 to 8.
    rolled_ = RewardRandom::Instance().Range(5, 9);
    return rolled_;
}

void PiggyBankService::AddDiamonds(int n) {
    if (n <= 0) return;
    // What does not fit is lost: 47 plus 8 gives 50.
    stored_ = stored_ + n < kCap ? stored_ + n : kCap;
}

// The roll stays in rolled_ until ClearRoll or the next roll, so a second call adds it again.
bool PiggyBankService::AddRolledDiamonds() {
    AddDiamonds(rolled_);
    return stored_ >= kPayLimit;
}

int PiggyBankService::TakeAll() {
    const int taken = stored_;
    stored_ = 0;
    videos_ = 0;
    return taken;
}

int PiggyBankService::PayOut(const glm::vec3& worldPosition) {
    if (stored_ < kPayLimit) return 0;
    // The bank is emptied before the flight is sent, so a listener that asks for another payout
    // gets 0.
    const int paid = TakeAll();
    Facade::Instance().SendNotification(
        AppNotification::DiamondGainAnim,
        BodyArray{paid, worldPosition, std::string(RewardNotification::kPiggySource)});
    return paid;
}

int PiggyBankService::OnVideoRewarded(const glm::vec3& worldPosition) {
    if (!CanPayOut()) return 0;  // nothing to pay: a late or repeated completion counts nothing
    if (videos_ < kVideoTarget) AddVideoCount();
    // At 4 or more, so a count saved at 4 (or loaded as 4 from above) pays at its next video.
    return IsVideoCountFull() ? PayOut(worldPosition) : 0;
}

}  // namespace game
