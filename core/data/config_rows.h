// core/data/config_rows.h: the row records of the 23 configuration tables, in load order.
// Plain values with no behaviour; a key missing from a table object leaves its field zero or empty.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace game {

// Table "Langu_cs_age". Addressed by position: text id n is row n - 1.
struct LocalizedTextConfigRow {
    int Id = 0;                      // "I_cs_D": text id (1-based position)
    std::string English;             // "E_cs_n": English text
    std::string Chinese;             // "C_cs_n": simplified-Chinese text
    std::string Korean;              // "Kor_cs_ean": Korean text
    std::string TraditionalChinese;  // "T_cs_C": traditional-Chinese text

    friend bool operator==(const LocalizedTextConfigRow&, const LocalizedTextConfigRow&) = default;
};

// Table "Scene_cs_Config". Keyed by SceneId (unique); level rows point here.
struct SceneConfigRow {
    int SceneId = 0;             // "Scene_cs_Id": scene id (dictionary key; level rows point here)
    std::string SceneName;       // "Scene_cs_Name": name of the scene to load
    std::string AreaObjectName;  // "Area_cs_Id": name of the area object scanned for points and obstacles
    int DayFlag = 0;             // "Day_cs_OrDusk": 0 = dusk scene (gun materials tinted), other = day
    int TopEnemyCount = 0;       // "Top_cs_EnemyCount": enemy count of the upper positions
    int BottomEnemyCount = 0;    // "Down_cs_EnemyCount": enemy count of the lower positions
    // "Up_cs_EnemyScale": enemy model scale, one of the two picked by the spawn position type
    double TopEnemyScale = 0.0;
    // "Down_cs_EnemyScale": enemy model scale, the other of the two (position type 1)
    double BottomEnemyScale = 0.0;

    friend bool operator==(const SceneConfigRow&, const SceneConfigRow&) = default;
};

// Table "Level_cs_Config". Addressed by position: level n is row n - 1, whatever Id or LevelId hold.
struct LevelConfigRow {
    int Id = 0;                // "I_cs_D": row id
    int LevelId = 0;           // "Level_cs_ID": level number (chapter lists hold it)
    int SceneId = 0;           // "Scene_cs_Id": scene row of the level
    double DefenseRate = 0.0;  // "defense_cs_Rate": enemy defence rate of the level
    double HealthRate = 0.0;   // "health_cs_Rate": enemy HP rate (remote config may override per level)
    double AttackRate = 0.0;   // "attack_cs_Rate": enemy attack rate (remote config may override per level)
    double HpToObstacleRate = 0.0;      // "hpToObs_cs_Rate": cover HP factor
    double AttackToObstacleRate = 0.0;  // "attackTo_cs_ObsRate": enemy damage factor against cover
    int MapStyle = 0;                   // "map_cs_Style": level-map node style
    int ColorId = 0;                    // "Color_cs_Id": colour id; no behaviour depends on it
    int ChapterId = 0;                  // "Chapter_cs_Id": chapter of the level
    // "Is_cs_Boss": enemy id of the level boss; non-zero marks a boss level (never a boss level in the side
    // mode)
    int BossEnemyId = 0;
    int ShowKillCam = 0;  // "IsShow_cs_KillTimeGun": 1 = kill-cam gun shown in this level

    friend bool operator==(const LevelConfigRow&, const LevelConfigRow&) = default;
};

// Table "LvReward_cs_Config". Addressed by position: level n is row n - 1.
struct LevelRewardConfigRow {
    int Id = 0;             // "I_cs_D": row id (row = level-1)
    int FirstWinGold = 0;   // "First_cs_WinGold": gold for the first win
    int RepeatWinGold = 0;  // "Repeat_cs_Gold": gold for a repeated win
    int FailGold = 0;       // "Fail_cs_Gold": gold on failure

    friend bool operator==(const LevelRewardConfigRow&, const LevelRewardConfigRow&) = default;
};

