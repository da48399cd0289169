// The enemy's generic states on the stepped clock: arrival and the cover kinds, the crouch and its
// decision, the open-cover stay threshold 30 + 10 n, the attack's blends, warning and end, the death's
// dissolve and deactivation, the patrol and the player's first shot, and the guards (zero agent speed,
// unmapped values).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "battle/enemies/unit/enemy_states.h"
#include "enemy_unit_fixture.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"

namespace enemy_test {
namespace {

using game::EnemyStateKind;

// Drives units through ChangeState and reads the outcome from StateValue, the unit's counters and
// the state objects themselves. The fixture's cover points 0 and 1 lead to an attack on arrival, 2
// and 3 to a crouch.
class EnemyStateTest : public EnemyFixture {
protected:
    // Fetches the state object from the unit's own machine under its FsmKey, so a test can read
    // timings or call Finish on the instance that is really running.
    template <class T>
    T* StateOf(game::EnemyUnit& unit) {
        return unit.Machine()->GetState<T>(unit.FsmKey);
    }
    static bool In(const game::EnemyUnit& unit, const std::type_info& type) {
        return unit.Machine()->CurrentStateName() == type.name();
    }
};

// With a single free cover the choice made by MoveToCover is forced, and the unit starts half a
// unit away from it, so one tick is enough to arrive. What follows then depends on the kind of
// cover alone.
TEST_F(EnemyStateTest, ArrivalActsOnTheKindOfCover) {
    struct Case {
        int cover;
        EnemyStateKind expected;
    };
    const Case cases[] = {{0, EnemyStateKind::Attack},
                          {1, EnemyStateKind::Attack},
                          {2, EnemyStateKind::CrouchEnter},
                          {3, EnemyStateKind::CrouchEnter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cover " << c.cover);
        host_.covers.clear();
        // Marks every point but the wanted one as taken. For cover 2, points 0, 1 and 3 are
        // occupied and only 2 can be chosen.
        for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = p != enemyCovers_[c.cover];
        game::EnemyUnit& unit =
            MakeUnit(enemyCovers_[c.cover]->GetTransform().Position() + glm::vec3(0.5f, 0, 0));
        unit.ChangeState(EnemyStateKind::MoveToCover);
        ASSERT_EQ(host_.GetCoverOfUnit(unit.UnitId), enemyCovers_[c.cover]);
        Tick();
        EXPECT_EQ(unit.StateValue, c.expected);
        EXPECT_EQ(unit.CoverKindHistory.back(), enemyCovers_[c.cover]->kind);
        // The unit stays in the scene during the next pass, so it is parked in Idle where it does
        // not compete for covers.
        unit.ChangeState(EnemyStateKind::Idle);
    }
}

// Finding no free cover is not an error: the unit keeps its state and does not attack or crouch
// where it stands.
TEST_F(EnemyStateTest, UnitWithoutCoverStaysInMove) {
    for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = true;
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f});
    unit.ChangeState(EnemyStateKind::MoveToCover);
    Tick(30);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::MoveToCover);
}

// Having an agent normally brings its speed into the arrival check. With a speed of zero the unit
// must count as standing, and since it is already on the cover point it arrives on the first tick.
TEST_F(EnemyStateTest, ZeroSpeedAgentReadsAsStanding) {
    game::EnemyUnit& unit = MakeUnit(enemyCovers_[2]->GetTransform().Position(), 70);
    auto& agent = unit.GetGameObject().AddComponent<engine::NavAgent>();
    agent.speed = 0.0f;
    unit.NavAgent = &agent;
    for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = p != enemyCovers_[2];
    unit.ChangeState(EnemyStateKind::MoveToCover);
    Tick();
    EXPECT_EQ(unit.StateValue, EnemyStateKind::CrouchEnter);  // arrived, no division by zero speed
}

