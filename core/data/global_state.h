// core/data/global_state.h: process-wide state many subsystems read directly: ad placement ids, the settings
// switches, cached gold and diamonds, the loading chain's scene names, the game state, battle flags, the game
// mode and the remote configuration. Main thread only; nothing here is saved as such.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"

namespace game {

class LoadingScreen;  // core/app; set when the loading screen is created

enum class GameModeKind { Campaign = 0, SideMode = 1 };

struct GlobalState {
    // Constants.
    static constexpr const char* AdNativeId = "1";
    static constexpr const char* AdBannerId = "2";
    static constexpr const char* AdInterstitialId = "3";
    static constexpr std::array<int, 9> UiLayerIds{20, 50, 60, 80, 90, 100, 110, 130, 140};
    static constexpr std::array<int, 4> SceneLayerIds{70, 75, 85, 120};
    // Placeholders for the ad SDK's application key and secret; nothing reads them.
    static constexpr const char* AdAppKey = "appkey";
    static constexpr const char* AdAppSecret = "appsecret";

    // Fields, with their start values (see ResetToDefaults).
    static std::string AdVideoId;         // "4": every rewarded-video request and availability test
    static std::string AdSplashId;        // "5": shown on every resume
    static std::string StoreLink;         // the game's store page, opened by the rate prompt
    static bool WithoutSdk;               // false
    static bool IsTestMode;               // false
    static bool IsAdReady;                // false until the ad SDK reports it was created
    static bool IsShakeOn;                // false until the saved data is loaded
    static bool IsSoundOn;                // false until the saved data is loaded
    static bool IsMusicOn;                // false until the saved data is loaded
    static bool IsPass;                   // false: the current level was passed in this battle
    static int ContinueCount;             // 0: continues used in this battle
    static std::string GameState;         // "": the last game-flow notification name
    static double Gold;                   // 0: the player's gold, changed only through the wallet
    static int Diamonds;                  // 0: the player's diamonds, changed only through the wallet
    static std::string CurrentSceneName;  // "": the battle scene that finished loading last
    static std::string SceneToLoad;       // "Major": the scene LoadScene switches to
    static engine::Handle<game::LoadingScreen>
        LoadingScreen;                   // weak: empty until created, and after it is gone
    static bool ReloadOnWeaponSwitch;    // true: a switch reloads the new gun when its magazine is empty
    static GameModeKind GameMode;        // Campaign
    static nlohmann::json RemoteConfig;  // an empty object (never null) until a download succeeds

    // Puts every field back to its start value (what a fresh process sees); for tests.
    static void ResetToDefaults();
};

}  // namespace game
