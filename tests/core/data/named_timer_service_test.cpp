/*
 * Drives the named timer singleton with fixed time steps and checks which callbacks have run, and
 * in what order. Each callback from Record appends its label to `fired`, so one vector shows both
 * whether and when a timer ended. Step moves the clock by a step length and a number of steps, so
 * a timer is due only after enough steps have passed.
 */
#include "core/data/battle_timer_names.h"
#include "tests/support/service_fixture.h"

namespace game {
namespace {

class NamedTimerTest : public testing::ServiceTest {
protected:
    NamedTimerService& timers = NamedTimerService::Instance();
    std::vector<std::string> fired;
    std::function<void()> Record(std::string what) {
        // The callback copies the label but keeps the fixture's `this`, so it must not run once
        // the test object is gone.
        return [this, what] { fired.push_back(what); };
    }
};

TEST_F(NamedTimerTest, ReusingANameReplacesTheRunningTimer) {
    timers.AddTimer("KillTime", 2.0f, Record("first"));
    Step(0.1, 10);  // 1 s
    // The second timer starts at 1 s and is due at 3 s. The check at 2.9 s lies past the first
    // timer's due time of 2 s, so it would catch a first timer that was still running.
    timers.AddTimer("KillTime", 2.0f, Record("second"));
    Step(0.1, 19);  // 2.9 s after the first call
    EXPECT_TRUE(fired.empty());
    Step(0.1, 2);  // 3.1 s
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    EXPECT_TRUE(timers.HasTimer("KillTime"));  // a finished timer stays until reused or cleared
    EXPECT_FALSE(timers.IsRunning("KillTime"));
}

TEST_F(NamedTimerTest, DifferentNamesRunSideBySide) {
    timers.AddTimer(BattleTimerNames::BossWarning1, 0.5f, Record("warn1"));
    timers.AddTimer(BattleTimerNames::BossWarning2, 1.0f, Record("warn2"));
    timers.AddTimer(std::string(BattleTimerNames::BossMissiles1) + "0", 0.2f, Record("missile0"));
    // 1.2 s passes all three due times; the labels come out by due time, not in the order of the
    // AddTimer calls.
    Step(0.1, 12);
    EXPECT_EQ(fired, (std::vector<std::string>{"missile0", "warn1", "warn2"}));
}

TEST_F(NamedTimerTest, AStoppedTimeScaleHoldsTimersAndPauseAllHoldsThemToo) {
    timers.AddTimer("a", 0.5f, Record("a"));
    world.Clock().SetTimeScale(0.0f);
    Step(0.1, 20);
    EXPECT_TRUE(fired.empty());
    world.Clock().SetTimeScale(1.0f);
    timers.PauseAll();
    Step(0.1, 20);
    EXPECT_TRUE(fired.empty());
    timers.ResumeAll();
    // 4 s have passed with no progress, so the whole 0.5 s is still to run; 0.6 s covers it.
    Step(0.1, 6);
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
}

TEST_F(NamedTimerTest, CancelAndPauseByNameIgnoreUnknownAndFinishedTimers) {
    timers.CancelTimer("missing");
    timers.PauseTimer("missing");
    timers.ResumeTimer("missing");
    timers.AddTimer("done", 0.1f, Record("done"));
    timers.AddTimer("held", 0.3f, Record("held"));
    timers.AddTimer("gone", 0.3f, Record("gone"));
    // One step of 0.2 s finishes "done" and leaves 0.1 s on the other two.
    Step(0.2, 1);
    timers.PauseTimer("done");  // finished: no effect
    timers.PauseTimer("held");
    timers.CancelTimer("gone");
    EXPECT_FALSE(timers.HasTimer("gone"));
    Step(0.2, 5);
    EXPECT_EQ(fired, std::vector<std::string>{"done"});
    timers.ResumeTimer("held");
    Step(0.2, 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"done", "held"}));
}

TEST_F(NamedTimerTest, CancelAllDropsEveryTimerSoNoneOutlivesItsBattle) {
    timers.AddTimer("x", 0.2f, Record("x"));
    timers.AddTimer("y", 0.4f, Record("y"));
    timers.CancelAll();
    EXPECT_EQ(timers.Count(), 0u);
    Step(0.1, 10);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace game