// Table "Gun_cs_Config". Keyed by GunId (unique); the shop lists walk the table order.
struct GunConfigRow {
    int Id = 0;                  // "I_cs_D": row id
    int GunId = 0;               // "Gun_cs_ID": gun id (dictionary key, prefs keys)
    std::string Name;            // "Gun_cs_Name": display name
    double ReloadSeconds = 0.0;  // "Reload_cs_Time": reload time
    // "Recoil_cs_Time": wait after a shot before the Fire state reloads an empty magazine or, for a sniper,
    // returns to cover; the battle camera reads it too
    double RecoilSeconds = 0.0;
    int Kind = 0;  // "Shoot_cs_Type": GunKind: 1 automatic (main slot), 2 sniper (secondary slot)
    std::string IconSpriteName;  // "GunMain_cs_SpriteName": main sprite name (icons)
    std::string ModelName;       // "GunPrefab_cs_Name": model template name (shop adds "_MAX" for trial)
    std::string ShotSound;       // "Gun_cs_Audio": shot sound id
    // "gun_cs_InitPos": position of the third-person gun model on the body's hand mount (also on the skin
    // showcase)
    std::vector<double> HandPosition;
    // "gun_cs_InitPos2": position of the third-person gun model on the body's back mount
    std::vector<double> HolsterPosition;
    // "gun_cs_InitRot": rotation of the third-person gun model on either body mount
    std::vector<double> HandRotation;
    double HandScale = 0.0;  // "gun_cs_InitScale": scale of the third-person gun model on either body mount
    std::string MuzzleFlashName;     // "Muzzle_cs_FlashName": muzzle-flash template name
    std::string BulletName;          // "Bullet_cs_Name": bullet template name
    double BulletSpeed = 0.0;        // "Bullet_cs_Speed": bullet speed
    double StandUpTimeFactor = 0.0;  // "StandUp_cs_TimeMutil": stand-up animation time multiplier
    double ScopeSensitivity = 0.0;   // "Sensi_cs_tivity": sniper aim sensitivity default
    double Recoil = 0.0;             // "Rec_cs_oil": camera recoil amount
    int VibrationStrength = 0;       // "Vibrate_cs_Value": duration of the light vibration of each shot
    // "Unl_cs_ock": lock state used while no saved state exists (saved value -1); the first gun of each kind
    // with 0 is the default equipped gun
    int InitialLockState = 0;
    double CombatPower = 0.0;  // "C_cs_E": power score; no behaviour depends on it
    double HitRate = 0.0;      // "HitR_cs_ate": hit rate; no behaviour depends on it
    // "gunSh_cs_ootPos1": position of the first-person gun copy on the hands
    std::vector<double> ViewModelPosition;
    std::vector<double> ViewModelRotation;  // "gunSh_cs_ootRot1": rotation of the first-person gun copy
    double ViewModelScale = 0.0;            // "gunSho_cs_otScale1": scale of the first-person gun copy
    double TrialPreviewScale = 0.0;  // "TryGun_cs_RtScale": scale of the gun preview in the trial offer

    friend bool operator==(const GunConfigRow&, const GunConfigRow&) = default;
};

// Table "Enemy_cs_Config". Keyed by EnemyId; the first row of an id wins.
struct EnemyConfigRow {
    int Id = 0;       // "I_cs_D": row id
    int EnemyId = 0;  // "Enemy_cs_ID": enemy id (dictionary key)
    // "Enemy_cs_PosType": spawn/hide point type of the enemy; also picks the scene scale column
    int PositionKind = 0;
    int UnitKind = 0;               // "Enemy_cs_Type": enemy type
    std::string ModelName;          // "Skin_cs_Value": enemy model template name
    double Defense = 0.0;           // "Defense_cs_Value": defence
    double Health = 0.0;            // "Health_cs_Value": health
    double Attack = 0.0;            // "Attack_cs_Value": damage per shot (times difficulty and level buff)
    double SkillValue = 0.0;        // "Skill_cs_Value": skill value (e.g. heal amount)
    double HitRate = 0.0;           // "Hit_cs_Rate": hit rate
    double AttackToObstacle = 0.0;  // "AttackTo_cs_ObsValue": damage against cover
    double ShootInterval = 0.0;     // "Shoot_cs_Interval": seconds between shots
    // "FirstKill_cs_ToDeadRate": [min,max] hits-to-kill in wave round 1
    std::vector<double> FirstRoundHitsToKill;
    // "SecondKill_cs_ToDeadRate": [min,max] hits-to-kill in round 2 (and round 3 up to level 8)
    std::vector<double> SecondRoundHitsToKill;
    // "ThirdKill_cs_ToDeadRate": [min,max] hits-to-kill in round 3 above level 8
    std::vector<double> ThirdRoundHitsToKill;
    double BossMissileDamage = 0.0;  // "Boss_cs_MissileAtk": boss missile damage
    double BossGunDamage = 0.0;      // "Boss_cs_TommyAtk": boss machine-gun damage

