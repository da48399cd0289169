#include <gtest/gtest.h>

#include "tests/battle/flow/currency/currency_fixture.h"
#include "tests/support/counting_allocator.h"

namespace game::testing {
namespace {

template <class T>
std::size_t SpawnAndReturnAllocations() {
    FlyingPickupService& service = FlyingPickupService::Instance();
    for (int warm = 0; warm < 2; ++warm) {
        T* icon = service.Spawn<T>();
        if (icon == nullptr) return 999;
        icon->GetGameObject().SetActive(true);
        icon->Clean();
    }
    // Taking a free icon and cleaning it back (its tweens, timers, animation and pool). Activation is left
    // out: the engine's SetActive walks a snapshot vector of the components, its own cost.
    ::testing_support::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        T* icon = service.Spawn<T>();
        if (icon == nullptr || icon->IsRecycled()) return 998;
        icon->Clean();
        if (!icon->IsRecycled()) return 997;
    }
    return counter.Count();
}

TEST_F(CurrencyTest, TakingAndCleaningAWarmIconAllocatesNothing) {
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingCoin>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingDiamond>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingStamina>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingFirstRewardEffect>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingBattleCoin>(), 0u);
}

}  // namespace
}  // namespace game::testing
