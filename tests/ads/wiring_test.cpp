// How the ads plug into the start-up: the bootstrap's ad step, the resume, the data service's rows and the
// video-count hook.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ad_policy_service.h"
#include "ads/ads_install.h"
#include "ads/android_ad_network.h"
#include "core/app/game_bootstrap.h"
#include "core/app/game_data_service.h"
#include "tests/ads/ads_fixture.h"

namespace game::testing {
namespace {

class WiringTest : public AdsTest {
protected:
    // The hooks, the override and the data service are shared by the whole process. Resetting them
    // in the destructor also covers a test that an ASSERT ends early.
    ~WiringTest() override {
        GameBootstrap::SetHooks({});
        GameBootstrap::SetWithoutSdkOverride(false);
        GameDataService::ResetForTests();
    }
};

TEST_F(WiringTest, TheAdStepRegistersThreePlacementsAndMarksTheNetworkReady) {
    auto sdk = std::make_shared<RecordingSdk>();
    InstallAdSdk(sdk);
    // The flag has to be set before StartAds, which picks between the real network and test mode.
    GlobalState::WithoutSdk = false;
    StartAds();
    AdService& ads = AdService::Instance();
    EXPECT_FALSE(ads.IsTest());
    EXPECT_TRUE(GlobalState::IsAdReady);
    ASSERT_NE(dynamic_cast<AndroidAdNetwork*>(ads.Adapter()), nullptr);
    for (const char* id : {"2", "3", "4"}) EXPECT_NE(ads.FindListener(id), nullptr) << id;
    // Id 5 is the one the splash is shown with on resume, and it gets no listener.
    EXPECT_EQ(ads.FindListener("5"), nullptr);
    EXPECT_FALSE(ads.Setup()->nativeIds.has_value());
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Pusibvornlish"}));
}

TEST_F(WiringTest, WithoutTheSdkTheFacadeIsInTestModeAndNothingIsCreated) {
    GlobalState::WithoutSdk = true;
    StartAds();
    EXPECT_TRUE(AdService::Instance().IsTest());
    EXPECT_EQ(AdService::Instance().Adapter(), nullptr);
    EXPECT_FALSE(GlobalState::IsAdReady);
    // In test mode a placement counts as loaded although there is no adapter behind it.
    EXPECT_TRUE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));
}

TEST_F(WiringTest, TheDataServiceRunsPacingAfterTheDailyResetAndRewardsLast) {
    const std::vector<std::string> order = GameDataService::LoadOrder();
    // Gives a name's position in the load order, or order.size() when the name is absent. If
    // InitConfig were missing, the +1 check below would compare size() + 1 with a position that
    // can be at most size(), and fail.
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("DailyResetService"), at("InterstitialPacingService.InitConfig"));
    EXPECT_EQ(at("InterstitialPacingService.InitConfig") + 1, at("InterstitialPacingService.InitTimestamp"));
    // The cross-promotion rewards load last of the services; only the store's pending-purchase grants,
    // which need every balance loaded, run after them.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "CrossPromoteService.LoadRewards");
    EXPECT_EQ(order.back(), "StorePurchaseGrants");

    (void)InstallAds({});
    SetTable("BonusReward_cs_Config", R"([{"RewardID": 1, "RewardType": 1, "RewardCount": 500}])");
    // The table and the clock must be in place before Init, which reads both. The clock is in
    // milliseconds, so 1'700'000'000'000 comes back below as 1'700'000'000.0 seconds.
    ScopedWallClock clock(1'700'000'000'000);
    GameDataService::Instance().Init();
    EXPECT_EQ(InterstitialPacingService::Instance().Thresholds(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(InterstitialPacingService::Instance().LastShownSeconds(), 1'700'000'000.0);
    EXPECT_EQ(CrossPromoteService::Instance().GetPromoteReward().count, 500);
}

TEST_F(WiringTest, ACountedVideoMakesThePolicyReadItsSettingsAndAResumeAsksForTheSplash) {
    (void)InstallAds({});
    // The count is compared with its earlier value, because the policy may have read its settings
    // before this point.
    const int before = AdPolicyService::Instance().ReadCount();
    PlayStatsService::Instance().AddVideoAd();
    EXPECT_EQ(AdPolicyService::Instance().ReadCount(), before + 1);

    auto sdk = std::make_shared<RecordingSdk>();
    InstallAdSdk(sdk);
    GlobalState::WithoutSdk = false;
    StartAds();
    SetRemote("isHotStaringForSplash", "1");
    ShowSplashOnResume();
    // The id is 5 and the second argument is empty, which is why nothing follows the comma.
    EXPECT_EQ(sdk->calls.back(), "ShowQX9NYAdsFunc(5,)");
}

}  // namespace
}  // namespace game::testing