// Follows one crouch from entry to decision with a seed picked for its outcome. A high draw
// attacks from the cover, a low one leaves it, unless the difficulty drops the cover, which also
// ends in an attack.
TEST_F(EnemyStateTest, CrouchLastsItsDrawAndThenDecides) {
    struct Case {
        const char* name;
        bool stayDraw;  // the decision's draw reaches the run-away rate (40)
        bool dropCover;
        EnemyStateKind expected;
    };
    const Case cases[] = {{"draw at or above 40", true, false, EnemyStateKind::Attack},
                          {"below, difficulty drops the cover", false, true, EnemyStateKind::Attack},
                          {"below, cover kept", false, false, EnemyStateKind::MoveToCover}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.covers.clear();
        for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = false;
        float duration = 0.0f;
        // Tries seeds until the draws fit the case. The predicate has to draw in the same order
        // and with the same ranges as the state: first the duration, 3.5 to 6.5 s, then the
        // decision. A changed order in the states would pick seeds for the wrong outcome.
        SeedAiWhere([&](engine::Random& r) {
            duration = r.RangeInclusive(0.0f, 3.0f) + 3.5f;
            // The comparison is matched against the wanted side, so a draw of 55 is accepted when
            // stayDraw is true and rejected when it is false.
            return (r.RangeInclusive(0.0f, 100.0f) >= 40.0f) == c.stayDraw;
        });
        host_.services.dropCover = c.dropCover;
        game::EnemyUnit& unit = MakeUnit(enemyCovers_[2]->GetTransform().Position(), 70, enemyCovers_[2]);
        unit.ChangeState(EnemyStateKind::CrouchEnter);
        EXPECT_FLOAT_EQ(unit.GetAnimFloat(game::EnemyUnit::kAnimDir), -1.0f);  // the point's side
        const int enter = TickUntil([&] { return unit.StateValue != EnemyStateKind::CrouchEnter; });
        EXPECT_EQ(enter, 12);  // 0.2 s
        ASSERT_EQ(unit.StateValue, EnemyStateKind::CrouchInCover);
        // The state reports the very duration the predicate computed, which shows that the seed
        // search and the state consume the same random sequence.
        EXPECT_FLOAT_EQ(StateOf<game::EnemyCrouchInCoverState>(unit)->Duration(), duration);
        const int crouch = TickUntil([&] { return unit.StateValue != EnemyStateKind::CrouchInCover; });
        // The crouch can only end on a frame boundary, so its measured length may differ from the
        // draw by up to one frame.
        EXPECT_NEAR(crouch * kDt, duration, kDt);
        EXPECT_EQ(unit.StateValue, c.expected);
        unit.ChangeState(EnemyStateKind::Idle);
    }
}

// Finish counts the attack just made before it compares the draw, so the threshold is 30 + 10 *
// (attacksBefore + 1). With none before it is 40, with one 50 and with six 100. With seven it is
// 110, which no draw from 0 to 100 can reach.
TEST_F(EnemyStateTest, OpenCoverStayThresholdGrowsTenPerAttack) {
    struct Case {
        int attacksBefore;  // attacks already made from the point
        float drawLow, drawHigh;
        bool stays;
    };
    const Case cases[] = {
        {0, 40.0f, 50.0f, true},                               // after the first attack: stay from 40
        {0, 30.0f, 39.9f, false},                              // below 40 leaves
        {1, 40.0f, 49.9f, false},                              // after the second: 50 needed
        {1, 50.0f, 60.0f, true},   {6, 99.0f, 99.99f, false},  // after the seventh only exactly 100 stays
        {7, 99.0f, 100.0f, false},                             // from the eighth on it always leaves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attacksBefore << " attacks before, draw in [" << c.drawLow
                                        << ", " << c.drawHigh << "]");
        host_.covers.clear();
        for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = false;
        game::EnemyUnit& unit = MakeUnit(enemyCovers_[0]->GetTransform().Position(), 70, enemyCovers_[0]);
        unit.ChangeState(EnemyStateKind::Attack);
        // The count is set after entering the attack and right before Finish, standing in for
        // attacks that were never played out.
        unit.AttackCycles = c.attacksBefore;
        // Seeding comes after the attack was entered, so the next value drawn is the one Finish
        // decides with. The windows sit close to each threshold on either side.
        SeedAiWhere([&](engine::Random& r) {
            const float v = r.RangeInclusive(0.0f, 100.0f);
            return v >= c.drawLow && v <= c.drawHigh;
        });
        StateOf<game::EnemyAttackState>(unit)->Finish();
        EXPECT_EQ(unit.StateValue, c.stays ? EnemyStateKind::Attack : EnemyStateKind::MoveToCover);
        // Staying keeps the count and adds one, while leaving for another cover starts over at
        // zero, so the threshold falls back to 40 at the next point.
        EXPECT_EQ(unit.AttackCycles, c.stays ? c.attacksBefore + 1 : 0);
        EXPECT_EQ(unit.CoverSwitchCount, 0);
        unit.ChangeState(EnemyStateKind::Idle);
    }
}

