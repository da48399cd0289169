/*
 * Turns the player's saved levels and skin choice into battle numbers such as maximum health,
 * attack and crit chance. Init comes first: it stores the preferences pointer that Load and Save
 * need and fills the tables the look-ups search. Attack and crit are computed on each call from
 * the current levels, while MaxHp is a stored copy refreshed by Init and RestoreFullHp. A level or
 * skin missing from its table reads a substitute row instead of failing.
 */
#include "battle/player/data/player_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/player/data/game_prefs.h"
#include "battle/player/data/player_notifications.h"
#include "battle/player/data/weapon_loadout_data.h"
#include "core/data/config_loader.h"
#include "core/data/remote_config_service.h"
#include "core/framework/facade.h"
#include "engine/core/log.h"

namespace game {

void PlayerData::Init(const ConfigLoader& config, IPrefsStore& prefs) {
    prefs_ = &prefs;
    reportedLevels_.clear();
    reportedSkins_.clear();

    AttributeLevels.clear();
    AttributeUpgrades.clear();
    for (const AttributeLevelConfigRow& row : config.AttributeLevelRows())
        AttributeLevels.try_emplace(row.Level, row);
    for (const AttributeUpgradeConfigRow& row : config.AttributeUpgradeRows())
        AttributeUpgrades.try_emplace(row.UpgradeCount, row);
    AttributeMaxLevels = config.AttributeMaxLevelRows().empty() ? AttributeMaxLevelConfigRow{}
                                                                : config.AttributeMaxLevelRows().front();
    skins_ = config.SkinRows();

    Load();

    LevelTable.clear();
    MaxLevel = 0;
    for (const PlayerLevelConfigRow& row : config.PlayerLevelRows()) {
        if (!LevelTable.try_emplace(row.Level, row).second)
            engine::Log::Warn("player: PlayerLevel_cs_Config holds level {} twice; the first row counts",
                              row.Level);
        MaxLevel = std::max(MaxLevel, row.Level);
    }

    IsDead = false;
    // Needs the attribute table, the skins and the loaded HpLevel and skin id, so it has to come
    // after Load. CurrentHp keeps its value until RestoreFullHp.
    MaxHp = ComputeMaxHp();
    // The review skin is applied by GetSkinId, never stored here: a save during review keeps the choice.
}

void PlayerData::Init() {
    Init(ConfigLoader::Instance(), GamePrefs());
}

void PlayerData::Load() {
    if (prefs_ == nullptr) {
        engine::Log::Error("player: Load before Init; keeping the defaults");
        return;
    }
    // A missing key reads as player level 1, skin 1 or talent level 0. Nothing is range-checked
    // here; the row look-ups deal with levels their tables lack.
    PlayerLevel = prefs_->GetInt(player_keys::kPlayerLevel, 1);
    skinId_ = prefs_->GetInt(player_keys::kSkinId, 1);
    HpLevel = prefs_->GetInt(player_keys::kHpLevel, 0);
    AttackLevel = prefs_->GetInt(player_keys::kAttackLevel, 0);
    CritLevel = prefs_->GetInt(player_keys::kCritLevel, 0);
    CoinBonusLevel = prefs_->GetInt(player_keys::kCoinBonusLevel, 0);
    ShieldLevel = prefs_->GetInt(player_keys::kShieldLevel, 0);
}

void PlayerData::Save() const {
    if (prefs_ == nullptr) {
        engine::Log::Error("player: Save before Init; nothing written");
        return;
    }
    prefs_->SetInt(player_keys::kPlayerLevel, PlayerLevel);
    prefs_->SetInt(player_keys::kSkinId, skinId_);
    prefs_->SetInt(player_keys::kHpLevel, HpLevel);
    prefs_->SetInt(player_keys::kAttackLevel, AttackLevel);
    prefs_->SetInt(player_keys::kCritLevel, CritLevel);
    prefs_->SetInt(player_keys::kCoinBonusLevel, CoinBonusLevel);
    prefs_->SetInt(player_keys::kShieldLevel, ShieldLevel);
}

// Asks the source on each call and caches nothing, so a switch reaches the next skin look-up, and
// MaxHp at the next RestoreFullHp.
bool PlayerData::IsReviewMode() const {
    return reviewMode_ ? reviewMode_() : RemoteConfigService::Instance().IsReviewMode();
}

int PlayerData::GetSkinId() const {
    return IsReviewMode() ? kReviewSkinId : skinId_;
}

// The result refers into skins_ or to a static empty row; Init replaces skins_, so don't hold the
// reference across it.
const SkinConfigRow& PlayerData::GetSkinConfig() const {
    static const SkinConfigRow kEmpty;
    const int id = GetSkinId();
    const auto it =
        std::find_if(skins_.begin(), skins_.end(), [id](const SkinConfigRow& r) { return r.Id == id; });
    if (it != skins_.end()) return *it;
    if (reportedSkins_.insert(id).second) engine::Log::Error("没有当前玩家配置,当前玩家ID{}", id);
    if (skins_.empty()) return kEmpty;  // no skin table at all: zero health and bonuses, never a crash
    return skins_.front();
}

// With rows 1 to 30, level 31 has no row and reads row 30, and so does level 0.
const PlayerLevelConfigRow& PlayerData::GetLevelRow(int level) const {
    static const PlayerLevelConfigRow kEmpty;
    if (const auto it = LevelTable.find(level); it != LevelTable.end()) return it->second;
    if (const auto it = LevelTable.find(MaxLevel); it != LevelTable.end()) return it->second;
    return kEmpty;  // an empty PlayerLevel table
}

const AttributeLevelConfigRow& PlayerData::GetAttributeRow(int level) const {
    static const AttributeLevelConfigRow kEmpty;
    if (const auto it = AttributeLevels.find(level); it != AttributeLevels.end()) return it->second;
    if (AttributeLevels.empty()) {
        if (reportedLevels_.insert(level).second)
            engine::Log::Error("player: the AttrLv_cs_Config table is empty; talent level {} reads 0", level);
        return kEmpty;
    }
    // The row of the nearest lower level; below the first row, the first row.
    auto it = AttributeLevels.upper_bound(level);
    // One step back from the first row above the level is the nearest lower row. With rows 0, 1, 2
    // and 5, level 4 finds 5 and steps back to 2, level 9 finds end() and steps back to 5, and
    // level -1 stays on row 0. The table is non-empty here, so the step and the dereference are
    // valid.
    if (it != AttributeLevels.begin()) --it;
    if (reportedLevels_.insert(level).second)
        engine::Log::Warn("player: talent level {} has no AttrLv_cs_Config row; reading the row of level {}",
                          level, it->first);
    return it->second;
}

int PlayerData::ComputeMaxHp() const {
    // The cast covers the sum, so fractions add up before they are cut: 100.6 + 50.6 gives 151,
    // not 150.
    return static_cast<int>(GetAttributeRow(HpLevel).Health + GetSkinConfig().Health);
}

void PlayerData::RestoreFullHp() {
    IsDead = false;
    MaxHp = ComputeMaxHp();
    CurrentHp = MaxHp;
    Facade::Instance().SendNotification(PlayerNotification::BattleHudPlayerHp,
                                        BodyArray{CurrentHp, MaxHp, BodyValue()});
}

double PlayerData::GetAttackMultiplier() const {
    return 1.0 + GetAttributeRow(AttackLevel).Attack;
}

double PlayerData::GetAttack(const WeaponLoadoutData& loadout) const {
    return GetAttackMultiplier() * loadout.GetWeaponData(loadout.GetCurrentWeaponId()).GetBattleAttack();
}

double PlayerData::GetCritPercent() const {
    const double chance = GetAttributeRow(CritLevel).Crit + static_cast<double>(GetSkinCrit());
    // Scaling by 10000 before rounding keeps two decimals of the percent: 0.12346 becomes 1234.6,
    // then 1235, then 12.35.
    return std::round(chance * 10000.0) / 100.0;
}

bool IsHpBelowTipLevel(const PlayerData& player) {
    if (player.IsDead || player.MaxHp <= 0) return false;
    // The 64-bit casts keep the products from overflowing int. With MaxHp 101, health 70 passes
    // (700 <= 707) and 71 does not (710).
    return static_cast<std::int64_t>(player.CurrentHp) * 10 <= static_cast<std::int64_t>(player.MaxHp) * 7;
}

}  // namespace game
