#include "engine/time/timer_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "time_test_support.h"

namespace {

using engine::Timer;
using engine::TimerQueue;
using time_test::Frames;
using time_test::Step;

TEST(TimerQueue, OneShotFiresOnceWhenItsSecondsHavePassed) {
    TimerQueue q;
    int fired = 0;
    Timer t = q.Once(1.0f, [&] { ++fired; });
    Frames(q, 59);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(t.IsDone());
    EXPECT_NEAR(t.Remaining(), 1.0f / 60.0f, 1e-4f);
    Frames(q, 1);  // 60 steps of 1/60 s add up to a hair under 1 s in floats; still due on this frame
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.IsCancelled());
    Frames(q, 120);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(q.Count(), 0u);
}

TEST(TimerQueue, ScaledTimersStopAtTimeScaleZeroAndRealTimersKeepGoing) {
    struct Case {
        float timeScale;
        bool realTime;
        bool fires;
    };
    const Case cases[] = {
        {0.0f, false, false}, {0.0f, true, true},  // paused battle: only real-time timers run
        {0.5f, false, false}, {0.5f, true, true},  // half speed: a scaled 1 s timer needs 2 real s
        {2.0f, false, true},  {1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " real " << c.realTime);
        TimerQueue q;
        bool fired = false;
        Timer t = q.Once(1.0f, [&] { fired = true; }, {.realTime = c.realTime});
        Frames(q, 60, 1.0f / 60.0f, c.timeScale);
        EXPECT_EQ(fired, c.fires);
        EXPECT_EQ(t.IsDone(), c.fires);
    }
}

TEST(TimerQueue, PauseHoldsElapsedTimeAndResumeContinuesFromThere) {
    TimerQueue q;
    int fired = 0;
    Timer t = q.Once(1.0f, [&] { ++fired; });
    Frames(q, 30);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    Frames(q, 600);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    EXPECT_EQ(q.Count(), 1u);  // a paused timer is still alive
    t.Resume();
    Frames(q, 29);
    EXPECT_EQ(fired, 0);
    Frames(q, 1);
    EXPECT_EQ(fired, 1);
}

TEST(TimerQueue, CancelSkipsTheCompletionAndLaterCallsChangeNothing) {
    TimerQueue q;
    int fired = 0;
    Timer t = q.Once(0.5f, [&] { ++fired; });
    Timer copy = t;  // handles share one timer
    Frames(q, 10);
    copy.Cancel();
    EXPECT_TRUE(t.IsCancelled());
    EXPECT_TRUE(t.IsDone());
    t.Resume();
    t.Complete();  // a cancelled timer has nothing left to complete
    Frames(q, 60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(q.Count(), 0u);

    // Cancelling a finished timer does not turn it into a cancelled one.
    Timer done = q.Once(0.0f, [&] { ++fired; });
    Frames(q, 1);
    done.Cancel();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(done.IsCancelled());
    EXPECT_TRUE(done.IsDone());
}

TEST(TimerQueue, CompleteRunsTheCompletionExactlyOnce) {
    TimerQueue q;
    int fired = 0;
    Timer t = q.Once(5.0f, [&] { ++fired; });
    t.Complete();
    t.Complete();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.IsCancelled());
    Frames(q, 400);
    EXPECT_EQ(fired, 1);

    // Completing from inside its own completion or update does not run it again.
    Timer self;
    self = q.Once(0.1f, [&] {
        ++fired;
        self.Complete();
    });
    Timer fromUpdate;
    fromUpdate = q.Once(1.0f, [&] { ++fired; }, {.onUpdate = [&](float) { fromUpdate.Complete(); }});
    Frames(q, 10);
    EXPECT_EQ(fired, 3);
}

TEST(TimerQueue, ZeroNegativeOrNaNDelayFiresOnTheNextTickNeverInsideOnce) {
    TimerQueue q;
    int fired = 0;
    for (float s : {0.0f, -3.0f, std::nanf("")}) q.Once(s, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    q.Tick(Step(0.0f));  // even a zero-length frame
    EXPECT_EQ(fired, 3);
}

TEST(TimerQueue, EmptyTimerReadsAsDoneAndIgnoresEveryCall) {
    Timer t;
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.IsCancelled());
    EXPECT_FALSE(t.IsPaused());
    t.Cancel();
    t.Pause();
    t.Resume();
    t.Complete();
    EXPECT_EQ(t.Remaining(), 0.0f);
}

