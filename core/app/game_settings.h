// core/app/game_settings.h: the start-up settings of the game: where the remote configuration lives, the
// country stand-in, the application version and the bundle folder. Filled from the command line and an
// optional JSON settings file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

inline constexpr const char* kAppVersion = "1.0.0";
inline constexpr const char* kRemoteConfigPathFormat = "VersionControl/{0}.json";

inline constexpr double kMaxTimeoutSeconds = 600.0;  // timeouts are accepted in (0, 600] seconds
inline constexpr std::size_t kDefaultRemoteConfigMaxBytes = std::size_t{1} << 20;
inline constexpr std::size_t kLargestRemoteConfigMaxBytes = std::size_t{64} << 20;

struct GameSettings {
    std::string remoteConfigUrl;  // the endpoint in front of "VersionControl/{0}.json"; empty: no download
    std::string countryCode;      // empty: the system locale's region
    std::string appVersion = kAppVersion;
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0;
    std::size_t remoteConfigMaxBytes = kDefaultRemoteConfigMaxBytes;  // a longer answer is a failed download
    std::filesystem::path bundlesDir;  // empty: AssetBundles beside the executable
    std::string startScene = "Boot";
    bool testMode = false;  // "test_mode": the developer panel's button on the main menu
    nlohmann::json adSim = nlohmann::json::object();  // the "ad_sim" object, read by the stand-in ad SDK
    bool storeVisible = false;                        // the store switch: the piggy bank's price button shows
    std::string storeScript;  // the local store's answers ("success", "cancel,late"); empty: success
    std::string storeLink;    // the store page the rate prompt opens for four or five stars; empty: none
};

// Reads {"remote_config_url": "...", "country_code": "...", "app_version": "...",
// "connect_timeout_seconds": 5, "total_timeout_seconds": 10, "remote_config_max_bytes": 1048576, "ad_sim":
// {...}, "store_visible": false, "store_script": "success", "store_link": ""} into settings; only the keys
// present, of the right type and in range change anything (a timeout in (0, 600] seconds, a body limit of 1
// byte to 64 MiB, an http:// or https:// address); anything else is one warning naming the key and the value
// kept. A missing or unreadable file is logged and changes nothing (false).
bool LoadGameSettingsFile(const std::filesystem::path& file, GameSettings& settings);

// "<endpoint>/VersionControl/<version>.json" (one slash between), or "" when no endpoint is set.
[[nodiscard]] std::string RemoteConfigAddress(const GameSettings& settings);

}  // namespace game
