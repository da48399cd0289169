/*
 * Checks how PlayerData turns saved prefs values and table rows into levels, skin, health, crit
 * and attack, and what it writes back. Each fixture test starts from a prefs file of its own;
 * values get in through the prefs before Init, which loads them and works out MaxHp, or are set on
 * the player after it. RestoreFullHp works the maximum out again and sends the health notice.
 * Shipped tables serve where expectations can be read from their rows, the small tables below
 * where exact numbers, gaps or duplicates matter.
 */
#include "battle/player/data/player_data.h"

#include <gtest/gtest.h>

#include "battle/player/data/player_notifications.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "engine/core/log.h"
#include "tests/battle/player/data/player_data_fixture.h"

namespace game::testing {
namespace {

using engine::LogCapture;

// Skin 1 adds no crit and leaves out the dodge, coin and hand fields, so a bonus seen in a test
// must come from skin 2. Being first, skin 1 is also the row an unknown skin id falls back to.
constexpr std::string_view kSkins = R"([
    {"I_cs_D": 1, "Health_cs_Value": 30, "Crit_cs_AddValue": 0.0, "Skin_cs_Value": "Body_1"},
    {"I_cs_D": 2, "Health_cs_Value": 40, "Crit_cs_AddValue": 0.1, "Miss_cs_AddValue": 0.03,
     "Coin_cs_AddValue": 0.2, "Skin_cs_Value": "Body_2", "Hand_cs_SkinValue": "Hand_2"}
])";
// Level 1 twice (the first counts), a fractional health, and no row for level 3.
constexpr std::string_view kAttrLv = R"([
    {"I_cs_D": 1, "Le_cs_vel": 0, "H_cs_p": 0.0, "Att_cs_ack": 0.0, "Cr_cs_it": 0.0},
    {"I_cs_D": 2, "Le_cs_vel": 1, "H_cs_p": 120.9, "Att_cs_ack": 0.5, "Cr_cs_it": 0.05},
    {"I_cs_D": 3, "Le_cs_vel": 1, "H_cs_p": 999.0, "Att_cs_ack": 9.0, "Cr_cs_it": 0.9},
    {"I_cs_D": 4, "Le_cs_vel": 2, "H_cs_p": 200.0, "Att_cs_ack": 1.0, "Cr_cs_it": 0.1},
    {"I_cs_D": 5, "Le_cs_vel": 4, "H_cs_p": 400.0, "Att_cs_ack": 2.0, "Cr_cs_it": 0.2}
])";

// Fills only the skin and talent tables; tests that need player level rows use the shipped tables.
// The caller owns the loader and keeps it in a local declared before the player, so it outlives
// the players built on it.
std::unique_ptr<ConfigLoader> Fixture() {
    return FixtureTables({{"Player_cs_Config", kSkins}, {"AttrLv_cs_Config", kAttrLv}});
}

TEST_F(PlayerDataTest, AFreshInstallStartsAtLevelOneWithSkinOneAndNoTalents) {
    const ConfigLoader& tables = ShippedTables();
    PlayerData player;
    player.Init(tables, prefs.Store());
    EXPECT_EQ(player.PlayerLevel, 1);
    EXPECT_EQ(player.GetSkinId(), 1);
    for (const int level :
         {player.HpLevel, player.AttackLevel, player.CritLevel, player.CoinBonusLevel, player.ShieldLevel})
        EXPECT_EQ(level, 0);
    EXPECT_FALSE(player.IsDead);
    EXPECT_EQ(player.CurrentHp, 0);  // the battle start fills it

    const auto hud = ListenBodies({std::string(PlayerNotification::BattleHudPlayerHp)});
    player.RestoreFullHp();
    // The sum is cast once, after the addition, so only the fraction of the total is dropped. The
    // front rows stand for talent level 0 and skin 1, the state of a new player.
    const int expected =
        static_cast<int>(tables.AttributeLevelRows().front().Health + tables.SkinRows().front().Health);
    EXPECT_EQ(player.MaxHp, expected);
    EXPECT_EQ(player.CurrentHp, expected);
    ASSERT_EQ(hud->heard.size(), 1u);
    ASSERT_EQ(hud->heard[0].bodys.size(), 3u);
    EXPECT_EQ(hud->heard[0].bodys[0].AsInt(), expected);
    EXPECT_EQ(hud->heard[0].bodys[1].AsInt(), expected);
    EXPECT_TRUE(hud->heard[0].bodys[2].IsNone());
}

