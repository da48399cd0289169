// core/data/config_fields.h: the JSON key of every row field, as (key, member) pairs per row type.
// The loader reads rows through these lists; content checks use them to spot unknown or missing keys.
#pragma once

#include <string_view>
#include <tuple>

#include "core/data/config_rows.h"

namespace game {

// Ties a JSON key to a pointer to member, so one list can serve any row object: row.*member
// reaches the field. T is part of the type, so entries for fields of different types are different
// types themselves, which is why the lists are tuples and not arrays.
template <class Row, class T>
struct ConfigField {
    // A view, not a copy: the key text must outlive the entry. The string literals used below live
    // for the whole program.
    std::string_view key;
    T Row::*member;
};

// Deduces Row and T from the member pointer, so the lists below never spell out a field's type. If
// a member's type changes in the row struct, its entry follows without an edit here.
template <class Row, class T>
constexpr ConfigField<Row, T> ConfigKey(std::string_view key, T Row::*member) {
    return {key, member};
}

// ConfigRowFields<Row>::kFields: a tuple of ConfigField in declaration order.
template <class Row>
struct ConfigRowFields;

// The general template is only declared, so asking for kFields of a row type that has no
// specialisation stops the build. A new table therefore needs its own block like this one, placed
// before the first use of that row type.
template <>
struct ConfigRowFields<LocalizedTextConfigRow> {
    using R = LocalizedTextConfigRow;
    // A static constexpr member is implicitly inline, so the header can be included from many
    // source files without duplicate definitions.
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("E_cs_n", &R::English), ConfigKey("C_cs_n", &R::Chinese),
        ConfigKey("Kor_cs_ean", &R::Korean), ConfigKey("T_cs_C", &R::TraditionalChinese));
};

// The keys mix words for the same side: "Top_cs_EnemyCount" pairs with "Up_cs_EnemyScale" for the
// Top members, while "Down" feeds both Bottom ones. "Area_cs_Id" fills AreaObjectName, a name
// despite the key.
template <>
struct ConfigRowFields<SceneConfigRow> {
    using R = SceneConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("Scene_cs_Id", &R::SceneId), ConfigKey("Scene_cs_Name", &R::SceneName),
                        ConfigKey("Area_cs_Id", &R::AreaObjectName), ConfigKey("Day_cs_OrDusk", &R::DayFlag),
                        ConfigKey("Top_cs_EnemyCount", &R::TopEnemyCount),
                        ConfigKey("Down_cs_EnemyCount", &R::BottomEnemyCount),
                        ConfigKey("Up_cs_EnemyScale", &R::TopEnemyScale),
                        ConfigKey("Down_cs_EnemyScale", &R::BottomEnemyScale));
};

// "I_cs_D" and "Level_cs_ID" are separate fields, Id and LevelId. "Is_cs_Boss" reads like a yes/no
// flag but fills BossEnemyId. Several keys start in lower case, such as "defense_cs_Rate", and
// must keep that spelling to match the table.
template <>
struct ConfigRowFields<LevelConfigRow> {
    using R = LevelConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Level_cs_ID", &R::LevelId),
        ConfigKey("Scene_cs_Id", &R::SceneId), ConfigKey("defense_cs_Rate", &R::DefenseRate),
        ConfigKey("health_cs_Rate", &R::HealthRate), ConfigKey("attack_cs_Rate", &R::AttackRate),
        ConfigKey("hpToObs_cs_Rate", &R::HpToObstacleRate),
        ConfigKey("attackTo_cs_ObsRate", &R::AttackToObstacleRate), ConfigKey("map_cs_Style", &R::MapStyle),
        ConfigKey("Color_cs_Id", &R::ColorId), ConfigKey("Chapter_cs_Id", &R::ChapterId),
        ConfigKey("Is_cs_Boss", &R::BossEnemyId), ConfigKey("IsShow_cs_KillTimeGun", &R::ShowKillCam));
};

// "Repeat_cs_Gold" fills RepeatWinGold, so it belongs with FirstWinGold as a reward for winning;
// FailGold is the entry for a loss.
template <>
struct ConfigRowFields<LevelRewardConfigRow> {
    using R = LevelRewardConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("First_cs_WinGold", &R::FirstWinGold),
        ConfigKey("Repeat_cs_Gold", &R::RepeatWinGold), ConfigKey("Fail_cs_Gold", &R::FailGold));
};

