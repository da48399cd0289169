// tests/progression/weapons/weapon_fixture.h: a small gun table for the shop: two automatic and one sniper
// gun owned, and locked guns for every way of obtaining one, with mixed upgrade currencies.
#pragma once

#include <memory>
#include <string_view>

#include "battle/player/data/weapon_loadout_data.h"
#include "progression/weapons/weapon_shop_service.h"
#include "tests/progression/progression_fixture.h"

namespace game::testing {

// 1, 8 automatic and 2 sniper owned; 3 gold 500, 4 diamonds 50, 5 at level 5, 6 sign-in day 3, 7 push offer.
inline constexpr std::string_view kShopGuns = R"([
    {"Gun_cs_ID": 1, "Gun_cs_Name": "Rook", "Shoot_cs_Type": 1, "Unl_cs_ock": 0, "GunPrefab_cs_Name": "Gun_1"},
    {"Gun_cs_ID": 2, "Gun_cs_Name": "Heron", "Shoot_cs_Type": 2, "Unl_cs_ock": 0, "GunPrefab_cs_Name": "Gun_2"},
    {"Gun_cs_ID": 3, "Gun_cs_Name": "Lark", "Shoot_cs_Type": 1, "Unl_cs_ock": 1},
    {"Gun_cs_ID": 4, "Gun_cs_Name": "Kite", "Shoot_cs_Type": 2, "Unl_cs_ock": 1},
    {"Gun_cs_ID": 5, "Gun_cs_Name": "Wren", "Shoot_cs_Type": 1, "Unl_cs_ock": 1},
    {"Gun_cs_ID": 6, "Gun_cs_Name": "Crow", "Shoot_cs_Type": 1, "Unl_cs_ock": 1},
    {"Gun_cs_ID": 7, "Gun_cs_Name": "Swift", "Shoot_cs_Type": 2, "Unl_cs_ock": 1},
    {"Gun_cs_ID": 8, "Gun_cs_Name": "Rook II", "Shoot_cs_Type": 1, "Unl_cs_ock": 0}
])";

// Gun 1 (and its twin 8): attack 10 + 2 L (max 2), interval 0.1, magazine 30 + 5 L (max 1): 3 upgrades.
// Gun 2: attack 100 + 10 L (max 1), magazine 5, zoom 2 + 1 L (max 1): 2 upgrades.
// Gun 3: attack 20 + 5 L (max 2), interval 0.05: 2 upgrades, but only the level-1 cost row exists.
inline constexpr std::string_view kShopAbilities = R"([
    {"Gun_cs_ID": 1, "Attack_cs_Original": 10.0, "Attack_cs_AddedValue": 2.0, "AttackUplv_cs_MaxTimes": 2,
     "ShootSpeed_cs_Original": 0.1, "Magazine_cs_Original": 30, "Magazine_cs_AddedValue": 5,
     "MagazineUplv_cs_MaxTimes": 1, "SniperLens_cs_Original": 1.0},
    {"Gun_cs_ID": 2, "Attack_cs_Original": 100.0, "Attack_cs_AddedValue": 10.0, "AttackUplv_cs_MaxTimes": 1,
     "ShootSpeed_cs_Original": 1.0, "Magazine_cs_Original": 5, "SniperLens_cs_Original": 2.0,
     "SniperLens_cs_AddedValue": 1.0, "SniperLens_cs_UplvMaxTimes": 1},
    {"Gun_cs_ID": 3, "Obtain_cs_Type": 0, "CostCount_cs_OrLvOrDate": 500, "Attack_cs_Original": 20.0,
     "Attack_cs_AddedValue": 5.0, "AttackUplv_cs_MaxTimes": 2, "ShootSpeed_cs_Original": 0.05,
     "Magazine_cs_Original": 30, "SniperLens_cs_Original": 1.0},
    {"Gun_cs_ID": 4, "Obtain_cs_Type": 1, "CostCount_cs_OrLvOrDate": 50, "Attack_cs_Original": 300.0,
     "ShootSpeed_cs_Original": 1.5, "Magazine_cs_Original": 4, "SniperLens_cs_Original": 3.0},
    {"Gun_cs_ID": 5, "Obtain_cs_Type": 2, "CostCount_cs_OrLvOrDate": 5, "Attack_cs_Original": 15.0,
     "ShootSpeed_cs_Original": 0.1, "Magazine_cs_Original": 30, "SniperLens_cs_Original": 1.0},
    {"Gun_cs_ID": 6, "Obtain_cs_Type": 3, "CostCount_cs_OrLvOrDate": 3, "Attack_cs_Original": 15.0,
     "ShootSpeed_cs_Original": 0.1, "Magazine_cs_Original": 30, "SniperLens_cs_Original": 1.0},
    {"Gun_cs_ID": 7, "Obtain_cs_Type": 4, "Attack_cs_Original": 150.0, "ShootSpeed_cs_Original": 1.0,
     "Magazine_cs_Original": 5, "SniperLens_cs_Original": 2.0},
    {"Gun_cs_ID": 8, "Attack_cs_Original": 10.0, "Attack_cs_AddedValue": 2.0, "AttackUplv_cs_MaxTimes": 2,
     "ShootSpeed_cs_Original": 0.1, "Magazine_cs_Original": 30, "Magazine_cs_AddedValue": 5,
     "MagazineUplv_cs_MaxTimes": 1, "SniperLens_cs_Original": 1.0}
])";

