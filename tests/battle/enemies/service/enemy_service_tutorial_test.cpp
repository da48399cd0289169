// The tutorial battle on the enemy service with the real tutorial service: the first practice enemy at
// tutorial point 0 in Attack, the first round's respawn, the second round after two kills with its lesson,
// the pass after the wave count, the shooters' round robin and the kill count the player side reads.
#include <gtest/gtest.h>

#include "battle/enemies/service/enemy_notifications.h"
#include "battle/enemies/service/enemy_service.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "core/data/global_state.h"
#include "core/notifications/app_notifications.h"
#include "tests/battle/enemies/service/enemy_service_fixture.h"

namespace enemy_service_test {
namespace {

namespace E = game::EnemyNotification;
namespace N = game::AppNotification;
namespace Step = game::TutorialStep;

constexpr int kAttack = static_cast<int>(game::ServiceUnitState::Attack);
constexpr int kMoveToCover = static_cast<int>(game::ServiceUnitState::MoveToCover);

class EnemyServiceTutorial : public EnemyServiceFixture {
protected:
    EnemyServiceTutorial() {
        game::TutorialService::ResetForTests();
        game::TutorialHooks& t = Tutorial().Hooks();
        t.placeTutorialEnemy = [this] { Service().PlaceTutorialEnemy(); };
        t.spawnTutorialWaveTwo = [this] { Service().SpawnTutorialWaveTwo(); };
        game::EnemyServiceHooks& h = Service().Hooks();
        h.triggerTutorialBattleWave = [this] { Tutorial().TriggerBattleWave(); };
        h.tutorialStep = [this] { return Tutorial().GetStep(); };
        h.setTutorialStep = [this](int s) { Tutorial().SetStep(s); };
        h.closeTutorialStageTip = [this] {
            ++tipsClosed;
            Tutorial().CloseStageTip();
        };
        h.triggerTutorialBattleLesson = [this] {
            ++lessons;
            Tutorial().TriggerBattleLesson();
        };
        h.hideTutorialView = [this] { ++viewHidden; };
        h.tutorialEnemyAppeared = [this](engine::Transform&) { ++appeared; };
    }
    ~EnemyServiceTutorial() override { game::TutorialService::ResetForTests(); }

    static game::TutorialService& Tutorial() { return game::TutorialService::Instance(); }

    // The tutorial battle at the given step, its loads answered at once (the first placement included).
    void StartTutorialBattle(int step) {
        Tutorial().SetStep(step);
        StartBattle({.maxAlive = 3, .covers = 6, .lessonUnfinished = true});
        ASSERT_TRUE(game::EnemyWavePlanService::Instance().IsTutorialPlan());
        ASSERT_EQ(Service().GetWaveCount(), 3);
    }

    [[nodiscard]] game::IPooledEnemy* OnlyLiving() {
        const auto& living = Service().LivingEnemies();
        return living.size() == 1 ? living.front() : nullptr;
    }

    int tipsClosed = 0;
    int lessons = 0;
    int viewHidden = 0;
    int appeared = 0;
};

TEST_F(EnemyServiceTutorial, TwoRoundsToThePassAndStepThree) {
    StartTutorialBattle(Step::FirstBattle);
    const std::vector<game::EnemyCoverPoint*> covers = LowerCovers();

    // The first practice enemy: tutorial point 0, straight into Attack, its head counting as body.
    game::IPooledEnemy* first = OnlyLiving();
    ASSERT_NE(first, nullptr);
    StandInUnit& a = Unit(first);
    EXPECT_EQ(a.enemyId, 28);
    EXPECT_EQ(a.states, std::vector<int>{kAttack});
    EXPECT_TRUE(a.headshotOff);
    EXPECT_TRUE(a.agentOn);
    EXPECT_EQ(Service().GetCoverOfUnit(first->UnitId()), covers[0]);
    EXPECT_TRUE(covers[0]->isOccupied);
    EXPECT_EQ(first->Object().GetTransform().Position(), covers[0]->GetTransform().Position());
    EXPECT_EQ(a.coverHistory, std::vector<game::CoverKind>{covers[0]->kind});
    EXPECT_EQ(Service().GetWaveIndex(), 1);
    EXPECT_EQ(appeared, 0);
    EXPECT_TRUE(Service().TutorialShooters().empty());

    // First kill: the next one walks from a spawn point to tutorial point 1; the dead one's point is free.
    KillTutorialEnemy(*first);
    EXPECT_EQ(Service().TutorialKillCount(), 1);
    EXPECT_EQ(Service().GetKillCount(), 1) << "the tutorial's own count while its battle runs";
    EXPECT_EQ(Tutorial().GetStep(), Step::FirstBattle);
    game::IPooledEnemy* second = OnlyLiving();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(Unit(second).states, std::vector<int>{kMoveToCover});
    EXPECT_FALSE(Unit(second).headshotOff);
    EXPECT_EQ(Service().GetCoverOfUnit(second->UnitId()), covers[1]);
    EXPECT_FALSE(covers[0]->isOccupied);
    EXPECT_EQ(Service().GetWaveIndex(), 2);
    EXPECT_EQ(appeared, 1);
    EXPECT_TRUE(Service().TutorialShooters().empty()) << "the first round takes no turns";
    EXPECT_EQ(HeardOf(E::BattleHudEnemyCount).back()->bodys.at(0).AsInt(), 2);

    // Second kill: the stage tip closes, step 2, the second round (one enemy to tutorial point 0) and its
    // lesson; that enemy takes turns.
    KillTutorialEnemy(*second);
    EXPECT_EQ(Tutorial().GetStep(), Step::SecondWave);
    EXPECT_EQ(tipsClosed, 1);
    EXPECT_EQ(lessons, 1);
    EXPECT_EQ(Service().GetKillCount(), 2);
    game::IPooledEnemy* third = OnlyLiving();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Unit(third).states.back(), kMoveToCover);  // the first unit's object, pooled again
    EXPECT_EQ(Service().GetCoverOfUnit(third->UnitId()), covers[0]);
    EXPECT_EQ(Service().GetWaveIndex(), 3) << "no enemy past the wave count";
    ASSERT_EQ(Service().TutorialShooters().size(), 1u);
    Service().PickTutorialShooter();
    EXPECT_TRUE(Unit(third).mayShoot);
    EXPECT_FALSE(Service().IsLevelPassed());

