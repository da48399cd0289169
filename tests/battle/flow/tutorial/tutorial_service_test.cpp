// The tutorial's saved step over a real preferences file, its queries against the reached level and the
// review switch, and the battle lesson's stage tip.
#include "battle/flow/tutorial/tutorial_service.h"

#include <gtest/gtest.h>

#include "battle/flow/tutorial/tutorial_notifications.h"
#include "core/data/remote_config_service.h"
#include "core/data/save_data_store.h"
#include "engine/core/log.h"
#include "tests/support/service_fixture.h"
#include "tests/support/temp_prefs.h"

namespace game::testing {
namespace {

// Drives the tutorial singleton through steps, saves and restarts, and compares what it reports
// with tables of expected values. The constructor installs hooks that only record into lessons and
// calls, so a test can tell what the service asked for without a running battle. The service
// outlives a single test, so it is reset around each one and again inside the loops before a new
// case. SaveAndRestart joins saving and loading: it writes the live step, resets the service and
// reads the step back from the reopened file.
class TutorialTest : public ServiceTest {
protected:
    TutorialTest() {
        TutorialService::ResetForTests();
        RemoteConfigService::ResetForTests();
        SetLevels(10);
        // The hooks capture this fixture, so the destructor resets the service while lessons and
        // calls still exist.
        TutorialService::Instance().SetHooks({
            .openLesson = [this](int lesson) { lessons.push_back(lesson); },
            .spawnTutorialWaveTwo = [this] { calls.emplace_back("wave two"); },
            .placeTutorialEnemy = [this] { calls.emplace_back("place enemy"); },
        });
    }
    ~TutorialTest() override {
        TutorialService::ResetForTests();
        RemoteConfigService::ResetForTests();
    }

    static TutorialService& Tutorial() { return TutorialService::Instance(); }
    static void SetReviewMode(bool on) {
        // Off is an empty object rather than a key set to 0, so the test also relies on a missing
        // key meaning off.
        RemoteConfigService::Instance().AcceptDownload(
            200, on ? R"({"remote_config_Game_Varrowin_mark_control": 1})" : "{}");
    }
    static void SetReachedLevel(int level) { LevelProgressService::Instance().SetReachedLevel(level); }
    // Saves the live service into the file, restarts the game and loads a fresh service from it.
    void SaveAndRestart() {
        {
            // The inner scope destroys the writing store before the file is reopened for the load.
            SaveDataStore store(prefs.Store());
            Tutorial().Save(store);
        }
        // Without this reset the live step would survive, and a Load that did nothing could still
        // pass.
        TutorialService::ResetForTests();
        SaveDataStore reopened(prefs.Reopen());
        Tutorial().Load(reopened);
    }