// Gun 1 all gold; gun 2 diamonds then gold; gun 3 one row only; gun 8 gold.
inline constexpr std::string_view kShopCosts = R"([
    {"Gun_cs_ID": 1, "Lev_cs_el": 1, "Consume_cs_Type": 0, "Consume_cs_Count": 100},
    {"Gun_cs_ID": 1, "Lev_cs_el": 2, "Consume_cs_Type": 0, "Consume_cs_Count": 200},
    {"Gun_cs_ID": 1, "Lev_cs_el": 2, "Consume_cs_Type": 1, "Consume_cs_Count": 9},
    {"Gun_cs_ID": 1, "Lev_cs_el": 3, "Consume_cs_Type": 0, "Consume_cs_Count": 300},
    {"Gun_cs_ID": 2, "Lev_cs_el": 1, "Consume_cs_Type": 1, "Consume_cs_Count": 10},
    {"Gun_cs_ID": 2, "Lev_cs_el": 2, "Consume_cs_Type": 0, "Consume_cs_Count": 20},
    {"Gun_cs_ID": 3, "Lev_cs_el": 1, "Consume_cs_Type": 0, "Consume_cs_Count": 50},
    {"Gun_cs_ID": 8, "Lev_cs_el": 1, "Consume_cs_Type": 0, "Consume_cs_Count": 100},
    {"Gun_cs_ID": 8, "Lev_cs_el": 2, "Consume_cs_Type": 0, "Consume_cs_Count": 200},
    {"Gun_cs_ID": 8, "Lev_cs_el": 3, "Consume_cs_Type": 0, "Consume_cs_Count": 300}
])";

class ShopTest : public ProgressionTest {
protected:
    ShopTest() { WeaponShopService::ResetForTests(); }
    ~ShopTest() override { WeaponShopService::ResetForTests(); }

    // Saved upgrade counts (gun, attack, fire rate, magazine, scope) before the shop starts.
    void SaveCounts(int gunId, int attack, int fireRate, int magazine, int scope) {
        saveData.SetWeaponAttrUpgrades(gunId, 0, attack);
        saveData.SetWeaponAttrUpgrades(gunId, 1, fireRate);
        saveData.SetWeaponAttrUpgrades(gunId, 2, magazine);
        saveData.SetWeaponAttrUpgrades(gunId, 3, scope);
    }
    // Every offered attribute of the fixture's owned guns at its maximum.
    void MaxOwnedGuns() {
        SaveCounts(1, 2, 0, 1, 0);
        SaveCounts(8, 2, 0, 1, 0);
        SaveCounts(2, 1, 0, 0, 1);
    }

    // The loadout and the shop over the given tables and this test's preferences file.
    WeaponShopService& Start(const ConfigLoader& config) {
        loadout = std::make_unique<WeaponLoadoutData>();
        loadout->Init(config, prefs.Store(), saveData);
        WeaponShopService& shop = WeaponShopService::Instance();
        shop.Init(config, *loadout, saveData);
        WeaponShopHooks hooks;
        hooks.showUnlock = [this](int gunId) { shown.push_back(gunId); };
        hooks.commitSave = [this] { return Commit(); };
        hooks.playSound = [this](std::string_view name) { sounds.emplace_back(name); };
        shop.SetHooks(hooks);
        return shop;
    }
    WeaponShopService& StartFixture() { return Start(*tables); }

    std::unique_ptr<ConfigLoader> tables = FixtureTables({{"Gun_cs_Config", kShopGuns},
                                                          {"GunAbility_cs_Config", kShopAbilities},
                                                          {"GunLvConsume_cs_Config", kShopCosts}});
    std::unique_ptr<WeaponLoadoutData> loadout;
    std::vector<int> shown;
    std::vector<std::string> sounds;
};

}  // namespace game::testing
