/*
 * Checks which guns the player carries, lends and holds, and how their ammunition is counted and
 * reported. Init reads the saved ids and builds the gun tables; equipment is what gets saved, a
 * trial only covers its slot until ResetTrial, and the gun in hand is switched between the two
 * slots. Ammunition is kept as one count for the gun in hand and one for the other, so a switch is
 * followed by a swap of the counts. Notices are checked by listening on the facade.
 */
#include "battle/player/data/weapon_loadout_data.h"

#include <gtest/gtest.h>

#include "battle/player/data/player_notifications.h"
#include "battle/player/data/weapon_fire_param_service.h"
#include "engine/core/log.h"
#include "tests/battle/player/data/player_data_fixture.h"
#include "tests/battle/player/data/weapon_fixture.h"

namespace game::testing {
namespace {

using engine::LogCapture;

// Holds only the tables. Each test builds its own loadout, since several must write saved ids or
// set hooks before Init runs.
class LoadoutTest : public PlayerDataTest {
protected:
    std::unique_ptr<ConfigLoader> tables =
        FixtureTables({{"Gun_cs_Config", kFixtureGuns}, {"GunAbility_cs_Config", kFixtureAbilities}});
};

// [ammo, true, 0.0f, other, false], the body every ammunition notice carries.
void ExpectAmmoBody(const BodyLog::Heard& heard, int ammo, int other) {
    EXPECT_EQ(heard.name, PlayerNotification::BattleHudAmmo);
    ASSERT_EQ(heard.bodys.size(), 5u);
    EXPECT_EQ(heard.bodys[0].AsInt(), ammo);
    EXPECT_TRUE(heard.bodys[1].AsBool());
    // The kind is checked as well as the value, because listeners depend on the element being a
    // float and not an integer zero.
    EXPECT_TRUE(heard.bodys[2].Is(BodyKind::Float));
    EXPECT_FLOAT_EQ(heard.bodys[2].AsFloat(), 0.0f);
    EXPECT_EQ(heard.bodys[3].AsInt(), other);
    EXPECT_FALSE(heard.bodys[4].AsBool());
}

TEST_F(LoadoutTest, SavedIdsPickTheEquipmentAndMissingOnesFallBackToTheDefaultGuns) {
    struct Case {
        const char* name;
        int savedMain;  // 0: nothing saved
        int savedSecondary;
        int main;
        int secondary;
        bool logged;
    };
    // With nothing saved the first unlocked gun of each kind is taken: 6 and not 5, which is
    // locked, and then 7. Only a saved id that is missing from the table is logged; an absent key
    // falls back silently, and each slot falls back by itself.
    const Case cases[] = {
        {"fresh install", 0, 0, 6, 7, false},
        {"saved ids", 8, 9, 8, 9, false},
        {"locked guns may be saved", 5, 9, 5, 9, false},
        {"main gone from the table", 99, 9, 6, 9, true},
        {"secondary gone from the table", 8, 99, 8, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempPrefs file;
        SaveDataStore store(file.Store());
        if (c.savedMain != 0) file.Store().SetInt("SetUpToGunInGameMain", c.savedMain);
        if (c.savedSecondary != 0) file.Store().SetInt("SetUpToGunInGameSecond", c.savedSecondary);
        LogCapture log;
        WeaponLoadoutData loadout;
        loadout.Init(*tables, file.Store(), store);
        EXPECT_EQ(loadout.GetEquippedMainId(), c.main);
        EXPECT_EQ(loadout.GetCurrentWeaponId(), c.main);
        EXPECT_EQ(loadout.GetEquippedSecondaryId(), c.secondary);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warn, "not in the gun table"), c.logged);
        // The replacement is what the next save writes.
        loadout.Save();
        // The default of -5 differs from every expected id, so a key that was not written cannot
        // pass as a match.
        EXPECT_EQ(file.Reopen().GetInt("SetUpToGunInGameMain", -5), c.main);
        EXPECT_EQ(file.Store().GetInt("SetUpToGunInGameSecond", -5), c.secondary);
    }
}

TEST_F(LoadoutTest, TheShippedTablesEquipTheFirstUnlockedGunOfEachKind) {
    WeaponLoadoutData loadout;
    prefs.Store().SetInt("SetUpToGunInGameMain", 99);  // an id from an older table
    LogCapture log;
    loadout.Init(ShippedTables(), prefs.Store(), saveData);
    EXPECT_EQ(loadout.GetMainId(), 1);
    EXPECT_EQ(loadout.GetSecondaryId(), 2);
    EXPECT_TRUE(log.Contains("saved main gun 99"));
    // Guns 10 and 12 are won at levels 2 and 20.
    EXPECT_EQ(loadout.GetLevelUnlockTable().size(), 2u);
    EXPECT_EQ(loadout.GetLevelUnlockTable().at(2).GunId, 10);
    EXPECT_EQ(loadout.GetLevelUnlockTable().at(20).GunId, 12);
}

TEST_F(LoadoutTest, WithNoUnlockedGunOfAKindTheSlotStaysEmpty) {
    const auto lockedOnly =
        FixtureTables({{"Gun_cs_Config", R"([{"Gun_cs_ID": 3, "Shoot_cs_Type": 1, "Unl_cs_ock": 1},
                                                                {"Gun_cs_ID": 4, "Shoot_cs_Type": 2, "Unl_cs_ock": 0}])"}});
    WeaponLoadoutData loadout;
    loadout.Init(*lockedOnly, prefs.Store(), saveData);
    // An empty slot is marked by -1. The locked gun 3 is not taken, and the sniper slot is still
    // filled on its own.
    EXPECT_EQ(loadout.GetEquippedMainId(), -1);
    EXPECT_EQ(loadout.GetEquippedSecondaryId(), 4);
}

TEST_F(LoadoutTest, AnIdOutsideTheTablesReadsEmptyRowsNeverAnotherGuns) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    // Capturing starts after Init, so the single line counted below comes from the lookups. They
    // go through three different getters and still share one report.
    LogCapture log;
    EXPECT_EQ(loadout.GetGunConfig(42).GunId, 0);
    EXPECT_EQ(loadout.GetAbilityRow(42).GunId, 0);
    EXPECT_FLOAT_EQ(loadout.GetWeaponData(42).GetBattleAttack(), 0.0f);
    EXPECT_EQ(loadout.GetWeaponData(42).GetBattleMagazine(), 0);
    EXPECT_EQ(log.Count("gun 42"), 1);  // once per id, however often it is asked
}

TEST_F(LoadoutTest, TrialsReplaceTheirSlotWhileTheirFlagIsSet) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    loadout.SetTrialMainGun(8);
    EXPECT_TRUE(loadout.IsTrialActive());
    EXPECT_TRUE(loadout.IsMainTrialActive());
    EXPECT_FALSE(loadout.IsSecondaryTrialActive());
    EXPECT_EQ(loadout.GetMainId(), 8);
    EXPECT_EQ(loadout.GetSecondaryId(), 7);
    // IsEquipped looks at the player's own equipment and not at the trial, so gun 6 stays equipped
    // while gun 8 is being used in its place.
    EXPECT_TRUE(loadout.IsEquipped(6));
    EXPECT_FALSE(loadout.IsEquipped(8));
    loadout.SetTrialSecondaryGun(9);
    EXPECT_EQ(loadout.GetSecondaryId(), 9);
    loadout.ResetTrial();
    EXPECT_EQ(loadout.GetMainId(), 6);
    EXPECT_EQ(loadout.GetSecondaryId(), 7);
}

