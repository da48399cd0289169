/*
 * Checks single tweens: easing, loops, delay, pausing, killing, and what happens when a target is
 * destroyed or a callback throws. A TweenManager owns the playing tweens and moves them forward in
 * Tick, while the Tween handles are used to set them up, control them and ask for their state.
 * Value tweens report through a setter that writes to the fixture, and transform tweens are read
 * back from the game object. Settings are chained onto a new tween before the first Tick that
 * plays it.
 */
#include "engine/time/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/support/vec_compare.h"
#include "time_test_support.h"

namespace {

using engine::Ease;
using engine::LoopKind;
using engine::Tween;
using engine::TweenManager;
using time_test::Frames;
using time_test::Step;

// At this step, 30 frames are half a second and 60 are one second, which most frame counts below
// rely on.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectVec3(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
    testing_support::ExpectNear(got, want, tolerance);
}

class TweenTest : public testing::Test {
protected:
    engine::World world;
    TweenManager tweens;
    // Starts outside the ranges the tests animate over, so a value of -1 means that the setter has
    // not been called.
    float value = -1.0f;
    // The returned function holds the fixture pointer and writes to its value, so it must not be
    // called after the fixture is gone.
    std::function<void(float)> Set() {
        return [this](float v) { value = v; };
    }
};

TEST_F(TweenTest, ValueTweenEasesToItsExactEndAndReportsEachFrame) {
    int updates = 0;
    int completes = 0;
    Tween t =
        tweens.To(2.0f, 4.0f, 1.0f, Set()).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completes;
        });
    Frames(tweens, 30);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    Frames(tweens, 30);
    EXPECT_EQ(value, 4.0f);  // exactly, not a rounding short
    // One update per frame, including the frame that completes the tween, and none afterwards.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // The handle still answers correctly after the manager has stopped counting the tween.
    EXPECT_TRUE(t.IsComplete());
    Frames(tweens, 30);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.To(0.0f, 1.0f, 1.0f, Set());
    tweens.Tick(Step(0.5f));
    // OutQuad is 1 - (1 - t)², so t = 0.5 gives 1 - 0.25 = 0.75. A linear ease would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, LoopsEndWhereTheirKindSays) {
    struct Case {
        // The total number of plays, the first included. With Yoyo, an odd total therefore ends at
        // the far end and an even one back at the start.
        int loops;
        LoopKind kind;
        float atEnd;
        float afterOneAndAHalf;
    };
    const Case cases[] = {
        {3, LoopKind::Restart, 1.0f, 0.5f},  // second play, half way up again
        {2, LoopKind::Yoyo, 0.0f, 0.5f},     // there and back: ends at the start
        {3, LoopKind::Yoyo, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        int completes = 0;
        tweens.To(0.0f, 1.0f, 1.0f, Set()).SetEase(Ease::Linear).SetLoops(c.loops, c.kind).OnComplete([&] {
            ++completes;
        });
        tweens.Tick(Step(1.5f));
        EXPECT_NEAR(value, c.afterOneAndAHalf, 1e-5f);
        // Crossing from one play into the next is not a completion; that comes once, after the
        // last play.
        EXPECT_EQ(completes, 0);
        // Plays out what is left after the 1.5 s above in one step: 1.5 s for three loops and 0.5
        // s for two.
        Frames(tweens, 1, static_cast<float>(c.loops) - 1.5f);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, InfiniteYoyoSwingsForEverWithoutCompleting) {
    bool completed = false;
    Tween t =
        tweens.To(0.0f, 1.0f, 0.5f, Set()).SetEase(Ease::Linear).SetLoops(-1, LoopKind::Yoyo).OnComplete([&] {
            completed = true;
        });
    tweens.Tick(Step(0.25f));
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    tweens.Tick(Step(0.5f));  // 0.75 s: on the way back
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // Just 0.05 s of the 0.5 s return leg is left, so the value is 0.05 / 0.5 = 0.1.
    tweens.Tick(Step(0.2f));  // 0.95 s: nearly home
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    // Ten more seconds are 20 further swings, so a hidden limit or a completion at a turn would
    // show up.
    Frames(tweens, 600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsTheCompletion) {
    int completes = 0;
    Tween t = tweens.To(0.0f, 10.0f, 1.0f, Set()).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(tweens, 30);
    t.Kill();
    const float held = value;
    // Runs past the point where the tween would have finished, to show that the value stays where
    // Kill left it.
    Frames(tweens, 60);
    EXPECT_EQ(value, held);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());

    // The completion shares the counter with the first tween, which added nothing. The final count
    // of 1 therefore comes from this tween alone, despite the second Kill.
    Tween u = tweens.To(0.0f, 10.0f, 1.0f, Set()).OnComplete([&] { ++completes; });
    Frames(tweens, 10);
    u.Kill(true);  // jumps to the end and reports it, once
    u.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(u.IsComplete());
}

TEST_F(TweenTest, DelayHoldsTheStartAndAGetterIsReadWhenTheTweenStarts) {
    float source = 1.0f;
    bool started = false;
    tweens.To([&] { return source; }, Set(), 3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        started = true;
    });
    tweens.Tick(Step(0.25f));
    EXPECT_EQ(value, -1.0f);  // untouched during the delay
    EXPECT_FALSE(started);
    source = 2.0f;  // changed before the tween starts: the tween starts from here
    // This tick reaches 1.0 s in total. The first 0.5 s is delay, and the rest takes the 1 s tween
    // half way from 2 to 3, giving 2.5. Reading the source at creation would have started from 1
    // and given 2.0.
    tweens.Tick(Step(0.75f));
    EXPECT_TRUE(started);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
}

