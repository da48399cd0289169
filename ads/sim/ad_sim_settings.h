// ads/sim/ad_sim_settings.h: how the local stand-in SDK behaves: latencies, fill, the rewarded choice,
// clicks, its seed and its thread count; read from the "ad_sim" object of the --settings file.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

enum class AdSimRewarded { Watch, Always, Never };

struct AdSimSettings {
    double initSeconds = 0.5;                       // Pusibvornlish to OnQRBInitvornCompete
    double loadSeconds = 1.0;                       // LoadvornQRB to its load-complete or throw
    double adSeconds = 5.0;                         // length of a video or interstitial
    double fillRate = 1.0;                          // chance that a load fills
    AdSimRewarded rewarded = AdSimRewarded::Watch;  // "watch": rewarded when watched to the end
    bool click = false;                             // each shown ad is clicked once, 1 s in
    std::uint64_t seed = 1;
    int sdkThreads = 1;  // SDK threads that make the callbacks (1..8)

    // The object's fields that are present; a bad field keeps its default with one warning.
    static AdSimSettings FromJson(const nlohmann::json& object);
};

// The texts of the full-screen ad, in the game's language.
struct AdSimTexts {
    std::string title = "Advertisement";
    std::string rewardIn = "Reward in {0} s";
    std::string close = "Close";

    // {"en": {"title": ..., "reward_in": ..., "close": ...}, "zh": {...}}: the language's entry, then "en";
    // a missing text keeps its default (English).
    static AdSimTexts FromJson(const nlohmann::json& file, const std::string& language);
    // rewardIn with {0} replaced by seconds.
    [[nodiscard]] std::string RewardInText(int seconds) const;
};

}  // namespace game