TEST_F(LoadoutTest, EquippingAndSwitchingDecideWhichGunTheNextBattleStartsWith) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    // The second argument is 1 for the main slot and 2 for the sniper slot, the same numbers as
    // the shoot type in the gun table. The slot equipped last is the one the next battle starts
    // with.
    loadout.EquipWeapon(9, 2);
    EXPECT_EQ(loadout.GetEquippedSecondaryId(), 9);
    EXPECT_TRUE(loadout.StartsWithSecondary());
    loadout.EquipWeapon(8, 1);
    EXPECT_EQ(loadout.GetEquippedMainId(), 8);
    EXPECT_FALSE(loadout.StartsWithSecondary());

    loadout.SetWeaponInHand(loadout.GetMainId());
    loadout.SwitchCurrentWeapon();
    EXPECT_EQ(loadout.GetCurrentWeaponId(), 9);
    EXPECT_TRUE(loadout.IsSniperInHand());
    // A switch takes two calls in this order: SwitchCurrentWeapon changes the gun in hand, then
    // SwapAmmoOnSwitch exchanges the counts. The starting slot is checked after both.
    loadout.SwapAmmoOnSwitch();
    EXPECT_TRUE(loadout.StartsWithSecondary());
    loadout.SwitchCurrentWeapon();
    EXPECT_EQ(loadout.GetCurrentWeaponId(), 8);
    loadout.SwapAmmoOnSwitch();
    EXPECT_FALSE(loadout.StartsWithSecondary());

    // A lent sniper is never the gun to start the next battle with.
    loadout.SetTrialSecondaryGun(7);
    // The lent gun 7 stands in for the equipped gun 9 here. The same two calls set the flag to
    // true above, when the sniper was the player's own.
    loadout.SwitchCurrentWeapon();
    EXPECT_EQ(loadout.GetCurrentWeaponId(), 7);
    loadout.SwapAmmoOnSwitch();
    EXPECT_FALSE(loadout.StartsWithSecondary());
}

