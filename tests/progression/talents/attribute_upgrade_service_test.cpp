/*
 * Runs the talent upgrade service on small tables whose numbers are easy to follow, from the roll
 * and its cost to the saved result. A test sets levels straight on the player, fills the wallet
 * and calls the service, then checks the returned result, the gold, the level sum and sometimes
 * the file on disk. The service is one shared instance, so the fixture resets it before and after
 * a test and gives it hooks that read the fixture's own fields. The last test swaps the small
 * tables for the shipped ones and checks that the rows the service looks up are there.
 */
#include "progression/talents/attribute_upgrade_service.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/player/data/player_data.h"
#include "engine/time/random.h"
#include "progression/talents/attribute_item.h"
#include "tests/progression/progression_fixture.h"

namespace game::testing {
namespace {

// Maxima attack 2, health 2, crit 1, coin 1, shield 1 (7 in all). Upgrade rows keyed 0..7 (M = 7), cost 100 x
// key. Row 1 weighs only health, row 2 has every weight 0, the rest weigh attack and shield.
constexpr std::string_view kMaxLevels =
    R"([{"Att_cs_ack": 2, "H_cs_p": 2, "Cr_cs_it": 1, "Coin_cs_Reward": 1, "Shi_cs_eld": 1}])";
// Attack and crit values are fractions shown as percentages, so 0.07 reads "7%" and 0.015 reads
// "1.5%", while health is shown as the plain number. There is no row for level 3, which the first
// test relies on to get no text for it.
constexpr std::string_view kLevels = R"([
    {"Le_cs_vel": 0, "Att_cs_ack": 0.0, "H_cs_p": 0.0, "Cr_cs_it": 0.0, "Coin_cs_Reward": 0.0, "Sh_cs_ield": 0.0},
    {"Le_cs_vel": 1, "Att_cs_ack": 0.07, "H_cs_p": 12.0, "Cr_cs_it": 0.015, "Coin_cs_Reward": 0.05,
     "Sh_cs_ield": 0.04},
    {"Le_cs_vel": 2, "Att_cs_ack": 0.14, "H_cs_p": 24.5, "Cr_cs_it": 0.03, "Coin_cs_Reward": 0.1, "Sh_cs_ield": 0.08}
])";
// The five weights stand in the order attack, health, crit, coin, shield, the same order
// SetTalents takes. The row for the next upgrade is the level sum plus 1, so a new player starts
// at row 1 and not at row 0.
constexpr std::string_view kUpgrades = R"([
    {"UpLv_cs_Times": 0, "Consume_cs_Coin": 0, "UpLv_cs_Rate": [1, 1, 1, 1, 1]},
    {"UpLv_cs_Times": 1, "Consume_cs_Coin": 100, "UpLv_cs_Rate": [0, 10, 0, 0, 0]},
    {"UpLv_cs_Times": 2, "Consume_cs_Coin": 200, "UpLv_cs_Rate": [0, 0, 0, 0, 0]},
    {"UpLv_cs_Times": 3, "Consume_cs_Coin": 300, "UpLv_cs_Rate": [10, 0, 0, 0, 10]},
    {"UpLv_cs_Times": 4, "Consume_cs_Coin": 400, "UpLv_cs_Rate": [10, 0, 0, 0, 10]},
    {"UpLv_cs_Times": 5, "Consume_cs_Coin": 500, "UpLv_cs_Rate": [10, 0, 0, 0, 10]},
    {"UpLv_cs_Times": 6, "Consume_cs_Coin": 600, "UpLv_cs_Rate": [10, 0, 0, 0, 10]},
    {"UpLv_cs_Times": 7, "Consume_cs_Coin": 700, "UpLv_cs_Rate": [10, 0, 0, 0, 10]}
])";

// Fixture with a fresh player, a reset service and a wallet the tests set themselves. The fields
// newestLevel and missions stand in for the campaign and the mission counter.
class TalentTest : public ProgressionTest {
protected:
    // The reset comes before Init so that nothing from an earlier test stays in the shared
    // service. Members are built before this body runs, so tables is ready when player.Init reads
    // it.
    TalentTest() {
        AttributeUpgradeService::ResetForTests();
        player.Init(*tables, prefs.Store());
        AttributeUpgradeService& service = AttributeUpgradeService::Instance();
        service.Init(saveData);
        AttributeUpgradeHooks hooks;
        // The upgrade reaches the disk through this hook, so a test that finds the new values with
        // OnDisk knows the service asked for the commit itself.
        hooks.commitSave = [this] { return Commit(); };
        // Reads the field at the time of the call, so a test can flip newestLevel without setting
        // the hooks again.
        hooks.isNewestLevel = [this] { return newestLevel; };
        hooks.countMission = [this] { ++missions; };
        service.SetHooks(hooks);
    }
    // The hooks hold a pointer to this fixture. The reset runs in the destructor body, while the
    // members they use still exist.
    ~TalentTest() override { AttributeUpgradeService::ResetForTests(); }

