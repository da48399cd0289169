// meta/rewards/piggy_bank_service.h: diamonds rolled by won levels collect in the bank (at most 50); from
// 40 the fourth rewarded video, or a store purchase, pays them all into the wallet.
#pragma once

#include <glm/vec3.hpp>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"

namespace game {

class PiggyBankService : public Singleton<PiggyBankService> {
public:
    static constexpr int kPayLimit = 40;
    static constexpr int kCap = 50;
    static constexpr int kVideoTarget = 4;
    static constexpr float kPrice = 1.99f;
    static constexpr const char* kProductId = "piggy_bank";

    // Stored diamonds (clamped to 0..50), first-tip flag and video count (a count above 4, which never
    // paid, loads as 4).
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // rolled = a uniform integer in [5, 9).
    int RollDiamonds();
    void ClearRoll() { rolled_ = 0; }
    [[nodiscard]] int GetRolled() const { return rolled_; }
    void AddDiamonds(int n);
    // Adds the roll (capped); true when the bank is then payable.
    bool AddRolledDiamonds();
    // At 40 or more: one diamond flight of the whole content, then the bank and the count go to 0. Returns
    // the diamonds sent, 0 (nothing) below 40.
    int PayOut(const glm::vec3& worldPosition);
    // A rewarded video in the panel: counts only while payable (at most to 4); at 4 it pays out, which
    // empties the bank, so a repeated completion pays nothing. Returns the diamonds paid.
    int OnVideoRewarded(const glm::vec3& worldPosition);

    [[nodiscard]] bool CanPayOut() const { return stored_ >= kPayLimit; }
    [[nodiscard]] bool IsFull() const { return stored_ >= kCap; }
    [[nodiscard]] float GetFill() const { return stored_ < kCap ? static_cast<float>(stored_) / kCap : 1.0f; }
    // The fill bar's right offset: (1 - fill) x -708.
    [[nodiscard]] float GetBarRightOffset() const { return (1.0f - GetFill()) * kEmptyBarOffset; }
    [[nodiscard]] bool ShouldShowFirstTip() const { return !firstTipShown_ && stored_ >= kPayLimit; }
    void SetFirstTipShown() { firstTipShown_ = true; }
    void AddVideoCount() { ++videos_; }
    void ClearVideoCount() { videos_ = 0; }
    [[nodiscard]] bool IsVideoCountFull() const { return videos_ >= kVideoTarget; }
    [[nodiscard]] int GetStored() const { return stored_; }
    [[nodiscard]] int GetVideoCount() const { return videos_; }
    [[nodiscard]] int GetVideoCountMax() const { return kVideoTarget; }
    [[nodiscard]] int GetPayLimit() const { return kPayLimit; }
    [[nodiscard]] int GetCap() const { return kCap; }
    [[nodiscard]] float GetPrice() const { return kPrice; }
    // Empties the bank and the count and returns what it held (the purchase grant credits it itself).
    int TakeAll();

    static constexpr float kEmptyBarOffset = -708.0f;

private:
    friend class Singleton<PiggyBankService>;
    PiggyBankService() = default;

    int stored_ = 0;
    int rolled_ = 0;
    int videos_ = 0;
    bool firstTipShown_ = false;
};

}  // namespace game
