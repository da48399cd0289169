#include <gtest/gtest.h>

#include <functional>

#include "core/framework/delegate_util.h"
#include "core/framework/timer_util.h"
#include "core/framework/transform_util.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/timer_queue.h"

namespace {

using game::TimerUtil::CancelAndComplete;

class TimerUtilTest : public ::testing::Test {
protected:
    engine::FrameTime Step(float seconds) {
        clock.Advance(seconds);
        return clock.Frame();
    }
    engine::GameClock clock;
    engine::TimerQueue timers;
    int fired = 0;
    int completions = 0;
    std::function<void()> complete = [this] { ++completions; };
};

TEST_F(TimerUtilTest, RunningTimerIsCancelledAndTheCompletionRunsInstead) {
    engine::Timer t = timers.Once(1.0f, [this] { ++fired; });
    EXPECT_TRUE(CancelAndComplete(t, complete));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsCancelled());
    timers.Tick(Step(2.0f));
    EXPECT_EQ(fired, 0);  // the timer's own work never runs after that
}

TEST_F(TimerUtilTest, TimerThatIsDoneNeverRunsTheCompletionAgain) {
    engine::Timer completed = timers.Once(0.1f, [this] { ++fired; });
    timers.Tick(Step(0.2f));
    ASSERT_EQ(fired, 1);
    ASSERT_TRUE(completed.IsDone());
    ASSERT_FALSE(completed.IsCancelled());  // completed, not cancelled: the case a cancelled-only test misses
    EXPECT_FALSE(CancelAndComplete(completed, complete));

    engine::Timer cancelled = timers.Once(1.0f, [this] { ++fired; });
    cancelled.Cancel();
    EXPECT_FALSE(CancelAndComplete(cancelled, complete));

    engine::Timer finishedEarly = timers.Once(1.0f, [this] { ++fired; });
    finishedEarly.Complete();
    EXPECT_FALSE(CancelAndComplete(finishedEarly, complete));

    EXPECT_FALSE(CancelAndComplete(engine::Timer{}, complete));  // no timer at all
    EXPECT_EQ(completions, 0);
}

TEST_F(TimerUtilTest, WithoutACompletionItOnlyStopsTheTimer) {
    engine::Timer t = timers.Repeat(0.1f, [this] { ++fired; });
    EXPECT_TRUE(CancelAndComplete(t));
    timers.Tick(Step(1.0f));
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(CancelAndComplete(t));  // a second call finds it done
}

TEST(DelegateUtil, ReportsWhetherTheActionRan) {
    int calls = 0;
    int last = 0;
    bool flag = false;
    EXPECT_FALSE(game::DelegateUtil::InvokeIfSet({}));
    EXPECT_TRUE(game::DelegateUtil::InvokeIfSet([&] { ++calls; }));
    EXPECT_FALSE(game::DelegateUtil::InvokeIfSetWithArg<int>({}, 3));
    EXPECT_TRUE(game::DelegateUtil::InvokeIfSetWithArg<int>([&](int v) { last = v; }, 3));
    EXPECT_FALSE(game::DelegateUtil::InvokeIfSetWithBool({}, true));
    EXPECT_TRUE(game::DelegateUtil::InvokeIfSetWithBool([&](bool v) { flag = v; }, true));
    EXPECT_FALSE(game::TransformUtil::InvokeSafe({}));
    EXPECT_TRUE(game::TransformUtil::InvokeSafeDouble([&](double v) { last = static_cast<int>(v); }, 9.0));
    EXPECT_TRUE(game::TransformUtil::InvokeSafeObject([&](const game::BodyValue& v) { calls += v.AsInt(); },
                                                      game::BodyValue(10)));
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(last, 9);
    EXPECT_TRUE(flag);
}

TEST(TransformUtil, ParkedMeansExactlyFiftyThousandOnEveryAxis) {
    engine::World world;
    engine::GameObject& go = engine::GameObject::Create("Marker");
    struct Case {
        glm::vec3 position;
        bool parked;
    };
    const Case cases[] = {
        {{50000, 50000, 50000}, true},
        {{50000, 50000, 49999}, false},
        {{50000, 50000, 0}, false},  // the overlays' own parking spot is not this one
        {{0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        go.GetTransform().SetLocalPosition(c.position);
        EXPECT_EQ(game::TransformUtil::IsParked(go), c.parked) << c.position.z;
    }
    game::TransformUtil::SetParked(go, false);
    EXPECT_TRUE(game::TransformUtil::IsParked(go));
    EXPECT_TRUE(go.ActiveSelf());
    game::TransformUtil::SetParked(go, true);
    EXPECT_EQ(go.GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST(TransformUtil, ResetsAndReplacesSingleComponents) {
    engine::World world;
    engine::GameObject& root = engine::GameObject::Create("Root");
    root.GetTransform().SetLocalPosition({5, 5, 5});
    engine::Transform& t = engine::GameObject::Create("Child", &root.GetTransform()).GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({10, 20, 30});
    t.SetLocalScale({2, 2, 2});
    game::TransformUtil::SetLocalX(t, 7);
    game::TransformUtil::SetLocalY(t, 8);
    game::TransformUtil::SetLocalZ(t, 9);
    game::TransformUtil::SetLocalScaleX(t, 4);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(7, 8, 9));
    EXPECT_EQ(t.LocalScale(), glm::vec3(4, 2, 2));
    game::TransformUtil::ResetLocal(t);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(t.LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(t.Position(), glm::vec3(5, 5, 5));  // local: the parent's offset stays
}

}  // namespace