TEST_F(PlayerDataTest, EverySavedFieldComesBackAfterARestartUnderItsKey) {
    PlayerData player;
    player.Init(ShippedTables(), prefs.Store());
    // All seven values differ, so two fields saved under each other's keys would show up.
    player.PlayerLevel = 7;
    player.SetSkinId(2);
    player.HpLevel = 3;
    player.AttackLevel = 4;
    player.CritLevel = 5;
    player.CoinBonusLevel = 6;
    player.ShieldLevel = 8;
    player.Save();

    struct Case {
        std::string_view key;
        int value;
    };
    // The key names do not all follow the fields: CoinBonusLevel is stored as GameUserLvOfReward
    // and ShieldLevel as GameUserLvOfDun. Renaming a key would lose that level in existing saves.
    const Case cases[] = {{"GameUser_Lv", 7},        {"GameUserId_Skin", 2},  {"GameUserLvOfHp", 3},
                          {"GameUserLvOfAttack", 4}, {"GameUserLvOfCrit", 5}, {"GameUserLvOfReward", 6},
                          {"GameUserLvOfDun", 8}};
    PrefsStore& reopened = prefs.Reopen();
    for (const Case& c : cases) EXPECT_EQ(reopened.GetInt(c.key, -99), c.value) << c.key;

    PlayerData again;
    again.Init(ShippedTables(), reopened);
    EXPECT_EQ(again.GetPlayerLevel(), 7);
    EXPECT_EQ(again.GetSkinId(), 2);
    EXPECT_EQ(again.HpLevel, 3);
    EXPECT_EQ(again.AttackLevel, 4);
    EXPECT_EQ(again.CritLevel, 5);
    EXPECT_EQ(again.CoinBonusLevel, 6);
    EXPECT_EQ(again.ShieldLevel, 8);
}

TEST_F(PlayerDataTest, ReviewModeWearsSkinThreeWithoutEverSavingIt) {
    {
        PlayerData player;
        player.Init(ShippedTables(), prefs.Store());
        player.SetSkinId(4);
        player.Save();
    }
    // The mode sits in the RemoteConfigService singleton, so players built afterwards see it; the
    // fixture switches it off again around each test.
    SetReviewMode(true);
    {
        PlayerData player;
        player.Init(ShippedTables(), prefs.Reopen());
        EXPECT_EQ(player.GetSkinId(), 3);
        EXPECT_EQ(player.GetSkinConfig().Id, 3);
        EXPECT_EQ(player.GetChosenSkinId(), 4);
        player.Save();  // a save during review keeps the player's own choice
    }
    // A 3 in the file would mean that the review skin had replaced the player's own choice for
    // good.
    EXPECT_EQ(prefs.Reopen().GetInt("GameUserId_Skin", -1), 4);
    SetReviewMode(false);
    PlayerData player;
    player.Init(ShippedTables(), prefs.Reopen());
    EXPECT_EQ(player.GetSkinId(), 4);
}

TEST_F(PlayerDataTest, MaximumHealthTruncatesTheTalentAndSkinSum) {
    const auto tables = Fixture();
    struct Case {
        int hpLevel;
        int skin;
        int maxHp;
    };
    const Case cases[] = {
        {0, 1, 30},   // level 0 row + skin 1
        {1, 2, 160},  // 120.9 + 40 = 160.9; the first of the two level-1 rows counts
        {2, 1, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hpLevel);
        // Both values are stored before Init because Init itself works out MaxHp; RestoreFullHp is
        // not called here. Each pass overwrites both keys, so nothing carries over from the case
        // before.
        prefs.Store().SetInt("GameUserLvOfHp", c.hpLevel);
        prefs.Store().SetInt("GameUserId_Skin", c.skin);
        PlayerData player;
        player.Init(*tables, prefs.Store());
        EXPECT_EQ(player.MaxHp, c.maxHp);
    }
}

TEST_F(PlayerDataTest, TheFirstAttrLvRowOfALevelCounts) {
    const auto tables = Fixture();
    PlayerData player;
    player.Init(*tables, prefs.Store());
    // Five rows hold four different levels, 0, 1, 2 and 4, hence four entries. The lookup is keyed
    // by level and not by row id: level 1 gives the row with id 2.
    EXPECT_EQ(player.AttributeLevels.size(), 4u);
    EXPECT_EQ(player.AttributeLevels.at(1).Id, 2);
    EXPECT_DOUBLE_EQ(player.GetAttributeRow(1).Health, 120.9);
}

