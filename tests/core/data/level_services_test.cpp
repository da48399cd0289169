/*
 * Exercises level progress, level configuration, feature unlocks and level rewards on tables set
 * up for 50 levels. The services are singletons that work on shared state: progress holds the
 * reached and the selected level, and the others derive rows, rates, open features and coins from
 * it. Tests therefore set the reached level first, then select a level, and only then ask for a
 * result. The reached level also decides whether the selected row is used or a late row is drawn
 * at random, and whether a win or loss counts. Replaced tables, remote values and wired callbacks
 * cover the fallbacks.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "core/data/feature_unlock_service.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game {
namespace {

class LevelTest : public testing::ServiceTest {
protected:
    LevelTest() { SetLevels(50); }
    LevelProgressService& progress = LevelProgressService::Instance();
    LevelConfigService& config = LevelConfigService::Instance();
};

TEST_F(LevelTest, BattleUsesTheSelectedLevelsRowWhileBeforeTheEnd) {
    struct Case {
        int reached, selected, levelId;
    };
    // With 50 levels, 49 is the highest reached level that still uses the selected row. {49, 3, 3}
    // shows that a replay gets its own row up to that point.
    const Case cases[] = {{12, 5, 5}, {1, 1, 1}, {49, 49, 49}, {49, 3, 3}};
    for (const Case& c : cases) {
        progress.SetReachedLevel(c.reached);
        progress.SelectLevel(c.selected);
        EXPECT_EQ(config.GetLevelConfig().LevelId, c.levelId);
        EXPECT_EQ(config.GetLevelEnemyConfig().MaxAlive, 100 + c.levelId);  // same position in both tables
    }
}

TEST_F(LevelTest, AtOrPastTheLastLevelOneLateRowIsDrawnAndKeptUntilTheNewestIsWon) {
    // A fixed seed makes the draws below repeatable from run to run.
    engine::Rng().Seed(7);
    progress.SetReachedLevel(50);
    progress.SelectLevel(50);
    const int first = config.GetLevelConfig().LevelId;
    // The late rows are the last ten of the table, 41 to 50.
    EXPECT_GE(first, 41);
    EXPECT_LE(first, 50);
    for (int retry = 0; retry < 5; ++retry) EXPECT_EQ(config.GetLevelConfig().LevelId, first);
    progress.SelectLevel(3);  // a replay of an early level also gets the late row
    EXPECT_EQ(config.GetLevelConfig().LevelId, first);
    // The enemy table uses the same drawn row, so both configurations belong to one level.
    EXPECT_EQ(config.GetLevelEnemyConfig().LevelId, first);

    // Winning the newest level lets the next battle draw again; over many wins every late row turns up.
    std::set<int> seen;
    // If the ten rows are equally likely, the chance that 200 draws miss one of them is about 10 *
    // 0.9^200, below one in a hundred million.
    for (int win = 0; win < 200; ++win) {
        progress.SelectLevel(progress.GetLevel());
        // Guards the premise of the loop: the drawn row is released by a win on the newest level,
        // so a pass on any other level would prove nothing.
        ASSERT_TRUE(progress.IsChallengingNewestLevel());
        seen.insert(config.GetLevelConfig().LevelId);
        progress.AdvanceLevel();
        // -1 means that no row is drawn; the next GetLevelConfig call draws one.
        EXPECT_EQ(config.LateRowOffset(), -1);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(*seen.begin(), 41);
    EXPECT_EQ(progress.GetLevel(), 50);  // capped at the table
}

TEST_F(LevelTest, StreaksKeepCountingPastTheLastLevel) {
    progress.SetReachedLevel(53);
    // GetLevel is capped at 50 while the reached level is 53. Selecting 50 must still count as the
    // newest level; compared with the raw 53 it would not, and the streaks would stop.
    // AdvanceLevel moves the raw number on, from 53 to 54.
    progress.SelectLevel(progress.GetLevel());
    EXPECT_TRUE(progress.IsChallengingNewestLevel());
    progress.RecordResult(false);
    progress.RecordResult(false);
    EXPECT_EQ(progress.GetFailCount(), 2);
    progress.RecordResult(true);
    EXPECT_EQ(progress.GetFailCount(), 0);
    EXPECT_EQ(progress.GetWinCount(), 1);
    progress.AdvanceLevel();
    EXPECT_EQ(progress.GetReachedLevel(), 54);
}

TEST_F(LevelTest, SelectingAndWinningTheNewestLevelAdvancesAndCounts) {
    progress.SetReachedLevel(7);
    progress.SelectLevel(7);
    EXPECT_TRUE(progress.IsChallengingNewestLevel());
    progress.RecordResult(true);
    progress.AdvanceLevel();
    EXPECT_EQ(progress.GetReachedLevel(), 8);
    EXPECT_EQ(progress.GetWinCount(), 1);
    EXPECT_EQ(PlayStatsService::Instance().CareFailStreak(), 0);

    // An older level changes neither the level nor the streaks.
    progress.SetChallengingNewestLevel(false);
    // The flag was cleared just before, so this shows that selecting level 3 with 8 reached does
    // not set it. The win recorded next then leaves level 8 and the win streak of 1 as they were.
    progress.SelectLevel(3);
    EXPECT_FALSE(progress.IsChallengingNewestLevel());
    progress.RecordResult(true);
    progress.AdvanceLevel();
    EXPECT_EQ(progress.GetReachedLevel(), 8);
    EXPECT_EQ(progress.GetWinCount(), 1);
}

TEST_F(LevelTest, LossesOnTheNewestLevelResetTheWinStreaks) {
    progress.SetReachedLevel(4);
    progress.SelectLevel(4);
    // The win comes first so that the zero below shows a cleared streak and not just a start
    // value.
    progress.RecordResult(true);
    progress.RecordResult(false);
    EXPECT_EQ(progress.GetWinCount(), 0);
    EXPECT_EQ(progress.GetFailCount(), 1);
    // The play statistics keep streaks of their own, which must follow the same loss.
    EXPECT_EQ(PlayStatsService::Instance().CareWinStreak(), 0);
}

TEST_F(LevelTest, PositionalLookupsAreClampedToTheTables) {
    progress.SetReachedLevel(5);
    progress.SelectLevel(0);  // never chosen on the map
    EXPECT_EQ(config.GetLevelConfig().LevelId, 1);
    progress.SelectLevel(400);
    // Keeps the reached level below the end of the table, so that row 50 comes from clamping 400
    // and not from a random late row.
    progress.SetReachedLevel(5);
    EXPECT_EQ(config.GetLevelConfig().LevelId, 50);
    // With an explicit level, -3 clamps to the first row and 12 finds its own, but 99 is past the
    // end and gets a drawn late row, hence the range check.
    EXPECT_EQ(config.GetLevelConfigFor(-3).LevelId, 1);
    EXPECT_EQ(config.GetLevelConfigFor(12).LevelId, 12);
    EXPECT_GE(config.GetLevelConfigFor(99).LevelId, 41);

    SetTable("LevelEnemy_cs_Config", R"([{"Level_cs_ID": 1}, {"Level_cs_ID": 2}])");  // shorter table
    progress.SelectLevel(5);
    // Each table is clamped to its own length: selected level 5 takes row 2 here, although the
    // level table has a row 5.
    EXPECT_EQ(config.GetLevelEnemyConfig().LevelId, 2);

    SetTable("LvReward_cs_Config", R"([{"First_cs_WinGold": 200}])");
    EXPECT_EQ(LevelRewardService::Instance().GetLevelRewardRow(30).FirstWinGold, 200);
    EXPECT_EQ(LevelRewardService::Instance().GetLevelRewardRow(0).FirstWinGold, 200);
    SetTable("LvReward_cs_Config", "[]");
    engine::LogCapture log;
    // An empty table has no row to clamp to, so the reward is 0 with a warning instead of a read
    // outside the table.
    EXPECT_EQ(LevelRewardService::Instance().GetNewLevelReward(), 0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "level-reward table is empty"));
}

TEST_F(LevelTest, BossLevelsComeFromTheRowAndNeverInTheSideMode) {
    progress.SetReachedLevel(20);
    progress.SelectLevel(10);
    EXPECT_TRUE(config.IsBossLevel());
    // Level 10 stays selected, so the changed answer comes from the game mode alone.
    GlobalState::GameMode = GameModeKind::SideMode;
    EXPECT_FALSE(config.IsBossLevel());
    GlobalState::GameMode = GameModeKind::Campaign;
    progress.SelectLevel(9);
    EXPECT_FALSE(config.IsBossLevel());
}

TEST_F(LevelTest, OverridesReplaceTheRateOfTheirLevelIdOnly) {
    // Init must run first, since it reads the override texts; no source is set here, so the
    // defaults apply.
    config.Init();  // the default texts: HP 1:1, attack 1:0.5, counts 1:4
    progress.SetReachedLevel(10);
    progress.SelectLevel(1);
    EXPECT_FLOAT_EQ(config.GetAttackFactor(), 0.5f);
    EXPECT_FLOAT_EQ(config.GetHpFactor(), 1.0f);
    EXPECT_EQ(config.GetEnemyMinOverride(1), 4);
    progress.SelectLevel(2);
    EXPECT_FLOAT_EQ(config.GetAttackFactor(), 4.0f);  // the table's rate
    EXPECT_FLOAT_EQ(config.GetHpFactor(), 3.0f);
    // 0 stands for "no override", so callers must not take it as a count of zero enemies.
    EXPECT_EQ(config.GetEnemyMinOverride(2), 0);
}

TEST_F(LevelTest, RemoteOverrideTextsReplaceTheDefaults) {
    // Must be set before Init, which reads it. An empty text and a field left out differ: attack
    // "" removes the default override, so level 1 returns to the table's rate of 3, while enemyMax
    // is not named and keeps its default of 4.
    config.SetOverrideTextSource(
        [] { return LevelOverrideTexts{.hp = "3:2.5", .attack = "", .enemyMin = "3:6"}; });
    config.Init();
    progress.SetReachedLevel(10);
    progress.SelectLevel(1);
    EXPECT_FLOAT_EQ(config.GetAttackFactor(), 3.0f);  // an empty remote text: no attack override at all
    progress.SelectLevel(3);
    EXPECT_FLOAT_EQ(config.GetHpFactor(), 2.5f);
    EXPECT_EQ(config.GetEnemyMinOverride(3), 6);
    EXPECT_EQ(config.GetEnemyMaxOverride(1), 4);  // the default text of the one not given
}

TEST_F(LevelTest, OverrideTextsSkipBadItemsAndKeepTheFirstValue) {
    engine::LogCapture log;
    // A bad item is skipped without ending the parse: 5:1.5 is still read after two of them. For
    // level 2 the first value, 0.25, stays and the later 9 is ignored.
    config.SetAttackOverrides("2:0.25, 3:abc,4,5:1.5,2:9,,x:1");
    config.SetEnemyMaxOverrides("7:12,8:2.5");
    progress.SetReachedLevel(10);
    progress.SelectLevel(2);
    EXPECT_FLOAT_EQ(config.GetAttackFactor(), 0.25f);
    progress.SelectLevel(5);
    EXPECT_FLOAT_EQ(config.GetAttackFactor(), 1.5f);
    progress.SelectLevel(3);
    // Level 3 had only the unreadable "abc", so the table's rate applies.
    EXPECT_FLOAT_EQ(config.GetAttackFactor(), 5.0f);
    EXPECT_EQ(config.GetEnemyMaxOverride(7), 12);
    EXPECT_EQ(config.GetEnemyMaxOverride(8), 0);  // not a whole count
    // The four are "3:abc", "4", "x:1" and "8:2.5". The repeated level 2 and the empty item
    // between two commas add nothing to this count.
    EXPECT_EQ(log.Count("not level:value"), 4);
}

TEST_F(LevelTest, ChaptersListTheirLevelsInTableOrder) {
    config.Init();
    EXPECT_EQ(config.GetChapterLevels(2), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // An unknown chapter gives an empty list, so callers must check before taking its first level.
    EXPECT_TRUE(config.GetChapterLevels(9).empty());
}

TEST_F(LevelTest, FeaturesOpenAtTheirLevels) {
    FeatureUnlockService& unlock = FeatureUnlockService::Instance();
    struct Case {
        int reached;
        bool shop, mission, box, noAds, doubleUp, offer, interstitial, rating;
    };
    // Rows on both sides of an opening bracket it: missions are closed at 2 and open at 4, the box
    // is closed at 4 and open at 5. Once open, a feature stays open. Rating is different: it is
    // due at 6, 16 and 36 but not at 8, 11 or 17, so it must not be turned into a "from this level
    // on" test.
    const Case cases[] = {
        {1, false, false, false, false, false, false, false, false},  // interstitials and banners: level 2
        {2, true, false, false, false, false, false, true, false},
        {4, true, true, false, false, false, false, true, false},
        {5, true, true, true, false, false, false, true, false},
        {6, true, true, true, false, false, false, true, true},
        {8, true, true, true, true, false, false, true, false},
        {10, true, true, true, true, true, false, true, false},
        {11, true, true, true, true, true, true, true, false},
        {16, true, true, true, true, true, true, true, true},
        {17, true, true, true, true, true, true, true, false},
        {36, true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        // The reached level alone drives these answers; no level is selected here.
        progress.SetReachedLevel(c.reached);
        EXPECT_EQ(unlock.IsWeaponShopOpen(), c.shop);
        // One column can stand for several features that open together: shop covers two, box four
        // and interstitial two. Giving one of them its own level needs a new column.
        EXPECT_EQ(unlock.IsWeaponTrialOpen(), c.shop);
        EXPECT_EQ(unlock.IsMissionOpen(), c.mission);
        EXPECT_EQ(unlock.IsOnlineBoxOpen(), c.box);
        EXPECT_EQ(unlock.IsAirDropOpen(), c.box);
        EXPECT_EQ(unlock.IsPiggyBankOpen(), c.box);
        EXPECT_EQ(unlock.IsBattleSkillOpen(), c.box);
        EXPECT_EQ(unlock.IsNoAdsOpen(), c.noAds);
        EXPECT_EQ(unlock.IsDoubleUpOpen(), c.doubleUp);
        // IsShopOpen follows the offer column and opens between 10 and 11; the shop column belongs
        // to the weapon shop.
        EXPECT_EQ(unlock.IsShopOpen(), c.offer);
        EXPECT_EQ(unlock.IsInterstitialOpen(), c.interstitial);
        EXPECT_EQ(unlock.IsBannerOpen(), c.interstitial);
        EXPECT_EQ(unlock.IsRatingDue(), c.rating);
    }
}

TEST_F(LevelTest, AdsOpenAtTheRemoteLevels) {
    // At level 4 the defaults would have both kinds of ads open, since they start at 2. The closed
    // interstitial therefore proves that the remote 5 is used.
    GlobalState::RemoteConfig =
        nlohmann::json{{"ads_game_config_open_interstitial", 5}, {"ads_game_config_open_banner", 3}};
    FeatureUnlockService& unlock = FeatureUnlockService::Instance();
    progress.SetReachedLevel(4);
    EXPECT_FALSE(unlock.IsInterstitialOpen());
    EXPECT_TRUE(unlock.IsBannerOpen());
}

TEST_F(LevelTest, RewardsDeriveFromTheLevelRewardTable) {
    LevelRewardService& rewards = LevelRewardService::Instance();
    // Rows are found by their level column, not their position; the first row of a level wins.
    SetTable("AttrLv_cs_Config",
             R"([{"Le_cs_vel": 1, "Coin_cs_Reward": 0.5}, {"Le_cs_vel": 0, "Coin_cs_Reward": 0.0},
                                     {"Le_cs_vel": 1, "Coin_cs_Reward": 9.0}])");
    progress.SetReachedLevel(3);
    progress.SelectLevel(2);
    EXPECT_DOUBLE_EQ(rewards.GetNewLevelReward(), 320.0);
    // No bonus source is wired yet, so this is the plain reward that the later figures multiply.
    EXPECT_DOUBLE_EQ(rewards.GetLevelKillReward(), 260.0);
    // Talent level 1 gives 0.5 and the skin 0.25, which add up before multiplying: 260 * (1 + 0.5
    // + 0.25) = 455. Looking up by position would find 0.0 in the second row, and taking the last
    // match would find 9.0.
    rewards.SetCoinBonusSource({.coinBonusLevel = [] { return 1; }, .skinCoinBonus = [] { return 0.25; }});
    EXPECT_DOUBLE_EQ(rewards.GetLevelKillReward(), 260.0 * 1.75);
    EXPECT_DOUBLE_EQ(rewards.GetWaveReward(5), 260.0 * 1.75 / 5);
    // The headshot bonus has no count parameter and takes it from this source. It is half of one
    // enemy's share: 455 / 5 = 91, halved to 45.5.
    rewards.SetWaveCountSource([] { return 5; });
    EXPECT_DOUBLE_EQ(rewards.GetHeadshotBonus(), 260.0 * 1.75 / 10);
    // A talent level the table lacks pays no talent bonus and says so.
    rewards.SetCoinBonusSource({.coinBonusLevel = [] { return 7; }, .skinCoinBonus = [] { return 0.25; }});
    engine::LogCapture log;
    // Only the talent part is lost; the skin's 0.25 still counts, giving 325.
    EXPECT_DOUBLE_EQ(rewards.GetLevelKillReward(), 260.0 * 1.25);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "coin-bonus level 7"));
}

TEST_F(LevelTest, WaveRewardWithNoPlannedEnemiesIsZero) {
    progress.SetReachedLevel(3);
    progress.SelectLevel(3);
    LevelRewardService& rewards = LevelRewardService::Instance();
    // A floating-point division by zero gives infinity instead of stopping, so a count of 0 has to
    // be caught before dividing.
    EXPECT_DOUBLE_EQ(rewards.GetWaveReward(0), 0.0);
    EXPECT_DOUBLE_EQ(rewards.GetWaveReward(), 0.0);  // no wave count wired yet
    rewards.SetWaveCountSource([] { return 0; });
    EXPECT_DOUBLE_EQ(rewards.GetWaveReward(), 0.0);
    // The headshot bonus uses the same count and needs the same protection.
    EXPECT_DOUBLE_EQ(rewards.GetHeadshotBonus(), 0.0);
}

TEST_F(LevelTest, ProgressRoundTripsThroughTheSaveAndRejectsABadLevel) {
    testing::TempPrefs prefs;
    SaveDataStore store(prefs.Store());
    progress.SetReachedLevel(9);
    progress.SelectLevel(9);
    // The loss counts because 9 is both reached and selected; on an older level the saved streak
    // would be 0.
    progress.RecordResult(false);
    progress.Save(store);
    // Drops the values in memory, so that the 9 and the 1 below can only come from the save. The
    // service is fetched through Instance() again from here on.
    LevelProgressService::ResetForTests();
    SaveDataStore reopened(prefs.Reopen());
    LevelProgressService::Instance().Load(reopened);
    EXPECT_EQ(LevelProgressService::Instance().GetReachedLevel(), 9);
    EXPECT_EQ(LevelProgressService::Instance().GetFailCount(), 1);
    reopened.SetLevelId(-3);
    engine::LogCapture log;
    LevelProgressService::Instance().Load(reopened);
    // A negative saved level is replaced by 1, the first level, and the warning names the save
    // key.
    EXPECT_EQ(LevelProgressService::Instance().GetReachedLevel(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "YouXi_Pass_ID"));
}

}  // namespace
}  // namespace game
