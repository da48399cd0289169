// The enemy unit on the stepped clock: hits and deaths (crits, whole numbers, death hits, head kills and
// rewards), the flee window and the single reroute, set-up of a reused unit, the player damage and the
// bursts (one hurting bullet at 0.22 s, missing bursts, bursts of destroyed and of pooled units).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "battle/enemies/enemy_notifications.h"
#include "battle/enemies/unit/enemy_states.h"
#include "core/notifications/app_notifications.h"
#include "enemy_unit_fixture.h"
#include "engine/core/game_object.h"

namespace enemy_test {
namespace {

using game::EnemyStateKind;

class EnemyUnitTest : public EnemyFixture {};

// Each case makes a fresh unit and hits it once. WouldDie is asked before the hit and must give
// the same answer as the hit itself.
TEST_F(EnemyUnitTest, HitsTakeWholeNumbersAndKillAtZero) {
    struct Case {
        int hp;
        double attack;
        bool crit;
        bool dies;
        int number;  // the damage number shown
        int bar;     // the life bar's value
    };
    // Death means HP at or below zero. The bar receives the remaining HP without a floor, so 70 -
    // 80 arrives as -10, and 70 - 12.7 = 57.3 arrives as 57. The fraction is lost in what is shown
    // but not in the HP.
    const Case cases[] = {
        {70, 40.0, true, true, 80, -10},  // a crit doubles: 80 on 70 HP kills
        {70, 40.0, false, false, 40, 30},
        {40, 40.0, false, true, 40, 0},    // exactly 0 is death
        {70, 12.7, false, false, 12, 57},  // shown truncated; HP keeps 57.3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " HP, attack " << c.attack << (c.crit ? " crit" : ""));
        // First returns the earliest matching call, so without this the second case would read the
        // number and bar of the first.
        log_.clear();
        game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, c.hp, enemyCovers_[2]);
        // This has to come before HurtNormal, since it judges the HP the unit still has.
        EXPECT_EQ(unit.WouldDie(c.attack, c.crit), c.dies);
        unit.HurtNormal(c.attack, false, c.crit, glm::vec3(0.0f, 1.0f, 15.0f), game::BodyPartKind::Main);
        EXPECT_EQ(unit.IsDead(), c.dies);
        ASSERT_NE(First("number"), nullptr);
        EXPECT_EQ(First("number")->value, c.number);
        EXPECT_EQ(First("bar")->value, c.bar);
        EXPECT_EQ(Count("death"), c.dies ? 1 : 0);
        EXPECT_EQ(Count("combo"), c.dies ? 1 : 0);
        if (!c.dies) {
            // The subtraction runs in double and is narrowed once at the end, so the expected 57.3
            // is not rounded twice.
            EXPECT_FLOAT_EQ(unit.Data.CurrentHp, static_cast<float>(c.hp - c.attack));
        }
        EXPECT_EQ(unit.StateValue, c.dies ? EnemyStateKind::Death : EnemyStateKind::PatrolWalk);
        // The cover is released by hand so that the next case's unit finds it free.
        enemyCovers_[2]->isOccupied = false;
    }
}

// Hits on a dead unit are counted, and the fourth ends the shooting at the body. The count goes 1
// for the killing hit, 2 for the next HurtNormal, 3 for the bare AddDeathHit and 4 for the last
// HurtNormal.
TEST_F(EnemyUnitTest, DeathHitsEndTheShootingAtTheFourth) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 10);
    unit.AddDeathHit();  // alive: counts nothing
    EXPECT_EQ(unit.Data.DeathHits, 0);
    unit.HurtNormal(10.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    EXPECT_EQ(unit.Data.DeathHits, 1);  // the killing hit is the first
    unit.HurtNormal(10.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    unit.AddDeathHit();
    EXPECT_FALSE(unit.IsDeathShotsDone());
    // Taken while the unit is already dead, so the comparison below proves that a later hit shows
    // no damage number.
    const int numbers = Count("number");
    unit.HurtNormal(10.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    EXPECT_EQ(unit.Data.DeathHits, 4);
    EXPECT_TRUE(unit.IsDeathShotsDone());
    EXPECT_EQ(Count("number"), numbers);  // no damage, overlay or reward on a body
    EXPECT_EQ(Count("death"), 1);
}

// The same killing hit is played once on the body and once on the head, with the blood switch off
// both times. The differences between the two runs are therefore the effects of the head flag
// alone.
TEST_F(EnemyUnitTest, HeadKillsPayTheBonusAndBleedEvenWithBloodOff) {
    for (const bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        log_.clear();
        host_.services.bloodOff = true;
        game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 10);
        unit.HurtNormal(10.0, head, false, glm::vec3(0.0f, 1.8f, 15.0f), game::BodyPartKind::Main);
        EXPECT_EQ(Count("head-kill"), head ? 1 : 0);
        EXPECT_EQ(Count("head-blood"), head ? 1 : 0);
        EXPECT_EQ(Count("blood"), 0);  // the switch hides body blood
        EXPECT_EQ(Count("buzz"), head ? 1 : 0);
        int headshots = 0;
        // Starts at a value no reward has, so a missing gold notification fails the check instead
        // of passing for a reward of zero.
        double reward = -1.0;
        // Notifications share one log entry kind. The text tells which one it was and the number
        // carries its payload, here the gold.
        for (const Call& c : log_) {
            if (c.what != "notify") continue;
            if (c.text == game::EnemyNotification::BattleHudHeadshot) ++headshots;
            if (c.text == game::AppNotification::BattleGoldGainAnim) reward = c.number;
        }
        EXPECT_EQ(headshots, head ? 1 : 0);
        // The head kill pays 15 where the body kill pays 10, in a single notification value and
        // not as a separate bonus entry.
        EXPECT_DOUBLE_EQ(reward, head ? 15.0 : 10.0);
    }
}

TEST_F(EnemyUnitTest, KillCameraKillPlaysItsComboAfterTheDelay) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 10);
    engine::GameObject& chest = engine::GameObject::Create("Chest", &unit.GetTransform());
    // Unlike HurtNormal this takes a transform as its last argument, here a chest object made for
    // the test under the unit.
    unit.HurtKillShot(10.0, false, false, glm::vec3(0.0f, 1.2f, 15.0f), game::BodyPartKind::Main,
                      &chest.GetTransform());
    EXPECT_TRUE(unit.IsFinalKillShot());
    // The final shot ends the shooting at once, without the four death hits an ordinary body kill
    // needs.
    EXPECT_TRUE(unit.IsDeathShotsDone());
    EXPECT_EQ(Count("big-blood"), 1);
    // An ordinary kill logs its combo during the hit. Here it waits on the named timer, so it must
    // still be absent.
    EXPECT_EQ(Count("combo"), 0);
    ASSERT_NE(First("named-timer"), nullptr);
    EXPECT_EQ(First("named-timer")->text, "KillTime");
    // Thirteen ticks of a sixtieth are 0.217 s. Twelve would land right on the 0.2 s delay, where
    // rounding could decide the result.
    Tick(13);  // 0.2 s
    EXPECT_EQ(Count("combo"), 1);
}

