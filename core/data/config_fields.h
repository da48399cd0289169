// core/data/config_fields.h: the JSON key of every row field, as (key, member) pairs per row type.
// The loader reads rows through these lists; content checks use them to spot unknown or missing keys.
#pragma once

#include <string_view>
#include <tuple>

#include "core/data/config_rows.h"

namespace game {

template <class Row, class T>
struct ConfigField {
    std::string_view key;
    T Row::*member;
};

template <class Row, class T>
constexpr ConfigField<Row, T> Key(std::string_view key, T Row::*member) {
    return {key, member};
}

// ConfigRowFields<Row>::kFields: a tuple of ConfigField in declaration order.
template <class Row>
struct ConfigRowFields;

template <>
struct ConfigRowFields<LocalizedTextConfigRow> {
    using R = LocalizedTextConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("I_cs_D", &R::Id), Key("E_cs_n", &R::English), Key("C_cs_n", &R::Chinese),
                        Key("Kor_cs_ean", &R::Korean), Key("T_cs_C", &R::TraditionalChinese));
};

template <>
struct ConfigRowFields<SceneConfigRow> {
    using R = SceneConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("Scene_cs_Id", &R::SceneId), Key("Scene_cs_Name", &R::SceneName),
        Key("Area_cs_Id", &R::AreaObjectName), Key("Day_cs_OrDusk", &R::DayFlag),
        Key("Top_cs_EnemyCount", &R::TopEnemyCount), Key("Down_cs_EnemyCount", &R::BottomEnemyCount),
        Key("Up_cs_EnemyScale", &R::TopEnemyScale), Key("Down_cs_EnemyScale", &R::BottomEnemyScale));
};

template <>
struct ConfigRowFields<LevelConfigRow> {
    using R = LevelConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Level_cs_ID", &R::LevelId), Key("Scene_cs_Id", &R::SceneId),
        Key("defense_cs_Rate", &R::DefenseRate), Key("health_cs_Rate", &R::HealthRate),
        Key("attack_cs_Rate", &R::AttackRate), Key("hpToObs_cs_Rate", &R::HpToObstacleRate),
        Key("attackTo_cs_ObsRate", &R::AttackToObstacleRate), Key("map_cs_Style", &R::MapStyle),
        Key("Color_cs_Id", &R::ColorId), Key("Chapter_cs_Id", &R::ChapterId),
        Key("Is_cs_Boss", &R::BossEnemyId), Key("IsShow_cs_KillTimeGun", &R::ShowKillCam));
};

template <>
struct ConfigRowFields<LevelRewardConfigRow> {
    using R = LevelRewardConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("I_cs_D", &R::Id), Key("First_cs_WinGold", &R::FirstWinGold),
                        Key("Repeat_cs_Gold", &R::RepeatWinGold), Key("Fail_cs_Gold", &R::FailGold));
};

template <>
struct ConfigRowFields<GunConfigRow> {
    using R = GunConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Gun_cs_ID", &R::GunId), Key("Gun_cs_Name", &R::Name),
        Key("Reload_cs_Time", &R::ReloadSeconds), Key("Recoil_cs_Time", &R::RecoilSeconds),
        Key("Shoot_cs_Type", &R::Kind), Key("GunMain_cs_SpriteName", &R::IconSpriteName),
        Key("GunPrefab_cs_Name", &R::ModelName), Key("Gun_cs_Audio", &R::ShotSound),
        Key("gun_cs_InitPos", &R::HandPosition), Key("gun_cs_InitPos2", &R::HolsterPosition),
        Key("gun_cs_InitRot", &R::HandRotation), Key("gun_cs_InitScale", &R::HandScale),
        Key("Muzzle_cs_FlashName", &R::MuzzleFlashName), Key("Bullet_cs_Name", &R::BulletName),
        Key("Bullet_cs_Speed", &R::BulletSpeed), Key("StandUp_cs_TimeMutil", &R::StandUpTimeFactor),
        Key("Sensi_cs_tivity", &R::ScopeSensitivity), Key("Rec_cs_oil", &R::Recoil),
        Key("Vibrate_cs_Value", &R::VibrationStrength), Key("Unl_cs_ock", &R::InitialLockState),
        Key("C_cs_E", &R::CombatPower), Key("HitR_cs_ate", &R::HitRate),
        Key("gunSh_cs_ootPos1", &R::ViewModelPosition), Key("gunSh_cs_ootRot1", &R::ViewModelRotation),
        Key("gunSho_cs_otScale1", &R::ViewModelScale), Key("TryGun_cs_RtScale", &R::TrialPreviewScale));
};

