// The helicopter boss from its committed template on the stepped clock: HP split over its parts, the hit
// cap, hits before the HP bar, the attack cycle and its fall-backs, the missile and gun volleys, the attack
// and entrance timings, and the death that cancels volleys and pays three wave rewards.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "core/data/battle_timer_names.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace boss_test {
namespace {

using game::BodyPartKind;
using game::BossEnemyUnit;
using game::EnemyStateKind;

// Drives a boss through hits, state changes and volleys on a simulated clock, then reads the
// results from its fields and from a log of named calls. The fixture supplies the boss, the
// covers, the host and the ticking helpers; no time passes unless a test ticks. Most tests follow
// one path: make a boss, open it to damage if HP matters, trigger an action, advance the clock and
// count log entries. Those counts run over the whole test, so the expected numbers are totals and
// not changes since the last check.
class BossUnitTest : public BossFixture {};

// Each pod gets 30% of the planned HP and the gun 20%. The three parts together hold 80%, and that
// share is what decides how much the body has left once they are gone.
TEST_F(BossUnitTest, PlannedHpIsSplitOverThePartsAndTheBody) {
    struct Case {
        int hp;
        float factor;
        float bossHp, pod, gun;
    };
    const Case cases[] = {{1000, 1.0f, 1000.0f, 300.0f, 200.0f},
                          {2000, 1.0f, 2000.0f, 600.0f, 400.0f},
                          {1000, 0.5f, 500.0f, 300.0f, 200.0f}};  // the parts ignore the difficulty factor
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        // Must be set before the boss is made, because the body's HP is already scaled when
        // MakeBoss returns.
        host_.services.hpFactor = c.factor;
        BossEnemyUnit& boss = MakeBoss(c.hp);
        EXPECT_FLOAT_EQ(boss.Data.MaxHp, c.bossHp);
        EXPECT_FLOAT_EQ(boss.LeftPod->CurrentHp, c.pod);
        EXPECT_FLOAT_EQ(boss.RightPod->CurrentHp, c.pod);
        EXPECT_FLOAT_EQ(boss.LowerGun->CurrentHp, c.gun);
        EXPECT_FALSE(boss.IsInjurable);
        EXPECT_EQ(boss.AttackMode, 0);
        EXPECT_EQ(StateName(boss), "hover");
    }
}

