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
    ::testing_support::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        T* icon = service.Spawn<T>();
        icon->GetGameObject().SetActive(true);
        icon->Clean();
    }
    return counter.Count();
}

TEST_F(CurrencyTest, SpawningAndReturningAWarmIconAllocatesNothing) {
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingCoin>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingDiamond>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingStamina>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingFirstRewardEffect>(), 0u);
    EXPECT_EQ(SpawnAndReturnAllocations<FlyingBattleCoin>(), 0u);
}

}  // namespace
}  // namespace game::testing