// A hit on a running unit sends it to its cover by a new route, once per run. IsRerouting guards
// against a second time and stays set until the unit arrives.
TEST_F(EnemyUnitTest, HitWhileRunningReroutesOnce) {
    // With 1000 HP the two hits of 1 leave the unit far above the flee window, so that rule cannot
    // change the state.
    game::EnemyUnit& unit = MakeUnit({20.0f, 0.0f, 15.0f}, 1000);
    unit.ChangeState(EnemyStateKind::MoveToCover);
    EXPECT_EQ(host_.moves, 1);
    EXPECT_FALSE(unit.IsRerouting);
    unit.HurtNormal(1.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    EXPECT_TRUE(unit.IsRerouting);
    // One move came from entering the state and one from the reroute. The reroute is counted
    // separately as well, which tells it from an ordinary move.
    EXPECT_EQ(host_.moves, 2);
    EXPECT_EQ(host_.reroutes, 1);
    unit.HurtNormal(1.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    EXPECT_EQ(host_.moves, 2);  // a second hit on the same run changes nothing
    // Arrival clears the flag.
    unit.GetTransform().SetPosition(host_.GetCoverOfUnit(unit.UnitId)->GetTransform().Position());
    // Putting the unit on its cover does not clear the flag by itself. Arrival is noticed in the
    // next update.
    Tick();
    EXPECT_FALSE(unit.IsRerouting);
}

TEST_F(EnemyUnitTest, FleeWindowDecidesBetweenRunningAndCounterAttack) {
    struct Case {
        float hpShare;
        EnemyStateKind from;
        EnemyStateKind expected;
    };
    // The window runs from 0.10 inclusive to 0.20 exclusive of full HP. A unit in cover runs for
    // another cover inside it and strikes back above it. A patrolling unit at half its HP keeps
    // walking.
    const Case cases[] = {
        {0.15f, EnemyStateKind::CrouchInCover, EnemyStateKind::MoveToCover},
        {0.10f, EnemyStateKind::CrouchInCover, EnemyStateKind::MoveToCover},  // the window includes its start
        {0.20f, EnemyStateKind::CrouchInCover, EnemyStateKind::Attack},       // and excludes its end
        {0.25f, EnemyStateKind::CrouchInCover, EnemyStateKind::Attack},
        {0.25f, EnemyStateKind::StandInCover, EnemyStateKind::Attack},
        {0.50f, EnemyStateKind::PatrolWalk, EnemyStateKind::PatrolWalk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hpShare << " of HP in state " << static_cast<int>(c.from));
        game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 100, enemyCovers_[2]);
        unit.ChangeState(c.from);
        // The HP is written directly and ReactToHit called alone, so no damage, number or death
        // gets in the way of the decision under test.
        unit.Data.CurrentHp = c.hpShare * unit.Data.MaxHp;
        unit.ReactToHit();
        EXPECT_EQ(unit.StateValue, c.expected);
        // Both sides of the booking are undone: the host's record of who holds which cover and the
        // occupied flag on the cover itself. Otherwise later cases would have fewer covers to run
        // to.
        host_.covers.clear();
        for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = false;
    }
}

// Two units take the same drop to 15 of 100 HP, inside the flee window. The first is still winding
// up and breaks off, while the second already shows its warning and must carry on.
TEST_F(EnemyUnitTest, AttackIsBrokenOffOnlyBeforeItsWarning) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 100, enemyCovers_[0]);
    unit.ChangeState(EnemyStateKind::Attack);
    ASSERT_EQ(unit.TargetedCoverPoint.Get(), playerCovers_[0]);
    unit.Data.CurrentHp = 15.0f;
    unit.ReactToHit();  // windup, inside the window: dodge
    EXPECT_TRUE(unit.IsDodging);
    // Breaking off lets go of the player's cover it was aiming at and takes the warning down once.
    EXPECT_EQ(unit.TargetedCoverPoint.Get(), nullptr);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::MoveToCover);
    EXPECT_EQ(Count("warning-off"), 1);

    game::EnemyUnit& other = MakeUnit({4.0f, 0.0f, 15.0f}, 100, enemyCovers_[1]);
    other.ChangeState(EnemyStateKind::Attack);
    // IsAttacking turns true when the warning comes up, so this stops at the first tick where the
    // attack may no longer be broken off. The ASSERT confirms that the loop ended for that reason.
    TickUntil([&] { return other.IsAttacking; });
    ASSERT_TRUE(other.IsAttacking);
    other.Data.CurrentHp = 15.0f;
    other.ReactToHit();  // the warning is up: it keeps attacking
    EXPECT_FALSE(other.IsDodging);
    EXPECT_EQ(other.StateValue, EnemyStateKind::Attack);
}