// "gun_cs_InitPos2" is not a second hand position but HolsterPosition; the rotation and scale keys
// next to it belong to the hand. The view model keys are split unevenly, "gunSh_cs_ootPos1"
// against "gunSho_cs_otScale1", and "StandUp_cs_TimeMutil" is spelled just so, so copy these keys
// exactly instead of deriving one from another.
template <>
struct ConfigRowFields<GunConfigRow> {
    using R = GunConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Gun_cs_ID", &R::GunId), ConfigKey("Gun_cs_Name", &R::Name),
        ConfigKey("Reload_cs_Time", &R::ReloadSeconds), ConfigKey("Recoil_cs_Time", &R::RecoilSeconds),
        ConfigKey("Shoot_cs_Type", &R::Kind), ConfigKey("GunMain_cs_SpriteName", &R::IconSpriteName),
        ConfigKey("GunPrefab_cs_Name", &R::ModelName), ConfigKey("Gun_cs_Audio", &R::ShotSound),
        ConfigKey("gun_cs_InitPos", &R::HandPosition), ConfigKey("gun_cs_InitPos2", &R::HolsterPosition),
        ConfigKey("gun_cs_InitRot", &R::HandRotation), ConfigKey("gun_cs_InitScale", &R::HandScale),
        ConfigKey("Muzzle_cs_FlashName", &R::MuzzleFlashName), ConfigKey("Bullet_cs_Name", &R::BulletName),
        ConfigKey("Bullet_cs_Speed", &R::BulletSpeed),
        ConfigKey("StandUp_cs_TimeMutil", &R::StandUpTimeFactor),
        ConfigKey("Sensi_cs_tivity", &R::ScopeSensitivity), ConfigKey("Rec_cs_oil", &R::Recoil),
        ConfigKey("Vibrate_cs_Value", &R::VibrationStrength), ConfigKey("Unl_cs_ock", &R::InitialLockState),
        ConfigKey("C_cs_E", &R::CombatPower), ConfigKey("HitR_cs_ate", &R::HitRate),
        ConfigKey("gunSh_cs_ootPos1", &R::ViewModelPosition),
        ConfigKey("gunSh_cs_ootRot1", &R::ViewModelRotation),
        ConfigKey("gunSho_cs_otScale1", &R::ViewModelScale),
        ConfigKey("TryGun_cs_RtScale", &R::TrialPreviewScale));
};

// "Enemy_cs_PosType" and "Enemy_cs_Type" fill different members, PositionKind and UnitKind. The
// three "ToDeadRate" keys fill HitsToKill members, so treat their values as hit counts per round,
// not as rates.
template <>
struct ConfigRowFields<EnemyConfigRow> {
    using R = EnemyConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Enemy_cs_ID", &R::EnemyId),
        ConfigKey("Enemy_cs_PosType", &R::PositionKind), ConfigKey("Enemy_cs_Type", &R::UnitKind),
        ConfigKey("Skin_cs_Value", &R::ModelName), ConfigKey("Defense_cs_Value", &R::Defense),
        ConfigKey("Health_cs_Value", &R::Health), ConfigKey("Attack_cs_Value", &R::Attack),
        ConfigKey("Skill_cs_Value", &R::SkillValue), ConfigKey("Hit_cs_Rate", &R::HitRate),
        ConfigKey("AttackTo_cs_ObsValue", &R::AttackToObstacle),
        ConfigKey("Shoot_cs_Interval", &R::ShootInterval),
        ConfigKey("FirstKill_cs_ToDeadRate", &R::FirstRoundHitsToKill),
        ConfigKey("SecondKill_cs_ToDeadRate", &R::SecondRoundHitsToKill),
        ConfigKey("ThirdKill_cs_ToDeadRate", &R::ThirdRoundHitsToKill),
        ConfigKey("Boss_cs_MissileAtk", &R::BossMissileDamage),
        ConfigKey("Boss_cs_TommyAtk", &R::BossGunDamage));
};

