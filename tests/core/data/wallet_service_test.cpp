/*
 * Checks the wallet's arithmetic on gold, diamonds and battle gold, and which changes announce
 * themselves with a menu refresh. Gold and the shown diamond count live in GlobalState, which the
 * tests set directly, while battle gold and a fractional diamond balance are read from the
 * WalletService singleton. Diamond tests therefore call Init() after setting the count. A Listen
 * log, opened before the first change, counts the refreshes.
 */
#include <cmath>
#include <limits>

#include "core/notifications/data_notifications.h"
#include "tests/support/service_fixture.h"

namespace game {
namespace {

using testing::Listen;

class WalletTest : public testing::ServiceTest {};

const std::string kRefresh(DataNotification::MainMenuRefresh);

TEST_F(WalletTest, GoldAddsFractionsAndSpendsWholeAmountsWithARefreshEach) {
    auto log = Listen({kRefresh});
    GlobalState::Gold = 10.0;
    WalletService& wallet = WalletService::Instance();
    // A spend drops the fraction and an addition keeps it: 2.9 takes 2 from 10.0 and leaves 8.0,
    // then adding 2.9 gives 10.9.
    wallet.SpendGold(2.9, "upgrade");
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 8.0);
    wallet.AddGold(2.9);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 10.9);
    EXPECT_EQ(log->Count(kRefresh), 2);
}

TEST_F(WalletTest, GoldStaysADoubleForAmountsBeyondFloatPrecision) {
    GlobalState::Gold = 16777216.0;  // 2^24: a float would drop the 1 below
    WalletService::Instance().AddGold(1.0);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 16777217.0);
    WalletService::Instance().AddGold(0.25);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 16777217.25);
}

TEST_F(WalletTest, NonFiniteAmountsAreRefusedWithoutARefresh) {
    auto log = Listen({kRefresh});
    GlobalState::Gold = 50.0;
    GlobalState::Diamonds = 5;
    WalletService& wallet = WalletService::Instance();
    wallet.Init();
    engine::LogCapture capture;
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        wallet.AddGold(bad);
        wallet.SpendGold(bad, "x");
        wallet.AddDiamonds(bad);
        wallet.AddBattleGold(bad);
    }
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 50.0);
    // Converting NaN or infinity to int is undefined in C++, so such an amount must be turned away
    // before it reaches the whole diamond count.
    EXPECT_EQ(GlobalState::Diamonds, 5);
    EXPECT_DOUBLE_EQ(wallet.GetBattleGold(), 0.0);
    EXPECT_EQ(log->Count(kRefresh), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warn, "wallet: refused"));
}

TEST_F(WalletTest, DiamondAdditionsRoundHalfToEven) {
    struct Case {
        double start;
        std::vector<double> adds;
        std::vector<int> shown;
    };
    // Only the shown count is rounded; the balance keeps its fraction. Rounding the balance too
    // would hold 10 at 10 through every 0.5. In the last row 1.49 shows 1 and 1.51 shows 2.
    const Case cases[] = {
        {10, {0.5, 0.5, 0.5}, {10, 11, 12}},  // 10.5 -> 10, 11 -> 11, 11.5 -> 12
        {0, {2.5, 0.6}, {2, 3}},              // 2.5 -> 2, 3.1 -> 3
        {1, {0.49, 0.02}, {1, 2}},
    };
    for (const Case& c : cases) {
        GlobalState::Diamonds = static_cast<int>(c.start);
        WalletService& wallet = WalletService::Instance();
        // Restarts the balance from the count just set. Without it the 11.5 left by the first case
        // would carry over into the second.
        wallet.Init();
        for (std::size_t i = 0; i < c.adds.size(); ++i) {
            wallet.AddDiamonds(c.adds[i]);
            EXPECT_EQ(GlobalState::Diamonds, c.shown[i]) << "start " << c.start << " step " << i;
        }
    }
}

TEST_F(WalletTest, OverspentDiamondsClampBalanceSoLaterRewardsCountInFull) {
    auto log = Listen({kRefresh});
    GlobalState::Diamonds = 3;
    WalletService& wallet = WalletService::Instance();
    wallet.Init();
    wallet.SpendDiamonds(5, "revive");
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_DOUBLE_EQ(wallet.DiamondBalance(), 0.0);
    wallet.AddDiamonds(3);
    EXPECT_EQ(GlobalState::Diamonds, 3);  // not 1: the overspend does not eat the reward
    wallet.SpendDiamonds(-4, "bad");      // refused
    EXPECT_EQ(GlobalState::Diamonds, 3);
    // One refresh for the overspend and one for the reward; the refused spend sends none.
    EXPECT_EQ(log->Count(kRefresh), 2);
}

TEST_F(WalletTest, BattleGoldCollectsSilentlyUntilReset) {
    auto log = Listen({kRefresh});
    WalletService& wallet = WalletService::Instance();
    wallet.AddBattleGold(12.5);
    wallet.AddBattleGold(7.25);
    EXPECT_DOUBLE_EQ(wallet.GetBattleGold(), 19.75);
    wallet.ResetBattleGold();
    EXPECT_DOUBLE_EQ(wallet.GetBattleGold(), 0.0);
    EXPECT_EQ(log->Count(kRefresh), 0);
}

TEST_F(WalletTest, GoldPerSecondIsAQuarterOfTheLevelRewardOverThirtySeconds) {
    SetLevels(20);
    LevelProgressService::Instance().SetReachedLevel(3);  // first-win gold 320
    // 320 * 0.25 is 80 gold, spread over 30 seconds: about 2.67 per second.
    EXPECT_FLOAT_EQ(WalletService::Instance().GetGoldPerSecond(), 320.0f * 0.25f / 30.0f);
}

}  // namespace
}  // namespace game
