/*
 * Paces interstitials by a wait that depends on how many were shown, a cap on that number, and a
 * quota per block of battles. A check passes the common gates, then schedules the show a moment
 * later; only a show that finds a loaded ad raises the count and restarts the wait. Battle and
 * air-drop requests share the count, the clock and the single pending timer. InitConfig has to run
 * before the schedule takes effect; with no steps, GetInterval falls back to the default time.
 */
#include "ads/interstitial_pacing_service.h"

#include <charconv>
#include <string_view>

#include "ads/ad_service.h"
#include "core/data/feature_unlock_service.h"
#include "core/data/game_util.h"
#include "core/data/global_state.h"
#include "core/data/play_stats_service.h"
#include "core/data/remote_config_service.h"
#include "engine/time/time.h"

namespace game {

namespace {

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters make the text unreadable, so "5 " or "5s" is refused instead of being
    // read as 5.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "a:b" as two integers.
std::optional<std::pair<int, int>> ParsePair(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto a = ParseInt(text.substr(0, colon));
    const auto b = ParseInt(text.substr(colon + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace

void InterstitialPacingService::InitConfig() {
    thresholds_.clear();
    intervals_.clear();
    const std::string schedule = RemoteConfigService::Instance().GetInterstitialTimes();
    std::string_view rest = schedule;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        // An unreadable piece is left out of both lists, which keeps thresholds_[i] and
        // intervals_[i] together.
        if (const auto pair = ParsePair(piece)) {
            thresholds_.push_back(pair->first);
            intervals_.push_back(pair->second);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (thresholds_.empty()) {
        // With no usable piece, one step holds the default interval for up to 1000 shown ads.
        thresholds_.push_back(1000);
        intervals_.push_back(RemoteConfigService::Instance().GetInterstitialDefaultTime());
    }
}

void InterstitialPacingService::InitTimestamp() {
    // Zero means the clock has not started, so a running clock is left as it is; ResetTimestamp
    // restarts it regardless.
    if (lastSeconds_ == 0.0) lastSeconds_ = GameUtil::GetNowSeconds();
}

void InterstitialPacingService::ResetTimestamp() {
    lastSeconds_ = GameUtil::GetNowSeconds();
}

bool InterstitialPacingService::IsCapReached() const {
    return shownCount_ >= RemoteConfigService::Instance().GetInterstitialMaxCount();
}

// The first threshold not below the shown count wins, so the schedule must list thresholds in
// rising order. With "3:60,10:45", counts 0 to 3 wait 60 seconds, 4 to 10 wait 45, and from 11 on
// the default applies.
int InterstitialPacingService::GetInterval() const {
    for (std::size_t i = 0; i < thresholds_.size(); ++i)
        if (thresholds_[i] >= shownCount_) return intervals_[i];
    return RemoteConfigService::Instance().GetInterstitialDefaultTime();
}

bool InterstitialPacingService::PassesGates(int intervalSeconds) {
    if (!FeatureUnlockService::Instance().IsInterstitialOpen() || IsCapReached()) return false;
    // The first check that gets this far only starts the clock and refuses, even in test mode.
    // Coming after the unlock and cap tests, it does not start the clock while the feature is
    // locked.
    if (lastSeconds_ == 0.0) {
        lastSeconds_ = GameUtil::GetNowSeconds();
        return false;
    }
    return GlobalState::IsTestMode || GameUtil::GetNowSeconds() - lastSeconds_ >= intervalSeconds;
}

// Spreads a quota over blocks of battles. With "5:2" and 6 battles, p is 1 and left is 4, so the
// chance is 2 in 4. At 8 battles with one already counted, count is 1 and left is 2, so 1 in 2.
// The nearer the block's end, the likelier the remaining quota is used. An unreadable pattern
// allows no battle interstitial.
bool InterstitialPacingService::CheckBattlePattern() {
    const auto pattern = ParsePair(RemoteConfigService::Instance().GetInterstitialInterval());
    if (!pattern) return false;
    const auto [every, countText] = *pattern;
    int count = countText;
    const int battles = PlayStatsService::Instance().BattleCount();
    const int p = every == 0 ? battles : battles % every;
    if (p == 0) {
        // A multiple of the block length opens a new block with its full quota.
        blockCount_ = 0;
    } else {
        count -= blockCount_;
    }
    if (count <= 0) return false;
    const int left = every - p;
    if (left < count) return true;
    // count "yes" among `left` battles, drawn uniformly.
    return engine::Rng().Range(0, left) < count;
}

void InterstitialPacingService::ScheduleShow(const char* scene, std::function<void(bool)> completion) {
    // Only one show can be pending: a newer request replaces an older one still waiting. The scene
    // is captured as a bare pointer, so its text must outlive the delay.
    pending_.Cancel();
    pending_ = engine::Timers().Once(
        0.1f, [this, scene, completion = std::move(completion)] { ShowIfLoaded(scene, completion); });
}

void InterstitialPacingService::CheckAndShowBattle() {
    if (!PassesGates(GetInterval())) return;
    if (!CheckBattlePattern()) return;
    ScheduleShow(kBattleScene, [this](bool shown) { OnBattleInterstitialClosed(shown); });
}

void InterstitialPacingService::CheckAndShowAirDrop() {
    if (!PassesGates(RemoteConfigService::Instance().GetInterstitialDefaultTime())) return;
    // With no completion, an air-drop show does not use the battle block's quota, though it still
    // raises the shown count and restarts the wait.
    ScheduleShow(kAirDropScene, nullptr);
}

bool InterstitialPacingService::ShowIfLoaded(const std::string& scene, std::function<void(bool)> completion) {
    AdService& ads = AdService::Instance();
    // When nothing is loaded, the completion is dropped uncalled and neither count nor clock
    // changes, so the next check may try again at once.
    if (!ads.IsLoaded(GlobalState::AdInterstitialId, scene)) return false;
    ads.ShowInterstitial(GlobalState::AdInterstitialId, scene, std::move(completion));
    ++shownCount_;
    lastSeconds_ = GameUtil::GetNowSeconds();
    PlayStatsService::Instance().AddInterstitial();
    return true;
}

void InterstitialPacingService::OnBattleInterstitialClosed(bool /*shown*/) {
    // Uses one place in the current block's quota, whatever the reported result.
    ++blockCount_;
}

}  // namespace game