// Runs three finishes on one covered unit to show how the counters work together. A kept kind
// leads back into the crouch, and a change to the open kind attacks at once but is allowed a
// single time.
TEST_F(EnemyStateTest, CoveredFinishCrouchesAgainOrSwitchesOnce) {
    game::EnemyUnit& unit = MakeUnit(enemyCovers_[2]->GetTransform().Position(), 70, enemyCovers_[2]);
    unit.ChangeState(EnemyStateKind::Attack);
    StateOf<game::EnemyAttackState>(unit)->Finish();
    EXPECT_EQ(unit.StateValue, EnemyStateKind::CrouchEnter);  // the kind kept
    EXPECT_EQ(unit.AttackCycles, 1);

    // From here on the service answers with the open kind. It keeps doing so for the last finish
    // too, where the switch count of 1 is what makes the unit leave.
    host_.services.dampTo = static_cast<int>(game::CoverKind::Open);
    unit.ChangeState(EnemyStateKind::Attack);
    StateOf<game::EnemyAttackState>(unit)->Finish();
    EXPECT_EQ(unit.StateValue, EnemyStateKind::Attack);  // switched: attack again at once
    EXPECT_EQ(unit.CoverSwitchCount, 1);
    StateOf<game::EnemyAttackState>(unit)->Finish();
    EXPECT_EQ(unit.StateValue, EnemyStateKind::MoveToCover);  // and the next finish leaves
    // Leaving clears both counters, so the next cover again allows one switch and starts at the
    // lowest threshold.
    EXPECT_EQ(unit.CoverSwitchCount, 0);
    EXPECT_EQ(unit.AttackCycles, 0);
}

