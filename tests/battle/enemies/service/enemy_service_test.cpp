#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/enemies/service/enemy_notifications.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/player_markers.h"
#include "core/data/global_state.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "tests/battle/enemies/service/enemy_service_fixture.h"

namespace enemy_service_test {
namespace {

namespace E = game::EnemyNotification;
namespace N = game::AppNotification;

using EnemyServiceLoad = EnemyServiceFixture;
using EnemyServicePlacement = EnemyServiceFixture;
using EnemyServiceKills = EnemyServiceFixture;
using EnemyServiceReset = EnemyServiceFixture;

// Reads the first two values of an enemy count notification: the enemies left and the planned
// total, so (0, 3) follows the last of three kills. A shorter body makes at() throw.
std::pair<int, int> CountBody(const Heard& h) {
    return {h.bodys.at(0).AsInt(), h.bodys.at(1).AsInt()};
}

// --- loading ---

TEST_F(EnemyServiceLoad, OneModelLoadsOnceThenTheFifteenSharedTemplatesThenTheFirstPlacement) {
    StartBattle({.planned = 4, .placedAtStart = 2, .maxAlive = 3});
    EXPECT_EQ(std::count(loadedPaths_.begin(), loadedPaths_.end(),
                         "Assets.Pro_ca_ject.Prefabs.Evildoer.Rifle.prefab"),
              1);
    // All four planned enemies share one model, so there is one model load and 15 shared
    // templates, 16 in all.
    EXPECT_EQ(loadedPaths_.size(), 1u + 15u);
    EXPECT_EQ(Service().SharedTemplatesLoaded(), 15);
    EXPECT_EQ(CountHeard(N::LoadEnemyFinish), 1);
    EXPECT_EQ(Service().LivingEnemies().size(), 2u);
}

TEST_F(EnemyServiceLoad, TwoRowsOfOneIdKeepTheFirst) {
    game::EnemyConfigRow first;
    first.EnemyId = 7;
    first.ModelName = "First";
    game::EnemyConfigRow second = first;
    second.ModelName = "Second";
    // The capture has to exist before Init, which logs the repeated id.
    engine::LogCapture log;
    Service().Init({first, second});
    EXPECT_EQ(Service().GetEnemyConfig(7).ModelName, "First");
    EXPECT_TRUE(log.Contains("repeats enemy id 7"));
}

// An empty plan still loads the shared templates and opens the battle; the level passes at once.
TEST_F(EnemyServiceLoad, EmptyPlanOpensTheBattleAndPasses) {
    StartBattle({.planned = 0});
    EXPECT_EQ(Service().SharedTemplatesLoaded(), 15);
    EXPECT_EQ(CountHeard(N::LoadEnemyFinish), 1);
    EXPECT_TRUE(Service().IsLevelPassed());
    // The state changes at once while the notification comes later, so the clock has to run before
    // it can be counted. The count of 1 also shows that it is not sent twice.
    EXPECT_EQ(game::GlobalState::GameState, N::GameSuccess);
    StepSeconds(2.0);
    EXPECT_EQ(CountHeard(N::GameSuccess), 1);
}

// An empty plan on a boss level goes to the boss warning instead.
TEST_F(EnemyServiceLoad, EmptyPlanOnABossLevelWarnsOfTheBoss) {
    StartBattle({.planned = 0, .bossId = 40, .bossHpBudget = 500});
    // Without boss hit points in the plan the checks below would not be about a boss level.
    ASSERT_NE(game::EnemyWavePlanService::Instance().GetBossHp(), 0);
    EXPECT_FALSE(Service().IsLevelPassed());
    // 36 frames: past the half second at which the warning comes on, and well short of the second
    // notification that turns it off 3 s later.
    StepSeconds(0.6);
    EXPECT_EQ(CountHeard(E::BattleHudBossWarning), 1);
}

// The shared-template counter starts again for every battle, so a second battle finishes loading.
TEST_F(EnemyServiceLoad, SecondBattleAfterTheResetFinishesLoading) {
    StartBattle({.planned = 2});
    Service().DestroyAll();
    Step();
    StartBattle({.planned = 2});
    // The log is not emptied by DestroyAll, so the count covers both battles, one finish each.
    EXPECT_EQ(CountHeard(N::LoadEnemyFinish), 2);
    EXPECT_EQ(Service().LivingEnemies().size(), 2u);
}

// --- placement and spawning ---

TEST_F(EnemyServicePlacement, ThreeAttemptsWithTwoPlannedPlaceTwoAndStillAnnounceTheCount) {
    StartBattle({.planned = 2, .placedAtStart = 3, .maxAlive = 3});
    EXPECT_EQ(Service().LivingEnemies().size(), 2u);
    EXPECT_EQ(Service().GetWaveIndex(), 2);
    const auto counts = HeardOf(E::BattleHudEnemyCount);
    // The whole placement sends one count, not one per unit, and the third attempt, which finds
    // the plan used up, does not prevent it.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(CountBody(*counts[0]), std::make_pair(2, 2));
    EXPECT_TRUE(counts[0]->bodys.at(2).IsNone());
    for (game::IPooledEnemy* unit : Service().LivingEnemies()) {
        // Units of the first placement stand at their cover from the start: they patrol at once,
        // with no run from a spawn point.
        EXPECT_EQ(Unit(unit).patrols, 1);
        EXPECT_TRUE(Unit(unit).agentOn);
        EXPECT_EQ(Unit(unit).coverHistory.size(), 1u);
    }
}

TEST_F(EnemyServicePlacement, PlacedAtStartAboveMaxAliveRunsEveryAttempt) {
    // maxAlive limits only the later spawns; the first placement makes all 4 attempts although 2
    // is the limit.
    StartBattle({.planned = 5, .placedAtStart = 4, .maxAlive = 2});
    EXPECT_EQ(Service().LivingEnemies().size(), 4u);
}

TEST_F(EnemyServicePlacement, NoFreeCoverStopsTheFirstPlacementAtThatEnemy) {
    StartBattle({.planned = 4, .placedAtStart = 4, .maxAlive = 4, .covers = 2});
    EXPECT_EQ(Service().LivingEnemies().size(), 2u);
    // The index stays at the enemy that found no cover, so it is next in line and not skipped.
    EXPECT_EQ(Service().GetWaveIndex(), 2);
}

TEST_F(EnemyServicePlacement, OneSpawnPerIndexEveryHalfSecondUpToMaxAlive) {
    StartBattle({.planned = 5, .placedAtStart = 1, .maxAlive = 3});
    ASSERT_EQ(Service().LivingEnemies().size(), 1u);
    Service().OnPlayerFirstShot();
    // The first shot has already scheduled the spawn for index 1. These two calls find that timer
    // and add none, so the count stays 1.
    Service().ScheduleNextSpawn();
    Service().ScheduleNextSpawn();
    EXPECT_EQ(Service().SpawnTimerCount(), 1u);
    EXPECT_TRUE(Service().HasSpawnTimer(1));
    // 29 frames, one short of the half second; the next StepSeconds adds the missing frame.
    StepSeconds(0.49);
    EXPECT_EQ(Service().LivingEnemies().size(), 1u);
    StepSeconds(0.02);
    ASSERT_EQ(Service().LivingEnemies().size(), 2u);
    // A spawned unit comes in fully dissolved, runs for its cover 0.5 s later and is solid after 1 s.
    StandInUnit& spawned = Unit(Service().LivingEnemies().back());
    EXPECT_FALSE(spawned.shadow);
    EXPECT_GT(spawned.dissolve, 0.9f);
    StepSeconds(0.5);
    EXPECT_EQ(spawned.states, std::vector<int>{0});
    EXPECT_EQ(Service().LivingEnemies().size(), 3u);  // the chain's next spawn
    // Brings the unit to 66 frames since its spawn, past the 60 that its dissolve takes.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(spawned.dissolve, 0.0f);
    EXPECT_TRUE(spawned.shadow);
    // MaxAlive holds the chain; one death lets exactly one spawn through.
    StepSeconds(2.0);
    EXPECT_EQ(Service().LivingEnemies().size(), 3u);
    EXPECT_EQ(Service().SpawnTimerCount(), 0u);
    // Two units are left under a limit of three, so the death itself schedules the next spawn.
    Kill(*Service().LivingEnemies().front());
    EXPECT_EQ(Service().SpawnTimerCount(), 1u);
    StepSeconds(0.6);
    EXPECT_EQ(Service().LivingEnemies().size(), 3u);
    // One placed, two spawned by the chain and one after the death make 4 of the 5 planned.
    EXPECT_EQ(Service().GetWaveIndex(), 4);
}

// A spawn whose cover point was taken between scheduling and firing takes no unit and keeps its place in
// line; the next death schedules it again.
TEST_F(EnemyServicePlacement, SpawnWithoutAFreePointAtFireTimeWaitsForTheNextDeath) {
    // Of the two covers one goes to the placed unit, so a point is still free when the spawn is
    // scheduled.
    StartBattle({.planned = 4, .placedAtStart = 1, .maxAlive = 3, .covers = 2});
    Service().OnPlayerFirstShot();
    ASSERT_TRUE(Service().HasSpawnTimer(1));
    for (game::EnemyCoverPoint* p : LowerCovers()) p->isOccupied = true;  // someone took the last point
    engine::LogCapture log;
    StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("finds no free cover point"));
    EXPECT_EQ(Service().LivingEnemies().size(), 1u);
    EXPECT_EQ(Service().GetWaveIndex(), 1);
    EXPECT_EQ(Service().SpawnTimerCount(), 0u);
    for (game::EnemyCoverPoint* p : LowerCovers()) p->isOccupied = false;
    // The loop above also freed the point that the living unit holds. It is marked again so that
    // the scene agrees with the service before the death releases it.
    Service().GetCoverOfUnit(Service().LivingEnemies().front()->UnitId())->isOccupied = true;
    Kill(*Service().LivingEnemies().front());
    EXPECT_TRUE(Service().HasSpawnTimer(1));
    StepSeconds(0.6);
    EXPECT_EQ(Service().GetWaveIndex(), 2);
}

TEST_F(EnemyServicePlacement, SpawnWithoutASpawnPointOfItsKindWaitsAndLogs) {
    // The first placement needs no spawn point, so one unit stands even with none in the area;
    // only the timed spawn fails.
    StartBattle({.planned = 3, .placedAtStart = 1, .maxAlive = 3, .spawns = 0});
    Service().OnPlayerFirstShot();
    engine::LogCapture log;
    StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("finds no spawn point"));
    EXPECT_EQ(Service().GetWaveIndex(), 1);
    EXPECT_EQ(Service().LivingEnemies().size(), 1u);
}

