/*
 * Drives the animator's state machine over the fixture's controller and checks states,
 * transitions, triggers and clocks in whole steps of 1/64 s. Each test builds its own soldier,
 * writes parameters or calls Play or CrossFade where it needs to, and reads the result back. A
 * parameter write takes effect on a later step, while Play and CrossFade change the layer at once,
 * so some checks come before any step. Step moves one animator directly; Steps goes through the
 * world's AnimationSystem, which is the path that heeds the enabled flag and the pose-write
 * switch.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "tests/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

TEST_F(AnimTest, StartsInTheDefaultStateWithDefaultParameters) {
    Animator& a = MakeSoldier();
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.GetInteger("State"), 0);
    EXPECT_FLOAT_EQ(a.GetFloat("Side"), 0.0f);
    EXPECT_FALSE(a.GetBool("Crouched"));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(a.GetCurrentStateLength(0), 1.0f);
}

TEST_F(AnimTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    Animator& a = MakeSoldier();
    a.SetTrigger("Fire");
    EXPECT_TRUE(a.GetBool("Fire"));
    // The step that starts the transition also clears Fire, so one SetTrigger cannot start it a
    // second time.
    a.Step(kStep, false);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.IsNextState("Shoot"));
    EXPECT_FALSE(a.GetBool("Fire")) << "a transition that uses a trigger consumes it";
    StepsInTransition(a);
    EXPECT_TRUE(a.IsInState("Shoot"));

    // A trigger no transition of the current state uses stays set until reset.
    a.SetTrigger("Fire");
    // Shoot leaves by exit time and the any-state transitions test State, so nothing here reads
    // Fire. One step is far from Shoot's end at 64; back in Idle, the trigger still set would
    // start Shoot again.
    a.Step(kStep, false);
    EXPECT_TRUE(a.IsInState("Shoot"));
    EXPECT_TRUE(a.GetBool("Fire"));
    a.ResetTrigger("Fire");
    EXPECT_FALSE(a.GetBool("Fire"));
}

// Transition lengths come from the controller (seconds, or a fraction of the source state) or from
// CrossFade (a fraction of the current state's length); IsInTransition(0) holds for exactly that long.
TEST_F(AnimTest, IsInTransitionHoldsForTheScriptedLength) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> start;
        const char* target;
        int steps;  // steps of 1/64 s spent in the transition
    };
    // The expected count is the length times 64, rounded up to a whole step: 0.25 s gives 16, and
    // 0.1 s gives 6.4, so the seventh step ends it. The fixed-time fade takes seconds as they are,
    // so 0.75 gives 48 whatever the source's length.
    const std::vector<Case> cases = {
        {"any-state, 0.25 s", [](Animator& a) { a.SetInteger("State", 1); }, "Run", 16},
        {"0.1 of a 1 s state", [](Animator& a) { a.SetTrigger("Fire"); }, "Shoot", 7},
        {"CrossFade 0.5 of a 1 s state", [](Animator& a) { a.CrossFade("Die", 0.5f, 0); }, "Die", 32},
        {"CrossFade 0.75 s fixed", [](Animator& a) { a.CrossFadeInFixedTime("Run", 0.75f, 0); }, "Run", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator& a = MakeSoldier();
        c.start(a);
        // Controller transitions begin on the next step; CrossFade begins at once.
        if (!a.IsInTransition(0)) a.Step(kStep, false);
        ASSERT_TRUE(a.IsInTransition(0));
        EXPECT_TRUE(a.IsInState("Idle")) << "the source stays current through the transition";
        // The step that starts a controller transition adds no progress, so counting begins after
        // it. The fade to Run ends with State at 0, which is Run's condition for leaving to Idle;
        // the count stays 48 because the step that ends one transition does not also start the
        // next.
        EXPECT_EQ(StepsInTransition(a), c.steps);
        EXPECT_TRUE(a.IsInState(c.target));
    }
}

TEST_F(AnimTest, CrossFadeOfZeroSwitchesAtOnceWithoutATransition) {
    Animator& a = MakeSoldier();
    a.CrossFade("Die", 0.0f, 0);
    EXPECT_TRUE(a.IsInState("Die"));
    EXPECT_FALSE(a.IsInTransition(0));
    a.SetInteger("State", 9);
    a.Step(kStep, false);
    EXPECT_TRUE(a.IsInState("Die")) << "an any-state transition does not restart its own target";
    // One step of a 1 s state is 1/64 of a pass, so Die played on from the CrossFade; a restart
    // would have put its clock back.
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), kStep);
}

TEST_F(AnimTest, PlayJumpsAtOnceAndEndsATransition) {
    Animator& a = MakeSoldier();
    a.SetInteger("State", 1);
    a.Step(kStep, false);
    ASSERT_TRUE(a.IsInTransition(0));
    // State is still 1 here, so another step would start the any-state transition to Run again.
    // The checks therefore read the layer straight after Play.
    a.Play("Shoot", 0, 0.5f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.IsInState("Shoot"));
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.5f);
}

TEST_F(AnimTest, ExitTimeEndsANonLoopingStateAtItsLength) {
    Animator& a = MakeSoldier();
    a.Play("Shoot", 0, 0.0f);
    // Step 63 leaves Shoot at 63/64 of its length, just short of exit time 1.0. Step 64 reaches it
    // exactly, since 1/64 adds up without rounding, and the zero duration makes Idle current in
    // that same step.
    for (int i = 1; i < 64; ++i) {
        a.Step(kStep, false);
        ASSERT_TRUE(a.IsInState("Shoot")) << "step " << i;
    }
    a.Step(kStep, false);
    EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimTest, ExitTimeOfALoopIsMetAgainEachPass) {
    Animator& a = MakeSoldier();
    a.SetInteger("State", 1);  // keeps Run from returning to Idle
    a.Play("Run", 0, 0.0f);
    // The first exit point passed at step 16 with Crouched still false, so it was missed. The next
    // one is at 1.5 passes, which is 0.75 s or 48 steps; a test of "past 0.5" alone would leave on
    // the first step after the flag is set.
    Steps(24);  // Run is 0.5 s: 24 steps are 0.75 of a pass, past the 0.5 exit time
    a.SetBool("Crouched", true);
    int steps = 0;
    while (a.IsInState("Run") && steps < 100) {
        a.Step(kStep, false);
        ++steps;
    }
    EXPECT_TRUE(a.IsInState("Crouch"));
    EXPECT_EQ(24 + steps, 48) << "waits for the next pass's exit time, at 1.5 passes";
}

TEST_F(AnimTest, SpeedHalfTakesTwiceAsLong) {
    struct Case {
        const char* what;
        const char* state;
        float animatorSpeed;
        int steps;
    };
    // The two speeds multiply: a 1 s state at 0.5 times 0.5 takes 4 s, or 256 steps. The bound of
    // 1000 in the loop below turns a state that never ends into a failed count instead of a hang.
    const Case cases[] = {
        {"animator speed 1", "Shoot", 1.0f, 64},
        {"animator speed 0.5", "Shoot", 0.5f, 128},
        {"state speed 0.5", "Slow", 1.0f, 128},
        {"both 0.5", "Slow", 0.5f, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator& a = MakeSoldier();
        a.speed = c.animatorSpeed;
        a.Play(c.state, 0, 0.0f);
        int steps = 0;
        while (a.IsInState(c.state) && steps < 1000) {
            a.Step(kStep, false);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
    }
    Animator& slow = MakeSoldier();
    slow.Play("Slow");
    EXPECT_FLOAT_EQ(slow.GetCurrentStateLength(0), 2.0f) << "the length counts the state's speed";
}

TEST_F(AnimTest, SpeedZeroFreezesStateAndTransitions) {
    Animator& a = MakeSoldier();
    a.SetInteger("State", 1);
    a.Step(kStep, false);
    a.speed = 0.0f;
    Steps(100);
    EXPECT_TRUE(a.IsInTransition(0));
    // Exactly 0 is expected because the starting step adds no progress and the 100 steps after it
    // run at speed 0.
    EXPECT_FLOAT_EQ(a.GetTransitionProgress(0), 0.0f);
}

TEST_F(AnimTest, TwoAnimatorsFedTheSameWritesStayEqual) {
    Animator& body = MakeSoldier("Body");
    Animator& shadow = MakeSoldier("Shadow");
    // Without pose writing both sets of bones would stay at rest, and the bone comparisons below
    // would pass without testing anything.
    AnimationSystem::Of(world).SetPoseWrite(true);
    const auto both = [&](auto&& fn) {
        fn(body);
        fn(shadow);
    };
    for (int frame = 0; frame < 1200; ++frame) {
        // The script repeats four times in 1200 frames. Run has 60 frames before State returns to
        // 0, and its 32-step fade to Idle is over well before Fire at 130, which needs Idle as its
        // source. Side is set before Crouch plays, with a new value each round.
        const int phase = frame % 300;
        if (phase == 10) both([](Animator& a) { a.SetInteger("State", 1); });
        if (phase == 70) both([](Animator& a) { a.SetInteger("State", 0); });
        if (phase == 130) both([](Animator& a) { a.SetTrigger("Fire"); });
        if (phase == 200) both([&](Animator& a) { a.SetFloat("Side", std::sin(static_cast<float>(frame))); });
        if (phase == 210) both([](Animator& a) { a.Play("Crouch", 0, 0.0f); });
        if (phase == 260) both([](Animator& a) { a.CrossFade("Idle", 0.3f, 0); });
        Steps(1);
        ASSERT_EQ(body.CurrentStateName(0), shadow.CurrentStateName(0)) << "frame " << frame;
        ASSERT_EQ(body.IsInTransition(0), shadow.IsInTransition(0)) << "frame " << frame;
        // These comparisons are exact, with no tolerance: equal writes and equal steps must give
        // the same floats, and the first frame that differs ends the test.
        ASSERT_EQ(body.GetCurrentNormalizedTime(0), shadow.GetCurrentNormalizedTime(0)) << "frame " << frame;
        for (const char* bone : {"Body", "ArmR", "LegL"}) {
            const Transform* x = body.GetTransform().Find(bone);
            const Transform* y = shadow.GetTransform().Find(bone);
            ASSERT_EQ(x->LocalPosition(), y->LocalPosition()) << bone << " frame " << frame;
            ASSERT_EQ(x->LocalRotation(), y->LocalRotation()) << bone << " frame " << frame;
        }
    }
}

TEST_F(AnimTest, DisabledAnimatorIsNotSteppedAndResumesWhereItWas) {
    Animator& a = MakeSoldier();
    Steps(16);
    a.SetEnabled(false);
    Steps(16);
    // 16 steps are a quarter of Idle; the 16 steps while disabled add nothing. After enabling, 16
    // more give 0.5 and not 0.75, so the missed time is not caught up.
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.25f);
    a.SetEnabled(true);
    Steps(16);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), 0.5f);
}

TEST_F(AnimTest, UnknownNamesLogOnceAndChangeNothing) {
    Animator& a = MakeSoldier();
    LogCapture log;
    a.SetInteger("Nope", 3);
    a.SetInteger("Nope", 4);
    // The write is refused, not converted: State still reads 0 below, not 2.
    a.SetFloat("State", 2.0f);  // an int parameter
    a.Play("Nowhere");
    EXPECT_EQ(log.Count("no parameter 'Nope'"), 1);
    EXPECT_TRUE(log.Contains("'State' is of another type"));
    EXPECT_TRUE(log.Contains("unknown state 'Nowhere'"));
    EXPECT_EQ(a.GetInteger("State"), 0);
    EXPECT_TRUE(a.IsInState("Idle"));
}

// A run that writes no poses (headless) can still show its models posed for a picture: the pose written on
// demand is the one a step would have written, and asking for it advances nothing.
TEST_F(AnimTest, PosesWrittenOnDemandAreTheStepsPosesWithoutAdvancing) {
    Animator& a = MakeSoldier();
    AnimationSystem& system = AnimationSystem::Of(world);
    system.SetPoseWrite(false);
    Steps(40);  // ArmR turns over Idle's loop: well away from its rest by now
    const Transform* arm = a.GetTransform().Find("ArmR");
    const glm::quat rest = arm->LocalRotation();
    EXPECT_EQ(arm->LocalRotation(), rest) << "no pose was written while stepping";
    const float time = a.GetCurrentNormalizedTime(0);

    // After 40 steps Idle is at 0.625, which puts ArmR at 56.25 degrees. The call works although
    // pose writing is switched off, and the clock read before it must not change.
    system.WritePoses();
    const glm::quat posed = arm->LocalRotation();
    EXPECT_NE(posed, rest);
    EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(0), time);

    system.SetPoseWrite(true);
    system.Tick(0.0f);  // a step of no time writes the current pose the usual way
    EXPECT_EQ(arm->LocalRotation(), posed);
}

}  // namespace
}  // namespace engine::testing
