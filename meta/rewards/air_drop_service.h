// meta/rewards/air_drop_service.h: when an air-drop crate shows on the main menu after wins or losses, its
// coins, the rotating chance of a video multiplier, and the one claim of each crate.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"

namespace game {

class AirDropService : public Singleton<AirDropService> {
public:
    static constexpr float kDelaySeconds = 0.03f;
    static constexpr double kShowGapSeconds = 90.0;
    static constexpr std::array<float, 5> kVideoChances{0.0f, 100.0f, 90.0f, 80.0f, 70.0f};

    // The chance index ("AdsIdToUAVCount"); a value outside 0..4 loads as 0 with a warning.
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // The show rule (level >= 5, 90 s since the last pass, wins 1/3/5/7/9 or an even fail count 2..10);
    // stamps the time when it passes.
    bool CheckShow();
    // Each main-menu opening: after a passed check resumes a pending crate timer or starts one of 0.03 s
    // whose end rolls the coins and sends MainMenuAirDrop.
    void StartTimer();
    void PauseTimer() { timer_.Pause(); }
    void CancelTimer();
    // Whether this crate offers the video multiplier: chance[index] > a draw of 0..99.
    [[nodiscard]] bool ShouldOfferVideo() const;
    // Rolls the crate's video multiplier (3..5) and returns it.
    int RollMultiplier();
    [[nodiscard]] float GetCoins() const { return coins_; }
    [[nodiscard]] int GetMultiplier() const { return multiplier_; }
    [[nodiscard]] int GetChanceIndex() const { return index_; }
    // True while a shown crate has not been claimed.
    [[nodiscard]] bool HasCrate() const { return crate_; }
    // Multiplier 0, index + 1 (0 after the last).
    void Claim();
    // Pays the crate once: the free coins, or coins x multiplier when `byVideo` (a multiplier must have been
    // rolled). Sends the gold flight, then claims. Returns the gold sent; 0 (nothing sent) once claimed.
    double Pay(bool byVideo, const glm::vec3& worldPosition);

    // Tests.
    void SetCoinsForTests(float coins) {
        coins_ = coins;
        crate_ = true;
    }
    void SetLastShowTimeForTests(double seconds) { lastShowTime_ = seconds; }

private:
    friend class Singleton<AirDropService>;
    AirDropService() = default;
    ~AirDropService() { timer_.Cancel(); }  // the timer's callback holds this instance

    int index_ = 0;
    double lastShowTime_ = 0.0;
    float coins_ = 0.0f;
    int multiplier_ = 0;
    bool crate_ = false;
    engine::Timer timer_;
};

}  // namespace game
