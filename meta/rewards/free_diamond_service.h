// meta/rewards/free_diamond_service.h: diamonds for rewarded videos, 5, 6, 8, 9, 10 and then 20 each day,
// counted in "displayToAmountWithAds" and reset by the daily reset.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"

namespace game {

class FreeDiamondService : public Singleton<FreeDiamondService> {
public:
    static constexpr int kBaseAmount = 5;
    static constexpr int kVideoTarget = 5;
    static constexpr std::array<float, 6> kMultipliers{1.0f, 1.2f, 1.6f, 1.8f, 2.0f, 2.0f};

    void Init(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;
    // Count 0, written at once.
    void ResetDaily(SaveDataStore& store = SaveDataStore::Instance());

    // ceil(multiplier x 5) in single precision (1.2f x 5 is 6, where double would give 7), doubled from the
    // fifth video on.
    [[nodiscard]] int GetCurrentDiamonds() const;
    [[nodiscard]] float GetProgress() const { return static_cast<float>(count_) / kVideoTarget; }
    [[nodiscard]] bool IsMax() const { return count_ >= kVideoTarget; }
    void AddVideoCount() { ++count_; }
    [[nodiscard]] int GetVideoCount() const { return count_; }
    [[nodiscard]] const std::array<float, 6>& GetMultipliers() const { return kMultipliers; }
    // A rewarded video's pay: the current amount as one diamond flight, count + 1. Returns the amount.
    int PayVideo(const glm::vec3& worldPosition);

private:
    friend class Singleton<FreeDiamondService>;
    FreeDiamondService() = default;
    int count_ = 0;
};

}  // namespace game