TEST_F(LoadoutTest, AmmunitionFillsSwapsAndRunsDownToZeroWithANoticeEachTime) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    const auto hud = ListenBodies({std::string(PlayerNotification::BattleHudAmmo)});

    loadout.RefillAllAmmo();  // rifle 30 in hand, sniper 5
    EXPECT_EQ(loadout.GetAmmo(), 30);
    EXPECT_EQ(loadout.GetOtherAmmo(), 5);
    EXPECT_TRUE(loadout.IsMagazineFull());
    ASSERT_EQ(hud->heard.size(), 1u);
    ExpectAmmoBody(hud->heard[0], 30, 5);

    loadout.ConsumeAmmo();
    ExpectAmmoBody(hud->heard.back(), 29, 5);
    EXPECT_FALSE(loadout.IsMagazineFull());

    loadout.SwitchCurrentWeapon();
    loadout.SwapAmmoOnSwitch();
    // The body puts the gun in hand first: the sniper's 5 moves to the front and the rifle's 29,
    // one shot already spent, becomes the other count.
    ExpectAmmoBody(hud->heard.back(), 5, 29);
    for (int i = 0; i < 7; ++i) loadout.ConsumeAmmo();  // two more than the magazine holds
    EXPECT_EQ(loadout.GetAmmo(), 0);
    EXPECT_TRUE(loadout.IsAmmoEmpty());
    ExpectAmmoBody(hud->heard.back(), 0, 29);

    const std::size_t before = hud->heard.size();
    loadout.ReloadAmmo();  // a reload completing sends nothing
    EXPECT_EQ(loadout.GetAmmo(), 5);
    EXPECT_EQ(hud->heard.size(), before);
    // These are magazine sizes and not the rounds left, so the main one reads 30 although the
    // rifle still has 29.
    EXPECT_EQ(loadout.GetMainMagazine(), 30);
    EXPECT_EQ(loadout.GetSecondaryMagazine(), 5);
}

TEST_F(LoadoutTest, UnlimitedAmmoLeavesTheCountAndSendsNothing) {
    WeaponLoadoutData loadout;
    bool unlimited = true;
    WeaponLoadoutHooks hooks;
    // The flag is captured by reference, so changing it later in the test takes effect at the next
    // shot; the loadout has to ask the hook each time and may not keep the first answer.
    hooks.isUnlimitedAmmo = [&unlimited] { return unlimited; };
    loadout.SetHooks(std::move(hooks));
    loadout.Init(*tables, prefs.Store(), saveData);
    loadout.RefillAllAmmo();
    const auto hud = ListenBodies({std::string(PlayerNotification::BattleHudAmmo)});
    loadout.ConsumeAmmo();
    EXPECT_EQ(loadout.GetAmmo(), 30);
    EXPECT_TRUE(hud->heard.empty());
    unlimited = false;
    loadout.ConsumeAmmo();
    EXPECT_EQ(loadout.GetAmmo(), 29);
    EXPECT_EQ(hud->heard.size(), 1u);
}

TEST_F(LoadoutTest, OnTrialTheBattleMagazineIsTheMaximumLevelOne) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    saveData.SetWeaponAttrUpgrades(6, 2, 3);
    loadout.RefillAllAmmo();
    EXPECT_EQ(loadout.GetAmmo(), 45);  // 30 + 5 x 3
    // Lending the gun that is already equipped still counts as a trial. The refill then uses all
    // four magazine upgrades, 30 + 5 x 4 = 50, and not the three saved ones.
    loadout.SetTrialMainGun(6);
    loadout.RefillAllAmmo();
    EXPECT_EQ(loadout.GetAmmo(), 50);
}

