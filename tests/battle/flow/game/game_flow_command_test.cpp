/*
 * Sends the battle flow notifications to the command and compares the steps it runs with expected
 * lists. The fixture installs a recording set of actions, which writes each step, panel call and
 * delay as text into one log, so order is checked by comparing vectors. GlobalState carries the
 * pass flag, continue count and current state between sends, and a listener counts selected
 * notifications that go out. Some commands send others while they run, so one Send can log the
 * steps of several names.
 */
#include "battle/flow/game/game_flow_command.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/app_facade.h"
#include "core/app/loading_screen.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/named_timer_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/support/service_fixture.h"

namespace game {
namespace {

using Steps = std::vector<std::string>;

// Records every step the flow runs, in order, and answers its questions from settable fields.
class RecordingActions final : public GameFlowActions {
public:
    // Keeps a reference to the caller's log, which must outlive this object.
    explicit RecordingActions(Steps& log) : log_(log) {}
    bool canOffer = true;
    // Starts at 1, the mode in which the result screen, not the main screen, asks for the
    // interstitial.
    int interstitialMode = 1;
    bool reviewMode = false;

    bool CanOfferContinue() override { return canOffer; }
    int BattleInterstitialMode() override { return interstitialMode; }
    bool IsReviewMode() override { return reviewMode; }
    void Run(FlowStep step) override {
        log_.emplace_back(FlowStepName(step));
        // Adds the state right after the first step of a start, which makes the moment of writing
        // visible in the log: had the command run its steps first, this entry would still hold the
        // previous name.
        if (step == FlowStep::ShowBannerIfOpen) log_.push_back("state=" + GlobalState::GameState);
        // The named timers are real, so a test can see which of them survive a tear-down.
        if (step == FlowStep::PauseNamedTimers) NamedTimerService::Instance().PauseAll();
        if (step == FlowStep::ResumeNamedTimers) NamedTimerService::Instance().ResumeAll();
        if (step == FlowStep::CancelNamedTimers) NamedTimerService::Instance().CancelAll();
    }
    void ShowPanel(std::string_view panel, std::string_view /*notification*/, BodyValue body) override {
        // The body is added only when there is one, so a result shown with true logs "show
        // ResultView true", while the revive panel logs just "show ReviveView".
        log_.push_back("show " + std::string(panel) + (body.IsNone() ? "" : " " + body.ToString()));
    }
    void HidePanel(std::string_view panel) override { log_.push_back("hide " + std::string(panel)); }
    void RunAfter(float seconds, std::function<void()> action) override {
        // Logs whole milliseconds, so a delay of 1 second reads "after 1000ms"; the cast drops any
        // fraction.
        log_.push_back("after " + std::to_string(static_cast<int>(seconds * 1000)) + "ms");
        // Uses the engine timers and not NamedTimerService, so the delayed action still runs while
        // the named timers are paused. The returned timers are kept for the life of the recorder.
        timers_.push_back(engine::Timers().Once(seconds, std::move(action)));
    }

private:
    Steps& log_;
    std::vector<engine::Timer> timers_;
};

// Gives each test a fresh recorder and log. SetActions takes ownership of the recorder, and the
// raw pointer kept here serves only to change its answers, so it must not be used once the actions
// have been replaced.
class GameFlowCommandTest : public testing::ServiceTest {
protected:
    GameFlowCommandTest() {
        auto actions = std::make_unique<RecordingActions>(log);
        recorder = actions.get();
        GameFlowCommand::SetActions(std::move(actions));
        for (std::string_view name : AppNotification::kCommandOrder) {
            // Picks the flow names out of the shared command list by their nine-character prefix.
            // A shorter name is no problem, since substr then returns what there is and the
            // comparison fails.
            if (name.substr(0, 9) == "Kestrune_")
                Facade::Instance().RegisterCommand<GameFlowCommand>(std::string(name));
        }
        sent = testing::Listen(
            {std::string(AppNotification::GameStart), std::string(AppNotification::GameMain),
             std::string(AppNotification::GameResult), std::string(UiNotification::ToastClear)});
    }
    // Takes the recorder out of the command while log still exists; members are destroyed only
    // after this body, and the recorder holds a reference to log.
    ~GameFlowCommandTest() override { GameFlowCommand::SetActions(nullptr); }