// A living part passes on only what it absorbs, while a hit on a dead part or the body is capped
// at 30% of the maximum HP. In the last case the body goes from 1000 to 900, then the blow of 500
// is cut to 300 and leaves 600.
TEST_F(BossUnitTest, HitsGoThroughThePartsAndAreCappedAtThirtyPercent) {
    struct Blow {
        BodyPartKind part;
        double attack;
        bool crit;
        float bossAfter;
    };
    struct Case {
        const char* name;
        std::vector<Blow> hits;
    };
    const Case cases[] = {
        {"400 on a full pod passes 300, then 400 on the dead pod is capped to 300",
         {{BodyPartKind::Left, 400, false, 700.0f}, {BodyPartKind::Left, 400, false, 400.0f}}},
        {"a crit doubles before the part", {{BodyPartKind::Right, 200, true, 700.0f}}},
        {"a crit doubles before the cap", {{BodyPartKind::Main, 200, true, 700.0f}}},
        {"a part takes the hit first", {{BodyPartKind::Lower, 50, false, 950.0f}}},
        {"other kinds hurt the body",
         {{BodyPartKind::Upper, 100, false, 900.0f}, {BodyPartKind::None, 500, false, 600.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossEnemyUnit& boss = MakeBoss(1000);
        boss.MakeInjurable();
        // The blows of one case land on the same boss, so each expected value builds on the one
        // before.
        for (const Blow& h : c.hits) {
            Hit(boss, h.part, h.attack, h.crit);
            EXPECT_FLOAT_EQ(boss.Data.CurrentHp, h.bossAfter);
        }
    }
}

// Until MakeInjurable is called a hit changes neither the body nor the part, and sends no damage
// number or HP notification. Afterwards the notification carries the remaining fraction: 900 of
// 1000 is 0.9.
TEST_F(BossUnitTest, HitsBeforeTheHpBarOnlySpark) {
    BossEnemyUnit& boss = MakeBoss(1000);
    Hit(boss, BodyPartKind::Left, 400);
    EXPECT_FLOAT_EQ(boss.Data.CurrentHp, 1000.0f);
    EXPECT_FLOAT_EQ(boss.LeftPod->CurrentHp, 300.0f);
    EXPECT_EQ(Count("number"), 0);
    EXPECT_EQ(Count("notify"), 0);
    boss.MakeInjurable();
    Hit(boss, BodyPartKind::Main, 100);
    EXPECT_FLOAT_EQ(boss.Data.CurrentHp, 900.0f);
    ASSERT_NE(log_.First("notify"), nullptr);
    EXPECT_EQ(log_.First("notify")->text, "BATTLE_VIEW_Kestrune__BOSSHPVALUE");
    EXPECT_NEAR(log_.First("notify")->number, 0.9, 1e-6);
}

TEST_F(BossUnitTest, AllPartsGoneLeaveAFifthAndPointTheTipAtTheBody) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.MakeInjurable();
    Hit(boss, BodyPartKind::Left, 300);
    Hit(boss, BodyPartKind::Right, 300);
    // Two dead pods are not enough: the tip waits for the last part.
    EXPECT_EQ(Count("tip"), 0);
    Hit(boss, BodyPartKind::Lower, 250);  // the gun had 200 left: only that reaches the body
    // The pods took 600 and the gun its 200, so 1000 - 800 = 200 remains.
    EXPECT_FLOAT_EQ(boss.Data.CurrentHp, 200.0f);
    EXPECT_TRUE(boss.AllPartsDead());
    EXPECT_EQ(Count("tip"), 1);
    // Each part hides, drops its wreckage and explodes once.
    EXPECT_EQ(Count("wreck"), 3);
    EXPECT_FALSE(boss.LeftPod->GetGameObject().ActiveSelf());
    EXPECT_EQ(Count("bar-off"), 3);
    EXPECT_EQ(Count("weak-off"), 3);
}

// Modes 0 and 1 pick missiles and mode 2 picks the gun. When the picked weapon is gone the other
// one steps in, one living pod is enough for missiles, and with no part left the boss stays in
// hover.
TEST_F(BossUnitTest, TheAttackCycleFallsBackOnTheLivingParts) {
    struct Case {
        const char* name;
        std::vector<BodyPartKind> destroyed;
        int mode;
        std::vector<std::string> picks;
    };
    const Case cases[] = {
        {"all alive", {}, 0, {"missiles", "missiles", "gun", "missiles"}},
        {"pods gone in mode 0", {BodyPartKind::Left, BodyPartKind::Right}, 0, {"gun", "gun", "gun"}},
        {"all gone",
         {BodyPartKind::Left, BodyPartKind::Right, BodyPartKind::Lower},
         0,
         {"hover", "hover", "hover"}},
        {"gun gone in mode 2", {BodyPartKind::Lower}, 2, {"missiles", "missiles"}},
        {"right pod alone",
         {BodyPartKind::Left, BodyPartKind::Lower},
         0,
         {"missiles", "missiles", "missiles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BossEnemyUnit& boss = MakeBoss(1000);
        boss.MakeInjurable();
        // Hits the part directly, not through the boss. 1000 is more than the 300 of a pod or the
        // 200 of the gun, so one call destroys it.
        for (BodyPartKind kind : c.destroyed) boss.Part(kind)->TakeHit(1000.0f);
        boss.AttackMode = c.mode;
        for (std::size_t i = 0; i < c.picks.size(); ++i) {
            boss.ChangeState(EnemyStateKind::Attack);
            EXPECT_EQ(StateName(boss), c.picks[i]) << i;
            // The state value reads Attack even when the machine stays in hover because no weapon
            // is left.
            EXPECT_EQ(boss.StateValue, EnemyStateKind::Attack);
            // The mode advances by one on each attack, whatever was actually picked. Starting from
            // mode 2, the first attack leaves (2 + 0 + 1) % 3 = 0.
            EXPECT_EQ(boss.AttackMode, (c.mode + static_cast<int>(i) + 1) % 3);
        }
    }
}

TEST_F(BossUnitTest, TheRightPodAloneFiresTwoMissilesAFifthOfASecondApart) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.LeftPod->TakeHit(1000.0f);
    const glm::vec3 target = playerCovers_[0]->GetTransform().Position();
    boss.Shoot(target, target);
    // Shoot schedules the whole volley at once, so both timers are in the log before any tick.
    // Their values are delays in milliseconds, and each name ends with the missile's index.
    const std::vector<Call> timers = log_.All("timer");
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].text, "Battle_fly_Missile_OfBoss20");
    EXPECT_EQ(timers[0].value, 0);
    EXPECT_EQ(timers[1].text, "Battle_fly_Missile_OfBoss21");
    EXPECT_EQ(timers[1].value, 200);
    // A delay of 0 still needs a tick to fire.
    Tick();
    EXPECT_EQ(host_.ActiveMissiles(), 1);
    TickFor(0.2f);
    EXPECT_EQ(host_.ActiveMissiles(), 2);
    EXPECT_EQ(Count("one-shot"), 2);
}

TEST_F(BossUnitTest, TheGunVolleyFiresFifteenRoundsOverOnePointFiveFourSeconds) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.ShootMachineGun(playerCovers_[0]->GetTransform().Position());
    const std::vector<Call> timers = log_.All("timer");
    ASSERT_EQ(timers.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(timers[static_cast<std::size_t>(i)].text, "Battle_fly_Shoot_OfBoss2" + std::to_string(i));
        EXPECT_EQ(timers[static_cast<std::size_t>(i)].value, 110 * i);
    }
    // Round i is due at 110 * i ms. By 1.5 s rounds 0 to 13 have gone, the last of them at 1430
    // ms; round 14 follows at 1540 ms.
    TickFor(1.5f);
    EXPECT_EQ(Count("take-round"), 14);
    TickFor(0.1f);
    EXPECT_EQ(Count("take-round"), 15);
    // One sound covers the whole volley, not one per round.
    EXPECT_EQ(Count("bullet-sound"), 1);
    // A destroyed gun starts no volley.
    boss.LowerGun->TakeHit(1000.0f);
    boss.ShootMachineGun(playerCovers_[0]->GetTransform().Position());
    EXPECT_EQ(log_.All("timer").size(), 15u);
}

