/*
 * Exercises the counters behind the battle hints and the choice of battle tip. The service learns
 * about health, the gun in hand and the kill percentage through hooks, which here read fields of
 * the fixture, so a test changes the situation by assigning a field. The counters rise through the
 * count calls and travel through the prefs store with Save and Load. The service is a shared
 * instance, and a reset drops both counts and hooks, so a test that resets midway has to load or
 * hook up again what it needs.
 */
#include "battle/player/data/battle_hint_service.h"

#include <gtest/gtest.h>

#include "battle/player/data/player_data.h"
#include "core/data/level_progress_service.h"
#include "core/data/play_stats_service.h"
#include "tests/battle/player/data/player_data_fixture.h"

namespace game::testing {
namespace {

// The service with its hooks on a player record and a gun flag the test sets.
class BattleHintTest : public PlayerDataTest {
protected:
    BattleHintTest() {
        BattleHintService::ResetForTests();
        // With a maximum of 100, the health values in the tests read directly as percentages.
        player.MaxHp = 100;
        player.CurrentHp = 100;
        Hints().SetHooks({.isHpBelowTipLevel = [this] { return IsHpBelowTipLevel(player); },
                          .isSniperGun = [this] { return sniperInHand; },
                          .killPercent = [this] { return killPercent; }});
    }
    // The hooks capture this fixture, so they must leave the shared service before the fixture is
    // gone.
    ~BattleHintTest() override { BattleHintService::ResetForTests(); }
    static BattleHintService& Hints() { return BattleHintService::Instance(); }

    PlayerData player;
    bool sniperInHand = false;
    float killPercent = 0.0f;
};

TEST_F(BattleHintTest, CoverMovesCountAtSeventyPercentHealthUntilTheEleventh) {
    player.CurrentHp = 75;
    Hints().CountRunHint();
    EXPECT_EQ(Hints().GetRunHintCount(), 0);
    EXPECT_FALSE(Hints().IsRunHintDue());

    player.CurrentHp = 70;
    // The hint is due at counts 0 to 10. The eleventh call brings the count to 11, which ends the
    // hint, and a further call no longer raises it.
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(Hints().IsRunHintDue()) << i;
        Hints().CountRunHint();
    }
    EXPECT_EQ(Hints().GetRunHintCount(), 11);
    EXPECT_FALSE(Hints().IsRunHintDue());
    Hints().CountRunHint();
    EXPECT_EQ(Hints().GetRunHintCount(), 11);

    player.IsDead = true;  // a dead player's moves are never counted
    // Back at 0 with health still at 70, the hint would be due again, so death is the one thing
    // holding it back.
    Hints().ResetRunHintCount();
    EXPECT_FALSE(Hints().IsRunHintDue());
}

TEST_F(BattleHintTest, OnlySwitchesAwayFromAGunThatIsNotASniperCount) {
    sniperInHand = false;  // automatic -> sniper
    // The hook is asked about the gun being left, so the count has to be taken while that gun is
    // still in hand.
    Hints().CountSwitchHint();
    EXPECT_EQ(Hints().GetSwitchHintCount(), 1);
    sniperInHand = true;  // and back
    Hints().CountSwitchHint();
    EXPECT_EQ(Hints().GetSwitchHintCount(), 1);
}

TEST_F(BattleHintTest, TheBattleTipAsksForFewSwitchesAnAutomaticGunAndMostEnemiesDead) {
    struct Case {
        int switches;
        bool sniper;
        float kills;
        int tip;
    };
    // The pairs mark the limits: 71 percent gives the tip and 70 does not; 9 switches still allow
    // it and 10 do not.
    const Case cases[] = {
        {0, false, 71.0f, 2}, {9, false, 100.0f, 2}, {10, false, 100.0f, 0},
        {0, true, 100.0f, 0}, {0, false, 70.0f, 0},  {0, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches * 1000 + static_cast<int>(c.kills));
        BattleHintService::ResetForTests();
        // The store supplies the starting count, so it must be written before Load reads it.
        prefs.Store().SetInt("AmoutSwitchOnBattle", c.switches);
        Hints().Load(prefs.Store());
        Hints().SetHooks({.isHpBelowTipLevel = nullptr,
                          .isSniperGun = [&c] { return c.sniper; },
                          .killPercent = [&c] { return c.kills; }});
        EXPECT_EQ(Hints().GetBattleTip(), c.tip);
    }
}

TEST_F(BattleHintTest, WithoutHooksNoHintIsEverDue) {
    BattleHintService::ResetForTests();
    EXPECT_FALSE(Hints().IsRunHintDue());
    EXPECT_EQ(Hints().GetBattleTip(), 0);
    Hints().CountSwitchHint();  // no sniper known: the switch counts
    EXPECT_EQ(Hints().GetSwitchHintCount(), 1);
}

TEST_F(BattleHintTest, BothCountersSurviveARestartUnderTheirKeys) {
    player.CurrentHp = 50;
    Hints().CountRunHint();
    Hints().CountRunHint();
    Hints().CountSwitchHint();
    Hints().Save(prefs.Store());
    PrefsStore& reopened = prefs.Reopen();
    // The default of -1 tells a missing key from a saved zero.
    EXPECT_EQ(reopened.GetInt("AmoutRunOnBattle", -1), 2);
    EXPECT_EQ(reopened.GetInt("AmoutSwitchOnBattle", -1), 1);
    // Clears the counts in memory, so the 2 and the 1 below can come from Load alone.
    BattleHintService::ResetForTests();
    Hints().Load(reopened);
    EXPECT_EQ(Hints().GetRunHintCount(), 2);
    EXPECT_EQ(Hints().GetSwitchHintCount(), 1);
}

// The level result resets the run hints after the second loss in a row on the newest level; this is the
// rule its hook applies.
TEST_F(BattleHintTest, TwoLossesInARowOfTheNewestLevelResetTheRunHints) {
    PlayStatsService::ResetForTests();
    LevelProgressService::ResetForTests();
    LevelProgressService& progress = LevelProgressService::Instance();
    progress.SetChallengingNewestLevel(true);
    const auto recordLoss = [&progress] {
        progress.RecordResult(false);
        // Read after the result is recorded, so the loss just suffered is included: the second one
        // in a row passes the test.
        if (progress.GetFailCount() > 1) Hints().ResetRunHintCount();
    };
    player.CurrentHp = 10;
    for (int i = 0; i < 4; ++i) Hints().CountRunHint();

    recordLoss();
    EXPECT_EQ(Hints().GetRunHintCount(), 4);  // one loss keeps them
    recordLoss();
    EXPECT_EQ(Hints().GetRunHintCount(), 0);
    LevelProgressService::ResetForTests();
    PlayStatsService::ResetForTests();
}

}  // namespace
}  // namespace game::testing