TEST_F(PlayerDataTest, HealthTalentsTakeEffectAtTheNextRestoreOnly) {
    const auto tables = Fixture();
    PlayerData player;
    player.Init(*tables, prefs.Store());
    player.RestoreFullHp();
    EXPECT_EQ(player.MaxHp, 30);
    // Raising the level alone does not touch MaxHp. The hit takes 30 down to 20 under the old
    // maximum, and the next restore gives 200 + 30 = 230.
    player.HpLevel = 2;  // raised during the battle
    player.ReduceHp(10);
    EXPECT_EQ(player.MaxHp, 30);
    EXPECT_EQ(player.CurrentHp, 20);
    player.RestoreFullHp();  // the next battle start or a revive
    EXPECT_EQ(player.MaxHp, 230);
    EXPECT_EQ(player.CurrentHp, 230);
}

TEST_F(PlayerDataTest, ALevelPastThePlayerLevelTableReadsTheLastLevel) {
    PlayerData player;
    player.Init(ShippedTables(), prefs.Store());
    ASSERT_GT(player.MaxLevel, 0);
    EXPECT_EQ(player.MaxLevel, ShippedTables().PlayerLevelRows().back().Level);
    EXPECT_EQ(player.GetLevelRow(player.MaxLevel + 5).Level, player.MaxLevel);
    EXPECT_EQ(player.GetLevelRow(2).Level, 2);
    player.HpLevel = player.MaxLevel;
    EXPECT_TRUE(player.IsHpAtMaxLevel());
    EXPECT_FALSE(player.IsAttackAtMaxLevel());
}

TEST_F(PlayerDataTest, ATalentLevelPastTheAttrLvTableReadsTheLastRowWithOneLogLine) {
    prefs.Store().SetInt("GameUserLvOfHp", 500);
    prefs.Store().SetInt("GameUserLvOfAttack", 500);
    // Capturing begins before Init, because working out MaxHp there already needs the row for
    // level 500.
    LogCapture log;
    PlayerData player;
    player.Init(ShippedTables(), prefs.Store());
    const AttributeLevelConfigRow& last = ShippedTables().AttributeLevelRows().back();
    EXPECT_EQ(player.GetAttributeRow(500).Level, last.Level);
    EXPECT_EQ(player.MaxHp, static_cast<int>(last.Health + ShippedTables().SkinRows().front().Health));
    EXPECT_DOUBLE_EQ(player.GetAttackMultiplier(), 1.0 + last.Attack);
    player.RestoreFullHp();
    // Health and attack both sit at 500 and are looked up through several calls, yet the level is
    // reported a single time.
    EXPECT_EQ(log.Count("talent level 500"), 1);  // once, however often the battle asks
    EXPECT_EQ(player.HpLevel, 500);               // the save is not rewritten
}

TEST_F(PlayerDataTest, AGapInTheAttrLvTableReadsTheLevelBelow) {
    const auto tables = Fixture();
    LogCapture log;
    PlayerData player;
    player.Init(*tables, prefs.Store());
    // The table has levels 0, 1, 2 and 4, so 3 steps down to 2 and not up to 4. A negative level
    // is read as 0.
    EXPECT_EQ(player.GetAttributeRow(3).Level, 2);
    EXPECT_EQ(player.GetAttributeRow(-2).Level, 0);
    EXPECT_TRUE(log.Contains("talent level 3"));
}

TEST_F(PlayerDataTest, ASkinWithoutARowIsLoggedAndReadsTheFirstRow) {
    const auto tables = Fixture();
    prefs.Store().SetInt("GameUserId_Skin", 9);
    LogCapture log;
    PlayerData player;
    player.Init(*tables, prefs.Store());
    EXPECT_EQ(player.GetSkinId(), 9);
    EXPECT_EQ(player.GetSkinConfig().Id, 1);
    EXPECT_EQ(player.GetSkinModelName(), "Body_1");
    // The search is for the literal log text with the id joined on, so a change to that message
    // must be made here too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有当前玩家配置,当前玩家ID9"));
}