TEST_F(BossUnitTest, DeathCancelsTheVolleysDetonatesTheMissilesAndPaysThreeRewards) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.MakeInjurable();
    const glm::vec3 target = playerCovers_[0]->GetTransform().Position();
    boss.Shoot(target, target);
    Tick();
    ASSERT_EQ(host_.ActiveMissiles(), 2);
    boss.ShootMachineGun(target);
    // Long enough for the second pair of missiles at 0.2 s and the first gun rounds, while most of
    // the gun volley is still pending.
    TickFor(0.3f);
    const int roundsBefore = Count("take-round");
    // Each hit is exactly at the 30% cap, so the body goes 700, 400, 100 and dies on the fourth.
    for (int i = 0; i < 4; ++i) Hit(boss, BodyPartKind::Main, 300);
    EXPECT_TRUE(boss.Data.IsDead);
    EXPECT_FALSE(boss.GetGameObject().ActiveSelf());
    EXPECT_EQ(Count("boss-death"), 1);
    EXPECT_EQ(Count("detonate"), 1);
    EXPECT_EQ(host_.ActiveMissiles(), 0);
    // 4 missile timers and 15 gun timers. Timers that have already fired are cancelled along with
    // the pending ones.
    EXPECT_EQ(Count("cancel"), 19);
    bool paid = false;
    for (const Call& c : log_.All("notify")) {
        if (c.text == "BATLLEGOLD_UPD_Kestrune_ATE_ANIM") {
            EXPECT_DOUBLE_EQ(c.number, 30.0);
            paid = true;
        }
    }
    // Without this flag the loop would pass when no gold notification was sent at all.
    EXPECT_TRUE(paid);
    // Well past the last gun round at 1.54 s, so a timer that survived the death would show up in
    // the count.
    TickFor(4.0f);
    EXPECT_EQ(Count("take-round"), roundsBefore);
    EXPECT_EQ(Count("damage"), 0);  // detonated missiles hurt nobody
    // Later hits only count as death hits.
    const int hits = boss.Data.DeathHits;
    Hit(boss, BodyPartKind::Main, 10);
    EXPECT_EQ(boss.Data.DeathHits, hits + 1);
    EXPECT_EQ(StateName(boss), "death");
}

