/*
 * Flies pickup icons through the service on a stepped clock and checks where they go, when they
 * arrive and what state they leave behind. A typical test builds its arguments with ArgsTo, starts
 * a burst, steps frames with Run and then reads positions, flags or an arrival counter. The
 * fixture's layer and its Flying query give access to the icons in flight. Several tests end a
 * flight early or reuse a pooled icon, since leftovers from an earlier flight would show up there.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/currency/first_reward_effect_service.h"
#include "tests/battle/flow/currency/currency_fixture.h"

namespace game::testing {
namespace {

// Builds a flight from the origin to end. The completion adds to *arrivals through a raw pointer,
// so the counter must outlive the flight; with a null pointer OnComplete stays unset.
FlyingPickupArgs ArgsTo(glm::vec3 end, int* arrivals, float radius = 4.0f) {
    FlyingPickupArgs args;
    args.Start = {0.0f, 0.0f, 0.0f};
    args.End = end;
    args.CircleRadius = radius;
    if (arrivals != nullptr) args.OnComplete = [arrivals] { ++*arrivals; };
    return args;
}

float AngleOf(glm::vec3 offset) {
    // The inverse of Direction2D: up turned by the angle about the screen axis.
    float a = glm::degrees(std::atan2(-offset.x, offset.y));
    // Folds the atan2 range of -180 to 180 into 0 to 360. An offset of (-1, 0) gives 90, while (1,
    // 0) gives -90 and so 270.
    return a < 0.0f ? a + 360.0f : a;
}

// Works from the finished picture: it sorts the measured angles, finds the one wide gap to learn
// where the burst began, then checks each step from there.
TEST_F(CurrencyTest, ABurstOf25PlacesItsIcons14DegreesApartFromARandomStart) {
    std::set<int> starts;
    for (int round = 0; round < 3; ++round) {
        FlyingPickupService::Instance().BurstAround<FlyingDiamond>(25, ArgsTo({0, 30, 0}, nullptr), true);
        std::vector<FlyingDiamond*> icons = Flying<FlyingDiamond>();
        ASSERT_EQ(icons.size(), 25u);
        Run(0.45f);  // inside the scatter, which moves straight out along each icon's direction
        std::vector<float> angles;
        for (const FlyingDiamond* d : icons) angles.push_back(AngleOf(d->GetTransform().Position()));
        std::sort(angles.begin(), angles.end());
        // b + 14 i for i in 0..24 leaves one gap of 360 - 24 x 14 = 24 degrees; the icon after it is b.
        std::size_t first = 0;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // The index wraps so that the last angle is compared with the first, and adding 360
            // before fmod keeps the gap positive: from 350 to 14 it is 14 - 350 + 360 = 24.
            const float gap = std::fmod(angles[(i + 1) % angles.size()] - angles[i] + 360.0f, 360.0f);
            if (std::fabs(gap - 24.0f) < 0.1f) first = (i + 1) % angles.size();
        }
        // An angle such as 359.7 rounds to 360, which the remainder turns into 0, so one direction
        // is not counted as two different starts.
        starts.insert(static_cast<int>(std::lround(angles[first])) % 360);
        for (std::size_t k = 1; k < angles.size(); ++k) {
            const float a = angles[(first + k - 1) % angles.size()];
            const float b = angles[(first + k) % angles.size()];
            EXPECT_NEAR(std::fmod(b - a + 360.0f, 360.0f), 14.0f, 0.05f) << "step " << k;
        }
        // Sends the icons back before the next round; otherwise Flying would also find these 25
        // and the size check would fail.
        for (FlyingDiamond* d : icons) d->Clean();
    }
    EXPECT_GT(starts.size(), 1u) << "the start angle is drawn per burst";
}

// Covers each burst form with a count of zero or below. The child count shows that not even an
// idle icon was made under the layer, and the two seconds of frames show that no completion fires
// late.
TEST_F(CurrencyTest, EmptyAndNegativeBurstsSpawnNothing) {
    int arrivals = 0;
    FlyingPickupService& service = FlyingPickupService::Instance();
    service.BurstAround<FlyingCoin>(0, ArgsTo({0, 10, 0}, &arrivals), true);
    service.BurstCollect<FlyingCoin>(-2, ArgsTo({0, 10, 0}, &arrivals), true);
    service.BurstCollectScaled<FlyingDiamond>(0, ArgsTo({0, 10, 0}, &arrivals), true, 1.5f);
    service.BurstQuarterTurns<FlyingCoin>(0, ArgsTo({0, 10, 0}, &arrivals));
    service.BurstToPoint<FlyingCoin>(0, {0, 0}, {0, 10}, 0.3f, {});
    EXPECT_TRUE(service.BurstBattleCoins(0, ArgsTo({0, 10, 0}, &arrivals), true).empty());
    EXPECT_EQ(layer->ChildCount(), 0);
    Run(2.0f);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(CurrencyTest, CoinArrivalsAreSpreadByTheirRandomFlyTime) {
    std::vector<double> arrivals;
    FlyingPickupArgs args = ArgsTo({0, 12, 0}, nullptr, 2.0f);  // radius 2: every coin scatters by exactly 2
    // Replaces the counter with a time stamp. The stamps come from the frame clock, so they are
    // multiples of the 1/60 s step.
    args.OnComplete = [this, &arrivals] { arrivals.push_back(now); };
    FlyingPickupService::Instance().BurstAround<FlyingCoin>(10, args, true);
    Run(5.0f);
    ASSERT_EQ(arrivals.size(), 10u);
    const auto [first, last] = std::minmax_element(arrivals.begin(), arrivals.end());
    EXPECT_GT(*last - *first, 0.15) << "the +-0.3 s jitter spreads one burst's arrivals";
    // Fly times that vary by 0.3 s either way can differ by at most 0.6 s; the further 0.3 s is an
    // allowance for the scatter.
    EXPECT_LE(*last - *first, 0.6 + 0.3) << "no more than the jitter and the scatter's geometry";
}

// Of four coins one is cleaned while still popping after a second. The long run afterwards gives
// its completion every chance to fire, and the count of 3 shows that it did not while the others
// arrived.
TEST_F(CurrencyTest, ABattleCoinCleanedDuringItsPopNeverArrives) {
    int arrivals = 0;
    std::vector<engine::Handle<FlyingBattleCoin>> coins =
        FlyingPickupService::Instance().BurstBattleCoins(4, ArgsTo({0, 10, 0}, &arrivals, 3.0f), true);
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_FLOAT_EQ(coins[0].Get()->GetTransform().LocalScale().x, 0.5f);
    ASSERT_NE(coins[0].Get()->Body(), nullptr);
    EXPECT_FALSE(coins[0].Get()->Body()->IsKinematic()) << "the pop runs under physics";
    Run(1.0f);
    ASSERT_TRUE(coins[0].Get()->IsPopping());
    coins[0].Get()->Clean();
    EXPECT_FALSE(coins[0].Get()->IsPopping());
    EXPECT_TRUE(coins[0].Get()->IsRecycled());
    Run(5.0f);
    EXPECT_EQ(arrivals, 3);
}

TEST_F(CurrencyTest, AReusedIconCarriesNothingOfItsLastFlight) {
    int first = 0;
    int second = 0;
    FlyingPickupService::Instance().BurstAround<FlyingCoin>(1, ArgsTo({0, 10, 0}, &first), true);
    FlyingCoin* coin = Flying<FlyingCoin>().at(0);
    Run(0.3f);
    coin->Clean();  // ended by its owner mid-flight
    // The second flight goes the opposite way with its own counter, so a leftover tween or
    // completion of the first would show as a wrong count in first.
    FlyingPickupService::Instance().BurstAround<FlyingCoin>(1, ArgsTo({0, -10, 0}, &second), true);
    ASSERT_EQ(Flying<FlyingCoin>().at(0), coin) << "the pool hands the same icon out again";
    Run(5.0f);
    EXPECT_EQ(first, 0) << "the ended flight's tweens never act on the reused icon";
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(coin->GetTransform().LocalScale().x, 0.8f) << "the fly-in shrinks it";
    FlyingPickupService::Instance().BurstAround<FlyingCoin>(1, ArgsTo({0, 10, 0}, &first), true);
    EXPECT_FLOAT_EQ(coin->GetTransform().LocalScale().x, 1.0f) << "the burst sets the scale again";
    EXPECT_FALSE(coin->IsRecycled());
}

TEST_F(CurrencyTest, ADoubleReturnIsIgnored) {
    FlyingPickupService& service = FlyingPickupService::Instance();
    FlyingCoin* coin = service.Spawn<FlyingCoin>();
    ASSERT_NE(coin, nullptr);
    coin->Clean();
    // Clean has already put the coin back, so this call and the next Clean are repeats. If either
    // queued it again, the two spawns below would return the same pointer.
    service.ReturnToPool(*coin);
    coin->Clean();
    FlyingCoin* a = service.Spawn<FlyingCoin>();
    FlyingCoin* b = service.Spawn<FlyingCoin>();
    EXPECT_EQ(a, coin);
    EXPECT_NE(b, coin) << "a twice-returned icon is never handed out twice";
}

TEST_F(CurrencyTest, IconsLandOnWorldPointsWhateverTheLayersPose) {
    // Moves the parent so that local and world coordinates differ. Were the start (1, 2, 0)
    // applied as a local position, the icon would appear at (6, 0, 1) and the first distance check
    // would fail.
    layer->SetPosition({5.0f, -2.0f, 1.0f});
    FlyingPickupArgs args = ArgsTo({0, 10, 0}, nullptr);
    args.Start = {1.0f, 2.0f, 0.0f};
    FlyingPickupService::Instance().BurstAround<FlyingStamina>(1, args, true);
    FlyingStamina* icon = Flying<FlyingStamina>().at(0);
    EXPECT_NEAR(glm::distance(icon->GetTransform().Position(), args.Start), 0.0f, 1e-4f);
    Run(5.0f);
    EXPECT_NEAR(glm::distance(icon->GetTransform().Position(), args.End), 0.0f, 1e-3f);
}

TEST_F(CurrencyTest, TheFirstRewardGlowCleansBeforeItsCompletion) {
    bool cleanedFirst = false;
    FirstRewardEffectService::Instance().Play({0, 0, 0}, {3, 4, 0}, [this, &cleanedFirst] {
        // Looks for glows in flight from inside the completion itself. The flag starts false, so
        // the test also fails if the completion never runs.
        cleanedFirst = Flying<FlyingFirstRewardEffect>().empty();
    });
    EXPECT_EQ(Flying<FlyingFirstRewardEffect>().size(), 1u);
    Run(1.0f);
    EXPECT_TRUE(cleanedFirst);
    EXPECT_FALSE(FirstRewardEffectService::Instance().IsFirstShow(FirstRewardKind::OnlineBox));
}

TEST_F(CurrencyTest, TheCoinSpinsWhileItFlies) {
    FlyingPickupService::Instance().BurstAround<FlyingCoin>(1, ArgsTo({0, 10, 0}, nullptr), true);
    FlyingCoin* coin = Flying<FlyingCoin>().at(0);
    ASSERT_NE(coin->Animator(), nullptr) << "the coin template carries its sprite animator";
    EXPECT_TRUE(coin->Animator()->IsPlaying());
    Run(5.0f);
    EXPECT_FALSE(coin->Animator()->IsPlaying()) << "paused once the coin is back in its pool";
}

}  // namespace
}  // namespace game::testing