TEST_F(EnemyServicePlacement, NearestEnemyWithinPerceptionOnly) {
    StartBattle({.planned = 2, .placedAtStart = 2, .maxAlive = 2});
    game::IPooledEnemy& a = *Service().LivingEnemies()[0];
    game::IPooledEnemy& b = *Service().LivingEnemies()[1];
    // The perception ranges below lie 0.01 either side of the real distance. The searching unit is
    // at distance 0 from itself, yet it is not the answer.
    const float d = glm::distance(a.Object().GetTransform().Position(), b.Object().GetTransform().Position());
    EXPECT_EQ(Service().FindNearestEnemy(a, d + 0.01f), &b);
    EXPECT_EQ(Service().FindNearestEnemy(a, d - 0.01f), nullptr);
    EXPECT_EQ(Service().GetUnitTransform(b.UnitId()), &b.Object().GetTransform());
    EXPECT_EQ(Service().GetUnitTransform("no such unit"), nullptr);
}

// --- kills, combos, revive offer, boss entry ---

TEST_F(EnemyServiceKills, CombosAtZeroSevenTenAndThirteenSeconds) {
    StartBattle({.planned = 4, .placedAtStart = 4, .maxAlive = 4});
    double now = 100.0;  // well past any earlier combo
    // The combo reads its time from this hook, so changing now moves the combo clock without
    // running a frame.
    Service().Hooks().gameTime = [&now] { return now; };
    struct Case {
        double at;
        int combo;
        float window;
    };
    // The window is renewed before the gap is compared. At 7 s the gap of 7 fits 8/1; at 10 s the
    // gap of 3 fits 8/2 = 4; at 13 s the same gap of 3 exceeds 8/3, about 2.67, so the combo
    // starts again at 1.
    const Case cases[] = {{0.0, 1, 8.0f}, {7.0, 2, 8.0f}, {10.0, 3, 4.0f}, {13.0, 1, 8.0f / 3.0f}};
    const double start = now;
    for (const Case& c : cases) {
        now = start + c.at;
        Service().PlayKillCombo(false);
        EXPECT_EQ(Service().GetCombo(), c.combo) << "at " << c.at;
        // The window is computed from the combo before the kill: 8, 8/1, 8/2 then 8/3.
        const auto combos = HeardOf(E::BattleHudCombo);
        EXPECT_EQ(combos.back()->bodys.at(0).AsInt(), c.combo);
        EXPECT_NEAR(combos.back()->bodys.at(1).AsFloat(), c.window, 1e-5f) << "at " << c.at;
    }
}