// The boss passes 2 units below its cover point at 2 s, 2 units above it at 3 s, and settles on it
// at 4 s. Only then do the HP bar and the weak point marks of the three parts appear and the state
// turn to hover.
TEST_F(BossUnitTest, TheEntranceFliesInThreeLegsAndEndsAfterFourSeconds) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.ChangeState(EnemyStateKind::Entrance);
    EXPECT_EQ(StateName(boss), "entrance");
    const glm::vec3 c = bossCover_->GetTransform().Position();
    TickFor(2.0f);
    EXPECT_NEAR(boss.Position().y, c.y - 2.0f, 0.1f);
    TickFor(1.0f);
    EXPECT_NEAR(boss.Position().y, c.y + 2.0f, 0.1f);
    EXPECT_EQ(Count("show-hp"), 0);
    TickUntil([&] { return Count("show-hp") > 0; }, 120);
    EXPECT_NEAR(log_.now, 4.0, 0.05);
    EXPECT_NEAR(glm::distance(boss.Position(), c), 0.0f, 0.01f);
    EXPECT_EQ(StateName(boss), "hover");
    EXPECT_EQ(Count("weak"), 3);
    // The blend reached 1 at the path's end.
    EXPECT_NEAR(boss.BossMachine()->GetState<game::BossEntranceState>(boss.FsmKey)->Blend(), 1.0f, 1e-3f);
    // Hover 1.6 s, then the first pick is the missile attack.
    TickFor(1.6f);
    Tick();
    EXPECT_EQ(StateName(boss), "missiles");
}

TEST_F(BossUnitTest, AShortOrDegenerateFlightPathGivesBlendOne) {
    struct Case {
        float d, D, blend;
    };
    const Case cases[] = {{0.0f, 10.0f, 1.0f},
                          {5.0f, 10.0f, 0.5f},
                          {20.0f, 10.0f, 0.0f},
                          {3.0f, 0.0f, 1.0f},
                          {3.0f, 0.0005f, 1.0f}};
    // The blend is 1 - d / D held between 0 and 1: 5 of 10 gives 0.5, and 20 of 10 would be -1 and
    // becomes 0. A D at or near zero gives 1 without dividing, so no NaN or infinity can come out.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(game::BossEntranceState::BlendFor(c.d, c.D), c.blend);
    // A path of one point: the boss still flies onto its point and the blend stays a number.
    bossCover_->bossPath.resize(1);
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.ChangeState(EnemyStateKind::Entrance);
    TickFor(4.2f);
    EXPECT_EQ(Count("show-hp"), 1);
    const float blend = boss.BossMachine()->GetState<game::BossEntranceState>(boss.FsmKey)->Blend();
    EXPECT_FALSE(std::isnan(blend));
    EXPECT_FLOAT_EQ(blend, 1.0f);
}

