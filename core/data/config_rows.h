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

// Addressed by position: text id n is row n - 1.
struct LocalizedTextConfigRow {
    int Id = 0;                      // text id (1-based position)
    std::string English;             // English text
    std::string Chinese;             // simplified-Chinese text
    std::string Korean;              // Korean text
    std::string TraditionalChinese;  // traditional-Chinese text

    friend bool operator==(const LocalizedTextConfigRow&, const LocalizedTextConfigRow&) = default;
};

// Keyed by SceneId (unique); level rows point here.
struct SceneConfigRow {
    int SceneId = 0;             // scene id (dictionary key; level rows point here)
    std::string SceneName;       // name of the scene to load
    std::string AreaObjectName;  // name of the area object scanned for points and obstacles
    int DayFlag = 0;             // 0 = dusk scene (gun materials tinted), other = day
    int TopEnemyCount = 0;       // enemy count of the upper positions
    int BottomEnemyCount = 0;    // enemy count of the lower positions
    // enemy model scale, one of the two picked by the spawn position type
    double TopEnemyScale = 0.0;
    // enemy model scale, the other of the two (position type 1)
    double BottomEnemyScale = 0.0;

    friend bool operator==(const SceneConfigRow&, const SceneConfigRow&) = default;
};

// Addressed by position: level n is row n - 1, whatever Id or LevelId hold.
struct LevelConfigRow {
    int Id = 0;                         // row id
    int LevelId = 0;                    // level number (chapter lists hold it)
    int SceneId = 0;                    // scene row of the level
    double DefenseRate = 0.0;           // enemy defence rate of the level
    double HealthRate = 0.0;            // enemy HP rate (remote config may override per level)
    double AttackRate = 0.0;            // enemy attack rate (remote config may override per level)
    double HpToObstacleRate = 0.0;      // cover HP factor
    double AttackToObstacleRate = 0.0;  // enemy damage factor against cover
    int MapStyle = 0;                   // level-map node style
    int ColorId = 0;                    // colour id; no behaviour depends on it
    int ChapterId = 0;                  // chapter of the level
    // enemy id of the level boss; non-zero marks a boss level (never a boss level in the side
    // mode)
    int BossEnemyId = 0;
    int ShowKillCam = 0;  // 1 = kill-cam gun shown in this level

    friend bool operator==(const LevelConfigRow&, const LevelConfigRow&) = default;
};

// Addressed by position: level n is row n - 1.
struct LevelRewardConfigRow {
    int Id = 0;             // row id (row = level-1)
    int FirstWinGold = 0;   // gold for the first win
    int RepeatWinGold = 0;  // gold for a repeated win
    int FailGold = 0;       // gold on failure

    friend bool operator==(const LevelRewardConfigRow&, const LevelRewardConfigRow&) = default;
};

// Keyed by GunId (unique); the shop lists walk the table order.
struct GunConfigRow {
    int Id = 0;                  // row id
    int GunId = 0;               // gun id (dictionary key, prefs keys)
    std::string Name;            // display name
    double ReloadSeconds = 0.0;  // reload time
    // wait after a shot before the Fire state reloads an empty magazine or, for a sniper,
    // returns to cover; the battle camera reads it too
    double RecoilSeconds = 0.0;
    int Kind = 0;                // GunKind: 1 automatic (main slot), 2 sniper (secondary slot)
    std::string IconSpriteName;  // main sprite name (icons)
    std::string ModelName;       // model template name (shop adds "_MAX" for trial)
    std::string ShotSound;       // shot sound id
    // position of the third-person gun model on the body's hand mount (also on the skin
    // showcase)
    std::vector<double> HandPosition;
    // position of the third-person gun model on the body's back mount
    std::vector<double> HolsterPosition;
    // rotation of the third-person gun model on either body mount
    std::vector<double> HandRotation;
    double HandScale = 0.0;          // scale of the third-person gun model on either body mount
    std::string MuzzleFlashName;     // muzzle-flash template name
    std::string BulletName;          // bullet template name
    double BulletSpeed = 0.0;        // bullet speed
    double StandUpTimeFactor = 0.0;  // stand-up animation time multiplier
    double ScopeSensitivity = 0.0;   // sniper aim sensitivity default
    double Recoil = 0.0;             // camera recoil amount
    int VibrationStrength = 0;       // duration of the light vibration of each shot
    // lock state used while no saved state exists (saved value -1); the first gun of each kind
    // with 0 is the default equipped gun
    int InitialLockState = 0;
    double CombatPower = 0.0;  // power score; no behaviour depends on it
    double HitRate = 0.0;      // hit rate; no behaviour depends on it
    // position of the first-person gun copy on the hands
    std::vector<double> ViewModelPosition;
    std::vector<double> ViewModelRotation;  // rotation of the first-person gun copy
    double ViewModelScale = 0.0;            // scale of the first-person gun copy
    double TrialPreviewScale = 0.0;         // scale of the gun preview in the trial offer