TEST_F(EnemyServiceKills, ComboWindowIsAtMostAndClampsAtHalfASecond) {
    StartBattle({.planned = 1});
    double now = 100.0;
    Service().Hooks().gameTime = [&now] { return now; };
    Service().PlayKillCombo(false);
    now += 8.0;
    Service().PlayKillCombo(false);
    EXPECT_EQ(Service().GetCombo(), 2);  // exactly 8 s apart still combines
    // Twenty kills at the same instant raise the combo from 2 to 22. The last window would be
    // 8/21, about 0.38, and is held at 0.5.
    for (int i = 0; i < 20; ++i) Service().PlayKillCombo(false);
    EXPECT_FLOAT_EQ(Service().GetComboWindow(), 0.5f);
    Service().ResetCombo();
    EXPECT_EQ(Service().GetCombo(), 0);
}

TEST_F(EnemyServiceKills, ReviveOfferAtThirtyAndFortyPercent) {
    StartBattle({.planned = 10, .placedAtStart = 10, .maxAlive = 10, .covers = 12, .level = 9});
    ASSERT_EQ(Service().LivingEnemies().size(), 10u);
    // A killed unit leaves the living list, so front() is a new one each time. Three of ten are 30
    // percent, not enough for the offer; the fourth makes 40.
    for (int i = 0; i < 3; ++i) Kill(*Service().LivingEnemies().front());
    EXPECT_FALSE(Service().CanOfferContinue());
    Kill(*Service().LivingEnemies().front());
    EXPECT_TRUE(Service().CanOfferContinue());
    EXPECT_FLOAT_EQ(Service().GetKillPercent(), 40.0f);
}

