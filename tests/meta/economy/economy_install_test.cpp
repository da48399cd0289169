/*
 * Checks that installing the economy services connects them to the daily reset, to loading and
 * saving, and to purchases, and that dropping the returned tokens disconnects them. The services
 * are single instances that share one preferences file and a purchase ledger beside it, so what
 * one test leaves behind would reach the next unless it is cleared. Where saved values matter, a
 * test writes them first, then installs, then calls Init on the data service, because loading goes
 * through the hooks that the installation adds.
 */
#include "meta/economy/economy_install.h"

#include <gtest/gtest.h>

#include "core/app/game_data_service.h"
#include "engine/platform/prefs.h"
#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

class EconomyInstall : public EconomyTest {
protected:
    EconomyInstall() {
        engine::Preferences().DeleteAll();
        // The ledger is a file of its own that clearing the preferences does not cover. A purchase
        // left pending in it would be granted in a later test.
        std::filesystem::remove(LocalStore::LedgerBeside(engine::Preferences().FilePath()));
        GameDataService::ResetForTests();
    }
    ~EconomyInstall() override {
        // Left to the member's own destructor, the tokens would go only after the reset and the
        // wipe below, and their clean-up would run too late.
        tokens.clear();
        GameDataService::ResetForTests();
        engine::Preferences().DeleteAll();
    }
    // Each token hides its type; releasing the last reference runs the clean-up stored with it.
    std::vector<std::shared_ptr<void>> tokens;
};

TEST_F(EconomyInstall, TheDailyResetClearsFreeDiamondsThenTheShopAfterTheOtherResets) {
    std::vector<std::string> order;
    // Set before the installation, so the test also shows that installing adds to hooks already
    // present and does not replace them.
    DailyResetService::Instance().SetHooks({
        .resetMissions = [&] { order.push_back("missions"); },
        .resetStamina = [&] { order.push_back("stamina"); },
    });
    tokens = InstallEconomyServices({});
    DailyResetHooks hooks = DailyResetService::Instance().GetHooks();
    auto free = hooks.resetFreeDiamonds;
    auto shop = hooks.resetDiamondShop;
    // The installed hook is captured by value because this assignment overwrites the original. The
    // wrapper notes its name and then runs the real reset, so both the order and the effect can be
    // checked.
    hooks.resetFreeDiamonds = [&, free] { order.push_back("free diamonds"), free(); };
    hooks.resetDiamondShop = [&, shop] { order.push_back("diamond shop"), shop(); };
    DailyResetService::Instance().SetHooks(hooks);

    DiamondShopService::Instance().Load();
    // Uses up slot 0, and the next line counts a video, so that both resets have something to
    // undo.
    DiamondShopService::Instance().ClaimDiamondSlot(0, {});
    FreeDiamondService::Instance().AddVideoCount();
    // One day is 24 * 3600 * 1000 = 86,400,000 ms, so the last reset lies one boundary back and a
    // new one is due.
    DailyResetService::Instance().SetLastReset(DailyResetService::NewestBoundaryAtOrBefore(kNowMs) -
                                               86'400'000);
    ASSERT_TRUE(DailyResetService::Instance().RefreshIfDue());
    EXPECT_EQ(order, (std::vector<std::string>{"missions", "stamina", "free diamonds", "diamond shop"}));
    EXPECT_EQ(FreeDiamondService::Instance().GetVideoCount(), 0);
    EXPECT_EQ(engine::Preferences().GetInt("displayToAmountWithAds"), 0) << "written at once";
    EXPECT_EQ(DiamondShopService::Instance().GetDiamondSlotStatus(0), kShopClaimable);
}

TEST_F(EconomyInstall, TheDataOrderLoadsAndSavesEveryServiceAndGrantsPendingPurchases) {
    SaveDataStore& saved = SaveDataStore::Instance();
    saved.SetDiamonds(10);
    saved.SetPiggyDiamonds(42);
    saved.Set(save_keys::kPoolRounds, 7);
    saved.Set(save_keys::kPoolGoldText, "70");
    saved.Set(save_keys::kFreeDiamondVideos, 3);
    saved.SetAirDropAdIndex(2);
    saved.Set(save_keys::kOnlineBoxes, "3:1:20:3|5~11:3|10~21");
    {  // a purchase the store holds from a run that died before granting it
        // The block closes this store before the services are installed, so they can learn of the
        // purchase only from the ledger file.
        LocalStore store(LocalStore::LedgerBeside(engine::Preferences().FilePath()));
        store.Purchase("piggy_bank", 1.99, {});
    }
    tokens = InstallEconomyServices({.seed = 3});
    GameDataService::Instance().Init();
    EXPECT_EQ(OnlineGoldPoolService::Instance().GetPoolGold(), 70);
    EXPECT_EQ(OnlineGoldPoolService::Instance().GetRounds(), 7);
    EXPECT_EQ(FreeDiamondService::Instance().GetVideoCount(), 3);
    EXPECT_EQ(AirDropService::Instance().GetChanceIndex(), 2);
    EXPECT_EQ(OnlineBoxService::Instance().GetBoxes().size(), 1u);
    EXPECT_EQ(DiamondShopService::Instance().GetDiamondSlotList().size(), 6u);
    // The 10 saved diamonds and the 42 in the piggy bank make 52, and the bank is then empty.
    EXPECT_EQ(GlobalState::Diamonds, 52) << "the pending piggy purchase granted at start-up";
    EXPECT_EQ(PiggyBankService::Instance().GetStored(), 0);

    // Raises the rounds from 7 to 8, so the saved value differs from the loaded one and must come
    // from the save.
    OnlineGoldPoolService::Instance().AddRound();
    GameDataService::Instance().Save();
    // A second object reads the file again, which shows that the values reached the disk and not
    // just memory.
    engine::Prefs reread(engine::Preferences().FilePath());
    EXPECT_EQ(reread.GetInt("RoundToGameActivePool"), 8);
    EXPECT_EQ(reread.GetString("IndexOfDimToReward"), "0,-1,-1,-1,-1,-1");
    EXPECT_EQ(reread.GetInt("UserWealth_Diamond"), 52);
    // The ledger must no longer hold the purchase, or the next start would grant it again.
    LocalStore store(LocalStore::LedgerBeside(engine::Preferences().FilePath()));
    EXPECT_TRUE(store.Pending().empty());
}

TEST_F(EconomyInstall, DroppingTheTokensRemovesTheHooksAndLogsTheEscrows) {
    tokens = InstallEconomyServices({});
    OnlineGoldPoolService::Instance().SetStateForTests(3, 30);
    PiggyBankService::Instance().AddDiamonds(12);
    // Capturing starts before the tokens are dropped, since the line is logged while they are
    // released.
    engine::LogCapture log;
    tokens.clear();
    EXPECT_TRUE(log.Contains("rewards: pool 30, piggy 12, box held 0"));
    EXPECT_FALSE(DailyResetService::Instance().GetHooks().resetFreeDiamonds);
    EXPECT_FALSE(PiggyPurchaseService::Instance().IsAttached());
    // Differs from the 12 in the bank, so a load that still happened would show.
    Save().SetPiggyDiamonds(9);
    GameDataService::Instance().Init();  // no hook: the bank keeps what it held
    EXPECT_EQ(PiggyBankService::Instance().GetStored(), 12);
}

}  // namespace
}  // namespace game::testing