// The warning comes at 1 s, the first pair of missiles at 3 s, the second at 3.2 s, and the attack
// ends at 5.5 s. The clock runs on between the waits, so each time is measured from the start of
// the attack.
TEST_F(BossUnitTest, TheMissileAttackWarnsFiresAndEndsOnTime) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.GetTransform().SetPosition(bossCover_->GetTransform().Position());
    boss.ChangeState(EnemyStateKind::Attack);
    ASSERT_EQ(StateName(boss), "missiles");
    TickUntil([&] { return Count("warning") > 0; });
    EXPECT_NEAR(log_.now, 1.0, 0.02);
    EXPECT_EQ(log_.First("warning")->value, static_cast<int>(game::EnemyAttackKind::Missile));
    EXPECT_EQ(Count("missile-threat"), 1);
    TickUntil([&] { return Count("take-missile") > 0; });
    EXPECT_NEAR(log_.now, 3.0, 0.02);
    // One missile from each pod at the same moment; the second pair follows 0.2 s later, the same
    // gap a lone pod keeps.
    EXPECT_EQ(Count("take-missile"), 2);
    EXPECT_EQ(Count("bomb-warning"), 1);
    TickUntil([&] { return Count("take-missile") > 2; });
    EXPECT_NEAR(log_.now, 3.2, 0.02);
    EXPECT_EQ(Count("take-missile"), 4);
    TickUntil([&] { return StateName(boss) != "missiles"; });
    EXPECT_NEAR(log_.now, 5.5, 0.02);
    EXPECT_EQ(StateName(boss), "hover");
    EXPECT_GE(Count("hide-bomb"), 1);
    EXPECT_EQ(Count("weak"), 3);
    EXPECT_EQ(Count("warning-off"), 1);
}

TEST_F(BossUnitTest, TheMissileAttackEndsOnTheNextTickWhenBothPodsAreGone) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.ChangeState(EnemyStateKind::Attack);
    // Stops before the warning at 1 s, so the attack is cut off long before its first launch at 3
    // s.
    TickFor(0.5f);
    boss.LeftPod->TakeHit(1000.0f);
    boss.RightPod->TakeHit(1000.0f);
    Tick();
    EXPECT_EQ(StateName(boss), "hover");
    EXPECT_EQ(Count("take-missile"), 0);
}

TEST_F(BossUnitTest, TheGunAttackWarnsFiresAndEndsOnTime) {
    BossEnemyUnit& boss = MakeBoss(1000);
    // Mode 2 picks the gun, and it has to be set before the state change that reads it.
    boss.AttackMode = 2;
    boss.ChangeState(EnemyStateKind::Attack);
    ASSERT_EQ(StateName(boss), "gun");
    auto* state = boss.BossMachine()->GetState<game::BossGunAttackState>(boss.FsmKey);
    // The warning time varies between 1 and 2 s, so the later times are checked relative to it.
    // With 1.5 s the volley starts at 4.0, its last round leaves at 5.54 and the attack ends at
    // 5.9.
    const float r = state->WarnTime();
    EXPECT_GE(r, 1.0f);
    EXPECT_LE(r, 2.0f);
    EXPECT_FLOAT_EQ(state->FireTime(), r + 2.5f);
    EXPECT_FLOAT_EQ(state->EndTime(), r + 4.4f);
    TickUntil([&] { return Count("warning") > 0; });
    EXPECT_NEAR(log_.now, r, 0.02);
    EXPECT_EQ(log_.First("warning")->value, static_cast<int>(game::EnemyAttackKind::Gunfire));
    TickUntil([&] { return Count("take-round") > 0; });
    EXPECT_NEAR(log_.now, r + 2.5, 0.02);
    TickUntil([&] { return Count("take-round") >= 15; });
    EXPECT_NEAR(log_.now, r + 2.5 + 1.54, 0.03);
    TickUntil([&] { return StateName(boss) != "gun"; });
    EXPECT_NEAR(log_.now, r + 4.4, 0.02);
    EXPECT_EQ(Count("missile-threat"), 0);  // no change-cover tip and no ground marker for the gun
    EXPECT_EQ(Count("bomb-warning"), 0);
}

