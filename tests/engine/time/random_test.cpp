#include "engine/time/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Random;

TEST(Random, SameSeedGivesTheSameDrawsAndReseedingRestarts) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<int> first;
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
        EXPECT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
        differs = differs || x != c.Range(0, 1000);
        first.push_back(x);
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.Range(0, 1000), first[static_cast<std::size_t>(i)]) << i;
        (void)a.Range(-1.0f, 1.0f);
        (void)a.InsideUnitCircle();
    }
}

TEST(Random, DrawsArePinnedSoEveryPlatformAgrees) {
    // mt19937_64's output is fixed by the standard and every mapping is ours, so these never change. If this
    // fails, recorded seeds and headless runs would replay differently on this platform.
    Random raw(5489u);  // the standard's default seed
    for (int i = 1; i < 10000; ++i) (void)raw.Next();
    EXPECT_EQ(raw.Next(), 9981545732273789042ull);  // the standard's check value for the 10,000th draw

    Random r(7);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{15, 50, 78, 46, 21, 28, 9, 18}));
    const std::array<int, 3> weights{1, 2, 3};
    std::vector<int> picks;
    for (int i = 0; i < 8; ++i) picks.push_back(r.WeightedPick(weights));
    EXPECT_EQ(picks, (std::vector<int>{2, 1, 2, 2, 2, 0, 0, 2}));
    EXPECT_EQ(r.Value01(), 0.995261788f);
}

TEST(Random, IntRangeIsHalfOpenAndDegenerateRangesGiveMin) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int v = r.Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen[static_cast<std::size_t>(v + 2)] += 1;
    }
    for (int n : seen) EXPECT_NEAR(n, 1000, 150);
    // The full int span must not overflow.
    for (int i = 0; i < 100; ++i) {
        const int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatDrawsStayInsideTheirRanges) {
    Random r(2);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(r.Range(3.0f, 1.0f), 3.0f);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float u = r.Value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        sum += u;
        const float f = r.Range(-4.0f, 4.0f);
        ASSERT_GE(f, -4.0f);
        ASSERT_LT(f, 4.0f);
        const glm::vec2 p = r.InsideUnitCircle();
        ASSERT_LT(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}

TEST(Random, InclusiveFloatDrawsReachBothEndsAndDegenerateRangesTakeNoDraw) {
    Random r(4);
    Random twin(4);
    EXPECT_EQ(r.RangeInclusive(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(r.RangeInclusive(3.0f, 1.0f), 3.0f);
    EXPECT_EQ(r.Next(), twin.Next());  // neither degenerate call used the generator
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float f = r.RangeInclusive(0.5f, 0.9f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.9f);
        sum += f;
    }
    EXPECT_NEAR(sum / 10000.0, 0.7, 0.01);

    // The 12,616,435th raw draw of seed 11 is the first whose top 24 bits are all ones: it must give the
    // upper end exactly, where a half-open draw never could.
    Random top(11);
    for (int i = 1; i < 12616435; ++i) (void)top.Next();
    EXPECT_EQ(top.RangeInclusive(0.5f, 1.2f), 1.2f);
    Random zero(11);
    EXPECT_EQ(zero.Next() >> 40, 0x2a6c2cu);  // pins the mapping below to this raw value
    Random first(11);
    EXPECT_EQ(first.RangeInclusive(1.0f, 2.0f), 1.0f + static_cast<float>(0x2a6c2cu) / 16777215.0f);
}

TEST(Random, WeightedPickFollowsTheWeightsAndSkipsNonPositiveOnes) {
    Random r(3);
    const std::array<int, 4> weights{1, 0, 3, -5};
    std::array<int, 4> seen{};
    for (int i = 0; i < 8000; ++i) {
        const int k = r.WeightedPick(weights);
        ASSERT_GE(k, 0);
        seen[static_cast<std::size_t>(k)] += 1;
    }
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen[3], 0);
    EXPECT_NEAR(seen[0], 2000, 250);
    EXPECT_NEAR(seen[2], 6000, 250);

    const std::array<int, 3> none{0, -1, 0};
    EXPECT_EQ(r.WeightedPick(none), -1);
    EXPECT_EQ(r.WeightedPick({}), -1);
}

}  // namespace