TEST_F(LoadoutTest, ShotIntervalAndBulletSpeedComeFromTheGunUnlessTuned) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    // The service is a singleton, so a tuning source left in place would reach later tests.
    // Passing nullptr at the end removes it and also shows that the gun's own values return.
    WeaponFireParamService& params = WeaponFireParamService::Instance();
    saveData.SetWeaponAttrUpgrades(6, 1, 1);
    EXPECT_FLOAT_EQ(params.GetShotInterval(loadout, 6), 0.015f);
    EXPECT_FLOAT_EQ(params.GetShotInterval(loadout, 7), 1.0f);
    EXPECT_DOUBLE_EQ(params.GetBulletSpeed(loadout.GetGunConfig(7)), 600.0);

    params.SetTuningSource([] { return DebugFireTuning{.interval = 0.5f, .bulletSpeed = 42}; });
    EXPECT_FLOAT_EQ(params.GetShotInterval(loadout, 6), 0.5f);
    EXPECT_DOUBLE_EQ(params.GetBulletSpeed(loadout.GetGunConfig(7)), 42.0);
    // An interval of zero switches the whole tuning off, bullet speed included.
    params.SetTuningSource([] { return DebugFireTuning{.interval = 0.0f, .bulletSpeed = 42}; });
    EXPECT_DOUBLE_EQ(params.GetBulletSpeed(loadout.GetGunConfig(7)), 600.0);  // speed alone does nothing
    params.SetTuningSource(nullptr);
    EXPECT_FLOAT_EQ(params.GetShotInterval(loadout, 6), 0.015f);
}

TEST_F(LoadoutTest, AFullyUpgradedGunOrATrialSlotLoadsTheMaxModel) {
    WeaponLoadoutData loadout;
    loadout.Init(ShippedTables(), prefs.Store(), saveData);
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Main), "Gun_M4A1");
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Secondary), "Gun_Kar98k");
    const GunAbilityConfigRow& rifle = loadout.GetAbilityRow(1);
    // The limits are read from the shipped row, so a change in the table does not break the test.
    // Kinds 0, 1 and 2 are all that an automatic gun offers, and the model changes only when the
    // last of them is full.
    saveData.SetWeaponAttrUpgrades(1, 0, rifle.AttackMaxUpgrades);
    saveData.SetWeaponAttrUpgrades(1, 1, rifle.FireRateMaxUpgrades);
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Main), "Gun_M4A1");  // the magazine is still open
    saveData.SetWeaponAttrUpgrades(1, 2, rifle.MagazineMaxUpgrades);
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Main), "Gun_M4A1_MAX");
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Secondary), "Gun_Kar98k");  // each slot follows its own gun

    loadout.SetTrialSecondaryGun(9);
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Secondary), "Gun_AWM_MAX");
    loadout.ResetTrial();
    EXPECT_EQ(loadout.GetGunModelName(GunSlot::Secondary), "Gun_Kar98k");
}

TEST_F(LoadoutTest, RebuildingKeepsEachGunsWeaponData) {
    WeaponLoadoutData loadout;
    loadout.Init(*tables, prefs.Store(), saveData);
    // The address is kept to show that code holding a pointer or reference to a gun can go on
    // using it after the tables are rebuilt.
    const WeaponData* before = &loadout.GetWeaponData(7);
    loadout.BuildGunTables(*tables);
    EXPECT_EQ(&loadout.GetWeaponData(7), before);
    EXPECT_EQ(loadout.GetWeaponDataTable().size(), 5u);

    // Initialised again over another save, the guns read their counts from the new one.
    TempPrefs other;
    SaveDataStore otherSave(other.Store());
    otherSave.SetWeaponAttrUpgrades(7, 0, 2);
    // Init has to point the existing gun objects at the new save without creating new ones. Two
    // attack upgrades from that save give 100 + 10 x 2 = 120.
    loadout.Init(*tables, other.Store(), otherSave);
    EXPECT_EQ(&loadout.GetWeaponData(7), before);
    EXPECT_FLOAT_EQ(loadout.GetWeaponData(7).GetCurAttack(), 120.0f);
}

}  // namespace
}  // namespace game::testing