// Health and attack each come as a value with a cost; defense has a value only. Level has its own
// key, apart from the row's Id.
template <>
struct ConfigRowFields<PlayerLevelConfigRow> {
    using R = PlayerLevelConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("I_cs_D", &R::Id), ConfigKey("Lev_cs_el", &R::Level),
                        ConfigKey("Defense_cs_Value", &R::Defense), ConfigKey("Health_cs_Value", &R::Health),
                        ConfigKey("Health_cs_Cost", &R::HealthCost), ConfigKey("Attack_cs_Value", &R::Attack),
                        ConfigKey("Attack_cs_Cost", &R::AttackCost));
};

// Some stems occur twice with different endings: "Crit_cs_Value" fills Crit but "Crit_cs_AddValue"
// fills CritBonus, and "Skin_cs_Name" fills SkinName but "Skin_cs_Value" fills ModelName. Where
// two such members share a type, swapping them still compiles, so check the pairs by eye.
// "Miss_cs_AddValue" is the dodge bonus.
template <>
struct ConfigRowFields<SkinConfigRow> {
    using R = SkinConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Skin_cs_Name", &R::SkinName),
        ConfigKey("Skin_cs_Value", &R::ModelName), ConfigKey("Head_cs_ResName", &R::HeadIconName),
        ConfigKey("Health_cs_Value", &R::Health), ConfigKey("Crit_cs_Value", &R::Crit),
        ConfigKey("Hand_cs_SkinValue", &R::HandModelName),
        ConfigKey("MarkHand_cs_SkinValue", &R::MarkHandModelName), ConfigKey("Au_cs_dio", &R::VoiceKind),
        ConfigKey("Init_cs_ShowRot", &R::ShowcaseRotation),
        ConfigKey("MainLevel_cs_ResName", &R::MapIconName), ConfigKey("Gun_cs_OffsetPos", &R::GunOffset),
        ConfigKey("Gun_cs_ShootPos", &R::GunShootPosition),
        ConfigKey("Gun_cs_ShootRot", &R::GunShootRotation), ConfigKey("Gun_cs_ShootScale", &R::GunShootScale),
        ConfigKey("Unlock_cs_Lv", &R::UnlockLevel), ConfigKey("Cost_cs_Coin", &R::Price),
        ConfigKey("Coin_cs_AddValue", &R::CoinBonus), ConfigKey("Miss_cs_AddValue", &R::DodgeBonus),
        ConfigKey("Crit_cs_AddValue", &R::CritBonus));
};

// The table says energy where the code says stamina: "Win_cs_Energy" fills WinStamina.
template <>
struct ConfigRowFields<ChapterConfigRow> {
    using R = ChapterConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("I_cs_D", &R::Id), ConfigKey("Win_cs_Gold", &R::WinGold),
                        ConfigKey("Win_cs_Diamond", &R::WinDiamonds),
                        ConfigKey("Win_cs_Energy", &R::WinStamina), ConfigKey("ui_cs_Path", &R::UiPath));
};

// The id key here ends in a small letter, "I_cs_d", unlike the "I_cs_D" of the tables above.
// "Use_cs_Rate" fills Weight, and "Shoot_cs_Type" fills Kind just as it does for guns.
template <>
struct ConfigRowFields<TrialGunWeightConfigRow> {
    using R = TrialGunWeightConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_d", &R::Id), ConfigKey("Gun_cs_ID", &R::GunId), ConfigKey("Shoot_cs_Type", &R::Kind),
        ConfigKey("Use_cs_Rate", &R::Weight), ConfigKey("Is_cs_First", &R::IsFirst));
};

// There is no separate row id; MissionId comes from "Mission_cs_ID". "Mission_cs_Count" fills
// TargetCount, not a number of missions.
template <>
struct ConfigRowFields<MissionConfigRow> {
    using R = MissionConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("Mission_cs_ID", &R::MissionId), ConfigKey("Last_cs_Mission", &R::LastMission),
        ConfigKey("Gold_cs_Reward", &R::GoldReward), ConfigKey("Diamond_cs_Reward", &R::DiamondReward),
        ConfigKey("Mission_cs_Count", &R::TargetCount));
};