template <>
struct ConfigRowFields<EnemyConfigRow> {
    using R = EnemyConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Enemy_cs_ID", &R::EnemyId), Key("Enemy_cs_PosType", &R::PositionKind),
        Key("Enemy_cs_Type", &R::UnitKind), Key("Skin_cs_Value", &R::ModelName),
        Key("Defense_cs_Value", &R::Defense), Key("Health_cs_Value", &R::Health),
        Key("Attack_cs_Value", &R::Attack), Key("Skill_cs_Value", &R::SkillValue),
        Key("Hit_cs_Rate", &R::HitRate), Key("AttackTo_cs_ObsValue", &R::AttackToObstacle),
        Key("Shoot_cs_Interval", &R::ShootInterval), Key("FirstKill_cs_ToDeadRate", &R::FirstRoundHitsToKill),
        Key("SecondKill_cs_ToDeadRate", &R::SecondRoundHitsToKill),
        Key("ThirdKill_cs_ToDeadRate", &R::ThirdRoundHitsToKill),
        Key("Boss_cs_MissileAtk", &R::BossMissileDamage), Key("Boss_cs_TommyAtk", &R::BossGunDamage));
};

template <>
struct ConfigRowFields<PlayerLevelConfigRow> {
    using R = PlayerLevelConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Lev_cs_el", &R::Level), Key("Defense_cs_Value", &R::Defense),
        Key("Health_cs_Value", &R::Health), Key("Health_cs_Cost", &R::HealthCost),
        Key("Attack_cs_Value", &R::Attack), Key("Attack_cs_Cost", &R::AttackCost));
};

template <>
struct ConfigRowFields<SkinConfigRow> {
    using R = SkinConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Skin_cs_Name", &R::SkinName), Key("Skin_cs_Value", &R::ModelName),
        Key("Head_cs_ResName", &R::HeadIconName), Key("Health_cs_Value", &R::Health),
        Key("Crit_cs_Value", &R::Crit), Key("Hand_cs_SkinValue", &R::HandModelName),
        Key("MarkHand_cs_SkinValue", &R::MarkHandModelName), Key("Au_cs_dio", &R::VoiceKind),
        Key("Init_cs_ShowRot", &R::ShowcaseRotation), Key("MainLevel_cs_ResName", &R::MapIconName),
        Key("Gun_cs_OffsetPos", &R::GunOffset), Key("Gun_cs_ShootPos", &R::GunShootPosition),
        Key("Gun_cs_ShootRot", &R::GunShootRotation), Key("Gun_cs_ShootScale", &R::GunShootScale),
        Key("Unlock_cs_Lv", &R::UnlockLevel), Key("Cost_cs_Coin", &R::Price),
        Key("Coin_cs_AddValue", &R::CoinBonus), Key("Miss_cs_AddValue", &R::DodgeBonus),
        Key("Crit_cs_AddValue", &R::CritBonus));
};

template <>
struct ConfigRowFields<ChapterConfigRow> {
    using R = ChapterConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Win_cs_Gold", &R::WinGold), Key("Win_cs_Diamond", &R::WinDiamonds),
        Key("Win_cs_Energy", &R::WinStamina), Key("ui_cs_Path", &R::UiPath));
};

template <>
struct ConfigRowFields<TrialGunWeightConfigRow> {
    using R = TrialGunWeightConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("I_cs_d", &R::Id), Key("Gun_cs_ID", &R::GunId), Key("Shoot_cs_Type", &R::Kind),
                        Key("Use_cs_Rate", &R::Weight), Key("Is_cs_First", &R::IsFirst));
};

template <>
struct ConfigRowFields<MissionConfigRow> {
    using R = MissionConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("Mission_cs_ID", &R::MissionId), Key("Last_cs_Mission", &R::LastMission),
                        Key("Gold_cs_Reward", &R::GoldReward), Key("Diamond_cs_Reward", &R::DiamondReward),
                        Key("Mission_cs_Count", &R::TargetCount));
};

template <>
struct ConfigRowFields<LevelEnemyConfigRow> {
    using R = LevelEnemyConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Level_cs_ID", &R::LevelId), Key("Enemy_cs_Type", &R::EnemyKinds),
        Key("Wave_cs_TypeFirst", &R::FirstWaveKinds), Key("Enemy_cs_TypeRate", &R::EnemyKindWeights),
        Key("Enemy_cs_TypeMax", &R::EnemyKindCaps), Key("Auto_cs_Enemy", &R::PlacedAtStart),
        Key("MaxEnemy_cs_Num", &R::MaxAlive), Key("MinLvEnemy_cs_Num", &R::MinEnemyCount),
        Key("MaxLvEnemy_cs_Num", &R::MaxEnemyCount), Key("Total_cs_Hp", &R::TotalHp),
        Key("Boss_cs_Hp", &R::BossHp), Key("Total_cs_HpNew", &R::TotalHpBudget),
        Key("Boss_cs_HpNew", &R::BossHpBudget));
};

