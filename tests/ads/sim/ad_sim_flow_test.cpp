// The stand-in installed in a headless runtime, under the real facade: init, loads, a rewarded video with
// the app paused and scaled time stopped, and the resume's splash rule, frame by frame.
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/ads_install.h"
#include "ads/interstitial_pacing_service.h"
#include "ads/sdk_flags.h"
#include "ads/sim/ad_sim_install.h"
#include "ads/sim/local_ad_sdk.h"
#include "core/app/app_facade.h"
#include "core/app/game_bootstrap.h"
#include "core/data/global_state.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/runtime/runtime.h"

namespace game {
namespace {

// Records the app's pause hooks with the time scale they saw.
class PauseRecorder final : public engine::ComponentBase<PauseRecorder, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PauseRecorder"; }
    void OnApplicationPause(bool paused) override {
        seen.push_back(std::string(paused ? "pause " : "resume ") +
                       std::to_string(engine::World::Current()->Clock().TimeScale()));
        if (!paused) ShowSplashOnResume();
    }
    std::vector<std::string> seen;
};

class AdSimFlowTest : public ::testing::Test {
protected:
    AdSimFlowTest() {
        AppFacade::ResetForTests();
        AdService::ResetForTests();
        PlayStatsService::ResetForTests();
        InterstitialPacingService::ResetForTests();
        RemoteConfigService::ResetForTests();
        GlobalState::ResetToDefaults();
        SdkFlags::SetAdOnScreen(false);
    }
    ~AdSimFlowTest() override {
        tokens.clear();
        GameBootstrap::SetHooks({});
        AdService::ResetForTests();
        AppFacade::ResetForTests();
        GlobalState::ResetToDefaults();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step();
    }

    engine::Runtime runtime{{.headless = true, .fixedDeltaSeconds = 0.1}};
    std::vector<std::shared_ptr<void>> tokens;
};

TEST_F(AdSimFlowTest, AWatchedVideoPausesTheAppStopsTimeAndPaysOnceAfterTheResume) {
    tokens = InstallAds({});
    for (auto& t : InstallAdSim(runtime, nlohmann::json::parse(R"({"ad_seconds": 2, "seed": 3})")))
        tokens.push_back(t);
    AppFacade::Create();
    GlobalState::RemoteConfig["isHotStaringForSplash"] = "1";
    auto& recorder = engine::GameObject::Create("recorder").AddComponent<PauseRecorder>();
    runtime.GetWorld().Clock().SetTimeScale(0.5f);
    StartAds();
    EXPECT_TRUE(GlobalState::IsAdReady);
    EXPECT_FALSE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));  // init completes after 0.5 s
    Frames(20);  // init, then the three loads (1 s each)
    ASSERT_TRUE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));
    EXPECT_TRUE(AdService::Instance().IsLoaded("3", "interstitial_vorn_battle"));

    std::vector<bool> completions;
    AdService::Instance().ShowVideo("4", "reward_vorn_revive", [&](bool r) { completions.push_back(r); });
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"pause 0.500000"}));
    EXPECT_FLOAT_EQ(runtime.GetWorld().Clock().TimeScale(), 0.0f);
    EXPECT_FALSE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));  // shown: no longer ready
    Frames(25);  // the 2 s ad closes by itself, then Hidden and the completion land
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[1], "resume 0.500000");  // time restored before the resume hooks
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(PlayStatsService::Instance().TodayVideoAds(), 1);
    // The resume came while the video had marked an ad on screen: no splash, and the flag is cleared.
    EXPECT_FALSE(SdkFlags::IsAdOnScreen());
    const std::vector<std::string> trace = InstalledAdSim()->Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnQRBvornHidden(CVVV,true)"), 1);
    Frames(15);
    EXPECT_TRUE(AdService::Instance().IsLoaded("4", "reward_vorn_revive"));  // reloaded after the close
}

}  // namespace
}  // namespace game