    friend bool operator==(const EnemyConfigRow&, const EnemyConfigRow&) = default;
};

// Table "PlayerLevel_cs_Config". Keyed by Level (unique).
struct PlayerLevelConfigRow {
    int Id = 0;            // "I_cs_D": row id
    int Level = 0;         // "Lev_cs_el": player level (dictionary key)
    double Defense = 0.0;  // "Defense_cs_Value": defence
    double Health = 0.0;   // "Health_cs_Value": health
    int HealthCost = 0;    // "Health_cs_Cost": gold cost of the health purchase
    double Attack = 0.0;   // "Attack_cs_Value": attack
    int AttackCost = 0;    // "Attack_cs_Cost": gold cost of the attack purchase

    friend bool operator==(const PlayerLevelConfigRow&, const PlayerLevelConfigRow&) = default;
};

// Table "Player_cs_Config". Keyed by Id; the first row is the fallback skin.
struct SkinConfigRow {
    int Id = 0;                 // "I_cs_D": skin id
    std::string SkinName;       // "Skin_cs_Name": display name
    std::string ModelName;      // "Skin_cs_Value": battle model name
    std::string HeadIconName;   // "Head_cs_ResName": head icon resource
    int Health = 0;             // "Health_cs_Value": base health
    double Crit = 0.0;          // "Crit_cs_Value": base crit
    std::string HandModelName;  // "Hand_cs_SkinValue": first-person hand model
    // "MarkHand_cs_SkinValue": hand model of the other mode; no behaviour depends on it
    std::string MarkHandModelName;
    int VoiceKind = 0;  // "Au_cs_dio": audio flag (death voice)
    // "Init_cs_ShowRot": showcase rotation; no behaviour depends on it
    std::vector<double> ShowcaseRotation;
    std::string MapIconName;               // "MainLevel_cs_ResName": icon on the level map
    std::vector<double> GunOffset;         // "Gun_cs_OffsetPos": gun offset on the hands
    std::vector<double> GunShootPosition;  // "Gun_cs_ShootPos": gun position when shooting
    std::vector<double> GunShootRotation;  // "Gun_cs_ShootRot": gun rotation when shooting
    double GunShootScale = 0.0;            // "Gun_cs_ShootScale": gun scale when shooting
    int UnlockLevel = 0;                   // "Unlock_cs_Lv": level that unlocks the skin
    int Price = 0;                         // "Cost_cs_Coin": purchase price
    double CoinBonus = 0.0;                // "Coin_cs_AddValue": coin bonus
    double DodgeBonus = 0.0;               // "Miss_cs_AddValue": dodge (miss) bonus
    double CritBonus = 0.0;                // "Crit_cs_AddValue": crit bonus

    friend bool operator==(const SkinConfigRow&, const SkinConfigRow&) = default;
};

// Table "Chapter_cs_Config". Loaded; nothing reads it yet.
struct ChapterConfigRow {
    int Id = 0;           // "I_cs_D": chapter id
    int WinGold = 0;      // "Win_cs_Gold": gold (nothing reads it)
    int WinDiamonds = 0;  // "Win_cs_Diamond": diamonds (nothing reads it)
    int WinStamina = 0;   // "Win_cs_Energy": stamina (nothing reads it)
    std::string UiPath;   // "ui_cs_Path": UI path (nothing reads it)

    friend bool operator==(const ChapterConfigRow&, const ChapterConfigRow&) = default;
};

// Table "GunUse_cs_Config". Split by Kind into the automatic and the sniper trial lists, in table order.
struct TrialGunWeightConfigRow {
    int Id = 0;       // "I_cs_d": row id
    int GunId = 0;    // "Gun_cs_ID": gun offered as trial
    int Kind = 0;     // "Shoot_cs_Type": GunKind of the gun: 1 goes to the automatic list, else sniper list
    int Weight = 0;   // "Use_cs_Rate": pick weight
    int IsFirst = 0;  // "Is_cs_First": first-offer flag; no behaviour depends on it