TEST_F(TweenTest, ScaledTweenFreezesAtTimeScaleZeroAndUnscaledKeepsGoing) {
    float unscaled = 0.0f;
    tweens.To(0.0f, 1.0f, 1.0f, Set()).SetEase(Ease::Linear);
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    Frames(tweens, 30, kFrame, 0.0f);
    // The expected value is 0 and not the initial -1: even without scaled time passing, the tween
    // has started and written its start value.
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    Tween t = tweens.To(0.0f, 1.0f, 1.0f, Set()).SetEase(Ease::Linear);
    Frames(tweens, 30);
    t.Pause();
    Frames(tweens, 120);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    // The 30 frames before the pause and these 30 add up to the full second, so the paused frames
    // did not count.
    Frames(tweens, 30);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
    engine::GameObject& icon = engine::GameObject::Create("Icon");
    int completes = 0;
    // The last argument ties this value tween to the icon, although the setter does not touch it.
    // The move below is tied to the icon's transform instead, and both must stop.
    Tween t = tweens.To(0.0f, 1.0f, 1.0f, Set(), &icon).OnComplete([&] { ++completes; });
    Tween move = tweens.LocalMoveTo(icon.GetTransform(), {5, 0, 0}, 1.0f);
    Frames(tweens, 10);
    world.BeginFrame(kFrame);
    Destroy(&icon);
    // The destroy takes effect here, so the ticks that follow are the first to meet dead targets.
    world.EndFrame();
    Frames(tweens, 60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completes, 0);
    // The tween stopped where it was and did not jump to its end value, which fits the missing
    // completion.
    EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, KillTargetStopsThatTargetsTweensEvenInsideSequences) {
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
    int completes = 0;
    auto count = [&] { ++completes; };
    tweens.ScaleTo(a.GetTransform(), {2, 2, 2}, 1.0f).OnComplete(count);
    tweens.LocalMoveTo(a.GetTransform(), {1, 0, 0}, 1.0f).OnComplete(count);
    engine::Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveTo(a.GetTransform(), {0, 3, 0}, 1.0f).OnComplete(count));
    Tween other = tweens.LocalMoveTo(b.GetTransform(), {0, 0, 4}, 1.0f);
    Frames(tweens, 30);
    EXPECT_EQ(tweens.KillTarget(a), 0);  // transform tweens target the transform, not its game object
    // Counts the scale, the free move and the move inside the sequence. The sequence itself is not
    // part of the number.
    EXPECT_EQ(tweens.KillTarget(a.GetTransform()), 3);
    const glm::vec3 held = a.GetTransform().LocalPosition();
    Frames(tweens, 60);
    ExpectVec3(a.GetTransform().LocalPosition(), held);
    EXPECT_EQ(completes, 0);
    ExpectVec3(b.GetTransform().LocalPosition(), {0, 0, 4});
    // Inactive because it finished, not because it was killed: its 1 s ended within the 90 frames
    // played, as the position above shows.
    EXPECT_FALSE(other.IsActive());
    // Killed tweens are not found again, so a second call reports nothing.
    EXPECT_EQ(tweens.KillTarget(a.GetTransform()), 0);
}