// Two pairs are easy to mix up. "MaxEnemy_cs_Num" fills MaxAlive, while "MaxLvEnemy_cs_Num" fills
// MaxEnemyCount, the partner of MinEnemyCount. The plain hit point keys fill TotalHp and BossHp,
// while those ending in "New" fill the Budget members, so both sets are kept side by side.
// "Enemy_cs_Type" fills EnemyKinds here but UnitKind in the enemy table.
template <>
struct ConfigRowFields<LevelEnemyConfigRow> {
    using R = LevelEnemyConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Level_cs_ID", &R::LevelId),
        ConfigKey("Enemy_cs_Type", &R::EnemyKinds), ConfigKey("Wave_cs_TypeFirst", &R::FirstWaveKinds),
        ConfigKey("Enemy_cs_TypeRate", &R::EnemyKindWeights),
        ConfigKey("Enemy_cs_TypeMax", &R::EnemyKindCaps), ConfigKey("Auto_cs_Enemy", &R::PlacedAtStart),
        ConfigKey("MaxEnemy_cs_Num", &R::MaxAlive), ConfigKey("MinLvEnemy_cs_Num", &R::MinEnemyCount),
        ConfigKey("MaxLvEnemy_cs_Num", &R::MaxEnemyCount), ConfigKey("Total_cs_Hp", &R::TotalHp),
        ConfigKey("Boss_cs_Hp", &R::BossHp), ConfigKey("Total_cs_HpNew", &R::TotalHpBudget),
        ConfigKey("Boss_cs_HpNew", &R::BossHpBudget));
};

// "Cost_cs_Time" is the wait, in WaitSeconds, whereas "Reward_cs_Time" holds the TimedRewards and
// is no duration. "Ra_cs_te" fills Weight.
template <>
struct ConfigRowFields<OnlineBoxConfigRow> {
    using R = OnlineBoxConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("Online_cs_BoxID", &R::BoxId), ConfigKey("Online_cs_BoxType", &R::BoxKind),
        ConfigKey("Cost_cs_Time", &R::WaitSeconds), ConfigKey("Reward_cs_Time", &R::TimedRewards),
        ConfigKey("Reward_cs_Ads", &R::AdRewards), ConfigKey("Ra_cs_te", &R::Weight));
};

// The same "I_cs_d" key that is an Id for trial guns fills Day here, so the meaning of a key
// depends on its row type.
template <>
struct ConfigRowFields<SignInConfigRow> {
    using R = SignInConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("I_cs_d", &R::Day), ConfigKey("Reward_cs_Type", &R::RewardKind),
                        ConfigKey("Reward_cs_Count", &R::RewardCount));
};

template <>
struct ConfigRowFields<DiamondShopConfigRow> {
    using R = DiamondShopConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("Diamond_cs_ShopID", &R::SlotId), ConfigKey("Diamond_cs_Num", &R::Diamonds),
                        ConfigKey("Diamond_cs_Free", &R::IsFree));
};

// "Gold_cs_RewardNum" fills Multiplier, so its value is a factor and not an amount of gold.
template <>
struct ConfigRowFields<GoldRewardConfigRow> {
    using R = GoldRewardConfigRow;
    static constexpr auto kFields = std::make_tuple(ConfigKey("Gold_cs_RewardID", &R::RewardId),
                                                    ConfigKey("Gold_cs_RewardNum", &R::Multiplier));
};

template <>
struct ConfigRowFields<ObstacleConfigRow> {
    using R = ObstacleConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("I_cs_D", &R::Id), ConfigKey("Obs_cs_Type", &R::ObstacleKind),
                        ConfigKey("Default_cs_Hp", &R::DefaultHp));
};

// The shield key is "Sh_cs_ield" here but "Shi_cs_eld" in AttributeMaxLevelConfigRow, although the
// attack, health, crit and coin keys are the same in both. Copying this line to the other list
// would give a key that differs from the one listed there.
template <>
struct ConfigRowFields<AttributeLevelConfigRow> {
    using R = AttributeLevelConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Le_cs_vel", &R::Level), ConfigKey("Att_cs_ack", &R::Attack),
        ConfigKey("H_cs_p", &R::Health), ConfigKey("Cr_cs_it", &R::Crit),
        ConfigKey("Coin_cs_Reward", &R::CoinBonus), ConfigKey("Sh_cs_ield", &R::Shield));
};