// Walks one attack through its phases in both stances: blend to the aiming value, warning, shot,
// end. The blend value goes from 2 to 3 when crouched and from 0 to 1 when upright.
TEST_F(EnemyStateTest, AttackBlendsWarnsFiresAndEndsOnTime) {
    struct Case {
        bool crouched;
        float start, shoot;
    };
    for (const Case c : {Case{true, 2.0f, 3.0f}, Case{false, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.crouched ? "crouched" : "upright");
        log_.clear();
        host_.covers.clear();
        for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = false;
        game::EnemyUnit& unit = MakeUnit(enemyCovers_[0]->GetTransform().Position(), 70, enemyCovers_[0]);
        // A leftover value of 1 matches neither start value, so both stances have to blend first,
        // up to 2 or down to 0.
        unit.SetAnimFloat(game::EnemyUnit::kFireRate, 1.0f);  // left by an earlier attack
        unit.IsCrouchedAttack = c.crouched;
        unit.ChangeState(EnemyStateKind::Attack);
        auto* attack = StateOf<game::EnemyAttackState>(unit);
        EXPECT_GE(attack->WarnTime(), 1.0f);
        EXPECT_LE(attack->WarnTime(), 2.0f);
        // Fire and end are fixed offsets from the drawn warning time. A warning at 1.4 s gives the
        // shot at 3.9 s and the end at 4.9 s.
        EXPECT_FLOAT_EQ(attack->FireTime(), attack->WarnTime() + 2.5f);
        EXPECT_FLOAT_EQ(attack->EndTime(), attack->WarnTime() + 3.5f);
        // The start blend runs before the attack's clock.
        int blendFrames = 0;
        // The exact comparison works only because the blend finishes on the target value itself.
        // The limit of 600 frames ends the loop if it never gets there.
        while (unit.GetAnimFloat(game::EnemyUnit::kFireRate) != c.start && blendFrames < 600) {
            EXPECT_FLOAT_EQ(attack->Elapsed(), 0.0f);
            Tick();
            ++blendFrames;
        }
        EXPECT_FLOAT_EQ(unit.GetAnimFloat(game::EnemyUnit::kFireRate), c.start);
        if (c.crouched) {
            EXPECT_GT(blendFrames, 1);
        }
        // Taken after the blend, since the attack's own clock stood at zero until now. Measuring
        // from the state change would add the blend frames to each time below.
        const double clockStart = now_;
        TickUntil([&] { return attack->Warned(); });
        ASSERT_NE(First("warning"), nullptr);
        EXPECT_NEAR(First("warning")->time - clockStart, attack->WarnTime(), 1.5 * kDt);
        EXPECT_EQ(First("warning")->value, 2);
        EXPECT_EQ(host_.player.threats, 1);
        TickUntil([&] { return attack->Fired(); });
        EXPECT_FLOAT_EQ(unit.GetAnimFloat(game::EnemyUnit::kFireRate), c.shoot);
        EXPECT_GE(now_ - clockStart, attack->FireTime());
        // Read before the finish, because an attack that repeats enters the state again and its
        // times may then be drawn anew.
        const float endTime = attack->EndTime();
        // The finish shows in one of two ways: the unit leaves the state, or it stays in Attack
        // and its cycle count rises from 0 to 1. Waiting for the state change alone would miss the
        // second.
        TickUntil([&] { return unit.StateValue != EnemyStateKind::Attack || unit.AttackCycles > 0; });
        EXPECT_NEAR(now_ - clockStart, endTime, 1.5 * kDt);
        EXPECT_EQ(host_.player.threats, 0);  // the finish's StopAttack drops the threat
        unit.ChangeState(EnemyStateKind::Idle);
    }
}

// The ally sits crouched near cover 2 while the shooter attacks from cover 0. The shot has to pull
// the ally out of its crouch and straight into an attack.
TEST_F(EnemyStateTest, AttackWakesTheNearestAlly) {
    game::EnemyUnit& shooter = MakeUnit(enemyCovers_[0]->GetTransform().Position(), 70, enemyCovers_[0]);
    game::EnemyUnit& ally =
        MakeUnit(enemyCovers_[2]->GetTransform().Position() - glm::vec3(4.0f, 0, 0), 70, enemyCovers_[2]);
    ally.ChangeState(EnemyStateKind::CrouchInCover);
    shooter.ChangeState(EnemyStateKind::Attack);
    TickUntil([&] { return StateOf<game::EnemyAttackState>(shooter)->Fired(); });
    EXPECT_EQ(ally.StateValue, EnemyStateKind::Attack);  // woken as if hit
}

// Both kinds of kill switch the object off after three seconds, but only the plain one dissolves
// the body and hides its shadow. The kill camera leaves both as they were.
TEST_F(EnemyStateTest, DeathDissolvesAndDeactivatesAtThreeSeconds) {
    for (const bool killCam : {false, true}) {
        SCOPED_TRACE(killCam ? "kill camera" : "plain");
        game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f}, 10);
        if (killCam) {
            unit.HurtKillShot(10.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main, nullptr);
        } else {
            unit.HurtNormal(10.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
        }
        ASSERT_EQ(unit.StateValue, EnemyStateKind::Death);
        // Stops just short of 2.5 s, where the dissolve has not begun in either case.
        Tick(149);  // 2.48 s
        EXPECT_FLOAT_EQ(unit.Dissolve, 0.0f);
        const int frames = TickUntil([&] { return !unit.GetGameObject().ActiveSelf(); });
        EXPECT_NEAR((149 + frames) * kDt, 3.0f, 1.5f * kDt);  // summed in float
        if (killCam) {
            EXPECT_FLOAT_EQ(unit.Dissolve, 0.0f);
            EXPECT_TRUE(unit.IsShadowShown);
        } else {
            // The dissolve runs for the last half second at a rate of one per second, so it has
            // reached about 0.5 when the object goes inactive.
            EXPECT_NEAR(unit.Dissolve, 0.5f, 2.0f * kDt);
            EXPECT_FALSE(unit.IsShadowShown);
        }
        // Deactivation also moves the unit out of Death, so a switched-off unit reads as idle.
        EXPECT_EQ(unit.StateValue, EnemyStateKind::Idle);
        EXPECT_EQ(log_.back().text, "BATTLE_VIEW_Kestrune__AIMCOLOR");
    }
}