// Every field is first set away from its starting value and the unit is killed. A field that Init
// forgot would therefore show up below.
TEST_F(EnemyUnitTest, ReusedUnitForgetsItsLastLife) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 70);
    unit.CoverSwitchCount = 2;
    unit.IsCrouchedAttack = true;
    unit.IsDodging = true;
    unit.PatrolLookPoint = enemyCovers_[1];
    unit.IsRerouting = true;
    unit.AttackCycles = 4;
    unit.AddCoverType(game::CoverKind::LowCover);
    unit.ShotIntervals.push_back(3);
    unit.HurtNormal(100.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    ASSERT_TRUE(unit.IsDead());
    // Kept to prove that the second Init reuses this machine instead of building another one.
    auto* machine = unit.Machine();
    unit.Init(1, game::EnemyPositionKind::UpperLevel, 7, 90);
    EXPECT_EQ(unit.Machine(), machine);  // the machine is built once
    EXPECT_FALSE(unit.IsDead());
    EXPECT_EQ(unit.CoverSwitchCount, 0);
    EXPECT_FALSE(unit.IsCrouchedAttack);
    EXPECT_FALSE(unit.IsDodging);
    EXPECT_EQ(unit.PatrolLookPoint.Get(), nullptr);
    EXPECT_FALSE(unit.IsRerouting);
    EXPECT_EQ(unit.AttackCycles, 0);
    EXPECT_TRUE(unit.CoverKindHistory.empty());
    EXPECT_TRUE(unit.ShotIntervals.empty());
    EXPECT_EQ(unit.SerialNumber, 7);
    EXPECT_FLOAT_EQ(unit.Data.MaxHp, 90.0f);
    EXPECT_EQ(unit.Data.DeathHits, 0);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::PatrolWalk);  // shown as walking, idle until started
    // StateValue and the machine differ on purpose right after Init, so the machine's own state is
    // checked by its type name.
    EXPECT_EQ(unit.Machine()->CurrentStateName(), typeid(game::EnemyIdleState).name());
    // The id comes from the game object's instance id, so a pooled body keeps the same id through
    // all its lives.
    EXPECT_EQ(unit.UnitId, std::to_string(unit.GetGameObject().GetInstanceID()));
    EXPECT_EQ(unit.FsmKey, unit.UnitId);
}

