// core/data/native_sdk_bridge.h: the desktop stand-in for the phone's ad SDK bridge: remote-configuration
// look-ups that prefer the device's country, the country code itself, and the hand-over of the ad limits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/framework/singleton.h"

namespace game {

// The four values handed to the ad SDK after a download, recorded so tests can read what was sent.
struct AdLimitsSync {
    float rewardedLimit = 0.0f;
    float interstitialLimit = 0.0f;
    bool topOnFirst = false;
    bool ironSourceExchange = false;
};

class NativeSdkBridge : public Singleton<NativeSdkBridge> {
public:
    // The value of key in GlobalState::RemoteConfig as text: "<country>|<key>" first, then "<key>", else
    // fallback. The country code is asked for on every look-up.
    [[nodiscard]] std::string GetConfig(std::string_view key, std::string_view fallback) const;
    // The device's country: the --country setting when given, else the region of the system locale
    // ("en_US.UTF-8" -> "US"), else "" (which matches no prefixed key).
    [[nodiscard]] std::string GetCountryCode() const;
    // Hands the rewarded and interstitial limits and the two network switches to the ad SDK: logged, then
    // recorded.
    void SyncAdLimits();

    // The country setting; empty clears it.
    void SetCountryCode(std::string code) { countryOverride_ = std::move(code); }
    [[nodiscard]] const std::vector<AdLimitsSync>& SyncedAdLimits() const { return synced_; }

    // The text form of a remote value: a string as it is, an integral number without ".0", another number in
    // its shortest round-trip form ("0.1"), true/false as "1"/"0"; nullopt for null, arrays and objects.
    [[nodiscard]] static std::optional<std::string> ValueText(const nlohmann::json& value);
    // The region part of a locale ("zh_CN", "en-US.UTF-8" -> "CN", "US"); "" when it has none.
    [[nodiscard]] static std::string RegionOfLocale(std::string_view locale);

private:
    friend class Singleton<NativeSdkBridge>;
    NativeSdkBridge() = default;

    std::string countryOverride_;
    std::vector<AdLimitsSync> synced_;
};

}  // namespace game