    void Send(std::string_view name, BodyValue body = {}) {
        Facade::Instance().SendNotification(name, std::move(body));
    }

    Steps log;
    RecordingActions* recorder = nullptr;
    std::shared_ptr<testing::NotificationLog> sent;
};

Steps Concat(std::initializer_list<Steps> parts) {
    Steps out;
    for (const Steps& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Logged by a pause, and also in the middle of a failed result and of a fail, so a change to these
// steps alters several expectations at once.
const Steps kPause = {"PauseEnemyMachines", "PauseEnemies", "PauseNamedTimers"};
const Steps kResume = {"ResumeEnemyMachines", "ResumeEnemies", "ResumeNamedTimers"};
// Closes the battle screens. A success, a failed result and a return to the menu share it; a
// restart does not run it.
const Steps kFinish = {"hide BattleHudView", "hide PauseView", "hide BattleSkillView", "ResetEnemySerial",
                       "QueueAfterBattle"};
// The tear-down shared by going to the main screen and by a restart. A return reaches it through
// the main screen it ends in.
const Steps kReset = {"ResetTimeScale",        "StopBattleAudio",        "ParkBulletHoles",
                      "ShutdownEnemyMachines", "ShutdownPlayerMachines", "ResetOverlays",
                      "ResetIndicators",       "TearDownPlayer",         "DestroyEnemies",
                      "ResetCamera",           "CancelNamedTimers",      "ResetBattleGold",
                      "ResetBattleSkills",     "LeaveLevelScene"};
// The second entry is not a step: the recorder adds it after ShowBannerIfOpen.
const Steps kStart = {
    "ShowBannerIfOpen",  "state=Kestrune_START", "ShowBattleCamera",   "hide MainMenuView",
    "hide LevelMapView", "show BattleHudView",   "HideWeaponShowcase", "HideSkinShowcase",
    "PlanWaves",         "LoadLevelScene",       "PauseAirDrop",       "PauseBgm",
    "UnloadMenuBgm",     "StartBattleStats",     "AllowFreeAdUpgrade", "UnpauseAudioListener"};
// Kept apart from kMainEnd because in mode 2 the interstitial comes between the two lists.
const Steps kMainTail = {"ResetTrialWeapon", "PlayMenuBgm", "ShowMainMenu"};
const Steps kMainEnd = {"CountEnterMainMission", "ClearChallengingNewest", "UnlockWeaponsByLevel",
                        "UnloadUnusedAssets"};

// Runs through a table of sends. Comparing the whole log means that a missing, extra or swapped
// step fails the case, and the label in the trace tells which one.
TEST_F(GameFlowCommandTest, EachNameRunsItsStepsInOrderAfterWritingTheState) {
    struct Case {
        const char* label;
        std::string_view name;
        BodyValue body;
        // Becomes GlobalState::IsPass before the send. It matters for a continue with "revive":
        // when false the player is respawned and the mission counted, when true the battle merely
        // resumes.
        bool passed;
        // Decides where ShowBattleInterstitial appears. Mode 1 puts it at the start of a result
        // unless review mode is on; mode 2 puts it on the way to the main screen, even in review
        // mode; with mode 0 the result case expects none.
        int interstitialMode;
        bool review;
        // Holds the full log including nested sends: the success case goes on into the steps of a
        // result, and the return case goes on into those of the main screen.
        Steps steps;
    };
    const Case cases[] = {
        {"sign in",
         AppNotification::GameSignIn,
         {},
         false,
         1,
         false,
         {"RefreshDailyReset", "ShowMainMenu", "QueueAfterLogin", "InitBadges", "HideBattleCamera"}},
        {"start", AppNotification::GameStart, {}, true, 1, false, kStart},
        {"pause", AppNotification::GamePause, {}, false, 1, false, kPause},
        {"continue pause", AppNotification::GameContinue, BodyValue("pause"), false, 1, false, kResume},
        {"continue revive", AppNotification::GameContinue, BodyValue("revive"), false, 1, false,
         Concat({kResume, {"RespawnPlayer", "CountReviveMission"}})},
        {"revive after a pass", AppNotification::GameContinue, BodyValue("revive"), true, 1, false, kResume},
        {"continue, no body", AppNotification::GameContinue, {}, false, 1, false, kResume},
        {"success",
         AppNotification::GameSuccess,
         {},
         false,
         1,
         false,
         Concat(
             {{"CountLevelPassMission", "RecordWin", "AdvanceLevel", "RollPiggyDiamonds",
               "ShowBattleInterstitial", "show ResultView true", "ResetAmbientLight", "PausePlayerMachines"},
              kFinish,
              {"EndBattleStats", "ReportResult"}})},
        {"result fail", AppNotification::GameResult, BodyValue("fail"), false, 1, false,
         Concat({{"ShowBattleInterstitial", "show ResultView false", "ResetAmbientLight"},
                 kPause,
                 kFinish,
                 {"EndBattleStats", "RecordLoss", "ReportResult"}})},
        {"result fail in review mode", AppNotification::GameResult, BodyValue("fail"), false, 1, true,
         Concat({{"show ResultView false", "ResetAmbientLight"},
                 kPause,
                 kFinish,
                 {"EndBattleStats", "RecordLoss", "ReportResult"}})},
        {"result, no body: the success branch",
         AppNotification::GameResult,
         {},
         true,
         0,
         false,
         Concat({{"show ResultView true", "ResetAmbientLight", "PausePlayerMachines"},
                 kFinish,
                 {"EndBattleStats", "ReportResult"}})},
        {"main, mode 1",
         AppNotification::GameMain,
         {},
         false,
         1,
         false,
         Concat({{"RemoveBanner", "HideBattleCamera"}, kReset, kMainTail, kMainEnd})},
        {"main, mode 2 also in review",
         AppNotification::GameMain,
         {},
         false,
         2,
         true,
         Concat({{"RemoveBanner", "HideBattleCamera"},
                 kReset,
                 kMainTail,
                 {"ShowBattleInterstitial"},
                 kMainEnd})},
        {"restart skips the main screen",
         AppNotification::GameRestart,
         {},
         false,
         1,
         false,
         Concat({kReset, kStart})},
        {"return",
         AppNotification::GameReturn,
         {},
         false,
         1,
         false,
         Concat({kFinish, {"RemoveBanner", "HideBattleCamera"}, kReset, kMainTail, kMainEnd})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        // The cases share one fixture and change its state, a success for example setting IsPass.
        // Everything a case depends on is therefore written again before its send.
        GlobalState::IsPass = c.passed;
        GlobalState::ContinueCount = 0;
        recorder->interstitialMode = c.interstitialMode;
        recorder->reviewMode = c.review;
        Send(c.name, c.body);
        EXPECT_EQ(log, c.steps);
    }
}

TEST_F(GameFlowCommandTest, TheStateIsWrittenBeforeAnyStepAndNestedSendsLeaveTheLastName) {
    Send(AppNotification::GameStart);
    // Index 0 is the ShowBannerIfOpen step, so the state entry at index 1 was taken during the
    // very first step.
    EXPECT_EQ(log.at(1), "state=Kestrune_START");
    EXPECT_EQ(sent->Count(UiNotification::ToastClear), 1);
    Send(AppNotification::GameSuccess);
    EXPECT_TRUE(GlobalState::IsPass);
    EXPECT_EQ(GlobalState::GameState, AppNotification::GameResult);  // GameResult ran nested
    Send(AppNotification::GameReturn);
    // The return hands over to the main screen, so the name left in the state is GameMain, not
    // GameReturn. The restart below likewise ends as GameStart.
    EXPECT_EQ(GlobalState::GameState, AppNotification::GameMain);
    Send(AppNotification::GameRestart);
    EXPECT_EQ(GlobalState::GameState, AppNotification::GameStart);
    EXPECT_FALSE(GlobalState::IsPass);
}

TEST_F(GameFlowCommandTest, AFailOffersOneReviveOneSecondLaterEvenWithNamedTimersPaused) {
    GlobalState::IsPass = false;
    Send(AppNotification::GameFail);
    EXPECT_EQ(log, Concat({{"hide PauseView", "hide BattleSkillView"}, kPause, {"after 1000ms"}}));
    // Counts the offer when it is scheduled, before the panel has appeared. This count is what
    // sends the second fail straight to KillPlayer.
    EXPECT_EQ(GlobalState::ContinueCount, 1);
    log.clear();
    NamedTimerService::Instance().PauseAll();
    // Three steps of 0.25 s reach 0.75 s, short of the delay; the 0.26 s step below brings the
    // total to 1.01 s and the panel shows.
    Step(0.25, 3);
    EXPECT_TRUE(log.empty());
    Step(0.26, 1);
    EXPECT_EQ(log, Steps{"show ReviveView"});

    // A second fail in the same battle goes straight to the death.
    log.clear();
    Send(AppNotification::GameFail);
    EXPECT_EQ(log, Concat({{"hide PauseView", "hide BattleSkillView"}, kPause, {"KillPlayer"}}));
    // Two more seconds pass, twice the delay, and KillPlayer is still the last entry, so no second
    // revive panel was scheduled.
    Step(0.25, 8);
    EXPECT_EQ(log.back(), "KillPlayer");

    // The tear-down clears the count for the next battle.
    Send(AppNotification::GameMain);
    EXPECT_EQ(GlobalState::ContinueCount, 0);
}

TEST_F(GameFlowCommandTest, AFailWithoutAContinueOfferDies) {
    recorder->canOffer = false;
    Send(AppNotification::GameFail);
    EXPECT_EQ(log.back(), "KillPlayer");
    // The count stays at 0, since only an offer that is really made uses up the continue.
    EXPECT_EQ(GlobalState::ContinueCount, 0);
}

TEST_F(GameFlowCommandTest, AFailAfterThePassIsDroppedBeforeTheStateIsWritten) {
    GlobalState::IsPass = true;
    // Puts a different name in the state first, so that a write by the dropped fail would be
    // noticed.
    GlobalState::GameState = std::string(AppNotification::GameSuccess);
    Send(AppNotification::GameFail);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GlobalState::GameState, AppNotification::GameSuccess);
    Step(0.25, 8);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameFlowCommandTest, AWinIsRecordedOnceALossOnceAndAReturnNeither) {
    // Matches whole entries, so "show ResultView true" and "show ResultView false" are counted
    // apart. The log is cleared between the three battles but not within one, so each count covers
    // a battle from start to menu.
    const auto count = [this](std::string_view step) {
        return std::count(log.begin(), log.end(), std::string(step));
    };
    Send(AppNotification::GameStart);
    Send(AppNotification::GameSuccess);
    Send(AppNotification::GameMain);
    EXPECT_EQ(count("RecordWin"), 1);
    EXPECT_EQ(count("RecordLoss"), 0);
    log.clear();
    Send(AppNotification::GameStart);
    Send(AppNotification::GameResult, BodyValue("fail"));
    Send(AppNotification::GameMain);
    EXPECT_EQ(count("RecordWin"), 0);
    EXPECT_EQ(count("RecordLoss"), 1);
    log.clear();
    Send(AppNotification::GameStart);
    Send(AppNotification::GamePause);
    Send(AppNotification::GameReturn);
    // Leaving through the pause menu goes to the main screen without a result, so neither a win, a
    // loss nor the end of the battle statistics is logged.
    EXPECT_EQ(count("RecordWin") + count("RecordLoss") + count("EndBattleStats"), 0);
    EXPECT_EQ(count("show ResultView true") + count("show ResultView false"), 0);
}

TEST_F(GameFlowCommandTest, ARestartClearsWhatALostBattleLeftBehind) {
    // Named timers of the lost battle, paused by the fail, must not fire on the replay's first resume.
    int fired = 0;
    Send(AppNotification::GameStart);
    // The timer would need only 0.5 s. The fail pauses it and the restart must cancel it: if it
    // were just left paused, the continue below would resume it and the 3 s of steps would let it
    // fire.
    NamedTimerService::Instance().AddTimer("lostBattleTimer", 0.5f, [&fired] { ++fired; });
    Send(AppNotification::GameFail);
    log.clear();
    Send(AppNotification::GameRestart);
    EXPECT_EQ(log, Concat({kReset, kStart}));
    Send(AppNotification::GameContinue, BodyValue("pause"));
    Step(0.25, 12);
    EXPECT_EQ(fired, 0);
}

// Works on LevelProgressService directly, without sending a notification. The first loss in a row
// does nothing, and each further one calls the hook, so three losses give two calls.
TEST_F(GameFlowCommandTest, ASecondLossOnTheNewestLevelResetsTheRunHints) {
    int resets = 0;
    LevelProgressService& progress = LevelProgressService::Instance();
    progress.SetRepeatedLossHook([&resets] { ++resets; });
    progress.SetChallengingNewestLevel(true);
    progress.RecordResult(false);
    EXPECT_EQ(resets, 0);
    progress.RecordResult(false);
    progress.RecordResult(false);
    EXPECT_EQ(resets, 2);
    progress.RecordResult(true);
    progress.RecordResult(false);
    EXPECT_EQ(resets, 2);  // the win cleared the fail count
    progress.SetChallengingNewestLevel(false);
    progress.RecordResult(false);
    progress.RecordResult(false);
    EXPECT_EQ(resets, 2);  // replays of older levels count nothing
    // The service outlives the test, and the hook refers to a local variable, so it has to be
    // removed before the function returns.
    progress.SetRepeatedLossHook({});
}

TEST_F(GameFlowCommandTest, ALevelSceneThatFailsToLoadReturnsToTheMainScreenWithoutAResult) {
    // The returned object keeps the scene failure handler installed. Releasing it further down
    // removes the handler, which the check after the reset confirms.
    std::shared_ptr<void> bound = BindGameFlowCommand();
    ASSERT_TRUE(LoadingScreen::OnSceneLoadFailed());
    Send(AppNotification::GameStart);
    // Drops the steps of the start, so the search for RecordLoss covers only what the failed load
    // causes. The notification listener is not cleared and still counts from the beginning of the
    // test.
    log.clear();
    LoadingScreen::OnSceneLoadFailed()("Assets/Pro_ca_ject/Scenes/Levels/Missing.scene");
    EXPECT_GE(sent->Count(AppNotification::GameMain), 1);
    EXPECT_EQ(sent->Count(AppNotification::GameResult), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("RecordLoss")), 0);
    EXPECT_EQ(GlobalState::GameState, AppNotification::GameMain);
    bound.reset();
    EXPECT_FALSE(LoadingScreen::OnSceneLoadFailed());
    AppFacade::ResetForTests();
}

// With no actions set the command still writes the state but stops before the ToastClear that a
// normal start sends, so it can be triggered without a null actions object being used.
TEST_F(GameFlowCommandTest, WithoutActionsOnlyTheStateChanges) {
    GameFlowCommand::SetActions(nullptr);
    Send(AppNotification::GameStart);
    EXPECT_EQ(GlobalState::GameState, AppNotification::GameStart);
    EXPECT_EQ(sent->Count(UiNotification::ToastClear), 0);
}

}  // namespace
}  // namespace game
