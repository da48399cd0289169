// progression/trial/weapon_trial_service.h: whether a trial offer is due and which locked gun it lends, the
// trial counters (saved) and the open offer, so that one offer starts at most one trial.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/singleton.h"

namespace engine {
class Random;
}

namespace game {

class ConfigLoader;
class SaveDataStore;

// The remote "every:count" value: at most `count` offers in each block of `every` battles (-1: no block).
struct TrialInterval {
    int every = 3;
    int count = 2;
    friend bool operator==(const TrialInterval&, const TrialInterval&) = default;
};

struct WeaponTrialHooks {
    std::function<bool(int gunId)> isUnlocked;       // WeaponShopService::IsUnlocked while unset
    std::function<bool(int gunId)> isFullyUpgraded;  // the loadout's WeaponData while unset
    std::function<int(int gunId)> gunKind;           // WeaponShopService::GetGunConfig(id).Kind while unset
    std::function<std::string()> intervals;          // RemoteConfigService::GetWeaponTrialIntervals
    std::function<int()> battleCount;                // PlayStatsService::BattleCount
    std::function<bool()> isBossLevelWithoutFail;    // the campaign's boss rule (level service, fail count)
    std::function<void(int gunId)> lendGun;          // PlayerService::SetTrialWeapon; nothing while unset
};

class WeaponTrialService : public Singleton<WeaponTrialService> {
public:
    static constexpr std::array<int, 10> kFixedList{14, 14, 9, 9, 6, 6, 13, 13, 8, 8};
    static constexpr int kAutomaticRate = 60;  // of 100: above it the sniper list is drawn
    static constexpr int kMainPath = 1;

    // The seven saved values and the weighted lists of the GunUse rows (kind 1 automatic, else sniper).
    void Load(const ConfigLoader& config, SaveDataStore& saveData);
    void Save();
    void SetHooks(WeaponTrialHooks hooks) { hooks_ = std::move(hooks); }
    // The random source of the draws (not owned); the game's seeded source while unset.
    void SetRandom(engine::Random* random) { random_ = random; }

    // "every:count"; text that is not two integers, or an `every` below -1, is logged once and reads as 3:2.
    // A count of 0 or less is valid and never allows an offer.
    [[nodiscard]] TrialInterval ParseInterval(std::string_view text) const;
    [[nodiscard]] bool CheckShowInterval();
    // Level and mode rule, the feature's level, then the interval.
    [[nodiscard]] bool IsTrialAllowed();
    // The gun to offer, 0 for no offer. Advances the list index and sets the trial camera's view.
    [[nodiscard]] int PickTrialGun();
    // Index into `ids` by weight, skipping the last trial gun, unlocked and fully upgraded guns; -1 for none.
    [[nodiscard]] int PickWeightedGun(const std::vector<int>& weights, const std::vector<int>& ids);

    void CountBattle(bool isWin);
    void CountShown(int path);
    void CountRoundShown() { ++roundShows_; }
    void StartTrial(int gunId, int path);
    // True on the first show and then at a drawn show count (1 to 9 shows later): that show is free.
    [[nodiscard]] bool ShouldShowEntryPopup();
    // The distinct ids of the fixed list, in order.
    [[nodiscard]] static std::vector<int> GetFixedTrialGuns();

    // The offer pop-up's gate: an offer opened for a gun is used or closed once; a second completion finds
    // it closed and returns false without starting anything.
    void OpenOffer(int gunId) { offerGunId_ = gunId; }
    [[nodiscard]] std::optional<int> OpenOfferGun() const {
        return offerGunId_ > 0 ? std::optional<int>(offerGunId_) : std::nullopt;
    }
    // Starts the trial of the open offer and closes it; false when no offer is open.
    bool UseOffer(int path);
    // Closes the offer without a trial; false when none was open.
    bool CloseOffer();

    void SetTrialCameraFov(int gunId);
    [[nodiscard]] int GetTrialCameraFov() const { return trialCameraFov_; }

    [[nodiscard]] bool IsFirstShow() const { return mainShows_ + battleShows_ == 0; }
    [[nodiscard]] bool IsFirstTrial() const { return mainUses_ + battleUses_ == 0; }
    [[nodiscard]] int GetShownCount() const { return mainShows_ + battleShows_; }
    [[nodiscard]] int GetUseCount() const { return mainUses_ + battleUses_; }
    [[nodiscard]] int GetBattlesSinceTrial() const { return battlesSinceTrial_; }
    [[nodiscard]] int GetRoundShows() const { return roundShows_; }
    [[nodiscard]] int GetListIndex() const { return listIndex_; }
    [[nodiscard]] int GetTrialGunId() const { return trialGunId_; }
    [[nodiscard]] int GetNextFreeShow() const { return nextFreeShow_; }
    void ResetBattleCounter() { battlesSinceTrial_ = 0; }

private:
    friend class Singleton<WeaponTrialService>;
    WeaponTrialService() = default;

    [[nodiscard]] engine::Random& Rng() const;
    [[nodiscard]] bool IsUnlocked(int gunId) const;
    [[nodiscard]] bool IsFullyUpgraded(int gunId) const;
    [[nodiscard]] int GunKindOf(int gunId) const;

    SaveDataStore* saveData_ = nullptr;
    WeaponTrialHooks hooks_;
    engine::Random* random_ = nullptr;
    int mainShows_ = 0;
    int battleShows_ = 0;
    int mainUses_ = 0;
    int battleUses_ = 0;
    int trialGunId_ = 0;
    int listIndex_ = 0;
    int nextFreeShow_ = 0;
    int battlesSinceTrial_ = 0;
    int roundShows_ = 0;
    std::vector<int> automaticWeights_, automaticIds_, sniperWeights_, sniperIds_;
    int offerGunId_ = 0;
    int trialCameraFov_ = 35;
    mutable std::optional<std::string> reportedInterval_;  // the last bad value logged
};

}  // namespace game
