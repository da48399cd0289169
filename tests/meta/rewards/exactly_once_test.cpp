// Every video completion and claim of the reward and shop services, delivered twice, pays once.
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

// One flight is sent for each payment, so the number of flights tells how often a service paid.
// Each test puts its service in a state that can pay, then delivers the same completion twice and
// expects one flight.
class ExactlyOnce : public EconomyTest {
protected:
    // Delivers one completion or tap twice; returns the flights sent.
    std::size_t FlightsAfterTwice(const std::function<void()>& deliver) {
        // Cleared first, so flights of an earlier delivery in the same test are not counted again.
        flights->flights.clear();
        deliver();
        deliver();
        return flights->flights.size();
    }
};

TEST_F(ExactlyOnce, BoxOffersAndHeldBoxes) {
    SetProgress(5, 1);
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    RewardRandom::Instance().QueueDrawsForTests({0, 0});
    ASSERT_TRUE(boxes.RollOffer());
    // The first completion uses up the offer, so the second gets no reward and never reaches
    // PayReward.
    EXPECT_EQ(FlightsAfterTwice([&] {
                  if (auto r = boxes.OpenOfferByVideo()) OnlineBoxService::PayReward(*r, {});
              }),
              1u);
    // The first offer was stamped with its time, and the next needs a gap of 80 seconds.
    clock_.AdvanceSeconds(100);
    // Three draws: the offer, the small type, and the row that AddBox keeps.
    RewardRandom::Instance().QueueDrawsForTests({0, 0, 0});
    ASSERT_TRUE(boxes.RollOffer());
    ASSERT_TRUE(boxes.AddBox());
    EXPECT_EQ(FlightsAfterTwice([&] {
                  if (auto r = boxes.TakeTimeReward(0)) OnlineBoxService::PayReward(*r, {});
              }),
              1u);
}

TEST_F(ExactlyOnce, GoldPoolFromThePanelAndTheMenu) {
    OnlineGoldPoolService& pool = OnlineGoldPoolService::Instance();
    pool.SetStateForTests(25, 250);
    EXPECT_EQ(FlightsAfterTwice([&] { pool.Claim(3, {}); }), 1u);
    // The first claim emptied the pool, so it is filled again for the claim from the menu.
    pool.SetStateForTests(5, 50);
    EXPECT_EQ(FlightsAfterTwice([&] { pool.Claim(1, {}, false); }), 1u);
}

TEST_F(ExactlyOnce, AirDropFreeAndByVideo) {
    AirDropService& drop = AirDropService::Instance();
    drop.SetCoinsForTests(80.0f);
    EXPECT_EQ(FlightsAfterTwice([&] { drop.Pay(false, {}); }), 1u);
    // A paid crate is spent, so the video road needs new coins, and a multiplier rolled before
    // Pay.
    drop.SetCoinsForTests(80.0f);
    drop.RollMultiplier();
    EXPECT_EQ(FlightsAfterTwice([&] { drop.Pay(true, {}); }), 1u);
}

TEST_F(ExactlyOnce, PiggyFourthVideoAndDiamondShopClaims) {
    PiggyBankService& bank = PiggyBankService::Instance();
    bank.AddDiamonds(45);
    // Three videos are counted beforehand, so the delivery below is the fourth, the one that pays.
    for (int i = 0; i < 3; ++i) bank.AddVideoCount();
    EXPECT_EQ(FlightsAfterTwice([&] { bank.OnVideoRewarded({}); }), 1u);
    DiamondShopService& shop = DiamondShopService::Instance();
    shop.Load(Save());
    EXPECT_EQ(FlightsAfterTwice([&] { shop.ClaimDiamondSlot(0, {}); }), 1u);
    // The gold reward has to be unlocked before it can be claimed.
    shop.UnlockGoldReward(0);
    EXPECT_EQ(FlightsAfterTwice([&] { shop.ClaimGoldReward(0, {}); }), 1u);
}

}  // namespace
}  // namespace game::testing