    // Third kill: the pass. The step becomes 3 only when the win sound has played, with GameSuccess.
    KillTutorialEnemy(*third);
    EXPECT_TRUE(Service().IsLevelPassed());
    EXPECT_TRUE(Service().TutorialShooters().empty());
    EXPECT_EQ(viewHidden, 1);
    EXPECT_EQ(game::GlobalState::GameState, N::GameSuccess);
    EXPECT_EQ(HeardOf(E::BattleHudEnemyCount).back()->bodys.at(0).AsInt(), 0);
    EXPECT_EQ(Service().GetKills(), 3);
    EXPECT_EQ(Tutorial().GetStep(), Step::SecondWave);
    EXPECT_EQ(CountHeard(N::GameSuccess), 0);
    StepSeconds(2.0);
    EXPECT_EQ(CountHeard(N::GameSuccess), 1);
    EXPECT_EQ(Tutorial().GetStep(), Step::TalentLesson);
    // Past the tutorial battle the player side reads the ordinary count again.
    EXPECT_EQ(Service().GetKillCount(), 0);
}

TEST_F(EnemyServiceTutorial, ShootersTakeTurnsRoundRobinAndADeathHandsTheTurnOn) {
    StartTutorialBattle(Step::SecondWave);
    // At step 2 the battle wave is the second round; two more spawned by hand fill the wave count.
    Service().SpawnTutorialEnemy(1);
    Service().SpawnTutorialEnemy(2);
    const std::vector<game::IPooledEnemy*> shooters = Service().TutorialShooters();
    ASSERT_EQ(shooters.size(), 3u);
    const auto holders = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < shooters.size(); ++i)
            if (Unit(shooters[i]).mayShoot) out.push_back(static_cast<int>(i));
        return out;
    };
    std::vector<int> order;
    for (int turn = 0; turn < 4; ++turn) {
        Service().PickTutorialShooter();
        Service().PickTutorialShooter();  // a turn is held: nothing changes
        ASSERT_EQ(holders().size(), 1u);
        order.push_back(holders().front());
        Unit(shooters[static_cast<std::size_t>(order.back())]).mayShoot = false;  // its burst ends
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));

    // The holder of the turn dies: it leaves the list and the next one gets the turn at once.
    Service().PickTutorialShooter();  // shooter 1 holds it
    ASSERT_EQ(holders(), std::vector<int>{1});
    Unit(shooters[1]).mayShoot = false;
    KillTutorialEnemy(*shooters[1]);
    ASSERT_EQ(Service().TutorialShooters().size(), 2u);
    EXPECT_TRUE(Unit(shooters[2]).mayShoot || Unit(shooters[0]).mayShoot);
}

TEST_F(EnemyServiceTutorial, KillCountIsTheTutorialsOnlyDuringItsBattle) {
    StartTutorialBattle(Step::FirstBattle);
    KillTutorialEnemy(*OnlyLiving());
    ASSERT_EQ(Service().TutorialKillCount(), 1);
    struct Case {
        int step;
        int kills;
    };
    for (const Case c : {Case{Step::Start, 0}, Case{Step::FirstBattle, 1}, Case{Step::SecondWave, 1},
                         Case{Step::TalentLesson, 0}, Case{Step::Done, 0}}) {
        Service().Hooks().tutorialStep = [c] { return c.step; };
        EXPECT_EQ(Service().GetKillCount(), c.kills) << "step " << c.step;
    }
}

TEST_F(EnemyServiceTutorial, ABattleAfterTheResetStartsWithNoShootersAndNoKills) {
    StartTutorialBattle(Step::SecondWave);
    ASSERT_EQ(Service().TutorialShooters().size(), 1u);
    KillTutorialEnemy(*OnlyLiving());
    Service().DestroyAll();
    EXPECT_TRUE(Service().TutorialShooters().empty()) << "no pointer to a destroyed unit is kept";
    Step();
    Service().PickTutorialShooter();  // nothing to hand the turn to
    // The tutorial battle played again (lost at step 2, saved as 1) counts from 0.
    StartTutorialBattle(Step::FirstBattle);
    EXPECT_EQ(Service().TutorialKillCount(), 0);
    ASSERT_NE(OnlyLiving(), nullptr);
    KillTutorialEnemy(*OnlyLiving());
    EXPECT_FALSE(Service().IsLevelPassed());
    EXPECT_EQ(Tutorial().GetStep(), Step::FirstBattle);
}

}  // namespace
}  // namespace enemy_service_test
