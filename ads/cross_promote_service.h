// ads/cross_promote_service.h: the app and web-game promotions: the two link lists from the remote
// configuration, the position in each, and the gold reward of the promotion table. Main thread.
#pragma once

#include <map>
#include <string>

#include "core/data/config_rows.h"
#include "core/framework/singleton.h"

namespace game {

enum class PromoteRewardKind { None = 0, Coin = 1, Gun = 2, Actor = 3 };

struct CrossPromoteRewardData {
    PromoteRewardKind kind = PromoteRewardKind::None;
    int count = 0;
    void SetData(PromoteRewardKind k, int c) {
        kind = k;
        count = c;
    }
};

class CrossPromoteService : public Singleton<CrossPromoteService> {
public:
    static constexpr double kMinSecondsBetween = 50.0;

    // Rebuilds the reward map from the promotion table; for a repeated kind the first row stays (logged).
    void LoadRewards();
    // Coin and the count of the kind-1 row; without one, Coin 0 (logged).
    [[nodiscard]] CrossPromoteRewardData GetPromoteReward() const;
    // The link at the index (taken modulo the count when past the end); "" for an empty list.
    [[nodiscard]] std::string GetAppUrl() const;
    [[nodiscard]] std::string GetH5Url() const;
    void AdvanceAppIndex();
    void AdvanceH5Index();
    // App: below its maximum, on an even alternation, 50 s after the last promotion (then stamps now).
    [[nodiscard]] bool IsAppDue();
    // Web game: as the app, on an odd alternation.
    [[nodiscard]] bool IsH5Due();
    void CountRewarded() { ++rewardedCount_; }
    void CountInterstitial() { ++interstitialCount_; }
    void ResetRewarded() { rewardedCount_ = 0; }
    void ResetInterstitial() { interstitialCount_ = 0; }
    [[nodiscard]] bool IsRewardedMax() const;
    [[nodiscard]] bool IsInterstitialMax() const;

    [[nodiscard]] int AppIndex() const { return appIndex_; }
    [[nodiscard]] int H5Index() const { return h5Index_; }
    [[nodiscard]] int Alternation() const { return alternation_; }
    [[nodiscard]] const std::map<PromoteRewardKind, CrossPromoteRewardConfigRow>& Rewards() const {
        return rewards_;
    }

private:
    friend class Singleton<CrossPromoteService>;
    CrossPromoteService() = default;

    [[nodiscard]] bool IsDue(int index, int maximum, bool wantOdd);

    int h5Index_ = 0;
    int appIndex_ = 0;
    int alternation_ = 0;
    double lastPromotionSeconds_ = 0.0;
    int h5Maximum_ = 4;
    int appMaximum_ = 4;
    int rewardedCount_ = 0;
    int interstitialCount_ = 0;
    std::map<PromoteRewardKind, CrossPromoteRewardConfigRow> rewards_;
};

}  // namespace game
