/*
 * Checks how sequences place child tweens on one timeline, and how path tweens move and turn a
 * transform. Children are created by the same manager, then handed to a sequence, which plays them
 * from then on. The tests advance the manager in large hand-picked steps, so one Tick can cross
 * the boundary between two children or two loops. Linear easing keeps the expected positions
 * simple fractions of the distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/tween.h"
#include "tests/support/vec_compare.h"
#include "time_test_support.h"

namespace {

using engine::Ease;
using engine::LoopKind;
using engine::PathKind;
using engine::PathOrient;
using engine::Sequence;
using engine::Tween;
using time_test::Frames;
using time_test::Step;

void ExpectVec3(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    testing_support::ExpectNear(got, want, tolerance);
}

// Members are built in declaration order, so the world exists before the box is created, and the
// transform reference is taken from a finished box. Both references are borrowed. The framework
// builds a new fixture for each test, so the box starts out fresh.
class SequenceTest : public testing::Test {
protected:
    engine::World world;
    engine::TweenManager tweens;
    engine::GameObject& box = engine::GameObject::Create("Box");
    engine::Transform& tr = box.GetTransform();
};

TEST_F(SequenceTest, AppendedMovesChainFromWhereThePreviousOneEnded) {
    std::vector<std::string> order;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveTo(tr, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
           order.push_back("x");
       }))
        .Append(tweens.LocalMoveTo(tr, {1, 2, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            order.push_back("y");
        }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { order.push_back("callback"); });
    // Fires after the appended callback, though both are due at 2.5 s, because the sequence
    // completes after its contents.
    seq.OnComplete([&] { order.push_back("sequence"); });
    // Two moves of 1 s and a gap of 0.5 s make 2.5 s; the callback adds no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(tweens.Count(), 1u);  // the children play inside the sequence, not on their own

    tweens.Tick(Step(0.5f));
    ExpectVec3(tr.LocalPosition(), {0.5f, 0, 0});
    // The timeline is now at 1.5 s. The first move used 1 s, and the remaining 0.5 s takes the
    // second half way from y 0 to y 2, giving y 1.
    tweens.Tick(Step(1.0f));  // crosses the hand-over: the first finishes, the second starts from (1, 0, 0)
    ExpectVec3(tr.LocalPosition(), {1, 1, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"x"}));
    // At 2.25 s the timeline is inside the interval: the second move is done and the callback is
    // not yet due.
    tweens.Tick(Step(0.75f));
    ExpectVec3(tr.LocalPosition(), {1, 2, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"x", "y"}));
    tweens.Tick(Step(0.25f));
    EXPECT_EQ(order, (std::vector<std::string>{"x", "y", "callback", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinAndInsertPlayAlongsideTheTimeline) {
    // The reward pop: scale 0 -> 1.3 -> 1, with a move inserted at the very start.
    tr.SetLocalScale({0, 0, 0});
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.ScaleTo(tr, glm::vec3(1.3f), 0.2f).SetEase(Ease::Linear))
        .Append(tweens.ScaleTo(tr, glm::vec3(1.0f), 0.1f).SetEase(Ease::Linear))
        .Insert(0.0f, tweens.LocalMoveTo(tr, {0, 3, 0}, 0.3f).SetEase(Ease::Linear));
    float joined = 0.0f;
    // Join lines up with the item added last, here the insert at 0, not with the end of the
    // timeline. Joined to the second scale at 0.2 s, it would still read 0 after the first tick.
    seq.Join(tweens.To(0.0f, 1.0f, 0.3f, [&](float v) { joined = v; }).SetEase(Ease::Linear));
    tweens.Tick(Step(0.1f));
    ExpectVec3(tr.LocalScale(), glm::vec3(0.65f));
    ExpectVec3(tr.LocalPosition(), {0, 1, 0});
    EXPECT_NEAR(joined, 1.0f / 3.0f, 1e-4f);  // joined with the last insert: it starts at 0 too
    // At 0.25 s the second scale is half way from 1.3 to 1.0, which is 1.15.
    tweens.Tick(Step(0.15f));
    ExpectVec3(tr.LocalScale(), glm::vec3(1.15f));
    tweens.Tick(Step(0.05f));
    ExpectVec3(tr.LocalScale(), glm::vec3(1.0f));
    ExpectVec3(tr.LocalPosition(), {0, 3, 0});
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartPose) {
    int childCompletes = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(
        tweens.LocalMoveTo(tr, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++childCompletes; }));
    seq.SetLoops(2, LoopKind::Restart);
    // The first play takes 1 s and the remaining 0.25 s goes into the second, so x is a quarter of
    // 2. The child completes once per play, hence the count of 1 here and 2 at the end.
    tweens.Tick(Step(1.25f));
    ExpectVec3(tr.LocalPosition(), {0.5f, 0, 0});  // not 2.5: the second play starts from (0, 0, 0) again
    EXPECT_EQ(childCompletes, 1);
    tweens.Tick(Step(0.75f));
    ExpectVec3(tr.LocalPosition(), {2, 0, 0});
    EXPECT_EQ(childCompletes, 2);
}

TEST_F(SequenceTest, InfiniteYoyoSequenceSwingsBetweenItsEnds) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveTo(tr, {0, 1, 0}, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(-1, LoopKind::Yoyo);
    // One swing lasts 0.5 s, so 0.75 s is half way back, at 0.5. Then 0.95 s is 0.05 s from the
    // start, at 0.1, and 1.25 s is half way up again, at 0.5.
    tweens.Tick(Step(0.75f));
    ExpectVec3(tr.LocalPosition(), {0, 0.5f, 0});
    tweens.Tick(Step(0.2f));
    ExpectVec3(tr.LocalPosition(), {0, 0.1f, 0});
    tweens.Tick(Step(0.3f));
    ExpectVec3(tr.LocalPosition(), {0, 0.5f, 0});
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, KilledSequenceStopsItsChildrenWithoutCompletions) {
    int completes = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMoveTo(tr, {1, 0, 0}, 1.0f).OnComplete([&] { ++completes; }));
    seq.OnComplete([&] { ++completes; });
    tweens.Tick(Step(0.5f));
    seq.Kill();
    const glm::vec3 held = tr.LocalPosition();
    // Runs 2 s, well past the 1 s move, so a child that was still playing or completing would
    // show.
    Frames(tweens, 120);
    ExpectVec3(tr.LocalPosition(), held);
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, ATweenCanJoinOnlyOneSequenceAndOnlyBeforeItPlays) {
    engine::LogCapture log;
    Tween move = tweens.LocalMoveTo(tr, {1, 0, 0}, 1.0f);
    Sequence first = tweens.CreateSequence();
    Sequence second = tweens.CreateSequence();
    first.Append(move);
    // The move already belongs to the first sequence, so this append is refused with a log entry
    // and the second sequence stays empty.
    second.Append(move);
    EXPECT_EQ(second.Duration(), 0.0f);
    Tween playing = tweens.LocalMoveTo(tr, {1, 0, 0}, 1.0f);
    tweens.Tick(Step(0.1f));
    // This tween has already been ticked on its own, so it is refused too. The first sequence
    // keeps the 1 s of its own move instead of growing to 2 s.
    first.Append(playing);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(log.Count("ignored"), 2);
}

TEST_F(SequenceTest, LinearPathVisitsEveryPointAtAnEvenSpeed) {
    tr.SetPosition({0, 0, 0});
    // Two legs of length 1 and 3: a quarter of the time reaches the corner.
    Tween path =
        tweens.Path(tr, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 4.0f, PathKind::Linear).SetEase(Ease::Linear);
    // The path is 4 units long and takes 4 s, so it moves at 1 unit per second. Giving both legs
    // equal time would put it at x 0.5 here instead of on the corner.
    tweens.Tick(Step(1.0f));
    ExpectVec3(tr.Position(), {1, 0, 0});
    tweens.Tick(Step(2.0f));
    ExpectVec3(tr.Position(), {1, 2, 0});
    tweens.Tick(Step(1.0f));
    ExpectVec3(tr.Position(), {1, 3, 0});
    EXPECT_FALSE(path.IsActive());
}

TEST_F(SequenceTest, CatmullRomPathStartsHereAndPassesThroughItsPoints) {
    tr.SetPosition({0, 0, 5});
    // The start position is not listed: the path begins at the transform's own (0, 0, 5) and then
    // goes through these two points.
    const std::vector<glm::vec3> points{{2, 2, 5}, {4, 0, 5}};
    tweens.Path(tr, points, 1.0f, PathKind::CatmullRom, false, 10).SetEase(Ease::Linear);
    float closestToMid = 1e9f;
    float maxY = -1e9f;
    for (int i = 0; i < 60; ++i) {
        tweens.Tick(Step(1.0f / 60.0f));
        // Samples are about 0.1 units apart, so one of them should land within roughly half of
        // that from the middle point. This is what makes the 0.1 limit below reachable.
        closestToMid = std::min(closestToMid, glm::distance(tr.Position(), points[0]));
        maxY = std::max(maxY, tr.Position().y);
        EXPECT_NEAR(tr.Position().z, 5.0f, 1e-4f);
    }
    EXPECT_LT(closestToMid, 0.1f);  // through the middle point, not just near it
    EXPECT_LT(maxY, 2.3f);          // a smooth curve, not a wild overshoot
    ExpectVec3(tr.Position(), {4, 0, 5});
}

TEST_F(SequenceTest, SideScrollerPathTurnsTheRightAxisAlongTheDirectionOfTravel) {
    engine::GameObject& layer = engine::GameObject::Create("Layer");
    engine::GameObject& icon = engine::GameObject::Create("Icon", &layer.GetTransform());
    engine::Transform& t = icon.GetTransform();
    // Straight up, then straight left, in local space.
    tweens.Path(t, {{0, 0, 0}, {0, 4, 0}, {-4, 4, 0}}, 2.0f, PathKind::Linear, true, 10, PathOrient::Side2D)
        .SetEase(Ease::Linear);
    // The path is 8 units long and takes 2 s, so 0.5 s covers 2 units of the upward leg, and the
    // right axis points up.
    tweens.Tick(Step(0.5f));
    ExpectVec3(t.LocalPosition(), {0, 2, 0});
    ExpectVec3(t.Right(), {0, 1, 0});
    tweens.Tick(Step(1.5f));  // at the end it keeps facing the way it came
    ExpectVec3(t.LocalPosition(), {-4, 4, 0});
    ExpectVec3(t.Right(), {-1, 0, 0});
}

TEST_F(SequenceTest, PathWithAllPointsInOnePlaceStaysThereWithoutNaN) {
    tr.SetPosition({1, 1, 1});
    // The path has zero length and so no direction of travel. Normalizing a zero vector would give
    // NaN and spoil the rotation, which the check on the right axis would reveal.
    tweens.Path(tr, {{1, 1, 1}, {1, 1, 1}}, 1.0f, PathKind::CatmullRom, false, 10, PathOrient::Side2D);
    // 70 frames are about 1.17 s, so the check also covers the end of the 1 s path.
    Frames(tweens, 70);
    ExpectVec3(tr.Position(), {1, 1, 1});
    EXPECT_FALSE(std::isnan(tr.Right().x));
}

}  // namespace
