// The installed flow services: the tutorial and skill rows of the saved-data order reach the process's
// preferences file, and the wave planner asks the tutorial whether it is finished.
#include "battle/flow/install/flow_install.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/flow/skills/battle_skill_service.h"
#include "battle/flow/tutorial/tutorial_notifications.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/service/player_service.h"
#include "core/app/game_data_service.h"
#include "engine/platform/prefs.h"
#include "tests/support/recording_mediator.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_dir.h"

namespace game::testing {
namespace {

std::ptrdiff_t IndexOf(const std::vector<std::string>& order, std::string_view name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
}

TEST(FlowInstallOrder, TheRowsSitAtTheirPlacesInBothOrders) {
    const std::vector<std::string> load = GameDataService::LoadOrder();
    EXPECT_LT(IndexOf(load, "SignInService"), IndexOf(load, "TutorialService"));
    EXPECT_EQ(IndexOf(load, "TutorialService") + 1, IndexOf(load, "BattleSkillService"));
    EXPECT_EQ(IndexOf(load, "BattleSkillService") + 1, IndexOf(load, "StaminaService"));
    const std::vector<std::string> save = GameDataService::SaveOrder();
    EXPECT_LT(IndexOf(save, "DailyMissionService"), IndexOf(save, "TutorialService"));
    EXPECT_EQ(IndexOf(save, "TutorialService") + 1, IndexOf(save, "BattleSkillService"));
    // Only the online boxes' row sits between the skills and the sign-in.
    EXPECT_LT(IndexOf(save, "BattleSkillService"), IndexOf(save, "SignInService"));
}

class FlowInstallTest : public ServiceTest {
protected:
    FlowInstallTest() {
        engine::SetPreferencesFolder(dir.Path());
        TutorialService::ResetForTests();
        BattleSkillService::ResetForTests();
        SetLevels(10);
    }
    ~FlowInstallTest() override {
        TutorialService::ResetForTests();
        BattleSkillService::ResetForTests();
    }
    testing_support::TempDir dir;
};

TEST_F(FlowInstallTest, TheDataRowsLoadAndSaveTheTutorialAndTheSkillFlag) {
    engine::Preferences().SetInt("noobGui", 4);
    engine::Preferences().SetInt("IsFreeBattlSkill", 0);
    {
        const std::vector<std::shared_ptr<void>> tokens = InstallBattleFlowServices();
        GameDataService& data = GameDataService::Instance();
        data.RunLoadHook("TutorialService");
        data.RunLoadHook("BattleSkillService");
        EXPECT_EQ(TutorialService::Instance().GetStep(), 4);
        EXPECT_EQ(BattleSkillService::Instance().GetFreeFlag(), 0);

        TutorialService::Instance().SetStep(TutorialStep::SecondWave);
        data.RunSaveHook("TutorialService");
        EXPECT_EQ(engine::Preferences().GetInt("noobGui"), 1);
        EXPECT_EQ(TutorialService::Instance().GetStep(), TutorialStep::SecondWave);
    }
    // Once the tokens are gone the rows run nothing.
    TutorialService::Instance().SetStep(TutorialStep::LevelButton);
    GameDataService::Instance().RunSaveHook("TutorialService");
    EXPECT_EQ(engine::Preferences().GetInt("noobGui"), 1);
}

TEST_F(FlowInstallTest, TheWavePlannerAsksTheTutorial) {
    EnemyWavePlanService& planner = EnemyWavePlanService::Instance();
    {
        const std::vector<std::shared_ptr<void>> tokens = InstallBattleFlowServices();
        EXPECT_FALSE(planner.IsTutorialFinished());
        TutorialService::Instance().SetStep(TutorialStep::Done);
        EXPECT_TRUE(planner.IsTutorialFinished());
        TutorialService::ResetForTests();
        LevelProgressService::Instance().SetReachedLevel(4);
        EXPECT_TRUE(planner.IsTutorialFinished());
        LevelProgressService::Instance().SetReachedLevel(1);
        EXPECT_FALSE(planner.IsTutorialFinished());
    }
    EXPECT_TRUE(planner.IsTutorialFinished());  // uninstalled: no tutorial to wait for
}

// The end of the player's first run to cover (the hook the player's states call through the service) starts
// the battle's lesson: the weapon switch in the second level, whose input mask takes every other press, and
// the shoot hint in the tutorial battle.
TEST_F(FlowInstallTest, ReachingCoverStartsTheBattleLessonOfTheStep) {
    struct Case {
        int step;
        std::vector<int> lessons;
        int stageTips;
    };
    for (const Case& c : {Case{TutorialStep::WeaponSwitch, {TutorialStep::WeaponSwitch}, 0},
                          Case{TutorialStep::FirstBattle, {}, 1}, Case{TutorialStep::SecondWave, {}, 1},
                          Case{TutorialStep::WeaponTab, {}, 0}, Case{TutorialStep::Done, {}, 0}}) {
        SCOPED_TRACE(c.step);
        TutorialService::ResetForTests();
        const std::vector<std::shared_ptr<void>> tokens = InstallBattleFlowServices();
        std::vector<int> lessons;
        TutorialService::Instance().Hooks().openLesson = [&lessons](int lesson) {
            lessons.push_back(lesson);
        };
        auto heard = testing_support::Listen({std::string(TutorialNotification::TutorialStage)});
        TutorialService::Instance().SetStep(c.step);
        PlayerService::Instance().Hooks().onPlayerMoved();
        EXPECT_TRUE(TutorialService::Instance().HasPlayerMoved());
        EXPECT_EQ(lessons, c.lessons);
        EXPECT_EQ(heard->Count(TutorialNotification::TutorialStage), c.stageTips);
        Facade::Instance().RemoveMediator(heard->MediatorName());
    }
}

}  // namespace
}  // namespace game::testing
