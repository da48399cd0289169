// battle/player/data/player_data.h: the player's saved character record (five talent levels, skin, player
// level), the running battle's health, and the tables that turn levels into numbers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/config_rows.h"
#include "core/data/prefs_store.h"

namespace game {

class ConfigLoader;
class WeaponLoadoutData;

namespace player_keys {
inline constexpr std::string_view kPlayerLevel = "GameUser_Lv";
inline constexpr std::string_view kSkinId = "GameUserId_Skin";
inline constexpr std::string_view kHpLevel = "GameUserLvOfHp";
inline constexpr std::string_view kAttackLevel = "GameUserLvOfAttack";
inline constexpr std::string_view kCritLevel = "GameUserLvOfCrit";
inline constexpr std::string_view kCoinBonusLevel = "GameUserLvOfReward";
inline constexpr std::string_view kShieldLevel = "GameUserLvOfDun";
}  // namespace player_keys

class PlayerData {
public:
    // The skin every player wears while the store review mode is on.
    static constexpr int kReviewSkinId = 3;

    // Empty tables, maximum health 100.
    PlayerData() = default;

    // Takes the store (not owned), builds the attribute tables, loads the saved levels and skin, builds the
    // level table and computes the maximum health. Current health is left for the battle start.
    void Init(const ConfigLoader& config, IPrefsStore& prefs);
    // Init over the game's configuration and preferences.
    void Init();
    // Reads (writes) the seven saved keys. The saved skin is the one the player chose, also in review mode.
    void Load();
    void Save() const;
    void SaveAlias() const { Save(); }
    // Where the review mode is read, on every skin look-up; RemoteConfigService while unset.
    void SetReviewModeSource(std::function<bool()> source) { reviewMode_ = std::move(source); }

    // The equipped skin row: the first row with the skin id, else (logged) the first row of the table.
    [[nodiscard]] const SkinConfigRow& GetSkinConfig() const;
    [[nodiscard]] const std::string& GetSkinModelName() const { return GetSkinConfig().ModelName; }
    [[nodiscard]] const std::string& GetHandModelName() const { return GetSkinConfig().HandModelName; }
    // The skin in use: the review skin while the review mode is on, else the saved choice.
    [[nodiscard]] int GetSkinId() const;
    // The choice saved under "GameUserId_Skin", whatever the review mode.
    [[nodiscard]] int GetChosenSkinId() const { return skinId_; }
    void SetSkinId(int skinId) { skinId_ = skinId; }

    // The PlayerLevel row of a level, or the row of MaxLevel when the level has none.
    [[nodiscard]] const PlayerLevelConfigRow& GetLevelRow(int level) const;
    // The AttrLv row of a talent level. A level the table lacks (a save from a longer table) reads the row of
    // the nearest lower level, the last row past the end, logged once per level.
    [[nodiscard]] const AttributeLevelConfigRow& GetAttributeRow(int level) const;
    [[nodiscard]] bool IsHpAtMaxLevel() const { return HpLevel >= MaxLevel; }
    [[nodiscard]] bool IsAttackAtMaxLevel() const { return AttackLevel >= MaxLevel; }
    [[nodiscard]] int GetPlayerLevel() const { return PlayerLevel; }
    void RaisePlayerLevel() { ++PlayerLevel; }

    // Health. RestoreFullHp recomputes the maximum from the current levels and skin, fills the health and
    // sends BattleHudPlayerHp [current, maximum, none].
    void RestoreFullHp();
    void ReduceHp(int amount) { CurrentHp -= amount; }
    [[nodiscard]] bool GetIsDead() const { return IsDead; }
    // Truncation of the Health talent row's Health plus the skin's Health.
    [[nodiscard]] int ComputeMaxHp() const;

    // 1 + the Attack talent row's Attack.
    [[nodiscard]] double GetAttackMultiplier() const;
    // The attack of one shot: the multiplier times the battle attack of the gun in hand.
    [[nodiscard]] double GetAttack(const WeaponLoadoutData& loadout) const;
    // Crit chance in percent: (Crit talent row's Crit + skin crit bonus) x 100, rounded to a hundredth of a
    // percent so that 0.05 + 0.1 is 15 and not 15.000000001.
    [[nodiscard]] double GetCritPercent() const;
    [[nodiscard]] float GetSkinCoinBonus() const { return static_cast<float>(GetSkinConfig().CoinBonus); }
    [[nodiscard]] float GetSkinDodge() const { return static_cast<float>(GetSkinConfig().DodgeBonus); }
    [[nodiscard]] float GetSkinCrit() const { return static_cast<float>(GetSkinConfig().CritBonus); }

    // Read and raised directly by the talent screens; the battle reads them at its next restore.
    std::map<int, PlayerLevelConfigRow> LevelTable;
    int MaxLevel = 0;
    int CurrentHp = 0;
    int MaxHp = 100;
    int PlayerLevel = 1;
    bool IsDead = false;
    std::map<int, AttributeLevelConfigRow> AttributeLevels;      // by level; the first row of a level wins
    std::map<int, AttributeUpgradeConfigRow> AttributeUpgrades;  // by upgrade count; the first row wins
    AttributeMaxLevelConfigRow AttributeMaxLevels;               // the first AttrMaxLv row
    int HpLevel = 0;
    int AttackLevel = 0;
    int CritLevel = 0;
    int CoinBonusLevel = 0;
    int ShieldLevel = 0;

private:
    [[nodiscard]] bool IsReviewMode() const;

    IPrefsStore* prefs_ = nullptr;  // not owned: the preferences outlive the record
    int skinId_ = 1;
    std::vector<SkinConfigRow> skins_;
    std::function<bool()> reviewMode_;
    mutable std::set<int> reportedLevels_;
    mutable std::set<int> reportedSkins_;
};

// The crit roll of a shot: true when the crit percent is above the draw (a uniform integer in [0, 100)).
[[nodiscard]] inline bool IsCritDraw(double critPercent, int draw) {
    return critPercent > draw;
}

// Alive with at most 70 % of the maximum health (exact in integers, so 70 of 100 counts).
[[nodiscard]] bool IsHpBelowTipLevel(const PlayerData& player);

}  // namespace game