    // Writes the levels directly instead of going through AttributeItem, which would stop them at
    // the maximum. Callers keep to 2, 2, 1, 1, 1 themselves.
    void SetTalents(int attack, int hp, int crit, int coin, int shield) {
        player.AttackLevel = attack;
        player.HpLevel = hp;
        player.CritLevel = crit;
        player.CoinBonusLevel = coin;
        player.ShieldLevel = shield;
    }
    [[nodiscard]] int LevelSum() const { return AttributeUpgradeService::GetUncappedUpgradeCount(player); }

    // Declared before player, so it is destroyed after it.
    std::unique_ptr<ConfigLoader> tables = FixtureTables({{"AttrMaxLv_cs_Config", kMaxLevels},
                                                          {"AttrLv_cs_Config", kLevels},
                                                          {"AttrUpLv_cs_Config", kUpgrades}});
    PlayerData player;
    // Starts from the same value in each test, so the draws repeat from run to run.
    engine::Random random{7};
    bool newestLevel = true;
    int missions = 0;
};

TEST_F(TalentTest, ItemsStopAtTheirMaximumAndShowTheirValues) {
    auto items = MakeAttributeItems(&player);
    AttributeItem& attack = *items[0];
    AttributeItem& health = *items[1];
    // The maximum is 2, so 9 is cut to 2 instead of being refused, and the LevelUp that follows
    // changes nothing.
    attack.SetLevel(9);
    EXPECT_EQ(player.AttackLevel, 2);
    attack.LevelUp();
    EXPECT_EQ(player.AttackLevel, 2);
    EXPECT_TRUE(attack.IsMaxLevel());
    health.LevelUp();
    EXPECT_EQ(health.GetLevelText(), "Lv.1");
    EXPECT_EQ(attack.GetLevelValueText(1), "7%");
    EXPECT_EQ(items[2]->GetLevelValueText(1), "1.5%");
    EXPECT_EQ(health.GetLevelValueText(2), "24.5");
    // Level 3 is past the last row of kLevels. The answer is an empty optional, not an empty
    // string or a zero.
    EXPECT_EQ(health.GetLevelValueText(3), std::nullopt);
    // The list position, the attribute id and the name number must agree, because other code picks
    // an item by its kind's index: item 0 is id 0 with name 150, item 4 is id 4 with name 154.
    for (int i = 0; i < kAttributeKindCount; ++i) {
        EXPECT_EQ(static_cast<int>(items[i]->GetAttributeId()), i);
        EXPECT_EQ(items[i]->GetName(), 150 + i);
    }
}

TEST_F(TalentTest, CostsFollowTheRowOfTheNextUpgradeUpToM) {
    struct Case {
        int attack, hp, crit, coin, shield;
        int cost;
        bool canUpgradeWithGold;
    };
    // The cost is that of row sum + 1, held at M. With levels 1 and 1 the sum is 2, so row 3 asks
    // 300. With the sum at 7 there is no row 8, so the cost stays at 700 and only CanUpgrade tells
    // that nothing is left.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 100, true},   // row 1
        {1, 1, 0, 0, 0, 300, true},   // row 3
        {2, 2, 1, 1, 0, 700, true},   // row 7 = M
        {2, 2, 1, 1, 1, 700, false},  // sum 7 = M: done
    };
    for (const Case& c : cases) {
        SetTalents(c.attack, c.hp, c.crit, c.coin, c.shield);
        SCOPED_TRACE(LevelSum());
        EXPECT_EQ(AttributeUpgradeService::GetMaxUpgradeCount(player), 7);
        EXPECT_EQ(AttributeUpgradeService::GetUpgradeCost(player), c.cost);
        // The gold covers any row, so the answer depends on the talents alone.
        SetWallet(1e6, 0);
        EXPECT_EQ(AttributeUpgradeService::Instance().CanUpgrade(player), c.canUpgradeWithGold);
    }
}

