/*
 * Checks the upgradeable attributes of single guns: their value per level, their maxima, the
 * random upgrade pick and the ability score. The guns are reached through a WeaponLoadoutData,
 * which builds them from the tables and knows which slot is on trial, while the upgrade counts
 * live in the SaveDataStore. Tests therefore change a count in the save or start a trial on the
 * loadout, and then ask the same gun object again.
 */
#include "battle/player/data/weapon_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/player/data/weapon_loadout_data.h"
#include "engine/core/log.h"
#include "engine/time/random.h"
#include "tests/battle/player/data/player_data_fixture.h"
#include "tests/battle/player/data/weapon_fixture.h"

namespace game::testing {
namespace {

using Kind = WeaponAttributeKind;

class WeaponDataTest : public PlayerDataTest {
protected:
    // The members below are already constructed when this body runs, so Init can use the tables
    // along with the prefs and save of the base class. The sound hook only records names, which
    // lets a test count the sounds.
    WeaponDataTest() {
        WeaponLoadoutHooks hooks;
        hooks.playSound = [this](std::string_view name) { sounds.emplace_back(name); };
        loadout.SetHooks(std::move(hooks));
        loadout.Init(*tables, prefs.Store(), saveData);
    }
    WeaponData& Gun(int id) { return loadout.GetWeaponData(id); }
    // Writes the save directly and so goes past UpgradeRandomAttribute: no sound is played, and an
    // automatic gun's scope count does not rise along with the other kinds.
    void SetCount(int gun, Kind kind, int count) {
        saveData.SetWeaponAttrUpgrades(gun, static_cast<int>(kind), count);
    }
    int Count(int gun, Kind kind) const {
        return saveData.GetWeaponAttrUpgrades(gun, static_cast<int>(kind));
    }