    friend bool operator==(const TrialGunWeightConfigRow&, const TrialGunWeightConfigRow&) = default;
};

// Table "Mission_cs_Config". Walked in table order to build the daily missions.
struct MissionConfigRow {
    int MissionId = 0;           // "Mission_cs_ID": mission id = MissionKind
    int LastMission = 0;         // "Last_cs_Mission": carried into the mission record
    double GoldReward = 0.0;     // "Gold_cs_Reward": gold reward x level reward base
    double DiamondReward = 0.0;  // "Diamond_cs_Reward": diamond reward
    int TargetCount = 0;         // "Mission_cs_Count": count to reach

    friend bool operator==(const MissionConfigRow&, const MissionConfigRow&) = default;
};

// Table "LevelEnemy_cs_Config". Addressed by position: level n is row n - 1.
struct LevelEnemyConfigRow {
    int Id = 0;                         // "I_cs_D": row id
    int LevelId = 0;                    // "Level_cs_ID": level number
    std::vector<int> EnemyKinds;        // "Enemy_cs_Type": enemy types of the level
    std::vector<int> FirstWaveKinds;    // "Wave_cs_TypeFirst": types of the first wave
    std::vector<int> EnemyKindWeights;  // "Enemy_cs_TypeRate": pick weights per type
    // "Enemy_cs_TypeMax": each string an enemy type and its maximum joined by "|"; the string "-1" ends the
    // list
    std::vector<std::string> EnemyKindCaps;
    int PlacedAtStart = 0;  // "Auto_cs_Enemy": enemies placed at once
    int MaxAlive = 0;       // "MaxEnemy_cs_Num": maximum living enemies
    int MinEnemyCount = 0;  // "MinLvEnemy_cs_Num": minimum enemy count (remote config may override)
    int MaxEnemyCount = 0;  // "MaxLvEnemy_cs_Num": maximum enemy count (remote config may override)
    int TotalHp = 0;        // "Total_cs_Hp": old total HP; no behaviour depends on it
    int BossHp = 0;         // "Boss_cs_Hp": old boss HP; no behaviour depends on it
    int TotalHpBudget = 0;  // "Total_cs_HpNew": total enemy HP for the wave planner
    int BossHpBudget = 0;   // "Boss_cs_HpNew": boss HP for the wave planner

    friend bool operator==(const LevelEnemyConfigRow&, const LevelEnemyConfigRow&) = default;
};

// Table "OnlineBox_cs_Config". Grouped by BoxKind, in table order.
struct OnlineBoxConfigRow {
    int BoxId = 0;             // "Online_cs_BoxID": box id
    int BoxKind = 0;           // "Online_cs_BoxType": box type (dictionary key)
    int WaitSeconds = 0;       // "Cost_cs_Time": countdown length
    std::string TimedRewards;  // "Reward_cs_Time": rewards when the countdown ends (string list)
    std::string AdRewards;     // "Reward_cs_Ads": rewards when claimed by video (string list)
    int Weight = 0;            // "Ra_cs_te": roll weight

    friend bool operator==(const OnlineBoxConfigRow&, const OnlineBoxConfigRow&) = default;
};

// Table "SignIn_cs_Config". Keyed by Day (unique).
struct SignInConfigRow {
    int Day = 0;          // "I_cs_d": day number (dictionary key)
    int RewardKind = 0;   // "Reward_cs_Type": 0 = diamonds
    int RewardCount = 0;  // "Reward_cs_Count": diamond count, or the gun id on the weapon row

    friend bool operator==(const SignInConfigRow&, const SignInConfigRow&) = default;
};

// Table "DiamondShop_cs_Config". The slot with SlotId = position + 1, found by a linear search.
struct DiamondShopConfigRow {
    int SlotId = 0;    // "Diamond_cs_ShopID": slot id (1-based)
    int Diamonds = 0;  // "Diamond_cs_Num": diamonds of the slot
    int IsFree = 0;    // "Diamond_cs_Free": 1 = free slot, else video

