/*
 * Decides when an app or web-game promotion is due and which link it uses. The two kinds take
 * turns through one shared alternation counter: it starts even, which favours the app, and each
 * Advance call flips it. They also share one timestamp, so showing either delays both. Links and
 * maximum counts are read from the remote configuration on each call, while the rewards stay as
 * LoadRewards last built them.
 */
#include "ads/cross_promote_service.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/data/config_loader.h"
#include "core/data/game_util.h"
#include "core/data/remote_config_service.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Splits the list at ";" and wraps the index: "a;b;c" with index 4 gives 4 % 3 = 1, so "b". Empty
// pieces count as links, so "a;" has two and index 1 returns "". A negative index picks the first
// link.
std::string PickLink(const std::string& list, int index) {
    if (list.empty()) return "";
    std::vector<std::string_view> links;
    std::string_view rest = list;
    while (true) {
        const std::size_t semi = rest.find(';');
        links.push_back(rest.substr(0, semi));
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    const int count = static_cast<int>(links.size());
    if (index >= count) index %= count;
    if (index < 0) index = 0;
    return std::string(links[static_cast<std::size_t>(index)]);
}

// The number before the ":" of a "3:1" maximum text; nullopt when unreadable.
std::optional<int> LeadingNumber(const std::string& text) {
    int value = 0;
    const std::size_t colon = text.find(':');
    const std::string_view head = std::string_view(text).substr(0, colon);
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    // The whole head must be a number: "3:1" and "3" give 3, while "3x:1" and an empty text give
    // nullopt.
    if (ec != std::errc() || end != head.data() + head.size()) return std::nullopt;
    return value;
}

}  // namespace

void CrossPromoteService::LoadRewards() {
    rewards_.clear();
    for (const CrossPromoteRewardConfigRow& row : ConfigLoader::Instance().CrossPromoteRewardRows()) {
        const auto kind = static_cast<PromoteRewardKind>(row.RewardKind);
        // emplace leaves an existing entry alone and reports false, which is how the first row of
        // a kind wins.
        if (!rewards_.emplace(kind, row).second) {
            engine::Log::Warn(
                "promote: BonusReward_cs_Config repeats reward kind {} (row {}); the first row stays",
                row.RewardKind, row.RewardId);
        }
    }
}

CrossPromoteRewardData CrossPromoteService::GetPromoteReward() const {
    CrossPromoteRewardData data;
    const auto it = rewards_.find(PromoteRewardKind::Coin);
    if (it == rewards_.end()) {
        engine::Log::Warn("promote: BonusReward_cs_Config has no row of kind 1; the reward is 0 coins");
        data.SetData(PromoteRewardKind::Coin, 0);
        return data;
    }
    data.SetData(PromoteRewardKind::Coin, it->second.RewardCount);
    return data;
}

std::string CrossPromoteService::GetAppUrl() const {
    return PickLink(RemoteConfigService::Instance().GetCrossPromoAppUrls(), appIndex_);
}
std::string CrossPromoteService::GetH5Url() const {
    return PickLink(RemoteConfigService::Instance().GetCrossPromoWebUrls(), h5Index_);
}

void CrossPromoteService::AdvanceAppIndex() {
    ++appIndex_;
    ++alternation_;
}
void CrossPromoteService::AdvanceH5Index() {
    ++h5Index_;
    ++alternation_;
}

// A true answer also stamps the time, so asking uses up the turn: a second call within 50 seconds
// returns false. A refusal leaves the stamp alone. With a maximum of 4, indexes 0 to 3 pass; since
// the index only grows, that kind stops being due after four advances.
bool CrossPromoteService::IsDue(int index, int maximum, bool wantOdd) {
    if (index >= maximum || (alternation_ % 2 != 0) != wantOdd) return false;
    const double now = GameUtil::GetNowSeconds();
    if (now - lastPromotionSeconds_ < kMinSecondsBetween) return false;
    lastPromotionSeconds_ = now;
    return true;
}

bool CrossPromoteService::IsAppDue() {
    return IsDue(appIndex_, appMaximum_, false);
}
bool CrossPromoteService::IsH5Due() {
    return IsDue(h5Index_, h5Maximum_, true);
}

bool CrossPromoteService::IsRewardedMax() const {
    // An unreadable text equals no count, so it never reports the maximum. The test is for
    // equality: with "3:1" it holds at a count of 3, not at 2 or 4.
    return LeadingNumber(RemoteConfigService::Instance().GetRewardedMaxTimesText()) == rewardedCount_;
}
bool CrossPromoteService::IsInterstitialMax() const {
    return LeadingNumber(RemoteConfigService::Instance().GetInterstitialMaxTimesText()) == interstitialCount_;
}

}  // namespace game