    std::unique_ptr<ConfigLoader> tables =
        FixtureTables({{"Gun_cs_Config", kFixtureGuns}, {"GunAbility_cs_Config", kFixtureAbilities}});
    WeaponLoadoutData loadout;
    std::vector<std::string> sounds;
};

TEST_F(WeaponDataTest, EachGunHasItsFourAttributesBoundToIt) {
    for (const int id : {5, 6, 7, 8, 9}) {
        const WeaponData& gun = Gun(id);
        EXPECT_EQ(gun.GetWeaponId(), id);
        EXPECT_EQ(gun.GetAttributeCount(), 4u);
        for (const Kind k : {Kind::Attack, Kind::FireRate, Kind::Magazine, Kind::ScopeZoom}) {
            const WeaponAttribute* a = gun.GetAttribute(k);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->GetKind(), k);
            EXPECT_EQ(a->GetWeaponId(), id);
            EXPECT_EQ(a->GetWeaponKind(), gun.GetWeaponKind());
        }
    }
}

TEST_F(WeaponDataTest, ValuesFollowBaseAndStepPerUpgrade) {
    struct Case {
        int gun;
        Kind kind;
        int level;
        float value;
    };
    // Attack of gun 6 at level 4 is 10 + 2 x 4 = 18, and its interval at level 2 is 0.02 - 0.005 x
    // 2 = 0.01. Gun 7 has no interval step, so even level 9 still reads 1.0.
    const Case cases[] = {
        {6, Kind::Attack, 0, 10.0f},   {6, Kind::Attack, 4, 18.0f},   {6, Kind::FireRate, 0, 0.02f},
        {6, Kind::FireRate, 2, 0.01f}, {6, Kind::FireRate, 3, 0.01f},  // 0.005 reports the 0.01 floor
        {6, Kind::FireRate, 4, 0.01f}, {6, Kind::Magazine, 3, 45.0f}, {7, Kind::ScopeZoom, 2, 3.0f},
        {7, Kind::Magazine, 2, 7.0f},  {7, Kind::FireRate, 9, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun * 1000 + static_cast<int>(c.kind) * 100 + c.level);
        EXPECT_FLOAT_EQ(Gun(c.gun).GetAttribute(c.kind)->GetValueAtLevel(c.level), c.value);
    }
    EXPECT_FLOAT_EQ(Gun(7).GetAttribute(Kind::ScopeZoom)->GetLensFovAtLevel(3), 24.0f);
    EXPECT_FLOAT_EQ(Gun(7).GetAttribute(Kind::Attack)->GetLensFovAtLevel(3), 0.0f);
}

TEST_F(WeaponDataTest, TheScopeMaximumOfAnAutomaticGunIsTheSumOfTheOtherMaxima) {
    EXPECT_EQ(Gun(7).GetAttribute(Kind::ScopeZoom)->GetMaxUpgrades(), 4);
    // An automatic gun's scope count rises with each random upgrade of another kind, so its
    // maximum is the total of attack, interval and magazine upgrades, 13 for gun 6. A sniper uses
    // the maximum in its own row.
    EXPECT_EQ(Gun(6).GetAttribute(Kind::ScopeZoom)->GetMaxUpgrades(), 5 + 4 + 4);
}

TEST_F(WeaponDataTest, MaxCurAndBattleValuesFollowTheSavedCountAndTheSlotsTrial) {
    SetCount(6, Kind::Attack, 2);
    SetCount(6, Kind::Magazine, 3);
    SetCount(7, Kind::ScopeZoom, 1);
    const WeaponData& rifle = Gun(6);
    EXPECT_FLOAT_EQ(rifle.GetCurAttack(), 14.0f);
    EXPECT_FLOAT_EQ(rifle.GetMaxAttack(), 20.0f);
    EXPECT_FLOAT_EQ(rifle.GetBattleAttack(), 14.0f);
    EXPECT_EQ(rifle.GetCurMagazine(), 45);
    EXPECT_EQ(rifle.GetBattleMagazine(), 45);
    EXPECT_EQ(rifle.GetMaxMagazine(), 50);

    loadout.SetTrialMainGun(8);
    EXPECT_EQ(loadout.GetMainId(), 8);
    EXPECT_EQ(loadout.GetEquippedMainId(), 6);
    // The flag belongs to the slot: every automatic gun reports a trial, no sniper does.
    for (const int id : {5, 6, 8}) EXPECT_TRUE(Gun(id).IsTrial()) << id;
    for (const int id : {7, 9}) EXPECT_FALSE(Gun(id).IsTrial()) << id;
    // Gun 8 is the one on trial, yet gun 6 also fights at its maximum, 10 + 2 x 5 = 20, because
    // the flag covers the slot. The current value keeps following the two saved upgrades.
    EXPECT_FLOAT_EQ(rifle.GetBattleAttack(), 20.0f);
    EXPECT_FLOAT_EQ(rifle.GetCurAttack(), 14.0f);
    EXPECT_EQ(rifle.GetBattleMagazine(), 50);
    // Four upgrades would bring the interval to 0.02 - 0.005 x 4 = 0, so the floor of 0.01
    // applies.
    EXPECT_FLOAT_EQ(rifle.GetBattleFireRate(), 0.01f);

    const WeaponData& sniper = Gun(7);
    EXPECT_FLOAT_EQ(sniper.GetBattleScope(), 2.5f);
    EXPECT_FLOAT_EQ(sniper.GetBattleLensFov(), 28.0f);
    loadout.SetTrialSecondaryGun(9);
    EXPECT_FLOAT_EQ(sniper.GetBattleScope(), 4.0f);
    EXPECT_FLOAT_EQ(sniper.GetBattleLensFov(), 22.0f);
    loadout.ResetTrial();
    EXPECT_FALSE(loadout.IsTrialActive());
    EXPECT_FLOAT_EQ(rifle.GetBattleAttack(), 14.0f);
}

TEST_F(WeaponDataTest, UpgradeCountsLiveInTheSavedDataUnderOneKeyPerGunAndKind) {
    WeaponAttribute* magazine = Gun(7).GetAttribute(Kind::Magazine);
    magazine->SetUpgradeCount(2);
    // The key is the prefix followed by gun id 7 and kind 2. The count is in the prefs as soon as
    // it is set, with no separate save call.
    EXPECT_EQ(prefs.Store().GetInt("LvUpCountGun72", -1), 2);
    EXPECT_TRUE(magazine->IsMaxLevel());
    EXPECT_EQ(magazine->GetLevel(false), 2);
    EXPECT_EQ(Gun(7).GetAttribute(Kind::Attack)->GetLevel(true), 3);  // on trial: the maximum
}

TEST_F(WeaponDataTest, OfferedKindsDependOnTheGunKind) {
    EXPECT_EQ(Gun(6).GetAttributeKinds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Gun(7).GetAttributeKinds(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Gun(7).GetAttributeKindList(),
              (std::vector<Kind>{Kind::Attack, Kind::Magazine, Kind::ScopeZoom}));
    // This gun is built without attributes and offers no kinds. With nothing left to raise it
    // counts as fully upgraded.
    WeaponData stray(nullptr, {});
    stray.Init(3, 0, "stray");
    EXPECT_TRUE(stray.GetAttributeKinds().empty());
    EXPECT_TRUE(stray.IsFullyUpgraded());
}

TEST_F(WeaponDataTest, ThreeUpgradesOfAnAutomaticGunLeaveItsScopeCountAtThree) {
    engine::Random random(7);
    for (int i = 0; i < 3; ++i) Gun(6).UpgradeRandomAttribute(random);
    // Each upgrade raises the picked kind and the scope count together. The total is still 3 and
    // not 6, so the scope count of an automatic gun is left out of it.
    EXPECT_EQ(Gun(6).GetUpgradeCount(), 3);
    EXPECT_EQ(Count(6, Kind::ScopeZoom), 3);
    EXPECT_EQ(sounds, (std::vector<std::string>(3, "ui_sound_Rp_upgrade")));
}

TEST_F(WeaponDataTest, ASniperUpgradeRaisesOnlyThePickedKind) {
    engine::Random random(3);
    const Kind picked = Gun(7).UpgradeRandomAttribute(random);
    EXPECT_EQ(Count(7, picked), 1);
    EXPECT_EQ(Gun(7).GetUpgradeCount(), 1);
    EXPECT_EQ(Count(7, Kind::FireRate), 0);
}

TEST_F(WeaponDataTest, ThePickWeighsTheLevelsStillOpenAndFallsBackToAttack) {
    engine::Random random(11);
    // Only the magazine is open: it is the only possible pick.
    SetCount(6, Kind::Attack, 5);
    SetCount(6, Kind::FireRate, 4);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Gun(6).PickUpgradeAttribute(random), Kind::Magazine);
    SetCount(6, Kind::Magazine, 4);
    EXPECT_TRUE(Gun(6).IsFullyUpgraded());
    EXPECT_EQ(Gun(6).PickUpgradeAttribute(random), Kind::Attack);

    // Open levels 3, 2, 4 for the sniper: over many picks each kind turns up in about that share.
    int seen[4] = {};
    // Picking does not raise a count, so the weights stay at 3, 2 and 4 of 9 for the whole loop;
    // 9000 picks then give about 3000, 2000 and 4000. The margin of 250 is more than five standard
    // deviations, and the fixed seed makes the result repeatable.
    for (int i = 0; i < 9000; ++i) ++seen[static_cast<int>(Gun(7).PickUpgradeAttribute(random))];
    EXPECT_EQ(seen[1], 0);
    EXPECT_NEAR(seen[0], 3000, 250);
    EXPECT_NEAR(seen[2], 2000, 250);
    EXPECT_NEAR(seen[3], 4000, 250);
}

TEST_F(WeaponDataTest, AbilityScoreMultipliesZoomAttackRateAndMagazine) {
    SetCount(6, Kind::Attack, 5);
    const WeaponData& rifle = Gun(6);
    // The rate is one divided by the interval, so this is 20 x 50 x 30 x 0.025 = 750. At the
    // maximum, the 0.01 interval and 50 rounds give 2500.
    EXPECT_FLOAT_EQ(rifle.GetCurAbility(), 1.0f * (20.0f * (1.0f / 0.02f) * 30.0f) * 0.025f);
    EXPECT_FLOAT_EQ(rifle.GetMaxAbility(), 1.0f * (20.0f * (1.0f / 0.01f) * 50.0f) * 0.025f);
}

TEST_F(WeaponDataTest, ShippedGunsHaveAttributesAndAFloorOnEveryInterval) {
    const ConfigLoader& shipped = ShippedTables();
    WeaponLoadoutData game;
    game.Init(shipped, prefs.Store(), saveData);
    ASSERT_EQ(game.GetWeaponDataTable().size(), shipped.GunRows().size());
    for (const auto& [id, gun] : game.GetWeaponDataTable()) {
        SCOPED_TRACE(id);
        // GetMaxFireRate returns an interval in spite of its name; the floor keeps the division in
        // the ability score finite.
        EXPECT_GE(gun.GetMaxFireRate(), 0.01f);
        EXPECT_GT(gun.GetCurMagazine(), 0);
        EXPECT_GT(gun.GetCurAttack(), 0.0f);
        EXPECT_FALSE(gun.IsFullyUpgraded());
    }
}

TEST_F(PlayerDataTest, OfTwoAbilityRowsForOneGunTheLaterCountsWithAWarning) {
    const auto twice =
        FixtureTables({{"Gun_cs_Config", R"([{"Gun_cs_ID": 6, "Shoot_cs_Type": 1}])"},
                       {"GunAbility_cs_Config",
                        R"([{"Gun_cs_ID": 6, "Attack_cs_Original": 10.0, "Magazine_cs_Original": 30},
                                      {"Gun_cs_ID": 6, "Attack_cs_Original": 12.0, "Magazine_cs_Original": 20}])"}});
    engine::LogCapture log;
    WeaponLoadoutData loadout;
    loadout.Init(*twice, prefs.Store(), saveData);
    // The gun's attributes and GetAbilityRow must agree on the same row. This is the reverse of
    // the talent table, where the first of two rows counts.
    EXPECT_FLOAT_EQ(loadout.GetWeaponData(6).GetCurAttack(), 12.0f);
    EXPECT_EQ(loadout.GetWeaponData(6).GetCurMagazine(), 20);
    EXPECT_EQ(loadout.GetAbilityRow(6).AttackBase, 12.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "holds gun 6 twice"));
}

}  // namespace
}  // namespace game::testing
