// The menu services hooked into core: the data orders, the daily reset and the mission counter.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "core/notifications/app_notifications.h"
#include "meta/install/meta_install.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing {
namespace {

// Runs each test with the meta services installed, then drives their singletons through the core
// entry points: load and save, the daily reset, the mission counter and the loading steps. The
// install hands back tokens that keep those hooks connected, so a test can drop them midway and
// watch the calls stop reaching the services. Tables, the reached level and the panel openers are
// set before the install. Teardown releases the tokens before it resets the data service.
class MetaInstallTest : public MenuServiceTest {
protected:
    MetaInstallTest() {
        UseShippedTable("Mission_cs_Config");
        UseShippedTable("SignIn_cs_Config");
        SetReachedLevel(4);
        StaminaService::Instance().SetPanelOpener(panels_.Opener());
        SignInService::Instance().SetPanelOpener(panels_.Opener());
        tokens_ = InstallMetaServices();
    }
    ~MetaInstallTest() override {
        // The tokens_ member is destroyed only after this body ends, so without the explicit clear
        // the reset below would run with the hooks still connected.
        tokens_.clear();
        GameDataService::ResetForTests();
    }
    static long Position(const std::vector<std::string>& order, std::string_view name) {
        // A name that is absent gives order.size(), one past the last valid index.
        return std::find(order.begin(), order.end(), name) - order.begin();
    }
    std::vector<std::shared_ptr<void>> tokens_;
};

TEST_F(MetaInstallTest, TheServicesTakeTheirPlacesInTheLoadAndSaveOrders) {
    const std::vector<std::string> load = GameDataService::LoadOrder();
    EXPECT_LT(Position(load, "LevelProgressService"), Position(load, "DailyMissionService"));
    EXPECT_LT(Position(load, "DailyMissionService"), Position(load, "DailyResetService"));
    EXPECT_LT(Position(load, "DailyResetService"), Position(load, "SignInService"));
    EXPECT_LT(Position(load, "SignInService"), Position(load, "StaminaService"));
    // Closes the chain: since a missing name yields size(), a last position below size() proves
    // that every name compared above is present as well as ordered.
    EXPECT_LT(Position(load, "StaminaService"), static_cast<long>(load.size()));
    const std::vector<std::string> save = GameDataService::SaveOrder();
    // The save order is not the load order reversed: StaminaService comes last in loading and
    // first here, while DailyMissionService precedes SignInService in both.
    EXPECT_LT(Position(save, "StaminaService"), Position(save, "DailyResetService"));
    EXPECT_LT(Position(save, "DailyResetService"), Position(save, "DailyMissionService"));
    EXPECT_LT(Position(save, "DailyMissionService"), Position(save, "SignInService"));
    EXPECT_LT(Position(save, "SignInService"), static_cast<long>(save.size()));
}

TEST_F(MetaInstallTest, TheGameDataLoadAndSaveReachTheServices) {
    SaveDataStore& game = SaveDataStore::Instance();
    // Init() reads the shared SaveDataStore, not the fixture's store_, so the values have to be in
    // place there before the call.
    game.Set(save_keys::kStamina, 12);
    game.Set(save_keys::kSignInDays, 3);
    game.Set(save_keys::kDailyMissions, "");
    game.SetLevelId(4);  // missions count from level 4
    GameDataService::Instance().Init();
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 12);
    EXPECT_EQ(SignInService::Instance().GetSignedDays(), 3);
    EXPECT_EQ(DailyMissionService::Instance().GetMissions().size(), 6u);

    ASSERT_TRUE(StaminaService::Instance().TryStartGame());
    MissionCounter::Instance().Count(MissionKind::Revive);
    GameDataService::Instance().Save();
    // 12 was loaded and one start costs 2, so 10 is expected, and it is read from the store to
    // prove that Save() wrote it.
    EXPECT_EQ(game.Get(save_keys::kStamina), 10);
    // Only a fragment is searched for, so the entries of the other missions do not affect the
    // check.
    EXPECT_NE(game.Get(save_keys::kDailyMissions).find("5:1:"), std::string::npos);
}