TEST_F(EnemyServiceKills, ReviveOfferStandsWhileTheFreeReviveIsUnused) {
    StartBattle({.planned = 10, .placedAtStart = 1, .maxAlive = 1, .covers = 12, .level = 9});
    // With no kills at all the percentage cannot give the offer, so a true answer comes from this
    // hook alone.
    Service().Hooks().tutorialFirstContinueUsed = [] { return false; };
    EXPECT_TRUE(Service().CanOfferContinue());
}

TEST_F(EnemyServiceKills, LastKillPassesTheLevelAndSuccessFollowsTheWinSound) {
    const LevelSetup setup{.planned = 3, .placedAtStart = 2, .maxAlive = 2};
    StartBattle(setup);
    Service().OnPlayerFirstShot();
    // Kill as they come, checking the battle's invariants on every frame.
    for (int frame = 0; frame < 60 * 10 && !Service().IsLevelPassed(); ++frame) {
        // One kill every 45 frames, at frames 44, 89 and so on. That is longer than the 30 frames
        // a spawn waits, so the replacement can arrive between two kills.
        if (frame % 45 == 44 && !Service().LivingEnemies().empty()) Kill(*Service().LivingEnemies().front());
        Step();
        ExpectInvariants(setup);
    }
    ASSERT_TRUE(Service().IsLevelPassed());
    EXPECT_EQ(Service().GetKills(), 3);
    EXPECT_EQ(OccupiedCovers(), 0);  // every point is free again
    EXPECT_EQ(CountHeard(game::PlayerNotification::BattleHudTip), 1);
    const auto counts = HeardOf(E::BattleHudEnemyCount);
    EXPECT_EQ(CountBody(*counts.back()), std::make_pair(0, 3));
    // Passing the level does not send the success notification at once; it has to be absent here
    // and present 1.2 s later.
    EXPECT_EQ(CountHeard(N::GameSuccess), 0);
    StepSeconds(1.2);
    EXPECT_EQ(CountHeard(N::GameSuccess), 1);
}

