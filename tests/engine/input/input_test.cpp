/*
 * Checks that injected pointer events wait in a queue until BeginFrame, which hands them to
 * subscribers and updates the frame's events, movement and pointer state. The next BeginFrame
 * starts with an empty list and no movement.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::PointerPhase;

TEST(Input, InjectedEventsArriveOnTheNextFrameInOrder) {
    Input input;
    std::vector<PointerPhase> seen;
    auto token = input.Subscribe([&](const engine::PointerEvent& e) { seen.push_back(e.phase); });
    input.InjectDrag({10, 10}, {50, 10}, 4);
    EXPECT_TRUE(input.FrameEvents().empty());
    input.BeginFrame();
    // Four steps give six events, because the Down and the Up come on top of the moves.
    ASSERT_EQ(input.FrameEvents().size(), 6u);
    EXPECT_EQ(seen.front(), PointerPhase::Down);
    EXPECT_EQ(seen.back(), PointerPhase::Up);
    EXPECT_FLOAT_EQ(input.FrameDelta().x, 40.0f);
    EXPECT_FALSE(input.IsPointerDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(50, 10));
    input.BeginFrame();
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_EQ(input.FrameDelta(), glm::vec2(0, 0));
}

TEST(Input, TracksEachPointerSeparately) {
    Input input;
    input.Inject({1, PointerPhase::Down, {5, 5}});
    input.Inject({2, PointerPhase::Down, {9, 9}});
    input.Inject({1, PointerPhase::Up, {5, 5}});
    input.BeginFrame();
    EXPECT_FALSE(input.IsPointerDown(1));
    EXPECT_TRUE(input.IsPointerDown(2));
    // Pointer 1 went down and up within the same frame, so only pointer 2 still counts.
    EXPECT_EQ(input.PressedCount(), 1);
}

TEST(Input, APointerFirstSeenMidMoveDoesNotJumpFromTheOrigin) {
    Input input;
    input.Inject({0, PointerPhase::Move, {300, 400}});  // the mouse enters the window
    input.BeginFrame();
    // A first position has nothing to be measured against, so it sets the position without
    // counting as movement.
    EXPECT_EQ(input.FrameDelta(), glm::vec2(0, 0));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(300, 400));
    input.Inject({0, PointerPhase::Move, {310, 395}});
    input.BeginFrame();
    EXPECT_EQ(input.FrameDelta(), glm::vec2(10, -5));
}

}  // namespace