TEST(TimerQueue, RepeatTicksEveryPeriodAndStopsAfterItsCount) {
    TimerQueue q;
    int ticks = 0;
    Timer t = q.Repeat(0.1f, [&] { ++ticks; }, {.repeatCount = 3});
    Frames(q, 6);  // 0.1 s
    EXPECT_EQ(ticks, 1);
    Frames(q, 60);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(t.IsDone());

    // A long frame pays every period it owes.
    int forever = 0;
    Timer f = q.Repeat(0.1f, [&] { ++forever; });
    q.Tick(Step(0.35f));
    EXPECT_EQ(forever, 3);
    EXPECT_NEAR(f.Elapsed(), 0.05f, 1e-4f);
    EXPECT_FALSE(f.IsDone());
}

TEST(TimerQueue, ZeroPeriodRepeatTicksOncePerFrameOnRealTime) {
    TimerQueue q;
    int ticks = 0;
    q.Repeat(0.0f, [&] { ++ticks; }, {.realTime = true});
    Frames(q, 5, 1.0f / 60.0f, 0.0f);  // runs while the game is paused, once a frame
    EXPECT_EQ(ticks, 5);
}

TEST(TimerQueue, UpdateReportsElapsedWithinThePeriodEveryFrame) {
    TimerQueue q;
    std::vector<float> seen;
    int loops = 0;
    q.Repeat(0.05f, [&] { ++loops; }, {.onUpdate = [&](float e) { seen.push_back(e); }});
    Frames(q, 4, 0.02f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.02f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.04f, 1e-5f);
    EXPECT_NEAR(seen[2], 0.05f, 1e-5f);  // the frame that ends the period reports the full period
    EXPECT_NEAR(seen[3], 0.03f, 1e-5f);  // the rest carries into the next period
    EXPECT_EQ(loops, 1);
}

TEST(TimerQueue, CallbacksMayStartAndCancelTimersWhileTicking) {
    TimerQueue q;
    std::vector<std::string> order;
    Timer later = q.Once(0.5f, [&] { order.push_back("later"); });
    q.Once(0.1f, [&] {
        order.push_back("first");
        later.Cancel();
        // Started inside a Tick: counts from the next Tick, so it cannot fire in this one.
        q.Once(0.0f, [&] { order.push_back("chained"); });
        EXPECT_EQ(q.Count(), 1u);
    });
    Frames(q, 6);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Frames(q, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "chained"}));
    Frames(q, 60);
    EXPECT_EQ(order.size(), 2u);
}

TEST(TimerQueue, CancelAllInsideACallbackStopsTheRestOfTheFrame) {
    TimerQueue q;
    int fired = 0;
    q.Once(0.1f, [&] {
        ++fired;
        q.CancelAll();
    });
    q.Once(0.1f, [&] { ++fired; });
    Frames(q, 10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(q.Count(), 0u);
}

TEST(TimerQueue, OwnedTimerIsCancelledOnceItsOwnerIsDestroyed) {
    engine::World world;
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    TimerQueue q;
    int fired = 0;
    Timer owned = q.Once(0.5f, [&] { ++fired; }, {.owner = &panel});
    Timer unowned = q.Once(0.5f, [&] { ++fired; });
    world.BeginFrame(1.0 / 60.0);
    Destroy(&panel);
    world.EndFrame();  // destroys take effect at the end of the frame
    Frames(q, 60);
    EXPECT_TRUE(owned.IsCancelled());
    EXPECT_FALSE(unowned.IsCancelled());
    EXPECT_EQ(fired, 1);
}

TEST(TimerQueue, CancelOwnedByStopsOnlyThatOwnersTimers) {
    engine::World world;
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
    TimerQueue q;
    int fired = 0;
    q.Once(0.1f, [&] { fired += 1; }, {.owner = &a});
    q.Repeat(0.1f, [&] { fired += 10; }, {.owner = &a});
    q.Once(0.1f, [&] { fired += 100; }, {.owner = &b});
    EXPECT_EQ(q.CancelOwnedBy(a), 2);
    Frames(q, 10);
    EXPECT_EQ(fired, 100);
}

TEST(TimerQueue, ThrowingCallbackIsLoggedAndEndsOnlyItsOwnTimer) {
    engine::LogCapture log;
    TimerQueue q;
    int fired = 0;
    Timer bad = q.Repeat(0.0f, [] { throw std::runtime_error("boom"); });
    q.Once(0.0f, [&] { ++fired; });
    Frames(q, 3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_EQ(log.Count("boom"), 1);
}

}  // namespace