    friend bool operator==(const GunConfigRow&, const GunConfigRow&) = default;
};

// Keyed by EnemyId; the first row of an id wins.
struct EnemyConfigRow {
    int Id = 0;       // row id
    int EnemyId = 0;  // enemy id (dictionary key)
    // spawn/hide point type of the enemy; also picks the scene scale column
    int PositionKind = 0;
    int UnitKind = 0;               // enemy type
    std::string ModelName;          // enemy model template name
    double Defense = 0.0;           // defence
    double Health = 0.0;            // health
    double Attack = 0.0;            // damage per shot (times difficulty and level buff)
    double SkillValue = 0.0;        // skill value (e.g. heal amount)
    double HitRate = 0.0;           // hit rate
    double AttackToObstacle = 0.0;  // damage against cover
    double ShootInterval = 0.0;     // seconds between shots
    // [min,max] hits-to-kill in wave round 1
    std::vector<double> FirstRoundHitsToKill;
    // [min,max] hits-to-kill in round 2 (and round 3 up to level 8)
    std::vector<double> SecondRoundHitsToKill;
    // [min,max] hits-to-kill in round 3 above level 8
    std::vector<double> ThirdRoundHitsToKill;
    double BossMissileDamage = 0.0;  // boss missile damage
    double BossGunDamage = 0.0;      // boss machine-gun damage

    friend bool operator==(const EnemyConfigRow&, const EnemyConfigRow&) = default;
};

// Keyed by Level (unique).
struct PlayerLevelConfigRow {
    int Id = 0;            // row id
    int Level = 0;         // player level (dictionary key)
    double Defense = 0.0;  // defence
    double Health = 0.0;   // health
    int HealthCost = 0;    // gold cost of the health purchase
    double Attack = 0.0;   // attack
    int AttackCost = 0;    // gold cost of the attack purchase

    friend bool operator==(const PlayerLevelConfigRow&, const PlayerLevelConfigRow&) = default;
};

// Keyed by Id; the first row is the fallback skin.
struct SkinConfigRow {
    int Id = 0;                 // skin id
    std::string SkinName;       // display name
    std::string ModelName;      // battle model name
    std::string HeadIconName;   // head icon resource
    int Health = 0;             // base health
    double Crit = 0.0;          // base crit
    std::string HandModelName;  // first-person hand model
    // hand model of the other mode; no behaviour depends on it
    std::string MarkHandModelName;
    int VoiceKind = 0;  // audio flag (death voice)
    // showcase rotation; no behaviour depends on it
    std::vector<double> ShowcaseRotation;
    std::string MapIconName;               // icon on the level map
    std::vector<double> GunOffset;         // gun offset on the hands
    std::vector<double> GunShootPosition;  // gun position when shooting
    std::vector<double> GunShootRotation;  // gun rotation when shooting
    double GunShootScale = 0.0;            // gun scale when shooting
    int UnlockLevel = 0;                   // level that unlocks the skin
    int Price = 0;                         // purchase price
    double CoinBonus = 0.0;                // coin bonus
    double DodgeBonus = 0.0;               // dodge (miss) bonus
    double CritBonus = 0.0;                // crit bonus

