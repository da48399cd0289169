/*
 * Checks the start values of the static game state and that one reset call brings them back. The
 * state is shared by the whole process, so the first check needs a fresh process or earlier tests
 * that restored what they changed. The same list of expectations runs before the changes and after
 * the reset. A second test pins constants that other values must agree with.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/global_state.h"

namespace {

using game::GameModeKind;
using game::GlobalState;

void ExpectStartValues() {
    EXPECT_EQ(GlobalState::AdVideoId, "4");
    EXPECT_EQ(GlobalState::AdSplashId, "5");
    EXPECT_FALSE(GlobalState::StoreLink.empty());
    EXPECT_FALSE(GlobalState::WithoutSdk);
    EXPECT_FALSE(GlobalState::IsTestMode);
    EXPECT_FALSE(GlobalState::IsAdReady);
    EXPECT_FALSE(GlobalState::IsShakeOn);  // the three switches read false until the saved data is loaded
    EXPECT_FALSE(GlobalState::IsSoundOn);
    EXPECT_FALSE(GlobalState::IsMusicOn);
    EXPECT_FALSE(GlobalState::IsPass);
    EXPECT_EQ(GlobalState::ContinueCount, 0);
    EXPECT_EQ(GlobalState::GameState, "");
    EXPECT_EQ(GlobalState::Gold, 0.0);
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_EQ(GlobalState::CurrentSceneName, "");
    EXPECT_EQ(GlobalState::SceneToLoad, "Major");
    EXPECT_EQ(GlobalState::LoadingScreen.InstanceId(), 0);  // empty: no loading screen yet
    EXPECT_TRUE(GlobalState::ReloadOnWeaponSwitch);
    EXPECT_EQ(GlobalState::GameMode, GameModeKind::Campaign);
    // Without a download the remote configuration is an empty object, never null.
    EXPECT_TRUE(GlobalState::RemoteConfig.is_object());
    EXPECT_TRUE(GlobalState::RemoteConfig.empty());
}

TEST(GlobalState, StartsWithEveryDefaultAndResetRestoresThem) {
    ExpectStartValues();  // what a fresh process sees, before any test touched it
    // Each value set here differs from its default; otherwise the second check would pass even if
    // the reset skipped the field. A new field needs a line here as well as one in
    // ExpectStartValues.
    GlobalState::AdVideoId = "x";
    GlobalState::IsSoundOn = true;
    GlobalState::Gold = 1.5e6;
    GlobalState::Diamonds = 30;
    GlobalState::SceneToLoad = "Level01";
    GlobalState::GameMode = GameModeKind::SideMode;
    // JSON null is not an object, so this shows that the reset puts the empty object back.
    GlobalState::RemoteConfig = nullptr;
    GlobalState::ReloadOnWeaponSwitch = false;
    GlobalState::ResetToDefaults();
    ExpectStartValues();
}

TEST(GlobalState, ConstantsHoldThePlacementIdsAndLayers) {
    EXPECT_STREQ(GlobalState::AdNativeId, "1");
    EXPECT_STREQ(GlobalState::AdBannerId, "2");
    EXPECT_STREQ(GlobalState::AdInterstitialId, "3");
    EXPECT_EQ(GlobalState::UiLayerIds, (std::array<int, 9>{20, 50, 60, 80, 90, 100, 110, 130, 140}));
    EXPECT_EQ(GlobalState::SceneLayerIds, (std::array<int, 4>{70, 75, 85, 120}));
    EXPECT_EQ(std::string(GlobalState::AdAppKey).size(), 6u);
    EXPECT_EQ(std::string(GlobalState::AdAppSecret).size(), 9u);
    // Pins the numbers behind the names, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(GameModeKind::Campaign), 0);
    EXPECT_EQ(static_cast<int>(GameModeKind::SideMode), 1);
}

}  // namespace