TEST_F(TalentTest, TheCountIsCappedAt210ForRowsButCanUpgradeUsesTheFullSum) {
    std::string rows = "[";
    // The cost of a row equals its key, so a cost read back names the row that was used.
    for (int key = 0; key <= 300; ++key)
        rows += (key ? "," : "") + std::string("{\"UpLv_cs_Times\": ") + std::to_string(key) +
                ", \"Consume_cs_Coin\": " + std::to_string(key) + ", \"UpLv_cs_Rate\": [1, 1, 1, 1, 1]}";
    rows += "]";
    auto big = FixtureTables({{"AttrUpLv_cs_Config", rows},
                              {"AttrMaxLv_cs_Config", R"([{"Att_cs_ack": 100, "H_cs_p": 100, "Cr_cs_it": 100,
                                "Coin_cs_Reward": 100, "Shi_cs_eld": 100}])"}});
    PlayerData many;
    many.Init(*big, prefs.Store());
    // The levels add up to 250. The row count stops at 210, which makes the paid row 211. Crit
    // stays below its maximum of 100, so there is still something to raise.
    many.AttackLevel = 100;
    many.HpLevel = 100;
    many.CritLevel = 50;
    EXPECT_EQ(AttributeUpgradeService::GetUpgradeCount(many), 210);
    EXPECT_EQ(AttributeUpgradeService::GetUpgradeCost(many), 211);
    AttributeUpgradeService& service = AttributeUpgradeService::Instance();
    SetWallet(211, 0);
    // The video does two jobs here: it lifts the uncapped sum from 250 to 251, and it uses up the
    // free upgrade, so that CanUpgrade below can be true through gold alone.
    ASSERT_TRUE(service.UpgradeWithVideo(many, true, random).result == TalentUpgradeResult::Upgraded);
    // The badge reads row 252 (the uncapped sum + 1), which 211 gold does not pay, and the video is used.
    EXPECT_FALSE(service.CanUpgrade(many));
    SetWallet(252, 0);
    EXPECT_TRUE(service.CanUpgrade(many));
}

TEST_F(TalentTest, RollWeightsCountMaxedTalentsAsZero) {
    SetTalents(2, 0, 0, 0, 0);  // sum 2: row 3 weighs attack and shield; attack is at its maximum
    // Row 3 holds 10, 0, 0, 0, 10. Attack is at 2 of 2, so its 10 becomes 0 and shield keeps the
    // one weight above zero. The 50 rolls below therefore do not depend on the random numbers.
    EXPECT_EQ(AttributeUpgradeService::GetRowWeights(player), (std::array<int, 5>{0, 0, 0, 0, 10}));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(AttributeUpgradeService::RollAttribute(player, random), AttributeKind::Shield);
}

TEST_F(TalentTest, ARowWithNoWeightOnAnOpenTalentStillRaisesAnOpenOneAndNeverAMaxedOne) {
    struct Case {
        const char* name;
        int attack, crit;  // the sum is 1 either way, so row 2 (every weight 0) is read
        std::set<AttributeKind> expected;
    };
    const Case cases[] = {
        {"all open",
         1,
         0,
         {AttributeKind::Attack, AttributeKind::Health, AttributeKind::Crit, AttributeKind::CoinBonus,
          AttributeKind::Shield}},
        {"crit at its maximum",
         0,
         1,
         {AttributeKind::Attack, AttributeKind::Health, AttributeKind::CoinBonus, AttributeKind::Shield}},
    };
    // Both cases have a level sum of 1 and so read the same all-zero row. They differ in which
    // talent is closed: attack at 1 of 2 is still open, crit at 1 of 1 is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTalents(c.attack, 0, c.crit, 0, 0);
        std::set<AttributeKind> seen;
        // Many draws are needed because the check below wants to see each open talent at least
        // once, not merely no closed one.
        for (int i = 0; i < 300; ++i) {
            const auto kind = AttributeUpgradeService::RollAttribute(player, random);
            ASSERT_TRUE(kind.has_value());
            seen.insert(*kind);
        }
        // Comparing whole sets checks both directions: a maxed talent in the set fails, and so
        // does an open one that never came up.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(TalentTest, WithEveryTalentAtItsMaximumNothingIsRolledOrCharged) {
    SetTalents(2, 2, 1, 1, 1);
    EXPECT_TRUE(AttributeUpgradeService::AreAllMaxed(player));
    EXPECT_EQ(AttributeUpgradeService::RollAttribute(player, random), std::nullopt);
    SetWallet(1e6, 0);
    // The roll is empty, so the upgrade ends before payment and before the mission hook. Gold and
    // the mission count show that neither step ran.
    const TalentUpgrade result = AttributeUpgradeService::Instance().UpgradeWithGold(player, random);
    EXPECT_EQ(result.result, TalentUpgradeResult::NothingToRaise);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 1e6);
    EXPECT_EQ(missions, 0);
}