// The unit has no agent here, so the test moves it by hand and checks the logic of the legs alone:
// out to the look point, a pause, then back to its own cover.
TEST_F(EnemyStateTest, PatrolAlternatesLegsAndTheFirstShotSendsAllToCover) {
    game::EnemyUnit& walker = MakeUnit(enemyCovers_[2]->GetTransform().Position(), 70, enemyCovers_[2]);
    walker.PatrolLookPoint = enemyCovers_[3];
    walker.ChangeState(EnemyStateKind::PatrolWalk);
    // The pointer stays usable across the pause because the machine keeps its state objects. The
    // leg count lives in that object and grows with each entry, and it selects the end to walk to.
    auto* walk = StateOf<game::EnemyPatrolWalkState>(walker);
    EXPECT_EQ(walk->Legs(), 1);
    EXPECT_EQ(walk->LegTarget(), enemyCovers_[3]->GetTransform().Position());  // the first walk goes out
    // Both ends of the route are reserved as soon as the patrol starts, not when the unit reaches
    // them.
    EXPECT_TRUE(enemyCovers_[2]->isPatrolTaken);
    EXPECT_TRUE(enemyCovers_[3]->isPatrolTaken);
    // Standing on the far point, the unit arrives at the next tick.
    walker.GetTransform().SetPosition(enemyCovers_[3]->GetTransform().Position());
    Tick();
    ASSERT_EQ(walker.StateValue, EnemyStateKind::PatrolPause);
    const float pause = StateOf<game::EnemyPatrolPauseState>(walker)->Duration();
    // The pause is drawn in whole seconds from 2 to 5, so exact float comparison is fine.
    EXPECT_TRUE(pause == 2.0f || pause == 3.0f || pause == 4.0f || pause == 5.0f) << pause;
    const int frames = TickUntil([&] { return walker.StateValue != EnemyStateKind::PatrolPause; });
    EXPECT_NEAR(frames * kDt, pause, 1.5f * kDt);
    EXPECT_EQ(walk->Legs(), 2);
    EXPECT_EQ(walk->LegTarget(), enemyCovers_[2]->GetTransform().Position());  // and back home

    game::EnemyUnit& idle = MakeUnit({10.0f, 0.0f, 20.0f});
    // The shot is a flag on the host that patrolling units notice at their next tick. The second
    // unit was never given a state, so it must not react.
    host_.playerHasShot = true;
    Tick();
    EXPECT_EQ(walker.StateValue, EnemyStateKind::MoveToCover);
    EXPECT_EQ(idle.Machine()->CurrentStateName(), typeid(game::EnemyIdleState).name());  // not started
}

// Occupation and patrol reservation are separate flags. Death gives the cover back for others to
// use, but both patrol points stay reserved, so code that hands out patrol routes cannot count on
// a kill to free them.
TEST_F(EnemyStateTest, UnitKilledOnPatrolKeepsItsPointsTaken) {
    host_.services.lookPoint = enemyCovers_[3];
    game::EnemyUnit& unit = MakeUnit(enemyCovers_[2]->GetTransform().Position(), 10, enemyCovers_[2]);
    unit.ChangeState(EnemyStateKind::PatrolWalk);
    // PatrolLookPoint was left unset this time, so entering the patrol fills it from the host's
    // service.
    ASSERT_EQ(unit.PatrolLookPoint.Get(), enemyCovers_[3]);  // asked of the scene, nearest free
    unit.HurtNormal(10.0, false, false, glm::vec3(0.0f), game::BodyPartKind::Main);
    ASSERT_TRUE(unit.IsDead());
    EXPECT_FALSE(enemyCovers_[2]->isOccupied);  // freed by the death
    EXPECT_TRUE(enemyCovers_[2]->isPatrolTaken);
    EXPECT_TRUE(enemyCovers_[3]->isPatrolTaken);
}

