/*
 * Checks the per-world shortcuts such as Timers and Tweens: they follow the innermost living
 * world, and that world's clock can drive all of them in one frame loop.
 */
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

TEST(TimeShortcuts, EachWorldOwnsItsOwnInstances) {
    engine::World outer;
    engine::TimerQueue* outerTimers = &engine::Timers();
    EXPECT_EQ(&engine::Timers(), outerTimers);
    {
        engine::World inner;
        EXPECT_NE(&engine::Timers(), outerTimers);
        // Left pending on purpose: the outer queue must still count 0 afterwards, so the timer
        // went to the inner world alone.
        engine::Timers().Once(1.0f, [] {});
    }  // the inner world's queue dies with it
    EXPECT_EQ(&engine::Timers(), outerTimers);
    EXPECT_EQ(engine::Timers().Count(), 0u);
}

engine::Routine Log(std::vector<std::string>& log) {
    co_await engine::WaitSeconds(0.5f);
    log.push_back("routine");
}

// The runtime's frame, driven by the world's clock: the paused game freezes scaled work, and everything
// resumes together once the time scale is back.
TEST(TimeShortcuts, WorldClockDrivesTimersTweensAndRoutinesTogether) {
    engine::World world;
    std::vector<std::string> log;
    float alpha = 0.0f;
    engine::Timers().Once(0.5f, [&] { log.push_back("timer"); });
    engine::Tweens().To(0.0f, 1.0f, 0.5f, [&](float a) { alpha = a; }).OnComplete([&] {
        log.push_back("tween");
    });
    engine::Routines().Start(Log(log));
    engine::MainThread().Post([&] { log.push_back("posted"); });
    // The tick order decides the log order when several things fall due in the same frame: timers,
    // then tweens, then routines. Posted work is drained first and does not depend on the time
    // scale.
    auto frame = [&] {
        world.BeginFrame(1.0 / 60.0);
        engine::MainThread().Drain();
        world.RunUpdate();
        const engine::FrameTime& t = world.Time();
        engine::Timers().Tick(t);
        engine::Tweens().Tick(t);
        engine::Routines().Tick(t);
        world.RunLateUpdate();
        engine::Routines().RunEndOfFrame();
        world.EndFrame();
    };
    world.Clock().SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(log, (std::vector<std::string>{"posted"}));
    EXPECT_EQ(alpha, 0.0f);
    world.Clock().SetTimeScale(1.0f);
    // 31 frames of 1/60 s are about 0.517 s, one frame beyond the 0.5 s waits, so rounding in the
    // summed steps cannot leave one unfinished.
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer", "tween", "routine"}));
    EXPECT_EQ(alpha, 1.0f);
}

}  // namespace