template <>
struct ConfigRowFields<OnlineBoxConfigRow> {
    using R = OnlineBoxConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("Online_cs_BoxID", &R::BoxId), Key("Online_cs_BoxType", &R::BoxKind),
                        Key("Cost_cs_Time", &R::WaitSeconds), Key("Reward_cs_Time", &R::TimedRewards),
                        Key("Reward_cs_Ads", &R::AdRewards), Key("Ra_cs_te", &R::Weight));
};

template <>
struct ConfigRowFields<SignInConfigRow> {
    using R = SignInConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("I_cs_d", &R::Day), Key("Reward_cs_Type", &R::RewardKind),
                        Key("Reward_cs_Count", &R::RewardCount));
};

template <>
struct ConfigRowFields<DiamondShopConfigRow> {
    using R = DiamondShopConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("Diamond_cs_ShopID", &R::SlotId), Key("Diamond_cs_Num", &R::Diamonds),
                        Key("Diamond_cs_Free", &R::IsFree));
};

template <>
struct ConfigRowFields<GoldRewardConfigRow> {
    using R = GoldRewardConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("Gold_cs_RewardID", &R::RewardId), Key("Gold_cs_RewardNum", &R::Multiplier));
};

template <>
struct ConfigRowFields<ObstacleConfigRow> {
    using R = ObstacleConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Obs_cs_Type", &R::ObstacleKind), Key("Default_cs_Hp", &R::DefaultHp));
};

template <>
struct ConfigRowFields<AttributeLevelConfigRow> {
    using R = AttributeLevelConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("I_cs_D", &R::Id), Key("Le_cs_vel", &R::Level), Key("Att_cs_ack", &R::Attack),
                        Key("H_cs_p", &R::Health), Key("Cr_cs_it", &R::Crit),
                        Key("Coin_cs_Reward", &R::CoinBonus), Key("Sh_cs_ield", &R::Shield));
};

template <>
struct ConfigRowFields<AttributeUpgradeConfigRow> {
    using R = AttributeUpgradeConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("UpLv_cs_Times", &R::UpgradeCount), Key("Consume_cs_Coin", &R::GoldCost),
        Key("UpLv_cs_Rate", &R::KindWeights), Key("Unlock_cs_Attr", &R::UnlockedKinds));
};

template <>
struct ConfigRowFields<AttributeMaxLevelConfigRow> {
    using R = AttributeMaxLevelConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Att_cs_ack", &R::Attack), Key("H_cs_p", &R::Health),
        Key("Cr_cs_it", &R::Crit), Key("Coin_cs_Reward", &R::CoinBonus), Key("Shi_cs_eld", &R::Shield));
};

template <>
struct ConfigRowFields<GunAbilityConfigRow> {
    using R = GunAbilityConfigRow;
    static constexpr auto kFields = std::make_tuple(
        Key("I_cs_D", &R::Id), Key("Gun_cs_ID", &R::GunId), Key("Obtain_cs_Type", &R::ObtainKind),
        Key("CostCount_cs_OrLvOrDate", &R::CostOrLevelOrDay), Key("Attack_cs_Original", &R::AttackBase),
        Key("Attack_cs_AddedValue", &R::AttackStep), Key("AttackUplv_cs_MaxTimes", &R::AttackMaxUpgrades),
        Key("ShootSpeed_cs_Original", &R::FireRateBase), Key("ShootSpeed_cs_AddedValue", &R::FireRateStep),
        Key("ShootSpeed_cs_UplvMaxTimes", &R::FireRateMaxUpgrades),
        Key("Magazine_cs_Original", &R::MagazineBase), Key("Magazine_cs_AddedValue", &R::MagazineStep),
        Key("MagazineUplv_cs_MaxTimes", &R::MagazineMaxUpgrades),
        Key("SniperLens_cs_Original", &R::ScopeZoomBase), Key("SniperLens_cs_AddedValue", &R::ScopeZoomStep),
        Key("SniperLens_cs_Show", &R::ScopeZoomShown),
        Key("SniperLens_cs_UplvMaxTimes", &R::ScopeZoomMaxUpgrades),
        Key("LensFov_cs_Original", &R::ScopeFovBase), Key("LensFov_cs_AddedValue", &R::ScopeFovStep));
};

template <>
struct ConfigRowFields<GunUpgradeCostConfigRow> {
    using R = GunUpgradeCostConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("Gun_cs_ID", &R::GunId), Key("Lev_cs_el", &R::Level),
                        Key("Consume_cs_Type", &R::CurrencyKind), Key("Consume_cs_Count", &R::Cost));
};

template <>
struct ConfigRowFields<CrossPromoteRewardConfigRow> {
    using R = CrossPromoteRewardConfigRow;
    static constexpr auto kFields =
        std::make_tuple(Key("RewardID", &R::RewardId), Key("RewardType", &R::RewardKind),
                        Key("RewardCount", &R::RewardCount));
};

}  // namespace game