// Entrance has no state object behind it. StateValue and PreviousStateValue move on all the same
// while the machine goes on running the crouch, so the value and the running state may differ and
// neither can stand in for the other.
TEST_F(EnemyStateTest, UnmappedValueOnlyStoresTheValue) {
    game::EnemyUnit& unit = MakeUnit({0.0f, 0.0f, 15.0f});
    unit.ChangeState(EnemyStateKind::CrouchInCover);
    unit.ChangeState(EnemyStateKind::Entrance);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::Entrance);
    EXPECT_EQ(unit.PreviousStateValue, EnemyStateKind::CrouchInCover);
    EXPECT_EQ(unit.Machine()->CurrentStateName(), typeid(game::EnemyCrouchInCoverState).name());
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// The same states on a real nav mesh: the agent's stop, path and velocity drive the arrival.
class EnemyNavStateTest : public EnemyFixture {
protected:
    // The box is centred 0.1 below zero and 0.2 thick, which puts its top at height 0, where the
    // units and covers stand. The mesh is loaded in the constructor, so it is there before any
    // agent is added.
    EnemyNavStateTest() {
        engine::NavGeometry floor;
        floor.AddBox(glm::mat4(1.0f), {0.0f, -0.1f, 10.0f}, {60.0f, 0.2f, 60.0f},
                     engine::NavSurface::Walkable);
        engine::Navigation::Of(runtime_->GetWorld()).LoadMesh(engine::NavMeshBuilder::Build(floor));
    }
    // The agent has to be configured and assigned before Init runs again, because the first setup
    // in MakeUnit happened without one and could not see its speeds.
    game::EnemyUnit& Walker(glm::vec3 at, game::EnemyCoverPoint* cover) {
        game::EnemyUnit& unit = MakeUnit(at, 70, cover);
        auto& agent = unit.GetGameObject().AddComponent<engine::NavAgent>();
        agent.speed = 3.5f;
        agent.acceleration = 12.0f;
        agent.stoppingDistance = 0.1f;
        unit.NavAgent = &agent;
        unit.Init(1, game::EnemyPositionKind::LowerLevel, 2, 70);  // takes the agent's speeds
        return unit;
    }
};

// Covers the whole trip on real paths: a slow patrol leg first, then a run to the only free cover
// once the player has fired.
TEST_F(EnemyNavStateTest, PatrollingUnitWalksOutAndRunsToCoverOnTheFirstShot) {
    game::EnemyUnit& unit = Walker(enemyCovers_[2]->GetTransform().Position(), enemyCovers_[2]);
    EXPECT_FLOAT_EQ(unit.MoveSpeed, 3.5f);
    unit.PatrolLookPoint = enemyCovers_[3];  // 4 m away
    unit.ChangeState(EnemyStateKind::PatrolWalk);
    EXPECT_FLOAT_EQ(unit.NavAgent->speed, 3.5f / 3.0f);
    const int walk = TickUntil([&] { return unit.StateValue != EnemyStateKind::PatrolWalk; }, 600);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::PatrolPause);
    // 4 m at about 1.17 m/s takes 3.4 s. The bound is 80 percent of that, some 2.7 s, since the
    // agent stops a little short of the point. At full speed the leg would take just over 1 s and
    // fail.
    EXPECT_GT(walk * kDt, 4.0f / (3.5f / 3.0f) * 0.8f);  // at a third of its speed
    EXPECT_LT(glm::distance(unit.Position(), enemyCovers_[3]->GetTransform().Position()), 0.3f);

    host_.covers.clear();
    // Leaves only the open point 0 free, which fixes both the destination of the run and the
    // attack that follows it.
    for (game::EnemyCoverPoint* p : enemyCovers_) p->isOccupied = p != enemyCovers_[0];
    host_.playerHasShot = true;
    Tick();
    ASSERT_EQ(unit.StateValue, EnemyStateKind::MoveToCover);
    EXPECT_FLOAT_EQ(unit.NavAgent->speed, 3.5f);  // full speed again
    const int run = TickUntil([&] { return unit.StateValue != EnemyStateKind::MoveToCover; }, 900);
    EXPECT_EQ(unit.StateValue, EnemyStateKind::Attack);  // the open point
    EXPECT_LT(glm::distance(unit.Position(), enemyCovers_[0]->GetTransform().Position()), 1.0f);
    // Allows 12 units at full speed plus 1.5 s for speeding up and turning, about 4.9 s. At the
    // patrol's pace the same distance would take over 10 s, so a speed that was not restored is
    // caught.
    EXPECT_LT(run * kDt, 12.0f / 3.5f + 1.5f);
    // Arrival must also halt the agent, or it would go on steering the unit during the attack.
    EXPECT_TRUE(unit.NavAgent->isStopped);
}

}  // namespace
}  // namespace enemy_test