TEST_F(TalentTest, GoldEqualToTheCostPaysWithGoldAndTheUpgradeIsSavedInOneStep) {
    // Exactly the cost of row 1, which checks that the comparison accepts equality and leaves 0
    // gold.
    SetWallet(100, 0);
    const TalentUpgrade result = AttributeUpgradeService::Instance().UpgradeWithGold(player, random);
    ASSERT_EQ(result.result, TalentUpgradeResult::Upgraded);
    EXPECT_EQ(result.raised, AttributeKind::Health);  // row 1 weighs only health
    EXPECT_EQ(result.newLevel, 1);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 0);
    EXPECT_TRUE(AttributeUpgradeService::Instance().FreeAdUpgradeAllowed());  // gold went first
    EXPECT_EQ(missions, 1);
    // The test makes no commit of its own. Finding both the spent gold and the new level here
    // shows that they were written together by the upgrade.
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetString("UserWealth_Gold"), "0");
    EXPECT_EQ(disk->GetInt("GameUserLvOfHp"), 1);

    // One gold short of the price. The refusal must leave both the wallet and the level sum as
    // they were.
    SetWallet(199, 0);  // row 2 costs 200
    EXPECT_EQ(AttributeUpgradeService::Instance().UpgradeWithGold(player, random).result,
              TalentUpgradeResult::NotEnoughGold);
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 199);
    EXPECT_EQ(LevelSum(), 1);
}

TEST_F(TalentTest, TheFreeVideoUpgradesOnceUntilTheNextBattleStartAndSurvivesARestart) {
    AttributeUpgradeService& service = AttributeUpgradeService::Instance();
    EXPECT_TRUE(service.FreeAdUpgradeAllowed());
    // The order of the three calls matters: the failed video must come first, because the
    // successful one uses up the flag and any later call gets NoFreeVideo.
    EXPECT_EQ(service.UpgradeWithVideo(player, false, random).result, TalentUpgradeResult::VideoFailed);
    EXPECT_TRUE(service.FreeAdUpgradeAllowed());  // a failed video keeps the flag
    EXPECT_EQ(service.UpgradeWithVideo(player, true, random).result, TalentUpgradeResult::Upgraded);
    EXPECT_EQ(service.UpgradeWithVideo(player, true, random).result, TalentUpgradeResult::NoFreeVideo);
    EXPECT_EQ(LevelSum(), 1);  // the duplicate completion raised nothing
    EXPECT_EQ(OnDisk()->GetInt("ShowAdToUpLv"), 0);

    // Acts as a restart: the service's memory is dropped and Init reads the flag back from the
    // save data. The code asks for Instance() again from here on and leaves the earlier reference
    // alone.
    AttributeUpgradeService::ResetForTests();
    AttributeUpgradeService::Instance().Init(saveData);
    EXPECT_FALSE(AttributeUpgradeService::Instance().FreeAdUpgradeAllowed());
    AttributeUpgradeService::Instance().OnBattleStart();
    EXPECT_TRUE(AttributeUpgradeService::Instance().FreeAdUpgradeAllowed());
}

// The argument true lowers the counter by one and false raises it by one. Here it goes 0, 0, 1, 2,
// then stays at 2 while newestLevel is false, and ends at 1.
TEST_F(TalentTest, PityCounterMovesOnlyOnTheNewestLevelAndNeverBelowZero) {
    AttributeUpgradeService& service = AttributeUpgradeService::Instance();
    service.UpdatePityCounter(true);
    EXPECT_EQ(service.GetPityCounter(), 0);
    service.UpdatePityCounter(false);
    service.UpdatePityCounter(false);
    EXPECT_EQ(service.GetPityCounter(), 2);
    newestLevel = false;
    service.UpdatePityCounter(false);
    EXPECT_EQ(service.GetPityCounter(), 2);
    newestLevel = true;
    service.UpdatePityCounter(true);
    EXPECT_EQ(service.GetPityCounter(), 1);
    service.Save();
    // The default of -1 keeps a missing key apart from any value the counter can hold.
    EXPECT_EQ(prefs.Store().GetInt("GameTalentCount", -1), 1);
}

TEST_F(TalentTest, TheShippedTablesHoldEveryRowTheUpgradeReads) {
    PlayerData shipped;
    shipped.Init(ShippedTables(), prefs.Store());
    const int m = AttributeUpgradeService::GetMaxUpgradeCount(shipped);
    ASSERT_GT(m, 0);
    // Keys start at 1 because the row read is the sum plus 1, and they end at M because the cost
    // lookup goes no further.
    for (int key = 1; key <= m; ++key) {
        SCOPED_TRACE(key);
        // Stops the test before at() below, which would throw on a missing key.
        ASSERT_TRUE(shipped.AttributeUpgrades.contains(key));
        EXPECT_EQ(shipped.AttributeUpgrades.at(key).KindWeights.size(), 5u);
    }
    // Goes one level past the maximum on purpose: the shipped level table must have a value there
    // too, unlike the small table above, which ends at its maximum of 2.
    auto items = MakeAttributeItems(&shipped);
    for (const auto& item : items)
        for (int level = 0; level <= item->GetMaxLevel() + 1; ++level)
            EXPECT_TRUE(item->GetLevelValueText(level).has_value()) << item->GetName() << " level " << level;
}

}  // namespace
}  // namespace game::testing