TEST_F(EnemyServiceKills, DeathOfAUnitWithoutCoverCountsNothing) {
    StartBattle({.planned = 2, .placedAtStart = 2, .maxAlive = 2});
    game::IPooledEnemy& unit = *Service().LivingEnemies().front();
    Kill(unit);
    const int heard = CountHeard(E::BattleHudEnemyCount);
    // The first death released the unit's cover, so a second report for the same unit finds none
    // and must change neither the kills nor the count.
    Service().OnEnemyDeath(unit);
    EXPECT_EQ(Service().GetKills(), 1);
    EXPECT_EQ(CountHeard(E::BattleHudEnemyCount), heard);
}

TEST_F(EnemyServiceKills, BossWarningOnAtHalfASecondOffThreeSecondsLaterMusicAfterTheThirdWarning) {
    StartBattle({.planned = 1, .placedAtStart = 1, .maxAlive = 1, .bossId = 40, .bossHpBudget = 500});
    ASSERT_NE(game::EnemyWavePlanService::Instance().GetBossHp(), 0);
    KillAllLiving();
    // All planned enemies are dead, but the boss is still to come, so the level stays open.
    EXPECT_FALSE(Service().IsLevelPassed());
    StepSeconds(0.49);
    EXPECT_EQ(CountHeard(E::BattleHudBossWarning), 0);
    StepSeconds(0.02);
    auto warnings = HeardOf(E::BattleHudBossWarning);
    ASSERT_EQ(warnings.size(), 1u);
    // The body tells the HUD what to do: true switches the warning on, and false, checked below,
    // switches it off.
    EXPECT_TRUE(warnings[0]->body.AsBool());
    ASSERT_EQ(Service().BossUnits().size(), 1u);
    StandInUnit& boss = Unit(Service().BossUnits().front());
    EXPECT_EQ(boss.states, std::vector<int>{8});
    EXPECT_NE(boss.patrolPoint, nullptr);
    EXPECT_EQ(boss.hp, game::EnemyWavePlanService::Instance().GetBossHp());
    // 179 frames, one short of 3 s; the next call adds 2 and passes the deadline.
    StepSeconds(2.98);
    EXPECT_EQ(CountHeard(E::BattleHudBossWarning), 1);
    StepSeconds(0.03);
    // Fetched again, since the earlier vector is a snapshot that does not grow with the log.
    warnings = HeardOf(E::BattleHudBossWarning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(warnings[1]->body.AsBool());
    StepSeconds(1.0);  // three silent warning clips of 0.06 s each
    EXPECT_EQ(Service().WarningSoundCount(), 3);
    // The boss's death passes the level; the enemies-left value stays 0.
    Service().OnBossHpShown();
    EXPECT_TRUE(boss.injurable);
    Service().OnBossDeath(boss);
    EXPECT_TRUE(Service().IsLevelPassed());
    // The boss is in neither number: the total stays at the 1 planned enemy and the number left
    // does not go below 0.
    EXPECT_EQ(CountBody(*HeardOf(E::BattleHudEnemyCount).back()), std::make_pair(0, 1));
}

// --- pools and the reset ---

TEST_F(EnemyServiceReset, PoolsReuseInactiveObjectsAndARecycledObjectStaysInactive) {
    StartBattle({.planned = 1});
    engine::GameObject* first = Service().GetBulletObject();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    // The first bullet is still active, so the pool has to hand out another object.
    EXPECT_NE(Service().GetBulletObject(), first);
    Service().RecycleBullet(*first);
    // Recycling the same object twice must leave it inactive and ready to be handed out again.
    Service().RecycleBullet(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Service().GetBulletObject(), first);
}

TEST_F(EnemyServiceReset, OnlyOneBombInTheAirAndTheWarningGoesWithTheReset) {
    StartBattle({.planned = 1});
    EXPECT_TRUE(Service().CanThrowBomb());
    Service().SetCanThrowBomb(false);
    engine::GameObject& target = engine::GameObject::Create("PlayerCover");
    target.GetTransform().SetPosition({3.0f, 1.0f, 4.0f});
    Service().ShowBombWarning(target.AddComponent<game::PlayerCoverPoint>());
    ASSERT_NE(Service().BombWarning(), nullptr);
    EXPECT_TRUE(Service().BombWarning()->ActiveSelf());
    int cleared = 0;
    // Set just before the reset, so the count shows that DestroyAll clears the threat exactly
    // once.
    Service().Hooks().clearGrenadeThreat = [&cleared] { ++cleared; };
    Service().DestroyAll();
    EXPECT_TRUE(Service().CanThrowBomb());
    EXPECT_EQ(cleared, 1);
    // The warning object is checked only after a frame has run, not straight after DestroyAll.
    Step();
    EXPECT_EQ(Service().BombWarning(), nullptr);
}

TEST_F(EnemyServiceReset, ThreeBattlesInARowLeaveTheSameObjectCount) {
    std::vector<int> after;
    for (int battle = 0; battle < 3; ++battle) {
        StartBattle({.planned = 3, .placedAtStart = 2, .maxAlive = 3});
        // Takes objects from several pools, so the reset has more than enemies to give back.
        Service().GetHitBloodEffect();
        Service().GetBigBloodEffect();
        Service().GetBulletObject();
        Service().GetGrenade();
        Service().OnPlayerFirstShot();
        StepSeconds(1.2);
        for (game::IPooledEnemy* unit : Service().LivingEnemies()) {
            EXPECT_GE(Unit(unit).serial, 1);
        }
        Service().DestroyAll();
        Step();
        // Taken after the reset and one frame. Anything a battle left behind would show here as a
        // number above 0, and would add up over the three rounds.
        after.push_back(LayerObjectCount());
        EXPECT_EQ(Service().HeldObjectCount(), 0u);
        EXPECT_EQ(OccupiedCovers(), 0);
    }
    EXPECT_EQ(after, std::vector<int>(3, 0));
}

TEST_F(EnemyServiceReset, PauseStopsAgentsAndSpawnTimers) {
    StartBattle({.planned = 3, .placedAtStart = 1, .maxAlive = 3});
    Service().OnPlayerFirstShot();
    Service().Pause();
    EXPECT_TRUE(Unit(Service().LivingEnemies().front()).agentStopped);
    // 60 frames, twice the wait of a spawn timer, so a timer that ignored the pause would have
    // fired.
    StepSeconds(1.0);
    EXPECT_EQ(Service().LivingEnemies().size(), 1u);
    Service().Resume();
    EXPECT_FALSE(Unit(Service().LivingEnemies().front()).agentStopped);
    // 36 frames are enough whether the timer goes on from where it stopped or waits its full half
    // second again.
    StepSeconds(0.6);
    EXPECT_EQ(Service().LivingEnemies().size(), 2u);
}

}  // namespace
}  // namespace enemy_service_test