    friend bool operator==(const SkinConfigRow&, const SkinConfigRow&) = default;
};

// The chapters: loaded with the others, though no service reads them.
struct ChapterConfigRow {
    int Id = 0;           // chapter id
    int WinGold = 0;      // gold (nothing reads it)
    int WinDiamonds = 0;  // diamonds (nothing reads it)
    int WinStamina = 0;   // stamina (nothing reads it)
    std::string UiPath;   // UI path (nothing reads it)

    friend bool operator==(const ChapterConfigRow&, const ChapterConfigRow&) = default;
};

// Split by Kind into the automatic and the sniper trial lists, in table order.
struct TrialGunWeightConfigRow {
    int Id = 0;       // row id
    int GunId = 0;    // gun offered as trial
    int Kind = 0;     // GunKind of the gun: 1 goes to the automatic list, else sniper list
    int Weight = 0;   // pick weight
    int IsFirst = 0;  // first-offer flag; no behaviour depends on it

    friend bool operator==(const TrialGunWeightConfigRow&, const TrialGunWeightConfigRow&) = default;
};

// Walked in table order to build the daily missions.
struct MissionConfigRow {
    int MissionId = 0;           // mission id = MissionKind
    int LastMission = 0;         // carried into the mission record
    double GoldReward = 0.0;     // gold reward x level reward base
    double DiamondReward = 0.0;  // diamond reward
    int TargetCount = 0;         // count to reach

    friend bool operator==(const MissionConfigRow&, const MissionConfigRow&) = default;
};

// Addressed by position: level n is row n - 1.
struct LevelEnemyConfigRow {
    int Id = 0;                         // row id
    int LevelId = 0;                    // level number
    std::vector<int> EnemyKinds;        // enemy types of the level
    std::vector<int> FirstWaveKinds;    // types of the first wave
    std::vector<int> EnemyKindWeights;  // pick weights per type
    // each string an enemy type and its maximum joined by "|"; the string "-1" ends the
    // list
    std::vector<std::string> EnemyKindCaps;
    int PlacedAtStart = 0;  // enemies placed at once
    int MaxAlive = 0;       // maximum living enemies
    int MinEnemyCount = 0;  // minimum enemy count (remote config may override)
    int MaxEnemyCount = 0;  // maximum enemy count (remote config may override)
    int TotalHp = 0;        // old total HP; no behaviour depends on it
    int BossHp = 0;         // old boss HP; no behaviour depends on it
    int TotalHpBudget = 0;  // total enemy HP for the wave planner
    int BossHpBudget = 0;   // boss HP for the wave planner

    friend bool operator==(const LevelEnemyConfigRow&, const LevelEnemyConfigRow&) = default;
};

// Grouped by BoxKind, in table order.
struct OnlineBoxConfigRow {
    int BoxId = 0;             // box id
    int BoxKind = 0;           // box type (dictionary key)
    int WaitSeconds = 0;       // countdown length
    std::string TimedRewards;  // rewards when the countdown ends (string list)
    std::string AdRewards;     // rewards when claimed by video (string list)
    int Weight = 0;            // roll weight

    friend bool operator==(const OnlineBoxConfigRow&, const OnlineBoxConfigRow&) = default;
};

// Keyed by Day (unique).
struct SignInConfigRow {
    int Day = 0;          // day number (dictionary key)
    int RewardKind = 0;   // 0 = diamonds
    int RewardCount = 0;  // diamond count, or the gun id on the weapon row

    friend bool operator==(const SignInConfigRow&, const SignInConfigRow&) = default;
};

// The slot with SlotId = position + 1, found by a linear search.
struct DiamondShopConfigRow {
    int SlotId = 0;    // slot id (1-based)
    int Diamonds = 0;  // diamonds of the slot
    int IsFree = 0;    // 1 = free slot, else video