// "UpLv_cs_Times" fills UpgradeCount and "UpLv_cs_Rate" fills KindWeights, so the shared stem does
// not mean related values.
template <>
struct ConfigRowFields<AttributeUpgradeConfigRow> {
    using R = AttributeUpgradeConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("UpLv_cs_Times", &R::UpgradeCount),
        ConfigKey("Consume_cs_Coin", &R::GoldCost), ConfigKey("UpLv_cs_Rate", &R::KindWeights),
        ConfigKey("Unlock_cs_Attr", &R::UnlockedKinds));
};

// Holds the same five attributes as AttributeLevelConfigRow but has no Level entry.
template <>
struct ConfigRowFields<AttributeMaxLevelConfigRow> {
    using R = AttributeMaxLevelConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("I_cs_D", &R::Id), ConfigKey("Att_cs_ack", &R::Attack),
                        ConfigKey("H_cs_p", &R::Health), ConfigKey("Cr_cs_it", &R::Crit),
                        ConfigKey("Coin_cs_Reward", &R::CoinBonus), ConfigKey("Shi_cs_eld", &R::Shield));
};

// Attack, fire rate, magazine and scope zoom each have a base, a step and an upgrade limit; scope
// field of view has only the first two. The limit keys follow two patterns,
// "AttackUplv_cs_MaxTimes" and "ShootSpeed_cs_UplvMaxTimes", so one cannot be formed from another
// by swapping the stem.
template <>
struct ConfigRowFields<GunAbilityConfigRow> {
    using R = GunAbilityConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("I_cs_D", &R::Id), ConfigKey("Gun_cs_ID", &R::GunId),
        ConfigKey("Obtain_cs_Type", &R::ObtainKind),
        ConfigKey("CostCount_cs_OrLvOrDate", &R::CostOrLevelOrDay),
        ConfigKey("Attack_cs_Original", &R::AttackBase), ConfigKey("Attack_cs_AddedValue", &R::AttackStep),
        ConfigKey("AttackUplv_cs_MaxTimes", &R::AttackMaxUpgrades),
        ConfigKey("ShootSpeed_cs_Original", &R::FireRateBase),
        ConfigKey("ShootSpeed_cs_AddedValue", &R::FireRateStep),
        ConfigKey("ShootSpeed_cs_UplvMaxTimes", &R::FireRateMaxUpgrades),
        ConfigKey("Magazine_cs_Original", &R::MagazineBase),
        ConfigKey("Magazine_cs_AddedValue", &R::MagazineStep),
        ConfigKey("MagazineUplv_cs_MaxTimes", &R::MagazineMaxUpgrades),
        ConfigKey("SniperLens_cs_Original", &R::ScopeZoomBase),
        ConfigKey("SniperLens_cs_AddedValue", &R::ScopeZoomStep),
        ConfigKey("SniperLens_cs_Show", &R::ScopeZoomShown),
        ConfigKey("SniperLens_cs_UplvMaxTimes", &R::ScopeZoomMaxUpgrades),
        ConfigKey("LensFov_cs_Original", &R::ScopeFovBase),
        ConfigKey("LensFov_cs_AddedValue", &R::ScopeFovStep));
};

// No row id is listed: a row is described by its GunId and Level. The level key is "Lev_cs_el", as
// for player levels, and not the "Le_cs_vel" of the attribute levels.
template <>
struct ConfigRowFields<GunUpgradeCostConfigRow> {
    using R = GunUpgradeCostConfigRow;
    static constexpr auto kFields = std::make_tuple(
        ConfigKey("Gun_cs_ID", &R::GunId), ConfigKey("Lev_cs_el", &R::Level),
        ConfigKey("Consume_cs_Type", &R::CurrencyKind), ConfigKey("Consume_cs_Count", &R::Cost));
};

// These keys carry no "_cs_" part, unlike those of the other tables; adding it for uniformity
// would change the key being looked for.
template <>
struct ConfigRowFields<CrossPromoteRewardConfigRow> {
    using R = CrossPromoteRewardConfigRow;
    static constexpr auto kFields =
        std::make_tuple(ConfigKey("RewardID", &R::RewardId), ConfigKey("RewardType", &R::RewardKind),
                        ConfigKey("RewardCount", &R::RewardCount));
};

}  // namespace game
