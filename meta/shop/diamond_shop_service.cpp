/*
 * Keeps the diamond shop's ladder of slots and the gold rewards that open as slots are claimed.
 * Load restores both lists from their saved texts or rebuilds them, and Save writes them in the
 * same format. Claiming a slot sends the diamond flight, opens gold rewards by the number of slots
 * claimed, and makes the next slot claimable. Slot and gold arguments count from 0, while the ids
 * in the tables and records count from 1.
 */
#include "meta/shop/diamond_shop_service.h"

#include "core/data/config_loader.h"
#include "core/data/level_reward_service.h"
#include "core/data/prefs_store.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/core/log.h"
#include "meta/rewards/text_split.h"

namespace game {

std::string GoldRewardData::ToText() const {
    return std::to_string(rewardId_) + ':' + FormatInt64(gold_) + ':' + std::to_string(status_);
}

// Accepts exactly three fields in the order ToText writes them, so "1:500" is refused for having
// two. The range test relies on kShopLocked being the lowest status and kShopClaimed the highest.
std::optional<GoldRewardData> GoldRewardData::FromText(std::string_view text) {
    const std::vector<std::string_view> f = SplitText(text, ':');
    if (f.size() != 3) return std::nullopt;
    const std::optional<int> id = ParseIntText(f[0]);
    const std::optional<std::int64_t> gold = ParseInt64(f[1]);
    const std::optional<int> status = ParseIntText(f[2]);
    if (!id || !gold || !status || *gold < 0 || *status < kShopLocked || *status > kShopClaimed)
        return std::nullopt;
    return GoldRewardData(*id, *gold, *status);
}

namespace {

// One bad piece rejects the whole list, so a damaged save never yields a partly filled ladder. An
// empty piece, as in a trailing comma, fails in ParseIntText.
std::optional<std::vector<int>> ParseSlots(std::string_view text) {
    std::vector<int> out;
    for (std::string_view piece : SplitText(text, ',')) {
        const std::optional<int> v = ParseIntText(piece);
        if (!v || *v < kShopLocked || *v > kShopClaimed) return std::nullopt;
        out.push_back(*v);
    }
    if (out.size() != static_cast<std::size_t>(DiamondShopService::kSlotCount)) return std::nullopt;
    return out;
}

std::optional<std::vector<GoldRewardData>> ParseGold(std::string_view text, std::size_t expected) {
    std::vector<GoldRewardData> out;
    for (std::string_view piece : SplitText(text, ',')) {
        std::optional<GoldRewardData> record = GoldRewardData::FromText(piece);
        if (!record) return std::nullopt;
        out.push_back(*record);
    }
    if (out.size() != expected) return std::nullopt;
    return out;
}

}  // namespace

// The two texts are judged separately: a bad gold list is rebuilt without touching good slots, and
// the reverse. An empty text counts as nothing saved and resets without a warning. The gold reward
// table must be loaded by now, since its row count decides whether the saved gold list is
// accepted.
void DiamondShopService::Load(const SaveDataStore& store) {
    const std::string slotText = store.Get(save_keys::kShopSlots);
    const std::string goldText = store.Get(save_keys::kShopGold);
    slots_.clear();
    if (slotText.empty()) {
        ResetDiamondSlots();
    } else if (std::optional<std::vector<int>> slots = ParseSlots(slotText)) {
        slots_ = std::move(*slots);
    } else {
        engine::Log::Warn("diamond shop: saved \"{}\" is \"{}\", not six slot statuses; a fresh ladder",
                          save_keys::kShopSlots.key, ExcerptForLog(slotText));
        ResetDiamondSlots();
    }
    gold_.clear();
    const std::size_t expected = ConfigLoader::Instance().GoldRewardRows().size();
    if (goldText.empty()) {
        ResetGoldRewards();
    } else if (std::optional<std::vector<GoldRewardData>> gold = ParseGold(goldText, expected)) {
        gold_ = std::move(*gold);
    } else {
        engine::Log::Warn("diamond shop: saved \"{}\" is \"{}\", not {} gold rewards; rebuilt from the table",
                          save_keys::kShopGold.key, ExcerptForLog(goldText), expected);
        ResetGoldRewards();
    }
}

void DiamondShopService::Save(SaveDataStore& store) const {
    std::string slots;
    for (int s : slots_) {
        // An empty string marks the first piece; it works because no written piece is ever empty.
        if (!slots.empty()) slots += ',';
        slots += std::to_string(s);
    }
    std::string gold;
    for (const GoldRewardData& g : gold_) {
        if (!gold.empty()) gold += ',';
        gold += g.ToText();
    }
    store.Set(save_keys::kShopSlots, slots);
    store.Set(save_keys::kShopGold, gold);
}

void DiamondShopService::ResetDaily() {
    ResetGoldRewards();
    ResetDiamondSlots();
}

// Only the first slot starts open; ClaimDiamondSlot opens the others one after another.
void DiamondShopService::ResetDiamondSlots() {
    slots_.assign(kSlotCount, kShopLocked);
    slots_[0] = kShopClaimable;
}

// The amounts are worked out here and stored with the records, so a level reward that changes
// later does not alter them until the next rebuild. A reward of 100 with a multiplier of 3 is
// stored as 300.
void DiamondShopService::ResetGoldRewards() {
    gold_.clear();
    const double reward = LevelRewardService::Instance().GetNewLevelReward();
    for (const GoldRewardConfigRow& row : ConfigLoader::Instance().GoldRewardRows())
        gold_.emplace_back(row.RewardId, GoldFromDouble(reward * static_cast<double>(row.Multiplier)),
                           kShopLocked);
}

int DiamondShopService::GetDiamondSlotStatus(int slot) const {
    // Reporting an unknown slot as locked also makes ClaimDiamondSlot refuse it before it indexes
    // the list.
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return kShopLocked;
    return slots_[static_cast<std::size_t>(slot)];
}

int DiamondShopService::CountClaimedDiamondSlots() const {
    int n = 0;
    for (int s : slots_) n += s == kShopClaimed ? 1 : 0;
    return n;
}

int DiamondShopService::GetGoldRewardThreshold(int gold) const {
    if (gold < 0 || gold >= static_cast<int>(kGoldThresholds.size())) return 0;
    return kGoldThresholds[static_cast<std::size_t>(gold)];
}

// Returns the diamonds granted, or 0 when the slot is not claimable.
int DiamondShopService::ClaimDiamondSlot(int slot, const glm::vec3& worldPosition) {
    if (GetDiamondSlotStatus(slot) != kShopClaimable) return 0;
    // Marked before the notification goes out, so a second claim of the same slot finds it taken.
    slots_[static_cast<std::size_t>(slot)] = kShopClaimed;
    const int diamonds = GetDiamondSlotConfig(slot).Diamonds;
    Facade::Instance().SendNotification(
        AppNotification::DiamondGainAnim,
        BodyArray{diamonds, worldPosition, std::string("Diamond_Form_ShopDiamond")});
    int claimed = 0;
    for (int s : slots_) {
        if (s != kShopClaimed) continue;
        ++claimed;
        // Counts of 2, 4 and 6 open gold rewards 0, 1 and 2. An odd count such as 3 gives 3 / 2 -
        // 1 = 0 again, which changes nothing because UnlockGoldReward acts on locked records only.
        if (claimed >= 2) UnlockGoldReward(claimed / 2 - 1);
    }
    // The last slot has no successor, so the ladder ends there.
    if (slot + 1 < static_cast<int>(slots_.size()))
        slots_[static_cast<std::size_t>(slot + 1)] = kShopClaimable;
    return diamonds;
}

bool DiamondShopService::ClaimGoldReward(int gold, const glm::vec3& worldPosition) {
    GoldRewardData* record = FindGoldReward(gold);
    if (record == nullptr || record->Status() != kShopClaimable) return false;
    // The status changes before the flight is sent, and the amount sent is the one stored in the
    // record.
    record->SetStatus(kShopClaimed);
    Facade::Instance().SendNotification(
        AppNotification::GoldGainAnim,
        BodyArray{static_cast<double>(record->Gold()), worldPosition, std::string("gold_Form_shop")});
    return true;
}

void DiamondShopService::UnlockGoldReward(int gold) {
    GoldRewardData* record = FindGoldReward(gold);
    // The locked test keeps a reward that was already claimed from becoming claimable again.
    if (record != nullptr && record->Status() == kShopLocked) record->SetStatus(kShopClaimable);
}

// Index 0 finds the record with id 1. The pointer aims into gold_, so it must not be kept across a
// Load or reset, which refill the list.
GoldRewardData* DiamondShopService::FindGoldReward(int gold) {
    for (GoldRewardData& g : gold_)
        if (g.RewardId() == gold + 1) return &g;
    return nullptr;
}

// A missing row is logged and answered with the first row, or a default one when the table is
// empty, so callers get a usable value in either case.
DiamondShopConfigRow DiamondShopService::GetDiamondSlotConfig(int slot) const {
    const std::vector<DiamondShopConfigRow>& rows = ConfigLoader::Instance().DiamondShopRows();
    for (const DiamondShopConfigRow& row : rows)
        if (row.SlotId == slot + 1) return row;
    engine::Log::Error("===获取钻石商店的配置错误===index = {}", slot);
    return rows.empty() ? DiamondShopConfigRow{} : rows.front();
}

GoldRewardConfigRow DiamondShopService::GetGoldRewardConfig(int gold) const {
    const std::vector<GoldRewardConfigRow>& rows = ConfigLoader::Instance().GoldRewardRows();
    for (const GoldRewardConfigRow& row : rows)
        if (row.RewardId == gold + 1) return row;
    engine::Log::Error("===获取钻石商店的金币奖励的配置错误===index = {}", gold);
    return rows.empty() ? GoldRewardConfigRow{} : rows.front();
}

}  // namespace game