    TempPrefs prefs;
    std::vector<int> lessons;
    std::vector<std::string> calls;
};

// A missing step and a bad step both load as 0, but only the bad one warns. For example 15, which
// lies between the accepted 7 and 20, gives 0 and a warning that names the key, while -1 writes no
// key and stays silent.
TEST_F(TutorialTest, LoadReadsTheThreeKeysAndABadStepAsZero) {
    struct Case {
        int step;  // stored "noobGui"; -1: nothing saved
        int loaded;
        bool warned;
    };
    const Case cases[] = {{-1, 0, false}, {7, 7, false}, {20, 20, false}, {15, 0, true}, {11, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case has its own file, so a step stored by an earlier case cannot be found by a
        // later one.
        TempPrefs file;
        if (c.step >= 0) file.Raw().SetInt("noobGui", c.step);
        file.Raw().SetInt("IsDoneNoobGui", 1);
        file.Raw().SetInt("GameNoobFirst", 1);
        SaveDataStore store(file.Reopen());
        // The capture has to be open before Load runs, or the warning would be missed.
        engine::LogCapture log;
        TutorialService::ResetForTests();
        Tutorial().Load(store);
        EXPECT_EQ(Tutorial().GetStep(), c.loaded);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warn, "noobGui"), c.warned);
        EXPECT_TRUE(Tutorial().IsFirstContinueUsed());
        // The finished flag has its own key, so it holds even where the step fell back to 0.
        EXPECT_TRUE(Tutorial().IsFinished());
    }
}

TEST_F(TutorialTest, SaveRewindsOnlyTheWrittenStepAndKeepsTheLiveOne) {
    struct Case {
        int live;
        int written;
    };
    // Only 2 and 4 are rewound, to 1 and 3. With a live step of 2 the file gets 1, while GetStep
    // still answers 2 until the restart.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {7, 7}, {8, 8}, {20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        TutorialService::ResetForTests();
        Tutorial().SetStep(c.live);
        Tutorial().MarkFirstContinueUsed();
        SaveDataStore store(prefs.Store());
        Tutorial().Save(store);
        // A pause in the middle of the tutorial battle must not set the running battle back.
        EXPECT_EQ(Tutorial().GetStep(), c.live);
        // This saves a second time from the unchanged live step, so the rewind is applied to 2
        // again and not to an already rewound 1.
        SaveAndRestart();
        EXPECT_EQ(Tutorial().GetStep(), c.written);
        EXPECT_TRUE(Tutorial().IsFirstContinueUsed());
        EXPECT_EQ(Tutorial().IsFinished(), c.live == TutorialStep::Done);
    }
}

TEST_F(TutorialTest, ARestartOpensTheLessonOfTheSavedStep) {
    struct Case {
        int left;    // the step the player left the game in
        int lesson;  // the main-screen lesson after the restart; -1 none
    };
    // Two mappings are chained here: the save may rewind the step, then the trigger picks the
    // lesson for the loaded step. Leaving in step 2 stores 1, and step 1 opens lesson 0; leaving
    // in 4 stores 3, which opens lesson 3. Steps 5 to 7 all lead to lesson 6.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3},  {4, 3},   {5, 6},
                          {6, 6}, {7, 6}, {8, 8}, {9, -1}, {10, 10}, {20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        TutorialService::ResetForTests();
        Tutorial().SetStep(c.left);
        SaveAndRestart();
        // The restart reset the service, so the recording hook is installed again before the
        // trigger.
        Tutorial().SetHooks({.openLesson = [this](int lesson) { lessons.push_back(lesson); }});
        // Drops the lesson recorded by the previous case, since the check below compares the whole
        // list.
        lessons.clear();
        Tutorial().TriggerMainScreenLesson();
        if (c.lesson < 0) {
            EXPECT_TRUE(lessons.empty());
        } else {
            EXPECT_EQ(lessons, std::vector<int>{c.lesson});
        }
    }
}

TEST_F(TutorialTest, ReviewModeSkipsToDoneButOnlyADoneArgumentFinishes) {
    SetReviewMode(true);
    // The stored step becomes Done, but the finished flag follows the argument, which was
    // BattleTab.
    Tutorial().SetStep(TutorialStep::BattleTab);
    EXPECT_EQ(Tutorial().GetStep(), TutorialStep::Done);
    EXPECT_FALSE(Tutorial().IsFinished());
    SetReachedLevel(4);
    EXPECT_TRUE(Tutorial().IsFinished());  // the level passing 3 finishes it all the same

    // Back to a low level, so that the next true answer can come only from the Done argument.
    SetReachedLevel(1);
    Tutorial().SetStep(TutorialStep::Done);
    EXPECT_TRUE(Tutorial().IsFinished());

    // The finished state and the skipped step must both go before the same call is tried with the
    // switch off.
    TutorialService::ResetForTests();
    SetReviewMode(false);
    Tutorial().SetStep(TutorialStep::BattleTab);
    EXPECT_EQ(Tutorial().GetStep(), TutorialStep::BattleTab);
}