    friend bool operator==(const DiamondShopConfigRow&, const DiamondShopConfigRow&) = default;
};

// Table "GoldReward_cs_Config". The reward with RewardId = position + 1, found by a linear search.
struct GoldRewardConfigRow {
    int RewardId = 0;    // "Gold_cs_RewardID": reward id (1-based)
    int Multiplier = 0;  // "Gold_cs_RewardNum": gold = level reward base x this

    friend bool operator==(const GoldRewardConfigRow&, const GoldRewardConfigRow&) = default;
};

// Table "Obs_cs_Config". Keyed by ObstacleKind; the first row of a kind wins.
struct ObstacleConfigRow {
    int Id = 0;            // "I_cs_D": row id
    int ObstacleKind = 0;  // "Obs_cs_Type": obstacle kind (dictionary key)
    int DefaultHp = 0;     // "Default_cs_Hp": base HP

    friend bool operator==(const ObstacleConfigRow&, const ObstacleConfigRow&) = default;
};

// Table "AttrLv_cs_Config". Keyed by Level; the first row of a level wins.
struct AttributeLevelConfigRow {
    int Id = 0;              // "I_cs_D": row id
    int Level = 0;           // "Le_cs_vel": attribute level (dictionary key)
    double Attack = 0.0;     // "Att_cs_ack": attack value at this level
    double Health = 0.0;     // "H_cs_p": HP value at this level
    double Crit = 0.0;       // "Cr_cs_it": crit value (x100 shown as percent)
    double CoinBonus = 0.0;  // "Coin_cs_Reward": coin bonus (x100 shown as percent)
    double Shield = 0.0;     // "Sh_cs_ield": cover-HP bonus rate

    friend bool operator==(const AttributeLevelConfigRow&, const AttributeLevelConfigRow&) = default;
};

// Table "AttrUpLv_cs_Config". Keyed by UpgradeCount; the first row of a count wins.
struct AttributeUpgradeConfigRow {
    int Id = 0;                      // "I_cs_D": row id
    int UpgradeCount = 0;            // "UpLv_cs_Times": upgrade count (dictionary key)
    int GoldCost = 0;                // "Consume_cs_Coin": gold cost of the upgrade
    std::vector<int> KindWeights;    // "UpLv_cs_Rate": weights per AttributeKind for the roll
    std::vector<int> UnlockedKinds;  // "Unlock_cs_Attr": attribute kinds unlocked at this count

    friend bool operator==(const AttributeUpgradeConfigRow&, const AttributeUpgradeConfigRow&) = default;
};

// Table "AttrMaxLv_cs_Config". Only the first row is read.
struct AttributeMaxLevelConfigRow {
    int Id = 0;         // "I_cs_D": row id
    int Attack = 0;     // "Att_cs_ack": max attack level
    int Health = 0;     // "H_cs_p": max HP level
    int Crit = 0;       // "Cr_cs_it": max crit level
    int CoinBonus = 0;  // "Coin_cs_Reward": max coin-bonus level
    int Shield = 0;     // "Shi_cs_eld": max shield level

    friend bool operator==(const AttributeMaxLevelConfigRow&, const AttributeMaxLevelConfigRow&) = default;
};

