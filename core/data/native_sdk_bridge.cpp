/*
 * Turns remote configuration into text and passes the ad limits on. A look-up gets the country
 * from the override or the system locale, tries the country's key and then the plain one, and
 * converts the value it finds with ValueText. SyncAdLimits works apart from that path, reading
 * typed values from RemoteConfigService.
 */
#include "core/data/native_sdk_bridge.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/data/global_state.h"
#include "core/data/language_service.h"
#include "core/data/remote_config_service.h"
#include "engine/core/log.h"

namespace game {

std::optional<std::string> NativeSdkBridge::ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole number written as 5.0 reads as "5", so an int getter accepts it like the digits alone.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return fmt::format("{}", static_cast<long long>(d));
        return fmt::format("{}", d);
    }
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    return std::nullopt;
}

std::string NativeSdkBridge::RegionOfLocale(std::string_view locale) {
    // The encoding has to go first: in "en_US.UTF-8" the hyphen would otherwise count as the last
    // separator and leave "8" as the region.
    const std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    const std::size_t sep = locale.find_first_of("_-");
    if (sep == std::string_view::npos) return "";
    std::string_view region = locale.substr(sep + 1);
    // "zh-Hans-CN": the region is the last part of two letters (or three digits).
    const std::size_t last = region.find_last_of("_-");
    if (last != std::string_view::npos) region = region.substr(last + 1);
    // Drops a script without a region: "zh-Hant" leaves "Hant", four letters, so the result is
    // empty.
    if (region.size() != 2 && region.size() != 3) return "";
    std::string out;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char c : region) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return out;
}

std::string NativeSdkBridge::GetCountryCode() const {
    if (!countryOverride_.empty()) return countryOverride_;
    return RegionOfLocale(LanguageService::SystemLocale());
}

std::string NativeSdkBridge::GetConfig(std::string_view key, std::string_view fallback) const {
    const nlohmann::json& config = GlobalState::RemoteConfig;
    if (!config.is_object()) return std::string(fallback);
    const std::string country = GetCountryCode();
    const std::string plainKey(key);
    for (const std::string& k : {country + "|" + plainKey, plainKey}) {
        const auto it = config.find(k);
        if (it == config.end()) continue;
        if (std::optional<std::string> text = ValueText(*it)) return *text;
        engine::Log::Warn("remote config: '{}' holds {} (not a text or number); reading its default", k,
                          it->type_name());
        // An unusable value ends the search. If the country's key holds null, the fallback is
        // returned even when the plain key has a good value.
        return std::string(fallback);
    }
    return std::string(fallback);
}

void NativeSdkBridge::SyncAdLimits() {
    const RemoteConfigService& remote = RemoteConfigService::Instance();
    const AdLimitsSync sync{.rewardedLimit = remote.GetSdkRewardedLimit(),
                            .interstitialLimit = remote.GetSdkInterstitialLimit(),
                            .topOnFirst = remote.IsTopOnFirst(),
                            .ironSourceExchange = remote.IsIronSourceExchange()};
    // Log and record both use this one snapshot, so they cannot disagree.
    engine::Log::Info("native sdk: SyncServerData({}, {}, {}, {})", sync.rewardedLimit,
                      sync.interstitialLimit, sync.topOnFirst, sync.ironSourceExchange);
    synced_.push_back(sync);
}

}  // namespace game
