/*
 * Connects the weapon shop, skins, talents and weapon trial to start-up, the battle flow, the ads
 * and the wave planner. InstallProgressionServices only sets hooks; the services themselves load
 * when the bootstrap later runs StartProgressionServices. Hook lambdas look services up when
 * called, so they see the state of that moment. The returned token holds the connection, and
 * releasing it empties the hooks again.
 */
#include "progression/install/progression_install.h"

#include "ads/ad_service.h"
#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/player/service/player_service.h"
#include "core/app/game_bootstrap.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/save_data_store.h"
#include "engine/core/log.h"
#include "progression/skins/skin_shop_service.h"
#include "progression/skins/skin_shop_views.h"
#include "progression/skins/skin_showcase.h"
#include "progression/talents/attribute_upgrade_service.h"
#include "progression/talents/attribute_upgrade_views.h"
#include "progression/trial/try_weapon_views.h"
#include "progression/trial/weapon_trial_service.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_shop_views.h"
#include "progression/weapons/weapon_showcase.h"

namespace game {

namespace {

// A function-local static is built on first use, so setting the callback does not depend on the
// initialisation order of other files.
std::function<void()>& TrialBattleStart() {
    static std::function<void()> start;
    return start;
}

}  // namespace

void SetTrialBattleStart(std::function<void()> startBattle) {
    TrialBattleStart() = std::move(startBattle);
}

void StartProgressionServices() {
    PlayerService& player = PlayerService::Instance();
    // Only the weapon shop needs the player's loadout, so without player data it alone is skipped;
    // skins, talents and the trial still start.
    if (!player.HasData()) {
        engine::Log::Warn("progression: the player's saved state is missing; the weapon shop stays closed");
    } else {
        WeaponShopService& shop = WeaponShopService::Instance();
        shop.Init(ConfigLoader::Instance(), player.Loadout(), SaveDataStore::Instance());
    }
    SkinShopService::Instance().BuildSkinTable(ConfigLoader::Instance(), SaveDataStore::Instance());
    AttributeUpgradeService::Instance().Init(SaveDataStore::Instance());
    WeaponTrialService::Instance().Load(ConfigLoader::Instance(), SaveDataStore::Instance());
}

void ProgressionOnMainScreen() {
    WeaponShopService& shop = WeaponShopService::Instance();
    // The shop is uninitialised when start-up found no player data, and the unlock pass is then
    // skipped.
    if (shop.IsInitialised()) shop.UnlockWeaponsByLevel();
}

void ProgressionOnBattleStart() {
    WeaponShowcase::Instance().HideShowcase();
    SkinShowcase::Instance().HideShowcaseCamera();
    AttributeUpgradeService::Instance().OnBattleStart();
}

void ProgressionOnBattleResult(bool isWin) {
    AttributeUpgradeService::Instance().UpdatePityCounter(isWin);
    // Saved after the pity counter changes, so the stored value includes this battle.
    AttributeUpgradeService::Instance().Save();
    WeaponTrialService::Instance().CountBattle(isWin);
}

namespace {

// The rewarded video of the ad facade, for the talent and trial panels.
bool VideoLoaded(const char* scene) {
    return AdService::Instance().IsLoaded(GlobalState::AdVideoId, scene);
}
void ShowVideo(const char* scene, std::function<void(bool)> done) {
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, scene, std::move(done));
}

}  // namespace

std::vector<std::shared_ptr<void>> InstallProgressionServices() {
    WeaponShopHooks hooks;
    hooks.showUnlock = [](int gunId) { ShowWeaponUnlock(gunId); };
    WeaponShopService::Instance().SetHooks(std::move(hooks));
    GameBootstrap::SetStartServicesHook(&StartProgressionServices);
    // Asks again on each call and gives null while there is no player data, so panels can be wired
    // before the save is loaded.
    const auto playerData = []() -> PlayerData* {
        PlayerService& player = PlayerService::Instance();
        return player.HasData() ? &player.Data() : nullptr;
    };
    SkinShopMediator::SetPlayerSource(playerData);
    // Talents and trial use the same video id; the scene string tells their requests apart and
    // must match between the loaded check and the show call.
    AttributeUpgradeMediator::SetHooks({
        .player = playerData,
        .videoLoaded = [] { return VideoLoaded("ShowAdToUpLv"); },
        .showVideo = [](std::function<void(bool)> done) { ShowVideo("ShowAdToUpLv", std::move(done)); },
    });
    TryWeaponMediator::SetHooks({
        .videoLoaded = [] { return VideoLoaded("TryWeapon"); },
        .showVideo = [](std::function<void(bool)> done) { ShowVideo("TryWeapon", std::move(done)); },
        .startBattle =
            [] {
                // Read when the trial is accepted, so SetTrialBattleStart may be called after
                // installation.
                if (TrialBattleStart()) TrialBattleStart()();
            },
    });
    EnemyWavePlanService::Instance().SetBestMainGunSource([] {
        const WeaponShopService& shop = WeaponShopService::Instance();
        // Without an initialised shop the planner gets a default BestMainGun instead of figures
        // from an empty shop.
        if (!shop.IsInitialised()) return BestMainGun{};
        return BestMainGun{.fireInterval = shop.GetBestMainGunFireRate(),
                           .attack = shop.GetBestMainGunAttack()};
    });
    std::vector<std::shared_ptr<void>> tokens;
    // A shared_ptr built with a deleter runs it even for a null pointer, once the last copy is
    // gone. Dropping the returned vector at once would therefore undo the whole installation.
    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) {
        GameBootstrap::SetStartServicesHook({});
        SkinShopMediator::SetPlayerSource({});
        AttributeUpgradeMediator::SetHooks({});
        SetTrialBattleStart({});
        TryWeaponMediator::SetHooks({});
        EnemyWavePlanService::Instance().SetBestMainGunSource({});
        WeaponShopService::Instance().SetHooks({});
    }));
    return tokens;
}

}  // namespace game
