// meta/shop/diamond_shop_service.h: the daily diamond-shop ladder: six diamond slots claimed strictly in
// order (free or by video as the table says) and three gold rewards unlocked by every second claim, their
// amounts fixed from the new-level reward at each daily reset.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/config_rows.h"
#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "meta/rewards/gold_amount.h"

namespace game {

// Statuses of slots and gold rewards.
inline constexpr int kShopLocked = -1;
inline constexpr int kShopClaimable = 0;
inline constexpr int kShopClaimed = 1;

class GoldRewardData {
public:
    GoldRewardData() = default;
    GoldRewardData(int rewardId, GoldAmount gold, int status)
        : rewardId_(rewardId), gold_(gold), status_(status) {}
    [[nodiscard]] int RewardId() const { return rewardId_; }
    [[nodiscard]] GoldAmount Gold() const { return gold_; }
    [[nodiscard]] int Status() const { return status_; }
    void SetStatus(int status) { status_ = status; }
    // "id:gold:status" in decimal.
    [[nodiscard]] std::string ToText() const;
    // nullopt unless three decimal parts with a status of -1, 0 or 1 and gold >= 0.
    [[nodiscard]] static std::optional<GoldRewardData> FromText(std::string_view text);
    friend bool operator==(const GoldRewardData&, const GoldRewardData&) = default;

private:
    int rewardId_ = 0;
    GoldAmount gold_ = 0;
    int status_ = kShopLocked;
};

class DiamondShopService : public Singleton<DiamondShopService> {
public:
    static constexpr int kSlotCount = 6;
    static constexpr std::array<int, 3> kGoldThresholds{2, 4, 6};

    // Reads "IndexOfDimToReward" and "IndexOfGoldToReward". Empty texts build the fresh ladder; a bad
    // piece, a slot count other than six or a gold count other than the table's rebuilds the fresh state of
    // that list, with one warning.
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;
    // The gold rewards rebuilt from today's new-level reward, then the fresh slots.
    void ResetDaily();
    void ResetDiamondSlots();
    void ResetGoldRewards();

    [[nodiscard]] int GetDiamondSlotStatus(int slot) const;
    [[nodiscard]] bool IsFreeSlot(int slot) const { return GetDiamondSlotConfig(slot).IsFree == 1; }
    [[nodiscard]] int CountClaimedDiamondSlots() const;
    [[nodiscard]] int GetGoldRewardThreshold(int gold) const;
    // Claims a claimable slot: one diamond flight of its diamonds, unlocks the gold rewards the claimed
    // count reaches and opens the next slot. Returns the diamonds sent; 0 (nothing) for a locked or claimed
    // slot, so a second tap or a repeated video completion pays nothing.
    int ClaimDiamondSlot(int slot, const glm::vec3& worldPosition);
    // Claims a claimable gold reward once: its gold as one flight. False (nothing sent) otherwise.
    bool ClaimGoldReward(int gold, const glm::vec3& worldPosition);
    void UnlockGoldReward(int gold);
    [[nodiscard]] GoldRewardData* FindGoldReward(int gold);
    // The row of slot id slot + 1; the table's first row, with an error line, when none has it.
    [[nodiscard]] DiamondShopConfigRow GetDiamondSlotConfig(int slot) const;
    [[nodiscard]] GoldRewardConfigRow GetGoldRewardConfig(int gold) const;
    [[nodiscard]] const std::vector<int>& GetDiamondSlotList() const { return slots_; }
    [[nodiscard]] const std::vector<GoldRewardData>& GetGoldRewardList() const { return gold_; }

private:
    friend class Singleton<DiamondShopService>;
    DiamondShopService() = default;

    std::vector<int> slots_;
    std::vector<GoldRewardData> gold_;
};

}  // namespace game
