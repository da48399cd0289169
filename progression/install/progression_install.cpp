#include "progression/install/progression_install.h"

#include "battle/enemies/waves/enemy_wave_plan_service.h"
#include "battle/player/service/player_service.h"
#include "core/app/game_bootstrap.h"
#include "core/data/config_loader.h"
#include "core/data/save_data_store.h"
#include "engine/core/log.h"
#include "progression/skins/skin_shop_service.h"
#include "progression/skins/skin_shop_views.h"
#include "progression/weapons/weapon_shop_service.h"
#include "progression/weapons/weapon_shop_views.h"

namespace game {

void StartProgressionServices() {
    PlayerService& player = PlayerService::Instance();
    if (!player.HasData()) {
        engine::Log::Warn("progression: the player's saved state is missing; the weapon shop stays closed");
    } else {
        WeaponShopService& shop = WeaponShopService::Instance();
        shop.Init(ConfigLoader::Instance(), player.Loadout(), SaveDataStore::Instance());
    }
    SkinShopService::Instance().BuildSkinTable(ConfigLoader::Instance(), SaveDataStore::Instance());
}

std::vector<std::shared_ptr<void>> InstallProgressionServices() {
    WeaponShopHooks hooks;
    hooks.showUnlock = [](int gunId) { ShowWeaponUnlock(gunId); };
    WeaponShopService::Instance().SetHooks(std::move(hooks));
    GameBootstrap::SetStartServicesHook(&StartProgressionServices);
    SkinShopMediator::SetPlayerSource([]() -> PlayerData* {
        PlayerService& player = PlayerService::Instance();
        return player.HasData() ? &player.Data() : nullptr;
    });
    EnemyWavePlanService::Instance().SetBestMainGunSource([] {
        const WeaponShopService& shop = WeaponShopService::Instance();
        if (!shop.IsInitialised()) return BestMainGun{};
        return BestMainGun{.fireInterval = shop.GetBestMainGunFireRate(),
                           .attack = shop.GetBestMainGunAttack()};
    });
    std::vector<std::shared_ptr<void>> tokens;
    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) {
        GameBootstrap::SetStartServicesHook({});
        SkinShopMediator::SetPlayerSource({});
        EnemyWavePlanService::Instance().SetBestMainGunSource({});
        WeaponShopService::Instance().SetHooks({});
    }));
    return tokens;
}

}  // namespace game