    friend bool operator==(const DiamondShopConfigRow&, const DiamondShopConfigRow&) = default;
};

// The reward with RewardId = position + 1, found by a linear search.
struct GoldRewardConfigRow {
    int RewardId = 0;    // reward id (1-based)
    int Multiplier = 0;  // gold = level reward base x this

    friend bool operator==(const GoldRewardConfigRow&, const GoldRewardConfigRow&) = default;
};

// Keyed by ObstacleKind; the first row of a kind wins.
struct ObstacleConfigRow {
    int Id = 0;            // row id
    int ObstacleKind = 0;  // obstacle kind (dictionary key)
    int DefaultHp = 0;     // base HP

    friend bool operator==(const ObstacleConfigRow&, const ObstacleConfigRow&) = default;
};

// Keyed by Level; the first row of a level wins.
struct AttributeLevelConfigRow {
    int Id = 0;              // row id
    int Level = 0;           // attribute level (dictionary key)
    double Attack = 0.0;     // attack value at this level
    double Health = 0.0;     // HP value at this level
    double Crit = 0.0;       // crit value (x100 shown as percent)
    double CoinBonus = 0.0;  // coin bonus (x100 shown as percent)
    double Shield = 0.0;     // cover-HP bonus rate

    friend bool operator==(const AttributeLevelConfigRow&, const AttributeLevelConfigRow&) = default;
};

// Keyed by UpgradeCount; the first row of a count wins.
struct AttributeUpgradeConfigRow {
    int Id = 0;                      // row id
    int UpgradeCount = 0;            // upgrade count (dictionary key)
    int GoldCost = 0;                // gold cost of the upgrade
    std::vector<int> KindWeights;    // weights per AttributeKind for the roll
    std::vector<int> UnlockedKinds;  // attribute kinds unlocked at this count

    friend bool operator==(const AttributeUpgradeConfigRow&, const AttributeUpgradeConfigRow&) = default;
};

// Only the first row is read.
struct AttributeMaxLevelConfigRow {
    int Id = 0;         // row id
    int Attack = 0;     // max attack level
    int Health = 0;     // max HP level
    int Crit = 0;       // max crit level
    int CoinBonus = 0;  // max coin-bonus level
    int Shield = 0;     // max shield level

    friend bool operator==(const AttributeMaxLevelConfigRow&, const AttributeMaxLevelConfigRow&) = default;
};

// Keyed by GunId (unique); rows with ObtainKind 2 also by CostOrLevelOrDay (the
// unlock level).
struct GunAbilityConfigRow {
    int Id = 0;     // row id
    int GunId = 0;  // gun id (dictionary key)
    // 0 gold, 1 diamonds, 2 level, 3 sign-in day, 4 push offer, 5 social gift
    int ObtainKind = 0;
    int CostOrLevelOrDay = 0;      // price, required level or day by ObtainKind
    double AttackBase = 0.0;       // attack at upgrade 0
    double AttackStep = 0.0;       // attack added per upgrade
    int AttackMaxUpgrades = 0;     // max attack upgrades
    double FireRateBase = 0.0;     // fire rate at upgrade 0
    double FireRateStep = 0.0;     // fire rate per upgrade
    int FireRateMaxUpgrades = 0;   // max fire-rate upgrades
    int MagazineBase = 0;          // magazine at upgrade 0
    int MagazineStep = 0;          // magazine per upgrade
    int MagazineMaxUpgrades = 0;   // max magazine upgrades
    double ScopeZoomBase = 0.0;    // scope zoom at upgrade 0
    double ScopeZoomStep = 0.0;    // scope zoom per upgrade
    int ScopeZoomShown = 0;        // 1 = zoom attribute shown; no behaviour depends on it
    int ScopeZoomMaxUpgrades = 0;  // max zoom upgrades
    double ScopeFovBase = 0.0;     // scope field of view at upgrade 0
    double ScopeFovStep = 0.0;     // field of view per upgrade

