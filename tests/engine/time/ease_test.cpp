/*
 * Checks engine::Evaluate in two ways: the curves in kAll are tested at and beyond both ends of
 * the range, and a table gives expected values halfway through.
 */
#include "engine/time/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;

// The list is kept by hand, so a new curve gets the end checks only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // The ends are compared exactly, not approximately, so a finished ease lands on its target
        // with no remainder.
        EXPECT_EQ(engine::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(engine::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(engine::Evaluate(e, 7.0f), 1.0f);
        // NaN fails every ordered comparison, so a clamp written as t < 0 and t > 1 would let it
        // through; it has to give 0.
        EXPECT_EQ(engine::Evaluate(e, std::nanf("")), 0.0f);
        // Continuous at the ends: no jump in the first or last hundredth.
        EXPECT_NEAR(engine::Evaluate(e, 0.001f), 0.0f, 0.05f);
        EXPECT_NEAR(engine::Evaluate(e, 0.999f), 1.0f, 0.05f);
    }
}

TEST(Ease, CurvesHaveTheirShapeAtTheMidpoint) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // In and Out variants mirror each other, so their midpoints add up to 1: 0.5 squared is 0.25
    // for InQuad, and OutQuad gives 1 - 0.25 = 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InOutSine, 0.5f},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Ease::InExpo, 1.0f / 32.0f},
        {Ease::OutExpo, 1.0f - 1.0f / 32.0f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InBounce, 1.0f - 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f);   // back pulls away before it goes
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.8f), 1.0f);  // and overshoots on arrival
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