TEST_F(PlayerDataTest, SkinBonusesComeFromTheEquippedRow) {
    const auto tables = Fixture();
    PlayerData player;
    player.Init(*tables, prefs.Store());
    player.SetSkinId(2);
    EXPECT_FLOAT_EQ(player.GetSkinCrit(), 0.1f);
    EXPECT_FLOAT_EQ(player.GetSkinDodge(), 0.03f);
    EXPECT_FLOAT_EQ(player.GetSkinCoinBonus(), 0.2f);
    EXPECT_EQ(player.GetHandModelName(), "Hand_2");
}

TEST_F(PlayerDataTest, CritPercentIsTalentPlusSkinAndBeatsOnlyLowerDraws) {
    const auto tables = Fixture();
    struct Case {
        int critLevel;
        int skin;
        double percent;
        int lastCritDraw;  // draws up to this one crit; -1 none
    };
    const Case cases[] = {
        {1, 2, 15.0, 14},  // 0.05 + 0.1: 15 %, so 15 > draw for draws 0..14
        {1, 1, 5.0, 4},
        {0, 1, 0.0, -1},
        {4, 2, 30.0, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.critLevel * 10 + c.skin);
        PlayerData player;
        player.Init(*tables, prefs.Store());
        player.CritLevel = c.critLevel;
        player.SetSkinId(c.skin);
        EXPECT_DOUBLE_EQ(player.GetCritPercent(), c.percent);
        // Trying all 100 draws pins the strict comparison at its edge: at 15 percent draw 14 crits
        // and draw 15 does not, which makes exactly 15 hits in 100.
        for (int draw = 0; draw < 100; ++draw)
            EXPECT_EQ(IsCritDraw(player.GetCritPercent(), draw), draw <= c.lastCritDraw);
    }
}

TEST_F(PlayerDataTest, ShotAttackIsOnePlusTheAttackTalentTimesTheGunsBattleAttack) {
    const ConfigLoader& tables = ShippedTables();
    WeaponLoadoutData loadout;
    loadout.Init(tables, prefs.Store(), saveData);
    PlayerData player;
    player.Init(tables, prefs.Store());
    const int gun = loadout.GetCurrentWeaponId();
    ASSERT_EQ(gun, 1);
    saveData.SetWeaponAttrUpgrades(gun, 0, 3);  // three attack upgrades
    const GunAbilityConfigRow& ability = loadout.GetAbilityRow(gun);
    // The gun's attack passes through float before the multiplier is applied in double. Without
    // the same cast here the expectation could differ by the float rounding and fail
    // EXPECT_DOUBLE_EQ.
    const double gunAttack = static_cast<float>(ability.AttackBase + ability.AttackStep * 3);

    struct Case {
        int attackLevel;
    };
    for (const Case c : {Case{0}, Case{10}, Case{31}}) {
        SCOPED_TRACE(c.attackLevel);
        player.AttackLevel = c.attackLevel;
        const double multiplier = 1.0 + player.GetAttributeRow(c.attackLevel).Attack;
        EXPECT_DOUBLE_EQ(player.GetAttackMultiplier(), multiplier);
        EXPECT_DOUBLE_EQ(player.GetAttack(loadout), multiplier * gunAttack);
    }
    // On trial the gun fights at its maximum level, whatever was bought.
    loadout.SetTrialMainGun(gun);
    // AttackMaxUpgrades takes the place of the three bought upgrades. The player's own multiplier
    // still comes from level 31, left over from the last loop pass.
    EXPECT_DOUBLE_EQ(
        player.GetAttack(loadout),
        player.GetAttackMultiplier() *
            static_cast<float>(ability.AttackBase + ability.AttackStep * ability.AttackMaxUpgrades));
}

TEST(PlayerHealthTip, AliveAtSeventyPercentOrLess) {
    struct Case {
        int current;
        int max;
        bool dead;
        bool below;
    };
    // The limit is inclusive: 70 of 100 and 7 of 10 count, 71 of 100 does not. A dead player gets
    // no tip even at 0 health, and a maximum of 0 answers false.
    const Case cases[] = {
        {75, 100, false, false}, {70, 100, false, true}, {71, 100, false, false}, {7, 10, false, true},
        {0, 100, true, false},   {1, 100, false, true},  {50, 0, false, false},   {100, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        PlayerData player;
        player.CurrentHp = c.current;
        player.MaxHp = c.max;
        player.IsDead = c.dead;
        EXPECT_EQ(IsHpBelowTipLevel(player), c.below);
    }
}

}  // namespace
}  // namespace game::testing
