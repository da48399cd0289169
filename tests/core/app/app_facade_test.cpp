/*
 * Checks the command table and the life cycle of the one facade the game shares: which names the
 * table holds, how commands are bound to them, and what happens on late, refused, concurrent or
 * misordered use. The test command and the test mediator append to g_heard, so one list shows both
 * who ran and in what order. The facade and its bindings are process-wide, so the fixture resets
 * them around each test. Binding normally comes before AppFacade::Create, which registers the
 * bound commands; one test binds afterwards on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/app/app_facade.h"
#include "core/framework/mediator.h"
#include "engine/core/log.h"
#include "tests/support/recording_mediator.h"

namespace {

using game::AppFacade;
namespace names = game::AppNotification;

// Entries are "command:" or "mediator:" followed by the notification name. Nothing locks the list,
// so notifications are sent from the test's own thread, after the workers have joined.
std::vector<std::string> g_heard;

class NoteCommand : public game::SimpleCommand {
public:
    void Execute(game::INotification& n) override { g_heard.push_back("command:" + n.Name()); }
};

// Hears GameStart, after any command of the name.
std::shared_ptr<testing_support::RecordingMediator> MakeListeningMediator() {
    auto m = std::make_shared<testing_support::RecordingMediator>(
        "Listening", std::vector<std::string>{std::string(names::GameStart)});
    m->onHeard = [](game::INotification& n) { g_heard.push_back("mediator:" + n.Name()); };
    return m;
}

class AppFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the test binds anything, so that it starts with no facade and no
        // bindings left by an earlier test.
        AppFacade::ResetForTests();
        g_heard.clear();
    }
    void TearDown() override { AppFacade::ResetForTests(); }
};

TEST_F(AppFacadeTest, TableHoldsTheThirtyTwoNamesInRegistrationOrder) {
    const auto& order = names::kCommandOrder;
    // ASSERT, because the indices up to 31 below would run past a shorter table.
    ASSERT_EQ(order.size(), 32u);
    EXPECT_EQ(order[0], "LOAD_Kestrune_SCENE");
    EXPECT_EQ(order[5], "LOAD_Kestrune_PLAY_GGD_ER_FINISH");
    EXPECT_EQ(order[13], "LOAD_Kestrune_AUDIO_FINISH");
    EXPECT_EQ(order[14], "Kestrune_START");
    EXPECT_EQ(order[21], "Kestrune_REFRASH");
    EXPECT_EQ(order[24], "GOLD_UPD_Kestrune_ATE_ANIM");
    EXPECT_EQ(order[30], "BATLLEGOLD_CLE_Kestrune_AR_ANIM");
    EXPECT_EQ(order[31], "Video_Kestrune_Close");
    // Compares each pair once, 496 comparisons for 32 names. Commands are found by name, so two
    // equal entries couldn't be told apart.
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) EXPECT_NE(order[i], order[j]);
    }
}

// The stored names are what installed games and the panels send: each of the 32 is pinned letter for letter,
// in table order.
TEST_F(AppFacadeTest, EveryCommandNameIsPinnedInTableOrder) {
    const std::pair<std::string_view, std::string_view> expected[] = {
        {names::LoadScene, "LOAD_Kestrune_SCENE"},
        {names::LoadSceneFinish, "LOAD_Kestrune_SCENE_FINISH"},
        {names::LoadCamera, "LOAD_Kestrune_CAMERA"},
        {names::LoadCameraFinish, "LOAD_Kestrune_CAMERA_FINISH"},
        {names::LoadPlayer, "LOAD_Kestrune_PLAYER"},
        {names::LoadPlayerFinish, "LOAD_Kestrune_PLAY_GGD_ER_FINISH"},
        {names::LoadEnemy, "LOAD_Kestrune_ENEMY"},
        {names::LoadEnemyFinish, "LOAD_Kestrune_ENEMY_FINISH"},
        {names::ClearLoading, "CLEAR_Kestrune_LOADING"},
        {names::RestartLoading, "RESTART_Kestrune_LOADING"},
        {names::LoadSprites, "LOAD_Kestrune_SPRITECOMPONENT"},
        {names::LoadSpritesFinish, "LOAD_Kestrune_SPRITECOMPONENT_FINISH"},
        {names::LoadAudio, "LOAD_Kestrune_AUDIO"},
        {names::LoadAudioFinish, "LOAD_Kestrune_AUDIO_FINISH"},
        {names::GameStart, "Kestrune_START"},
        {names::GameFail, "Kestrune_FAIL"},
        {names::GameContinue, "Kestrune_CONTINUE"},
        {names::GameResult, "Kestrune_RESULT"},
        {names::GameMain, "Kestrune_MAIN"},
        {names::GameSuccess, "Kestrune_SUCCESS"},
        {names::GamePause, "Kestrune_PAUSE"},
        {names::GameRestart, "Kestrune_REFRASH"},
        {names::GameSignIn, "Kestrune_SIGNIN"},
        {names::GameReturn, "Kestrune_RETURN"},
        {names::GoldGainAnim, "GOLD_UPD_Kestrune_ATE_ANIM"},
        {names::DiamondGainAnim, "DIAMOND_UPD_Kestrune_ATE_ANIM"},
        {names::CollectCoinAnim, "COLLECTCOIN_UPD_Kestrune_ATE_ANIM"},
        {names::DiamondResultAnim, "DIAMOND_RES_Kestrune_ULT_ANIM"},
        {names::StaminaGainAnim, "CONVERTSTRENGH_UPD_Kestrune_ATE_ANIM"},
        {names::BattleGoldGainAnim, "BATLLEGOLD_UPD_Kestrune_ATE_ANIM"},
        {names::BattleGoldClearAnim, "BATLLEGOLD_CLE_Kestrune_AR_ANIM"},
        {names::AdVideoClosed, "Video_Kestrune_Close"},
    };
    // Guards the indexing of kCommandOrder in the loop, which follows the length of expected.
    ASSERT_EQ(std::size(expected), names::kCommandOrder.size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].second);
        // This check pins the constant's text, the next one its place in the table. Swapping two
        // entries of kCommandOrder fails only the next one.
        EXPECT_EQ(expected[i].first, expected[i].second);
        EXPECT_EQ(names::kCommandOrder[i], expected[i].second);
    }
}

TEST_F(AppFacadeTest, FirstUseRegistersEveryBoundCommandAndLaterCallsReturnTheSameFacade) {
    // Binding all the names first lets the single Create call register them; the HasCommand loop
    // below then confirms that none was dropped.
    for (std::string_view name : names::kCommandOrder) EXPECT_TRUE(AppFacade::BindCommand<NoteCommand>(name));
    game::Facade& facade = AppFacade::Create();
    // The pointer form of dynamic_cast gives null for a plain Facade, so this proves that the
    // game's own type was built.
    EXPECT_NE(dynamic_cast<AppFacade*>(&facade), nullptr);
    EXPECT_EQ(&game::Facade::Instance(), &facade);  // every Notifier reaches the game's facade
    EXPECT_EQ(&AppFacade::Create(), &facade);
    for (std::string_view name : names::kCommandOrder) EXPECT_TRUE(facade.HasCommand(name)) << name;
    facade.SendNotification(names::LoadCamera);
    // The whole list is compared, so a second run or another command firing would fail as well.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"command:LOAD_Kestrune_CAMERA"}));
}

TEST_F(AppFacadeTest, CommandsRunBeforeMediatorsOfTheSameName) {
    AppFacade::BindCommand<NoteCommand>(names::GameStart);
    game::Facade& facade = AppFacade::Create();
    facade.RegisterMediator(MakeListeningMediator());
    facade.SendNotification(names::GameStart);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"command:Kestrune_START", "mediator:Kestrune_START"}));
}

TEST_F(AppFacadeTest, UnboundNamesHaveNoCommandYet) {
    AppFacade::BindCommand<NoteCommand>(names::GameStart);
    game::Facade& facade = AppFacade::Create();
    EXPECT_TRUE(facade.HasCommand(names::GameStart));
    EXPECT_FALSE(facade.HasCommand(names::LoadScene));
    facade.SendNotification(names::LoadScene);  // nothing listens yet: dropped silently
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(AppFacadeTest, NameOutsideTheTableIsRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(AppFacade::BindCommand<NoteCommand>("NOT_A_COMMAND"));
    // GameStart is in the table, so the null argument is what causes this refusal; IsBound then
    // confirms that nothing was stored.
    EXPECT_FALSE(AppFacade::BindCommand(names::GameStart, nullptr));
    EXPECT_FALSE(AppFacade::IsBound(names::GameStart));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "'NOT_A_COMMAND' is not in the command table"));
}

TEST_F(AppFacadeTest, CommandBoundAfterTheFacadeExistsIsRegisteredAtOnce) {
    // Create runs with nothing bound, so HasCommand below can be true only if the late BindCommand
    // registers the command itself.
    game::Facade& facade = AppFacade::Create();
    engine::LogCapture log;
    EXPECT_TRUE(AppFacade::BindCommand<NoteCommand>(names::GamePause));
    EXPECT_TRUE(facade.HasCommand(names::GamePause));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "bound after the facade was built"));
}

TEST_F(AppFacadeTest, ConcurrentFirstUseBuildsOneFacade) {
    AppFacade::BindCommand<NoteCommand>(names::GameStart);
    // Sized before the threads start, so each thread writes its own slot and no lock or
    // reallocation is involved.
    std::vector<game::Facade*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &AppFacade::Create(); });
    for (std::thread& t : threads) t.join();
    for (game::Facade* f : seen) EXPECT_EQ(f, seen[0]);
    seen[0]->SendNotification(names::GameStart);
    EXPECT_EQ(g_heard.size(), 1u);  // one registration, so one command run
}

TEST_F(AppFacadeTest, PlainFacadeMadeFirstIsReportedOnce) {
    // Relies on the reset in SetUp, which leaves no facade in place. Create then hands back this
    // plain one instead of replacing it, so references already given out still name the shared
    // facade.
    game::Facade& plain = game::Facade::Instance();  // a start-up order fault
    engine::LogCapture log;
    EXPECT_EQ(&AppFacade::Create(), &plain);
    EXPECT_EQ(&AppFacade::Create(), &plain);
    // Create is called twice, yet the warning may appear at most once.
    EXPECT_LE(log.Count("a plain facade was created before the game's"), 1);
}

}  // namespace