// Table "GunAbility_cs_Config". Keyed by GunId (unique); rows with ObtainKind 2 also by CostOrLevelOrDay (the
// unlock level).
struct GunAbilityConfigRow {
    int Id = 0;     // "I_cs_D": row id
    int GunId = 0;  // "Gun_cs_ID": gun id (dictionary key)
    // "Obtain_cs_Type": 0 gold, 1 diamonds, 2 level, 3 sign-in day, 4 push offer, 5 social gift
    int ObtainKind = 0;
    int CostOrLevelOrDay = 0;     // "CostCount_cs_OrLvOrDate": price, required level or day by ObtainKind
    double AttackBase = 0.0;      // "Attack_cs_Original": attack at upgrade 0
    double AttackStep = 0.0;      // "Attack_cs_AddedValue": attack added per upgrade
    int AttackMaxUpgrades = 0;    // "AttackUplv_cs_MaxTimes": max attack upgrades
    double FireRateBase = 0.0;    // "ShootSpeed_cs_Original": fire rate at upgrade 0
    double FireRateStep = 0.0;    // "ShootSpeed_cs_AddedValue": fire rate per upgrade
    int FireRateMaxUpgrades = 0;  // "ShootSpeed_cs_UplvMaxTimes": max fire-rate upgrades
    int MagazineBase = 0;         // "Magazine_cs_Original": magazine at upgrade 0
    int MagazineStep = 0;         // "Magazine_cs_AddedValue": magazine per upgrade
    int MagazineMaxUpgrades = 0;  // "MagazineUplv_cs_MaxTimes": max magazine upgrades
    double ScopeZoomBase = 0.0;   // "SniperLens_cs_Original": scope zoom at upgrade 0
    double ScopeZoomStep = 0.0;   // "SniperLens_cs_AddedValue": scope zoom per upgrade
    int ScopeZoomShown = 0;  // "SniperLens_cs_Show": 1 = zoom attribute shown; no behaviour depends on it
    int ScopeZoomMaxUpgrades = 0;  // "SniperLens_cs_UplvMaxTimes": max zoom upgrades
    double ScopeFovBase = 0.0;     // "LensFov_cs_Original": scope field of view at upgrade 0
    double ScopeFovStep = 0.0;     // "LensFov_cs_AddedValue": field of view per upgrade

    friend bool operator==(const GunAbilityConfigRow&, const GunAbilityConfigRow&) = default;
};

// Table "GunLvConsume_cs_Config". Keyed by (GunId, Level); the first row of a pair wins.
struct GunUpgradeCostConfigRow {
    int GunId = 0;         // "Gun_cs_ID": gun id
    int Level = 0;         // "Lev_cs_el": upgrade level
    int CurrencyKind = 0;  // "Consume_cs_Type": currency of the cost
    int Cost = 0;          // "Consume_cs_Count": amount

    friend bool operator==(const GunUpgradeCostConfigRow&, const GunUpgradeCostConfigRow&) = default;
};

// Table "BonusReward_cs_Config". Keyed by RewardKind (unique); its keys carry no "_cs_".
struct CrossPromoteRewardConfigRow {
    int RewardId = 0;     // "RewardID": row id
    int RewardKind = 0;   // "RewardType": PromoteRewardKind (dictionary key)
    int RewardCount = 0;  // "RewardCount": amount

    friend bool operator==(const CrossPromoteRewardConfigRow&, const CrossPromoteRewardConfigRow&) = default;
};

// The tables in load order; a table's row type is the element at its position.
inline constexpr std::array<std::string_view, 23> kConfigTableNames = {
    "Langu_cs_age",         "Scene_cs_Config",        "Level_cs_Config",       "LvReward_cs_Config",
    "Gun_cs_Config",        "Enemy_cs_Config",        "PlayerLevel_cs_Config", "Player_cs_Config",
    "Chapter_cs_Config",    "GunUse_cs_Config",       "Mission_cs_Config",     "LevelEnemy_cs_Config",
    "OnlineBox_cs_Config",  "SignIn_cs_Config",       "DiamondShop_cs_Config", "GoldReward_cs_Config",
    "Obs_cs_Config",        "AttrLv_cs_Config",       "AttrUpLv_cs_Config",    "AttrMaxLv_cs_Config",
    "GunAbility_cs_Config", "GunLvConsume_cs_Config", "BonusReward_cs_Config",
};
using ConfigRowTypes =
    std::tuple<LocalizedTextConfigRow, SceneConfigRow, LevelConfigRow, LevelRewardConfigRow, GunConfigRow,
               EnemyConfigRow, PlayerLevelConfigRow, SkinConfigRow, ChapterConfigRow, TrialGunWeightConfigRow,
               MissionConfigRow, LevelEnemyConfigRow, OnlineBoxConfigRow, SignInConfigRow,
               DiamondShopConfigRow, GoldRewardConfigRow, ObstacleConfigRow, AttributeLevelConfigRow,
               AttributeUpgradeConfigRow, AttributeMaxLevelConfigRow, GunAbilityConfigRow,
               GunUpgradeCostConfigRow, CrossPromoteRewardConfigRow>;
inline constexpr std::size_t kConfigTableCount = kConfigTableNames.size();

}  // namespace game
