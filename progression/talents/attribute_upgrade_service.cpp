/*
 * Decides whether a talent upgrade may happen, which talent it raises and how it is paid and
 * stored. Both entry points, gold and video, pass the same CanStart gate, draw a talent through
 * RollAttribute and finish in Raise, which levels it up and commits. The static queries derive
 * everything from PlayerData's levels and its upgrade table, while the pity counter and the
 * free-video flag live in the service. Init has to run before those two can be stored, because
 * Save does nothing without a store.
 */
#include "progression/talents/attribute_upgrade_service.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "battle/player/data/player_data.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/save_data_store.h"
#include "core/data/wallet_service.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/time/random.h"

namespace game {

// Keeps a pointer to the store for later saves, so the store must outlive its use here.
void AttributeUpgradeService::Init(SaveDataStore& saveData) {
    saveData_ = &saveData;
    pityCounter_ = saveData.GetAttributePityCount();
    freeAdUpgrade_ = saveData.GetAdUpgradeAllowed();
}

void AttributeUpgradeService::Save() {
    if (saveData_ == nullptr) return;
    saveData_->SetAttributePityCount(pityCounter_);
    saveData_->SetAdUpgradeAllowed(freeAdUpgrade_);
}

// Battles away from the newest level leave the counter alone. From 2, a win gives 1 and a loss 3;
// from 0, a win stays at 0. The change is in memory until Save or the next Commit.
void AttributeUpgradeService::UpdatePityCounter(bool isWin) {
    const bool newest = hooks_.isNewestLevel ? hooks_.isNewestLevel()
                                             : LevelProgressService::Instance().IsChallengingNewestLevel();
    if (!newest) return;
    pityCounter_ = isWin ? std::max(0, pityCounter_ - 1) : pityCounter_ + 1;
}

int AttributeUpgradeService::GetUncappedUpgradeCount(const PlayerData& player) {
    return player.AttackLevel + player.HpLevel + player.CritLevel + player.CoinBonusLevel +
           player.ShieldLevel;
}

int AttributeUpgradeService::GetUpgradeCount(const PlayerData& player) {
    return std::min(GetUncappedUpgradeCount(player), kUpgradeCountCap);
}

int AttributeUpgradeService::GetMaxUpgradeCount(const PlayerData& player) {
    // The key comes from the row count, so a table of 211 rows is asked for row 210. An empty
    // table asks for -1, finds nothing and yields 0, which makes CanStart refuse.
    const int key = static_cast<int>(player.AttributeUpgrades.size()) - 1;
    const auto row = player.AttributeUpgrades.find(key);
    return row != player.AttributeUpgrades.end() ? row->second.UpgradeCount : 0;
}

const AttributeUpgradeConfigRow* AttributeUpgradeService::GetCurrentRow(const PlayerData& player) {
    // Levels summing to 12 with M = 210 pick row 13. At a sum of 210 the min keeps the key at 210,
    // so a finished player still gets the last row.
    const int key = std::min(GetUpgradeCount(player) + 1, GetMaxUpgradeCount(player));
    const auto row = player.AttributeUpgrades.find(key);
    return row != player.AttributeUpgrades.end() ? &row->second : nullptr;
}

int AttributeUpgradeService::GetUpgradeCost(const PlayerData& player) {
    const AttributeUpgradeConfigRow* row = GetCurrentRow(player);
    return row != nullptr ? row->GoldCost : -1;
}

bool AttributeUpgradeService::AreAllMaxed(const PlayerData& player) {
    for (int i = 0; i < kAttributeKindCount; ++i)
        if (!IsTalentMaxed(player, static_cast<AttributeKind>(i))) return false;
    return true;
}

bool AttributeUpgradeService::CanUpgrade(const PlayerData& player) const {
    // The uncapped sum is compared, so levels beyond the cap of 210 still count as having reached
    // M.
    const int sum = GetUncappedUpgradeCount(player);
    if (sum >= GetMaxUpgradeCount(player)) return false;
    const auto row = player.AttributeUpgrades.find(sum + 1);
    if (row != player.AttributeUpgrades.end() && GlobalState::Gold >= row->second.GoldCost) return true;
    return freeAdUpgrade_;
}

std::array<int, kAttributeKindCount> AttributeUpgradeService::GetRowWeights(const PlayerData& player) {
    std::array<int, kAttributeKindCount> weights{};
    const AttributeUpgradeConfigRow* row = GetCurrentRow(player);
    if (row == nullptr) return weights;
    for (int i = 0; i < kAttributeKindCount; ++i) {
        // A weight list shorter than the five talents counts as 0 for the rest, and negative
        // weights become 0, so the sum in RollAttribute never includes a negative share.
        const int weight = i < static_cast<int>(row->KindWeights.size()) ? row->KindWeights[i] : 0;
        weights[i] = IsTalentMaxed(player, static_cast<AttributeKind>(i)) ? 0 : std::max(weight, 0);
    }
    return weights;
}

std::optional<AttributeKind> AttributeUpgradeService::RollAttribute(const PlayerData& player,
                                                                    engine::Random& random) {
    const std::array<int, kAttributeKindCount> weights = GetRowWeights(player);
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    if (sum > 0) {
        // Relies on Range leaving out its upper bound. With weights 30, 0, 50, 0, 20 and r = 45,
        // Attack takes off 30, Health takes nothing, and 15 < 50 picks Crit.
        int r = random.Range(0, sum);
        for (int i = 0; i < kAttributeKindCount; ++i) {
            if (r < weights[i]) return static_cast<AttributeKind>(i);
            r -= weights[i];
        }
    }
    // Every open talent has weight 0 in this row: the roll still raises one, never charges for nothing.
    std::vector<int> open;
    for (int i = 0; i < kAttributeKindCount; ++i)
        if (!IsTalentMaxed(player, static_cast<AttributeKind>(i))) open.push_back(i);
    if (open.empty()) return std::nullopt;
    return static_cast<AttributeKind>(open[random.Range(0, static_cast<int>(open.size()))]);
}

// The row check also ensures that the -1 GetUpgradeCost gives for a missing row is never used as a
// price in UpgradeWithGold.
bool AttributeUpgradeService::CanStart(const PlayerData& player) const {
    return !AreAllMaxed(player) && GetUncappedUpgradeCount(player) < GetMaxUpgradeCount(player) &&
           GetCurrentRow(player) != nullptr;
}

TalentUpgrade AttributeUpgradeService::UpgradeWithGold(PlayerData& player, engine::Random& random) {
    if (!CanStart(player)) return {TalentUpgradeResult::NothingToRaise, std::nullopt, 0};
    const int cost = GetUpgradeCost(player);
    if (GlobalState::Gold < cost) return {TalentUpgradeResult::NotEnoughGold, std::nullopt, 0};
    // The roll comes before the payment so that an empty result returns with the gold untouched.
    const std::optional<AttributeKind> kind = RollAttribute(player, random);
    if (!kind) return {TalentUpgradeResult::NothingToRaise, std::nullopt, 0};
    // The number in the spending label is taken before the level rises: levels summing to 12 are
    // recorded as upgrade 13.
    WalletService::Instance().SpendGold(cost, fmt::format("天赋属性升级次数{}", GetUpgradeCount(player) + 1));
    return Raise(player, *kind);
}

TalentUpgrade AttributeUpgradeService::UpgradeWithVideo(PlayerData& player, bool rewarded,
                                                        engine::Random& random) {
    if (!rewarded) return {TalentUpgradeResult::VideoFailed, std::nullopt, 0};
    // Checked again here: a second completion of the same video finds the flag cleared.
    if (!freeAdUpgrade_) return {TalentUpgradeResult::NoFreeVideo, std::nullopt, 0};
    if (!CanStart(player)) return {TalentUpgradeResult::NothingToRaise, std::nullopt, 0};
    const std::optional<AttributeKind> kind = RollAttribute(player, random);
    if (!kind) return {TalentUpgradeResult::NothingToRaise, std::nullopt, 0};
    // Cleared only once a talent has been rolled, so earlier refusals keep the free upgrade, and
    // before Raise, whose commit stores the flag.
    freeAdUpgrade_ = false;
    return Raise(player, *kind);
}

TalentUpgrade AttributeUpgradeService::Raise(PlayerData& player, AttributeKind kind) {
    // These items are temporary and bound to the caller's PlayerData, so LevelUp acts on that
    // player and the level returned below is the new one.
    auto items = MakeAttributeItems(&player);
    AttributeItem& item = *items[static_cast<int>(kind)];
    item.LevelUp();
    Commit(player);
    // TODO: count the daily mission AttributeUpgrade (2) here through the daily-mission service once it
    // exists; until then the countMission hook is the place.
    if (hooks_.countMission) hooks_.countMission();
    return {TalentUpgradeResult::Upgraded, kind, item.GetCurrentLevel()};
}

// Gold, counter, flag and levels are all handed over before the single write at the end. A failed
// write is only logged; the caller still gets Upgraded.
void AttributeUpgradeService::Commit(PlayerData& player) {
    if (saveData_ != nullptr) saveData_->SetGold(GlobalState::Gold);
    Save();
    player.Save();
    const bool saved = hooks_.commitSave ? hooks_.commitSave() : engine::Preferences().Save();
    if (!saved) engine::Log::Warn("talents: the upgrade could not be written yet; it stays in memory");
}

}  // namespace game