TEST_F(TweenTest, TransformTweensStartFromThePoseTheyFindAndWorkInTheirSpace) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::GameObject& child = engine::GameObject::Create("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});

    engine::GameObject& other = engine::GameObject::Create("Other");

    // The child starts at world (11, 0, 0), the parent's 10 plus its local 1. Half way to (10, 5,
    // 0) is (10.5, 2.5, 0), and taking off the parent's 10 gives the local position checked below.
    tweens.MoveTo(child.GetTransform(), {10, 5, 0}, 1.0f).SetEase(Ease::Linear);
    // This tween and the rotation keep the default ease, so they are checked at their end and not
    // half way.
    tweens.ScaleTo(other.GetTransform(), {3, 3, 3}, 1.0f);
    tweens.LocalRotateTo(other.GetTransform(), {0, 0, 90}, 1.0f);
    Frames(tweens, 30);
    ExpectVec3(child.GetTransform().Position(), {10.5f, 2.5f, 0.0f});
    ExpectVec3(child.GetTransform().LocalPosition(), {0.5f, 2.5f, 0.0f});
    Frames(tweens, 30);
    ExpectVec3(child.GetTransform().Position(), {10, 5, 0});
    ExpectVec3(other.GetTransform().LocalScale(), {3, 3, 3});
    ExpectVec3(other.GetTransform().Right(), {0, 1, 0});  // a quarter turn about Z

    // Local zero is the parent's own position, so the child ends at world (10, 0, 0). The start
    // pose is the one the earlier move left behind.
    tweens.LocalMoveTo(child.GetTransform(), {0, 0, 0}, 0.5f);
    Frames(tweens, 30);
    ExpectVec3(child.GetTransform().Position(), {10, 0, 0});
}

TEST_F(TweenTest, RotateTakesTheShortWayRound) {
    engine::GameObject& dial = engine::GameObject::Create("Dial");
    dial.GetTransform().SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 degrees is 20 degrees through zero, but 340 degrees if the raw numbers were
    // blended.
    tweens.LocalRotateTo(dial.GetTransform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    tweens.Tick(Step(0.5f));
    // Half way the short way is 0 degrees; the long way would be 180.
    ExpectVec3(dial.GetTransform().Right(), {1, 0, 0});
}

TEST_F(TweenTest, TweensMadeInsideACallbackStartOnTheNextTick) {
    float second = 0.0f;
    tweens.To(0.0f, 1.0f, 0.1f, Set()).OnComplete([&] {
        // With zero duration it reaches its end on the first tick that plays it. If the Tick now
        // running picked it up, second would already be 1 after frame 6.
        tweens.To(0.0f, 1.0f, 0.0f, [&](float v) { second = v; });
        // The new tween is counted at once, while the one whose completion is running no longer
        // is.
        EXPECT_EQ(tweens.Count(), 1u);
    });
    Frames(tweens, 6);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(second, 0.0f);
    Frames(tweens, 1);
    EXPECT_EQ(second, 1.0f);
}

TEST_F(TweenTest, ThrowingSetterIsLoggedAndKillsOnlyItsTween) {
    engine::LogCapture log;
    Tween bad = tweens.To(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("setter broke"); });
    Tween good = tweens.To(0.0f, 1.0f, 1.0f, Set());
    // The setter fails on its first call and its tween is dropped, so five frames leave a single
    // log entry. The tween made after it still runs.
    Frames(tweens, 5);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_EQ(log.Count("setter broke"), 1);
}

TEST_F(TweenTest, EmptyHandleIgnoresEveryCall) {
    Tween t;
    // The chain works because the setters on an empty handle still return something to call the
    // next one on.
    t.SetEase(Ease::InCubic).SetDelay(1).SetLoops(2).Pause().Play().OnComplete([] {});
    // Asking for completion has nothing to finish here, so it must pass quietly as well.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsValid());
}

}  // namespace
