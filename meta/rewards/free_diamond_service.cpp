/*
 * Pays diamonds by the day's video count, which picks the multiplier. PayVideo raises the count in
 * memory only; Save writes it, while ResetDaily does both.
 */
#include "meta/rewards/free_diamond_service.h"

#include <cmath>

#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "meta/rewards/reward_notifications.h"

namespace game {

void FreeDiamondService::Init(const SaveDataStore& store) {
    count_ = store.Get(save_keys::kFreeDiamondVideos);
}

void FreeDiamondService::Save(SaveDataStore& store) const {
    store.Set(save_keys::kFreeDiamondVideos, count_);
}

void FreeDiamondService::ResetDaily(SaveDataStore& store) {
    count_ = 0;
    Save(store);
}

int FreeDiamondService::GetCurrentDiamonds() const {
    // Counts past the table use its last entry. Count 4 gives 2.0 x 5 = 10; count 5 gives 10
    // again, doubled to 20 below.
    const std::size_t i = count_ < 6 ? static_cast<std::size_t>(count_) : 5;
    const float product = kMultipliers[i] * static_cast<float>(kBaseAmount);  // float on purpose
    const int amount = static_cast<int>(std::ceil(product));
    return count_ >= kVideoTarget ? amount * 2 : amount;
}

int FreeDiamondService::PayVideo(const glm::vec3& worldPosition) {
    // Read before the count rises, otherwise the first video would pay 6 instead of 5.
    const int amount = GetCurrentDiamonds();
    AddVideoCount();
    Facade::Instance().SendNotification(
        AppNotification::DiamondGainAnim,
        BodyArray{amount, worldPosition, std::string(RewardNotification::kFreeDiamondSource)});
    return amount;
}

}  // namespace game