TEST_F(TutorialTest, TheReachedLevelFinishesTheTutorialAboveThreeAndTheFirstStageAboveOne) {
    struct Case {
        int step;
        int level;
        bool finished;
        bool firstStageDone;
    };
    // The rows move one input at a time. At level 1, step 3 leaves the first stage open and step 4
    // closes it; at step 0, level 2 is enough to close it. The whole tutorial turns finished
    // between levels 3 and 4, whatever the step in these rows.
    const Case cases[] = {
        {0, 1, false, false}, {3, 1, false, false}, {4, 1, false, true}, {0, 2, false, true},
        {0, 3, false, true},  {0, 4, true, true},   {2, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " level " << c.level);
        TutorialService::ResetForTests();
        Tutorial().SetStep(c.step);
        SetReachedLevel(c.level);
        EXPECT_EQ(Tutorial().IsFinished(), c.finished);
        EXPECT_EQ(Tutorial().IsFirstStageDone(), c.firstStageDone);
    }
}

TEST_F(TutorialTest, TheStageTipIsSentOnceUntilItCloses) {
    const auto heard = Listen({std::string(TutorialNotification::TutorialStage),
                               std::string(TutorialNotification::TutorialEnemyDeath)});
    Tutorial().SetStep(TutorialStep::FirstBattle);
    Tutorial().TriggerBattleLesson();  // the player has not reached cover yet
    EXPECT_TRUE(heard->heard.empty());

    Tutorial().OnPlayerMoved();
    Tutorial().TriggerBattleLesson();
    // The second trigger finds the tip already shown, so the count below stays at 1.
    Tutorial().TriggerBattleLesson();
    EXPECT_EQ(heard->Count(TutorialNotification::TutorialStage), 1);
    EXPECT_TRUE(Tutorial().IsStageTipShown());

    Tutorial().CloseStageTip();
    EXPECT_FALSE(Tutorial().IsStageTipShown());
    // The player does not have to reach cover again: the earlier OnPlayerMoved still counts for
    // the second wave's tip.
    Tutorial().SetStep(TutorialStep::SecondWave);
    Tutorial().TriggerBattleLesson();
    EXPECT_EQ(heard->heard, (std::vector<std::string>{std::string(TutorialNotification::TutorialStage),
                                                      std::string(TutorialNotification::TutorialEnemyDeath),
                                                      std::string(TutorialNotification::TutorialStage)}));
    // The two battle steps speak through notifications; the lesson hook is first used by the
    // weapon switch below.
    EXPECT_TRUE(lessons.empty());

    Tutorial().SetStep(TutorialStep::WeaponSwitch);
    Tutorial().TriggerBattleLesson();
    EXPECT_EQ(lessons, std::vector<int>{TutorialStep::WeaponSwitch});
}

TEST_F(TutorialTest, AFinishedTutorialPlacesNoEnemiesAndSendsNothing) {
    const auto heard = Listen({std::string(TutorialNotification::TutorialStage),
                               std::string(TutorialNotification::TutorialEnemyDeath)});
    Tutorial().SetStep(TutorialStep::FirstBattle);
    Tutorial().TriggerBattleWave();
    Tutorial().SetStep(TutorialStep::SecondWave);
    Tutorial().TriggerBattleWave();
    EXPECT_EQ(calls, (std::vector<std::string>{"place enemy", "wave two"}));

    Tutorial().SetStep(TutorialStep::Done);
    // Forgets the two calls made before the finish, so the empty check covers only what follows
    // it.
    calls.clear();
    // The step really goes back to a wave that spawned enemies above, which leaves the finished
    // flag as the only thing holding the calls back.
    Tutorial().SetStep(TutorialStep::SecondWave);  // finished stays set
    Tutorial().TriggerBattleWave();
    Tutorial().OnPlayerMoved();
    Tutorial().CloseStageTip();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(heard->heard.empty());
}

}  // namespace
}  // namespace game::testing
