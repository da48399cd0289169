// meta/rewards/online_gold_pool_service.h: gold that fills in rounds of 6 s while the game runs, up to 80
// rounds (the 80th adds none), collected at once or through its claim panel once or three times.
#pragma once

#include <glm/vec3.hpp>

#include "core/data/save_data_store.h"
#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"
#include "meta/rewards/gold_amount.h"

namespace game {

class OnlineGoldPoolService : public Singleton<OnlineGoldPoolService> {
public:
    static constexpr int kMaxRounds = 80;
    static constexpr float kRoundSeconds = 6.0f;
    static constexpr int kClaimPanelRounds = kMaxRounds / 4;  // 20
    static constexpr int kPopupRounds = kMaxRounds * 3 / 4;   // 60: pops from the 61st round

    // "RoundToGameActivePool" (clamped to 0..80) and "GameGoldNowPool" (64-bit decimal text; bad text
    // reads 0 with a warning).
    void Load(const SaveDataStore& store = SaveDataStore::Instance());
    void Save(SaveDataStore& store = SaveDataStore::Instance()) const;

    // The repeating round timer on scaled time; once per run (later calls do nothing). Paused while full.
    void StartRoundTimer();
    // Stops the timer (tests and shut-down).
    void StopRoundTimer();
    // One round as the timer adds it (also what a timer expiry runs while not full).
    void AddRound();

    [[nodiscard]] bool IsFull() const { return rounds_ >= kMaxRounds; }
    [[nodiscard]] float GetProgress() const { return static_cast<float>(rounds_) / kMaxRounds; }
    [[nodiscard]] int GetRounds() const { return rounds_; }
    [[nodiscard]] GoldAmount GetPoolGold() const { return gold_; }
    [[nodiscard]] bool NeedsClaimPanel() const { return rounds_ >= kClaimPanelRounds; }
    [[nodiscard]] bool ShouldPopup() const { return rounds_ > kPopupRounds && !popped_; }
    void SetPopped() { popped_ = true; }
    [[nodiscard]] bool IsTimerPaused() const { return timer_.IsPaused(); }
    [[nodiscard]] bool HasTimer() const { return timer_.IsValid() && !timer_.IsDone(); }

    // Empties the pool (rounds and gold to 0, timer resumed, popped cleared) and returns the gold it held,
    // so a caller reads the amount from the same call that empties it.
    GoldAmount Collect();
    // Pays multiplier x the pool in one gold flight from the position and empties it; 0 (nothing sent)
    // when the pool is empty, so a repeated tap or video completion pays nothing.
    GoldAmount Claim(int multiplier, const glm::vec3& worldPosition, bool fromPanel = true);

    // Tests.
    void SetStateForTests(int rounds, GoldAmount gold) {
        rounds_ = rounds;
        gold_ = gold;
    }

private:
    friend class Singleton<OnlineGoldPoolService>;
    OnlineGoldPoolService() = default;
    ~OnlineGoldPoolService() { timer_.Cancel(); }  // the timer's callback holds this instance
    void SendState() const;

    int rounds_ = 0;
    GoldAmount gold_ = 0;
    bool popped_ = false;
    engine::Timer timer_;
};

}  // namespace game