    friend bool operator==(const GunAbilityConfigRow&, const GunAbilityConfigRow&) = default;
};

// Keyed by (GunId, Level); the first row of a pair wins.
struct GunUpgradeCostConfigRow {
    int GunId = 0;         // gun id
    int Level = 0;         // upgrade level
    int CurrencyKind = 0;  // currency of the cost
    int Cost = 0;          // amount

    friend bool operator==(const GunUpgradeCostConfigRow&, const GunUpgradeCostConfigRow&) = default;
};

// Keyed by RewardKind (unique); its keys carry no "_cs_".
struct CrossPromoteRewardConfigRow {
    int RewardId = 0;     // row id
    int RewardKind = 0;   // PromoteRewardKind (dictionary key)
    int RewardCount = 0;  // amount

    friend bool operator==(const CrossPromoteRewardConfigRow&, const CrossPromoteRewardConfigRow&) = default;
};

// A configuration table: its name and the type of its rows.
template <class Row>
struct ConfigTable {
    using RowType = Row;
    std::string_view name;
};

// The tables in load order: the one list of table names and row types. The keys of each row type's fields
// live in config_fields.h.
inline constexpr std::tuple kConfigTables{
    ConfigTable<LocalizedTextConfigRow>{"Langu_cs_age"},
    ConfigTable<SceneConfigRow>{"Scene_cs_Config"},
    ConfigTable<LevelConfigRow>{"Level_cs_Config"},
    ConfigTable<LevelRewardConfigRow>{"LvReward_cs_Config"},
    ConfigTable<GunConfigRow>{"Gun_cs_Config"},
    ConfigTable<EnemyConfigRow>{"Enemy_cs_Config"},
    ConfigTable<PlayerLevelConfigRow>{"PlayerLevel_cs_Config"},
    ConfigTable<SkinConfigRow>{"Player_cs_Config"},
    ConfigTable<ChapterConfigRow>{"Chapter_cs_Config"},
    ConfigTable<TrialGunWeightConfigRow>{"GunUse_cs_Config"},
    ConfigTable<MissionConfigRow>{"Mission_cs_Config"},
    ConfigTable<LevelEnemyConfigRow>{"LevelEnemy_cs_Config"},
    ConfigTable<OnlineBoxConfigRow>{"OnlineBox_cs_Config"},
    ConfigTable<SignInConfigRow>{"SignIn_cs_Config"},
    ConfigTable<DiamondShopConfigRow>{"DiamondShop_cs_Config"},
    ConfigTable<GoldRewardConfigRow>{"GoldReward_cs_Config"},
    ConfigTable<ObstacleConfigRow>{"Obs_cs_Config"},
    ConfigTable<AttributeLevelConfigRow>{"AttrLv_cs_Config"},
    ConfigTable<AttributeUpgradeConfigRow>{"AttrUpLv_cs_Config"},
    ConfigTable<AttributeMaxLevelConfigRow>{"AttrMaxLv_cs_Config"},
    ConfigTable<GunAbilityConfigRow>{"GunAbility_cs_Config"},
    ConfigTable<GunUpgradeCostConfigRow>{"GunLvConsume_cs_Config"},
    ConfigTable<CrossPromoteRewardConfigRow>{"BonusReward_cs_Config"},
};

namespace detail {
template <class... Row>
std::tuple<Row...> RowTypesOf(const std::tuple<ConfigTable<Row>...>&);
}  // namespace detail

// Derived from kConfigTables: the row types and the names, in load order.
using ConfigRowTypes = decltype(detail::RowTypesOf(kConfigTables));
inline constexpr auto kConfigTableNames = std::apply(
    [](const auto&... table) { return std::array<std::string_view, sizeof...(table)>{table.name...}; },
    kConfigTables);
inline constexpr std::size_t kConfigTableCount = kConfigTableNames.size();

}  // namespace game