// DamagePlayer always reaches the player, but the statistic is written only if the player accepted
// the damage. The log is not cleared in between, so the later count of 1 belongs to the second
// call alone.
TEST_F(EnemyUnitTest, DamageStatisticOnlyForDamageTaken) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f});
    host_.player.acceptDamage = false;
    unit.DamagePlayer();
    EXPECT_EQ(Count("player-damage"), 1);
    EXPECT_EQ(Count("stat-damage"), 0);
    host_.player.acceptDamage = true;
    unit.DamagePlayer();
    ASSERT_EQ(Count("stat-damage"), 1);
    EXPECT_EQ(First("stat-damage")->value, 10);
    // The statistic is the last entry, after the player's damage, because it depends on the
    // player's answer.
    EXPECT_EQ(log_.back().what, "stat-damage");
}

TEST_F(EnemyUnitTest, ShotIntervalsCountWholeSecondsOfBattleTime) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f});
    now_ += 3.7;
    unit.LogShotInterval();
    now_ += 0.9;
    unit.LogShotInterval();
    // The list gets 3 from 3.7 s and 0 from 0.9 s. The leftover 0.7 s is not carried over:
    // measured from the start, 4.6 s would have given the second entry a 1.
    EXPECT_EQ(unit.ShotIntervals, (std::vector<int>{3, 0}));
}

// Shoot only queues three bullets, and the ticks release them one by one. On a hitting burst the
// third one carries the damage, so the player is hurt once and not three times.
TEST_F(EnemyUnitTest, HittingBurstHurtsOnceWithItsThirdBullet) {
    host_.player.exposed = true;  // out of cover: the bullets pass the obstacles
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f});
    host_.services.hitRate = 1.0f;
    unit.Shoot(playerCovers_[0]->GetTransform().Position(), host_.player.hitPoint->Position());
    EXPECT_EQ(unit.PendingBullets(), 3);
    EXPECT_EQ(Count("sound"), 0);
    Tick();
    EXPECT_EQ(host_.bullets.size(), 1u);
    Tick(6);  // 0.117 s
    EXPECT_EQ(host_.bullets.size(), 2u);
    // Thirteen ticks in all are 0.217 s, just short of the third bullet's 0.22 s. The next tick
    // makes 0.233 s and lets it go.
    Tick(6);  // 0.217 s: the third is still pending
    EXPECT_EQ(host_.bullets.size(), 2u);
    EXPECT_EQ(unit.PendingBullets(), 1);
    Tick();
    EXPECT_EQ(host_.bullets.size(), 3u);
    EXPECT_EQ(unit.PendingBullets(), 0);
    // A second more gives the bullets time to reach the player before the damage is counted.
    Tick(60);
    EXPECT_EQ(Count("player-damage"), 1);
    const auto* hurting = host_.bullets[2]->GetComponent<game::EnemyBullet>();
    EXPECT_TRUE(hurting->IsHit);
}

TEST_F(EnemyUnitTest, MissingBurstNeverHurts) {
    host_.player.exposed = true;
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f});
    host_.services.hitRate = 0.0f;
    unit.Shoot(playerCovers_[0]->GetTransform().Position(), host_.player.hitPoint->Position());
    Tick(90);
    // A miss still fires the whole burst. It changes whether the bullets hurt, not how many there
    // are.
    EXPECT_EQ(host_.bullets.size(), 3u);
    EXPECT_EQ(Count("player-damage"), 0);
}

// Switching a unit off and destroying it differ here. The pending bullets of an inactive unit
// still leave, while those of a destroyed one are dropped.
TEST_F(EnemyUnitTest, DestroyedUnitFiresNoMoreButAPooledOneFinishesItsBurst) {
    host_.player.exposed = true;
    host_.services.hitRate = 1.0f;
    game::EnemyUnit& pooled = MakeUnit({0.0f, 0.0f, 15.0f});
    pooled.Shoot(glm::vec3(0.0f), host_.player.hitPoint->Position());
    Tick();
    // One bullet is out at this point and two are pending. The count of 3 below shows that both
    // still left.
    pooled.GetGameObject().SetActive(false);  // dead, back in its pool
    Tick(20);
    EXPECT_EQ(host_.bulletsTaken, 3);

    game::EnemyUnit& gone = MakeUnit({4.0f, 0.0f, 15.0f});
    gone.Shoot(glm::vec3(0.0f), host_.player.hitPoint->Position());
    Tick();
    EXPECT_EQ(host_.bulletsTaken, 4);
    // Copied now because the unit is gone by the time the manager is asked about its key.
    const std::string key = gone.FsmKey;
    gone.ChangeState(EnemyStateKind::CrouchInCover);
    engine::Destroy(&gone.GetGameObject());
    Tick(30);
    EXPECT_FALSE(manager_.Has(key));       // its machine is not ticked without its owner
    EXPECT_EQ(host_.bulletsTaken, 4);      // its two pending bullets never left
    EXPECT_EQ(Count("player-damage"), 1);  // only the pooled unit's hurting bullet
}

}  // namespace
}  // namespace enemy_test
