// ads/interstitial_pacing_service.h: whether an interstitial follows a battle: the level gate, a cap per run
// of the game, a minimum interval that depends on how many were shown, and a random pattern over battles.
// All state is in memory for the process. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"

namespace game {

class InterstitialPacingService : public Singleton<InterstitialPacingService> {
public:
    static constexpr int kDefaultCap = 20;
    static constexpr const char* kDefaultPattern = "1:1";
    static constexpr int kDefaultIntervalSeconds = 20;
    static constexpr const char* kDefaultSchedule = "2:20,5:20,7:20";
    static constexpr const char* kBattleScene = "interstitial_vorn_battle";
    static constexpr const char* kAirDropScene = "interstitial_vorn_airdrop";

    // Parses the schedule ("count:seconds,..."); bad pieces are skipped; none left: 1000 with the default.
    void InitConfig();
    // Sets the last-interstitial time to now when it is unset.
    void InitTimestamp();
    // After a battle: level gate and cap, interval (unless the test switch), pattern; then, 0.1 s later,
    // ShowIfLoaded with the battle scene.
    void CheckAndShowBattle();
    // As the battle check with the default interval and no pattern (no screen calls it).
    void CheckAndShowAirDrop();
    // Shows placement "3" when loaded, counting it first: shown count, clock and statistics.
    bool ShowIfLoaded(const std::string& scene, std::function<void(bool)> completion);
    void OnBattleInterstitialClosed(bool shown);
    void ResetTimestamp();
    [[nodiscard]] bool IsCapReached() const;
    [[nodiscard]] int GetInterval() const;
    // The every:count pattern over battles started since launch; an unreadable pattern answers no.
    [[nodiscard]] bool CheckBattlePattern();

    [[nodiscard]] int ShownCount() const { return shownCount_; }
    [[nodiscard]] double LastShownSeconds() const { return lastSeconds_; }
    [[nodiscard]] const std::vector<int>& Thresholds() const { return thresholds_; }
    [[nodiscard]] const std::vector<int>& Intervals() const { return intervals_; }
    [[nodiscard]] int BlockCount() const { return blockCount_; }
    // The 0.1 s wait before a decided interstitial is running.
    [[nodiscard]] bool IsShowPending() const { return pending_.IsValid() && !pending_.IsDone(); }

private:
    friend class Singleton<InterstitialPacingService>;
    InterstitialPacingService() = default;

    [[nodiscard]] bool PassesGates(int intervalSeconds);
    void ScheduleShow(const char* scene, std::function<void(bool)> completion);

    double lastSeconds_ = 0.0;
    int shownCount_ = 0;
    std::vector<int> thresholds_;
    std::vector<int> intervals_;
    int blockCount_ = 0;
    engine::Timer pending_;
};

}  // namespace game
