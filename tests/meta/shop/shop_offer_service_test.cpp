/*
 * Checks when the no-ads and weapon offers come up. Asking whether an offer is due is not a plain
 * query: a yes also starts the waiting time or uses up the run's single showing, so the order of
 * the calls matters.
 */
#include "meta/shop/shop_offer_service.h"

#include <gtest/gtest.h>

#include "tests/support/economy_fixture.h"

namespace game::testing {
namespace {

using ShopOffers = EconomyTest;

TEST_F(ShopOffers, NoAdsIsDueFromLevelEightAfterFourInterstitialsEveryFiveMinutes) {
    ShopOfferService& offers = ShopOfferService::Instance();
    SetProgress(7);
    for (int i = 0; i < 5; ++i) PlayStatsService::Instance().AddInterstitial();
    EXPECT_FALSE(offers.ShouldShowNoAdsOffer()) << "level 7";
    SetProgress(8);
    EXPECT_TRUE(offers.ShouldShowNoAdsOffer());
    EXPECT_EQ(offers.GetNoAdsOfferId(), 5);
    clock_.AdvanceSeconds(299);
    EXPECT_FALSE(offers.ShouldShowNoAdsOffer());
    EXPECT_EQ(offers.GetNoAdsOfferId(), 0);
    // Exactly 300 s after the offer was shown. The refused check at 299 s did not start the wait
    // again.
    clock_.AdvanceSeconds(1);
    EXPECT_TRUE(offers.ShouldShowNoAdsOffer());

    ShopOfferService::ResetForTests();
    PlayStatsService::ResetForTests();
    for (int i = 0; i < 4; ++i) PlayStatsService::Instance().AddInterstitial();
    EXPECT_FALSE(ShopOfferService::Instance().ShouldShowNoAdsOffer()) << "4 interstitials are not enough";
}

TEST_F(ShopOffers, TheWeaponOfferIsDueOncePerRunFromLevelElevenWhileGunSevenIsLocked) {
    ShopOfferService& offers = ShopOfferService::Instance();
    bool gunUnlocked = false;
    // Captures the flag by reference, so changing it below changes the next answer.
    offers.SetGunUnlockedSource([&](int gun) { return gun == 7 && gunUnlocked; });
    SetProgress(10);
    EXPECT_FALSE(offers.ShouldShowWeaponOffer());
    SetProgress(11);
    gunUnlocked = true;
    EXPECT_FALSE(offers.ShouldShowWeaponOffer()) << "gun 7 unlocked";
    gunUnlocked = false;
    // The two refusals above did not use up the single showing.
    EXPECT_TRUE(offers.ShouldShowWeaponOffer());
    EXPECT_EQ(offers.GetShopOfferId(), 6);
    clock_.AdvanceSeconds(200);
    EXPECT_FALSE(offers.ShouldShowWeaponOffer()) << "once per run";
}

}  // namespace
}  // namespace game::testing
