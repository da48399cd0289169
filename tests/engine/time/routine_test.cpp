/*
 * Drives a RoutineRunner by hand and checks when coroutines resume, stop and are destroyed. Start
 * runs a routine up to its first wait. After that, Tick resumes next-frame and timed waits, and
 * RunEndOfFrame resumes end-of-frame waits, so a frame is a Tick followed by RunEndOfFrame. Most
 * routines write to a log that the test passes by reference, and the order of its entries is what
 * gets compared. Tests that skip RunEndOfFrame between Start and Tick would still be inside the
 * starting frame, where a next-frame wait does not resume.
 */
#include "engine/time/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "time_test_support.h"

namespace {

using engine::Routine;
using engine::RoutineRunner;
using engine::RoutineToken;
using time_test::Step;

using Log = std::vector<std::string>;

// One frame in the runtime's order: update, then routines, then the end of the frame.
struct Frame {
    // Both references are borrowed, so the runner and the log must outlive the Frame.
    RoutineRunner& runner;
    Log& log;
    // Raised at the start of Run, so the first frame is logged as 1. A test that writes a frame
    // out by hand must set this itself to keep the labels in step.
    int number = 0;
    // The two log entries bracket the routine phase. Whatever Tick resumes lands between "update
    // n" and "render n", and whatever RunEndOfFrame resumes lands after "render n".
    void Run(float dt = 1.0f / 60.0f, float scale = 1.0f) {
        ++number;
        log.push_back("update " + std::to_string(number));
        runner.Tick(Step(dt, scale));
        log.push_back("render " + std::to_string(number));
        runner.RunEndOfFrame();
    }
};

// The parameter is a reference, and a coroutine frame stores it as one, so the log must stay alive
// until the routine ends or is destroyed.
Routine Waits(Log& log) {
    log.push_back("start");
    co_await engine::NextFrame();
    log.push_back("next frame");
    co_await engine::EndOfFrame();
    log.push_back("end of frame");
    co_await engine::NextFrame();
    log.push_back("next frame again");
}

TEST(RoutineRunner, WaitsResumeInFrameOrder) {
    RoutineRunner runner;
    Log log;
    Frame frame{runner, log};
    runner.Start(Waits(log));  // as if from an Update before the first frame's routine phase
    frame.Run();
    frame.Run();
    frame.Run();
    // "start" comes first because Start runs the body at once. The first wait began before frame
    // 1's Tick, so it resumes in frame 2. The last wait began in frame 2's end-of-frame phase, so
    // the very next Tick, in frame 3, resumes it.
    const Log want{"start",    "update 1",     "render 1", "update 2",         "next frame",
                   "render 2", "end of frame", "update 3", "next frame again", "render 3"};
    EXPECT_EQ(log, want);
    // A routine that has run to its end is no longer counted by the runner.
    EXPECT_EQ(runner.Count(), 0u);
}

Routine StartedInUpdate(Log& log) {
    log.push_back("started");
    co_await engine::NextFrame();
    log.push_back("resumed");
}

TEST(RoutineRunner, NextFrameFromUpdateSkipsThatFramesRoutinePhase) {
    RoutineRunner runner;
    Log log;
    Frame frame{runner, log};
    frame.Run();
    // Started during frame 2's update: its next frame is frame 3, not frame 2's routine phase.
    log.push_back("update 2");
    // Start has to fall between the update entry and Tick, which Frame::Run has no room for, so
    // this frame is written out step by step.
    runner.Start(StartedInUpdate(log));
    runner.Tick(Step(1.0f / 60.0f));
    log.push_back("render 2");
    runner.RunEndOfFrame();
    // Frame 2 did not go through Run, so the counter still holds 1. Setting it to 2 makes the next
    // Run log "update 3".
    frame.number = 2;
    frame.Run();
    const Log want{"update 1", "render 1", "update 2", "started",
                   "render 2", "update 3", "resumed",  "render 3"};
    EXPECT_EQ(log, want);
}

Routine WaitsSeconds(Log& log, float seconds, bool real) {
    co_await (real ? engine::WaitRealSeconds(seconds) : engine::WaitSeconds(seconds));
    log.push_back(real ? "real" : "scaled");
}

TEST(RoutineRunner, WaitSecondsFollowsScaledTimeAndWaitRealSecondsDoesNot) {
    RoutineRunner runner;
    Log log;
    runner.Start(WaitsSeconds(log, 1.0f, false));
    runner.Start(WaitsSeconds(log, 1.0f, true));
    // 120 steps of 1/60 s are 2 real seconds but 0 scaled seconds, so the real wait ends and the
    // scaled one has not advanced at all.
    for (int i = 0; i < 120; ++i) runner.Tick(Step(1.0f / 60.0f, 0.0f));  // a paused game
    EXPECT_EQ(log, (Log{"real"}));
    // 59 steps give about 0.983 scaled seconds, just short of the wait. The 60th step must end it,
    // even though float steps of 1/60 need not add up to exactly 1.
    for (int i = 0; i < 59; ++i) runner.Tick(Step(1.0f / 60.0f));
    EXPECT_EQ(log.size(), 1u);
    runner.Tick(Step(1.0f / 60.0f));
    EXPECT_EQ(log, (Log{"real", "scaled"}));
}

Routine WaitsUntil(Log& log, const bool& flag) {
    // The lambda captures the flag by reference, so it sees changes the test makes while the
    // routine is suspended. A captured copy would stay true here and end the wait too early.
    co_await engine::WaitUntil([&flag] { return flag; });
    log.push_back("flag");
}

TEST(RoutineRunner, WaitUntilChecksEveryFrameFromTheNextOne) {
    RoutineRunner runner;
    Log log;
    bool flag = true;  // already true: still waits for the next frame, so a loop over it cannot hang a frame
    runner.Start(WaitsUntil(log, flag));
    EXPECT_TRUE(log.empty());
    // Cleared before the first check can happen. If Start had tested the condition at once, "flag"
    // would already be in the log.
    flag = false;
    // Closes the frame in which the routine started, so the ticks that follow count as later
    // frames and do check the condition.
    runner.RunEndOfFrame();
    for (int i = 0; i < 10; ++i) runner.Tick(Step(0.1f));
    EXPECT_TRUE(log.empty());
    flag = true;
    runner.Tick(Step(0.1f));
    EXPECT_EQ(log, (Log{"flag"}));
}

Routine Inner(Log& log) {
    log.push_back("inner start");
    co_await engine::NextFrame();
    log.push_back("inner end");
}

Routine Outer(Log& log) {
    log.push_back("outer start");
    // Awaiting a routine runs its body straight away, up to its own first wait. That is why "inner
    // start" is logged before Start returns.
    co_await Inner(log);
    log.push_back("outer end");
}

TEST(RoutineRunner, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    RoutineRunner runner;
    Log log;
    runner.Start(Outer(log));
    EXPECT_EQ(log, (Log{"outer start", "inner start"}));
    runner.RunEndOfFrame();
    // A single Tick finishes the inner routine and carries on into the outer one. The hand-back
    // costs no extra frame, so both end entries appear together.
    runner.Tick(Step(0.1f));
    EXPECT_EQ(log, (Log{"outer start", "inner start", "inner end", "outer end"}));
}

// Counts its own destruction, to show a stopped routine's frame is really gone.
struct Guard {
    // Refers to a counter in the test, which therefore has to outlive the routine holding the
    // guard.
    int& destroyed;
    ~Guard() { ++destroyed; }
};

// The loop has no exit, so the guard is destroyed only when the suspended coroutine frame itself
// is destroyed. A rise in destroyed thus proves the frame was freed, not merely that it stopped
// being resumed.
Routine Forever(int& ticks, int& destroyed) {
    Guard guard{destroyed};
    for (;;) {
        co_await engine::NextFrame();
        ++ticks;
    }
}

TEST(RoutineRunner, RoutinesStopWithTheirOwnerByTokenAndByStopAll) {
    engine::World world;
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
    RoutineRunner runner;
    int ticks[4] = {};
    int destroyed = 0;
    runner.Start(&a, Forever(ticks[0], destroyed));
    runner.Start(&a, Forever(ticks[1], destroyed));
    RoutineToken byToken = runner.Start(&b, Forever(ticks[2], destroyed));
    runner.Start(&b, Forever(ticks[3], destroyed));
    runner.RunEndOfFrame();
    // Brings all four tick counters to 1. The checks at the end rely on this to show that no
    // stopped routine ran again.
    runner.Tick(Step(0.1f));

    // The frames are destroyed inside the call, so the count is already 2 before another Tick.
    EXPECT_EQ(runner.StopAll(a), 2);
    EXPECT_EQ(destroyed, 2);
    byToken.Stop();
    EXPECT_FALSE(byToken.IsRunning());
    EXPECT_EQ(destroyed, 3);

    world.BeginFrame(0.1);
    // The destroy takes effect at EndFrame. The following runner calls then drop b's remaining
    // routine without resuming it, which is why ticks[3] stays at 1.
    Destroy(&b);
    world.EndFrame();
    runner.RunEndOfFrame();
    runner.Tick(Step(0.1f));
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_EQ(ticks[0], 1);
    EXPECT_EQ(ticks[3], 1);
}

// The token is taken by reference because it is still empty when the routine object is created. By
// the time this body runs, the test has stored the real token in it.
Routine StopsItself(Log& log, RoutineToken& self) {
    log.push_back("before");
    self.Stop();  // takes effect at the next wait
    log.push_back("after");
    co_await engine::NextFrame();
    log.push_back("never");
}

TEST(RoutineRunner, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineRunner runner;
    Log log;
    RoutineToken self;
    // The token is filled in only after Start returns, so stop on the second step.
    auto body = [](Log& l, RoutineToken& t) -> Routine {
        // Suspends before the token is used, which lets Start return and the assignment to self
        // happen first. The lambda takes parameters rather than captures, since captures live in
        // the closure object and not in the coroutine frame.
        co_await engine::NextFrame();
        // The token belongs to the outer routine, yet stopping it also ends this awaited inner one
        // at its next wait.
        co_await StopsItself(l, t);
    };
    self = runner.Start(body(log, self));
    runner.RunEndOfFrame();
    runner.Tick(Step(0.1f));
    runner.RunEndOfFrame();
    // Gives the stopped routine a frame in which it could have resumed. Without this step, the
    // absence of "never" would prove nothing.
    runner.Tick(Step(0.1f));
    EXPECT_EQ(log, (Log{"before", "after"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST(RoutineRunner, RoutineWithADeadOwnerNeverStarts) {
    engine::World world;
    engine::Handle<engine::Object> gone;
    {
        engine::GameObject& g = engine::GameObject::Create("Gone");
        gone = &g;
        // Destroys the object at once instead of at the end of a frame, so the handle is already
        // dead when Start receives it.
        engine::DestroyImmediate(&g);
    }
    RoutineRunner runner;
    Log log;
    RoutineToken t = runner.Start(gone, StartedInUpdate(log));
    EXPECT_FALSE(t.IsRunning());
    // StartedInUpdate logs in its very first step, so an empty log shows that the body did not run
    // at all.
    EXPECT_TRUE(log.empty());
}

Routine Throws() {
    // Waiting first makes the exception rise inside Tick rather than inside Start, so the test
    // still gets its token.
    co_await engine::NextFrame();
    throw std::runtime_error("routine broke");
}

TEST(RoutineRunner, ThrowingRoutineIsLoggedAndStopped) {
    engine::LogCapture capture;
    RoutineRunner runner;
    RoutineToken t = runner.Start(Throws());
    runner.RunEndOfFrame();
    // The exception must not leave this call: the runner logs it and drops the routine.
    runner.Tick(Step(0.1f));
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(capture.Count("routine broke"), 1);
}

TEST(RoutineRunner, DestroyingTheRunnerDestroysSuspendedRoutines) {
    int ticks = 0;
    int destroyed = 0;
    // Declared outside the block so that it outlives the runner. Asking it afterwards must give
    // false rather than reach into the destroyed runner.
    RoutineToken t;
    {
        RoutineRunner runner;
        t = runner.Start(Forever(ticks, destroyed));
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(t.IsRunning());
}

}  // namespace