// Losing the gun ends the attack state but leaves its timers alone, so all 15 rounds still leave.
// This differs from the boss's death and teardown, which cancel them.
TEST_F(BossUnitTest, DestroyingTheGunEndsItsAttackButScheduledRoundsStillFly) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.AttackMode = 2;
    boss.ChangeState(EnemyStateKind::Attack);
    TickUntil([&] { return Count("take-round") > 0; });
    boss.LowerGun->TakeHit(1000.0f);
    Tick();
    EXPECT_EQ(StateName(boss), "hover");
    TickFor(1.6f);
    EXPECT_EQ(Count("take-round"), 15);
}

TEST_F(BossUnitTest, TeardownCancelsThePendingVolleys) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.ShootMachineGun(playerCovers_[0]->GetTransform().Position());
    Tick();
    const int fired = Count("take-round");
    // Copied because the boss must not be touched once its object is destroyed, and the key is
    // needed to ask whether its state machine is gone.
    const std::string key = boss.FsmKey;
    ASSERT_TRUE(manager_.Has(key));
    engine::Destroy(&boss.GetGameObject());
    TickFor(2.0f);
    EXPECT_EQ(Count("take-round"), fired);
    EXPECT_FALSE(manager_.Has(key));
}

// A destroyed part breaks off: its wreckage copy is shown where the part was and falls, while the part itself
// is hidden; the boss keeps flying.
TEST_F(BossUnitTest, ADestroyedPartBreaksOffAsFallingWreckage) {
    BossEnemyUnit& boss = MakeBoss(1000);
    boss.MakeInjurable();
    Tick();
    for (BodyPartKind kind : {BodyPartKind::Left, BodyPartKind::Right, BodyPartKind::Lower}) {
        SCOPED_TRACE(static_cast<int>(kind));
        game::BossPart* part = boss.Part(kind);
        ASSERT_NE(part, nullptr);
        // Read before the hit, as the place the wreckage has to appear at.
        const glm::vec3 where = part->GetTransform().Position();
        const std::size_t before = host_.wrecks.size();
        Hit(boss, kind, 400);
        ASSERT_EQ(host_.wrecks.size(), before + 1);
        engine::GameObject* wreck = host_.wrecks.back();
        EXPECT_TRUE(wreck->ActiveInHierarchy());
        EXPECT_FALSE(part->GetGameObject().ActiveSelf());
        // Compared before the next tick, while the wreckage has had no time to fall.
        EXPECT_LT(glm::distance(wreck->GetTransform().Position(), where), 0.01f);
        TickFor(1.0f);
        EXPECT_LT(wreck->GetTransform().Position().y, where.y - 1.0f) << "it falls";
    }
    // The three parts pass on 300, 300 and 200, so the body still has 200 of its 1000.
    EXPECT_GT(boss.Data.CurrentHp, 0.0f);
}

// The body flashes red on a hit and comes back to its own paint, also after a second hit mid-flash; the
// helicopter never stays white or red.
TEST_F(BossUnitTest, AHitFlashesTheBodyRedAndBackToItsOwnPaint) {
    BossEnemyUnit& boss = MakeBoss(1000);
    ASSERT_NE(boss.BodyMaterial, nullptr);
    const engine::Color paint = boss.BodyMaterial->MainColor();
    // If the paint were close to white, returning to it could not be told apart from being left
    // white.
    ASSERT_GT(glm::distance(paint, engine::Color(1.0f)), 0.1f) << "the template paints its body";
    // The second round hits again 0.05 s after the first, while the body is still red. A flash
    // that took the current colour as the one to return to would leave the body reddish.
    for (int hits : {1, 2}) {
        SCOPED_TRACE(hits);
        for (int i = 0; i < hits; ++i) {
            Hit(boss, BodyPartKind::Main, 10);
            TickFor(0.05f);
        }
        const engine::Color mid = boss.BodyMaterial->MainColor();
        EXPECT_GT(mid.r, paint.r + 0.2f);
        EXPECT_LT(mid.g, paint.g);
        // The flash has to be over within 0.35 s of the last hit.
        TickFor(0.3f);
        const engine::Color after = boss.BodyMaterial->MainColor();
        EXPECT_LT(glm::distance(after, paint), 1e-3f);
    }
}

}  // namespace
}  // namespace boss_test
