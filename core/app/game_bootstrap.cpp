#include "core/app/game_bootstrap.h"

#include <locale>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/app/app_facade.h"
#include "core/app/game_data_service.h"
#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/level_config_service.h"
#include "core/data/remote_config_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/fsm_manager.h"
#include "core/notifications/app_notifications.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace {
std::unique_ptr<FsmManager>& EnemyManagerSlot() {
    static std::unique_ptr<FsmManager> slot;
    return slot;
}
std::unique_ptr<FsmManager>& PlayerManagerSlot() {
    static std::unique_ptr<FsmManager> slot;
    return slot;
}
GameBootstrap::Hooks& HookSlot() {
    static GameBootstrap::Hooks hooks;
    return hooks;
}
std::function<void()>& StartServicesSlot() {
    static std::function<void()> start;
    return start;
}
bool& WithoutSdkOverride() {
    static bool on = false;
    return on;
}
bool& TestModeOverride() {
    static bool on = false;
    return on;
}
}  // namespace

void GameBootstrap::SetHooks(Hooks hooks) {
    HookSlot() = std::move(hooks);
}
void GameBootstrap::SetStartServicesHook(std::function<void()> start) {
    StartServicesSlot() = std::move(start);
}
void GameBootstrap::SetWithoutSdkOverride(bool on) {
    WithoutSdkOverride() = on;
}
void GameBootstrap::SetTestModeOverride(bool on) {
    TestModeOverride() = on;
}

FsmManager* GameBootstrap::EnemyFsmManager() {
    return EnemyManagerSlot().get();
}
FsmManager* GameBootstrap::PlayerFsmManager() {
    return PlayerManagerSlot().get();
}

void GameBootstrap::ResetForTests() {
    EnemyManagerSlot().reset();
    PlayerManagerSlot().reset();
}

void GameBootstrap::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    for (auto [key, field] : {std::pair{"isTest", &IsTest}, std::pair{"withoutSdk", &WithoutSdk}}) {
        const auto it = props.find(key);
        if (it == props.end()) continue;
        if (it->is_boolean()) {
            *field = it->get<bool>();
        } else {
            ctx.Warn(std::string("GameBootstrap.") + key + " is not a bool; keeping false");
        }
    }
}

void GameBootstrap::OnCreated() {
    // 1. Kept for the whole process: everything that must outlive a battle scene load hangs under it.
    engine::GameObject* root = &GetGameObject();
    while (engine::Transform* parent = root->GetTransform().Parent()) root = &parent->GetGameObject();
    engine::DontDestroyOnLoad(*root);

    // 2. The scene's switches.
    GlobalState::IsTestMode = IsTest || TestModeOverride();
    GlobalState::WithoutSdk = WithoutSdk || WithoutSdkOverride();

    // 3. 60 frames a second. Multitouch and the screen's sleep are phone settings our platform layer lacks.
    engine::World::Current()->Clock().SetTargetFrameRate(60);

    // 4. The second language pass (the loading screen made the first).
    LanguageService::Instance().Init();

    // 5. Numbers are written and read in the invariant form on every thread.
    std::locale::global(std::locale::classic());

    // 6. The ad SDK: the facade's test flag is WithoutSdk; unless it is set, the three placements are
    //    registered and the network is created, which sets GlobalState::IsAdReady.
    if (HookSlot().startAds) HookSlot().startAds();

    // 7. The panels (InstallGame built the facade, with its commands, before any of this ran).
    PanelService::Instance().Init();

    // 8. Every service's saved state, in its fixed order.
    GameDataService::Instance().Init();

    // 9.
    WalletService::Instance().Init();
    // The level service loads its per-level overrides once, while it initialises, and a level's first value
    // wins: so it must read the remote texts in that one pass, not the built-in ones followed by the remote.
    LevelConfigService::Instance().SetOverrideTextSource(
        [] { return RemoteConfigService::Instance().GetLevelOverrideTexts(); });
    LevelConfigService::Instance().Init();

    // 10. Enemies first, then the player: the order the frame ticks them in.
    EnemyManagerSlot() = std::make_unique<FsmManager>();
    PlayerManagerSlot() = std::make_unique<FsmManager>();

    // 11. TODO: start the battle and menu services here, in this order:
    //     FlyingPickupService.RegisterPools, SceneService.Init, StaminaService.Init, FreeDiamondService.Init,
    //     WeaponShopService.Init, DamageDirectionService.Init, TutorialService.Load, BattleSkillService.Load,
    //     BulletHoleService.Init, EffectService.Init, SkinShopService.BuildSkinTable.
    //     The weapon shop and the skin table start through the hook for now.
    if (StartServicesSlot()) StartServicesSlot()();
    engine::Log::Info("bootstrap: the main scene is set up");
}

void GameBootstrap::OnStarted() {
    Facade::Instance().SendNotification(AppNotification::GameSignIn);
}

void GameBootstrap::Tick(float deltaSeconds, float unscaledDeltaSeconds) {
    if (FsmManager* enemies = EnemyFsmManager()) enemies->Update(deltaSeconds, unscaledDeltaSeconds);
    if (FsmManager* player = PlayerFsmManager()) player->Update(deltaSeconds, unscaledDeltaSeconds);
}

void GameBootstrap::OnAppPause(bool paused) {
    if (paused) {
        SaveGame();
        return;
    }
    // On resume the splash ad may show (AdService.ShowSplash(GlobalState::AdSplashId, "")).
    if (HookSlot().onResume) HookSlot().onResume();
}

void GameBootstrap::OnAppFocus(bool /*focused*/) {}

void GameBootstrap::OnAppQuit() {
    SaveGame();
}

void GameBootstrap::SaveGame() {
    GameDataService::Instance().Save();
}

}  // namespace game
