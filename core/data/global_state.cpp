/*
 * Defines the storage and start values of state shared by the whole process. The start values are
 * written twice, at the definitions and again in ResetToDefaults, so a field added or changed in
 * one place needs the same edit in the other. The strings that start non-empty take both from one
 * constant.
 */
#include "core/data/global_state.h"

namespace game {

namespace {

constexpr const char* kAdVideoId = "4";
constexpr const char* kAdSplashId = "5";
constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.bulwark.covershooter";
constexpr const char* kSceneToLoad = "Major";

}  // namespace

// Built by dynamic initialisation, whose order across source files is not fixed, so a static
// initialiser elsewhere must not read these strings.
std::string GlobalState::AdVideoId = kAdVideoId;
std::string GlobalState::AdSplashId = kAdSplashId;
std::string GlobalState::StoreLink = kStoreLink;
bool GlobalState::WithoutSdk = false;
bool GlobalState::IsTestMode = false;
bool GlobalState::IsAdReady = false;
bool GlobalState::IsShakeOn = false;
bool GlobalState::IsSoundOn = false;
bool GlobalState::IsMusicOn = false;
bool GlobalState::IsPass = false;
int GlobalState::ContinueCount = 0;
std::string GlobalState::GameState;
double GlobalState::Gold = 0.0;
int GlobalState::Diamonds = 0;
std::string GlobalState::CurrentSceneName;
std::string GlobalState::SceneToLoad = kSceneToLoad;
engine::Handle<game::LoadingScreen> GlobalState::LoadingScreen;
bool GlobalState::ReloadOnWeaponSwitch = true;
GameModeKind GlobalState::GameMode = GameModeKind::Campaign;
// json{} would be null; every remote lookup expects an object.
nlohmann::json GlobalState::RemoteConfig = nlohmann::json::object();

void GlobalState::ResetToDefaults() {
    AdVideoId = kAdVideoId;
    AdSplashId = kAdSplashId;
    StoreLink = kStoreLink;
    WithoutSdk = false;
    IsTestMode = false;
    IsAdReady = false;
    IsShakeOn = false;
    IsSoundOn = false;
    IsMusicOn = false;
    IsPass = false;
    ContinueCount = 0;
    GameState.clear();
    Gold = 0.0;
    Diamonds = 0;
    CurrentSceneName.clear();
    SceneToLoad = kSceneToLoad;
    // The handle is weak, so this only forgets the screen and does not destroy it.
    LoadingScreen.Reset();
    ReloadOnWeaponSwitch = true;
    GameMode = GameModeKind::Campaign;
    RemoteConfig = nlohmann::json::object();
}

}  // namespace game