TEST_F(MetaInstallTest, TheDailyResetRunsMissionsAndStaminaOnceHoweverLongThePlayerWasAway) {
    StaminaService& stamina = StaminaService::Instance();
    DailyMissionService& missions = DailyMissionService::Instance();
    stamina.Init(store_);
    missions.Init(store_);
    SetNow(2026, 3, 10, 12);
    ASSERT_FALSE(DailyResetService::Instance().RefreshIfDue());  // the first start only anchors
    ASSERT_TRUE(stamina.TryStartGame());
    MissionCounter::Instance().Count(MissionKind::EnterMainScreen);
    // The reset checks below rely on mission 0 being the one that EnterMainScreen completes;
    // status 1 here gives the reset something to undo.
    ASSERT_EQ(missions.GetMissions()[0].status, 1);

    SetNow(2026, 3, 16, 12);  // six game days later
    EXPECT_TRUE(DailyResetService::Instance().RefreshIfDue());
    // The start took stamina from 40 to 38, and a single refresh brings it back to 40 although six
    // days have passed.
    EXPECT_EQ(stamina.GetStamina(), 40);
    EXPECT_EQ(missions.GetMissions()[0].status, 0);

    // Stamina is spent and the mission done again so that an unwanted second reset would show, as
    // 40 instead of 38 and status 0 instead of 1.
    ASSERT_TRUE(stamina.TryStartGame());
    MissionCounter::Instance().Count(MissionKind::EnterMainScreen);
    for (int relaunch = 0; relaunch < 3; ++relaunch)
        EXPECT_FALSE(DailyResetService::Instance().RefreshIfDue());
    EXPECT_EQ(stamina.GetStamina(), 38);
    EXPECT_EQ(missions.GetMissions()[0].status, 1);

    // The game day turns at 05:00, not midnight: 04:59 on the 17th still belongs to the day
    // already reset on the 16th, and one minute later a new reset is due.
    SetNow(2026, 3, 17, 4, 59);
    EXPECT_FALSE(DailyResetService::Instance().RefreshIfDue());
    SetNow(2026, 3, 17, 5, 0);
    EXPECT_TRUE(DailyResetService::Instance().RefreshIfDue());
    EXPECT_EQ(stamina.GetStamina(), 40);
}

TEST_F(MetaInstallTest, TheLoadingChainCountsAMainScreenVisitAndClosesALeftPopup) {
    DailyMissionService::Instance().Init(store_);
    PopupQueueService::Instance().SetPanelOpener(panels_.Opener());
    // With these answers the queue offers SignInView, the popup that the closing step has to hide
    // later.
    PopupQueueService::Instance().SetConditions({.isSignedInToday = [] { return false; },
                                                 .isTutorialDone = [] { return true; },
                                                 .isReviewMode = [] { return false; }});
    GlobalState::GameState = std::string(AppNotification::GameMain);
    PopupQueueService::Instance().QueueAfterBattle();
    PopupQueueService::Instance().ShowNext();
    ASSERT_EQ(panels_.CountShown("SignInView"), 1);

    // The step is tested for being set before it is called, and the assertion ends the test if the
    // install left it empty.
    ASSERT_TRUE(LoadingCommand::Steps().enterMainScreenMission);
    LoadingCommand::Steps().enterMainScreenMission();
    EXPECT_EQ(DailyMissionService::Instance().GetMissions()[0].status, 1);
    // The popup was opened under GameMain; moving the state on is what makes the next step treat
    // it as left behind.
    GlobalState::GameState = std::string(AppNotification::GameStart);
    LoadingCommand::Steps().closePopupIfLeftMain();
    EXPECT_EQ(panels_.hidden, std::vector<std::string>{"SignInView"});
    // Clearing early is harmless to the fixture, whose destructor then clears an empty vector.
    tokens_.clear();
    EXPECT_FALSE(LoadingCommand::Steps().enterMainScreenMission);
}

TEST_F(MetaInstallTest, DroppingTheTokensRemovesTheHooks) {
    StaminaService::Instance().Init(store_);
    DailyMissionService::Instance().Init(store_);
    tokens_.clear();
    // The service is initialised and working, so a count that stays 0 can only mean that the
    // counter no longer reaches it.
    MissionCounter::Instance().Count(MissionKind::EnterMainScreen);
    EXPECT_EQ(DailyMissionService::Instance().GetMissions()[0].count, 0);
    ASSERT_TRUE(StaminaService::Instance().TryStartGame());
    SetNow(2026, 3, 10, 12);
    (void)DailyResetService::Instance().RefreshIfDue();
    // The refresh on the 10th only set the anchor, so two days later a reset is due and returns
    // true. Stamina still stays at 40 - 2 = 38, because nothing connects it to the reset any more.
    SetNow(2026, 3, 12, 12);
    EXPECT_TRUE(DailyResetService::Instance().RefreshIfDue());
    EXPECT_EQ(StaminaService::Instance().GetStamina(), 38);
}

}  // namespace
}  // namespace game::testing
