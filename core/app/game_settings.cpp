/*
 * Lays an optional JSON file over a GameSettings that already holds values, and builds the remote
 * configuration's address from the result. The typed readers write a field once its value has
 * passed their checks, so a bad key costs one warning while the rest of the file still counts. An
 * absent key is silent. The file is parsed as a whole before any field is touched, which is why a
 * false result means that nothing changed.
 */
#include "core/app/game_settings.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace game {

namespace {

// An empty string counts as a value and overwrites out: "country_code": "" goes back to the system
// locale's region.
void ReadString(const nlohmann::json& j, const char* key, std::string& out,
                const std::filesystem::path& file) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    engine::Log::Warn("settings: '{}' in {} has the wrong type; ignored", key, file.string());
}

// A timeout must be finite and bounded: 0 or less would mean "no limit" to curl, and so would a huge value in
// practice; either way a stalled server would hold start-up in the first scene for ever.
void ReadTimeout(const nlohmann::json& j, const char* key, double& out, const std::filesystem::path& file) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) {
        engine::Log::Warn("settings: '{}' in {} has the wrong type or is not positive; ignored, keeping {}",
                          key, file.string(), out);
        return;
    }
    // Whole numbers are converted too, so 5 reads as 5.0.
    const double value = it->get<double>();
    // 600 passes, while 0 and 600.5 are refused. The finite test is needed besides the range
    // tests, as comparisons with NaN are false and would let it through.
    if (!std::isfinite(value) || value <= 0.0 || value > kMaxTimeoutSeconds) {
        engine::Log::Warn("settings: '{}' in {} is {}, not positive or past {} seconds; ignored, keeping {}",
                          key, file.string(), value, kMaxTimeoutSeconds, out);
        return;
    }
    out = value;
}

void ReadByteLimit(const nlohmann::json& j, const char* key, std::size_t& out,
                   const std::filesystem::path& file) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // The JSON library holds a non-negative whole number as unsigned, so -1, 1048576.0 and
    // "1048576" all end in the warning. The upper limit, 64 << 20 = 67108864, keeps the cast to
    // size_t from losing bits.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() >= 1 &&
        it->get<std::uint64_t>() <= kLargestRemoteConfigMaxBytes) {
        out = static_cast<std::size_t>(it->get<std::uint64_t>());
        return;
    }
    engine::Log::Warn("settings: '{}' in {} is not a byte count from 1 to {}; ignored, keeping {}", key,
                      file.string(), kLargestRemoteConfigMaxBytes, out);
}

void ReadBool(const nlohmann::json& j, const char* key, bool& out, const std::filesystem::path& file) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    engine::Log::Warn("settings: '{}' in {} is not true or false; ignored, keeping {}", key, file.string(),
                      out);
}

}  // namespace

bool LoadGameSettingsFile(const std::filesystem::path& file, GameSettings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warn("settings: cannot read {}; keeping the defaults", file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next, instead of throwing out of start-up.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warn("settings: {} is not a JSON object; keeping the defaults", file.string());
        return false;
    }
    // Read into a copy, because ReadString accepts any string. The field is replaced after the
    // address check, so a refused address leaves the earlier one in force. An empty address is
    // accepted and turns the download off.
    std::string url = settings.remoteConfigUrl;
    ReadString(j, "remote_config_url", url, file);
    if (url.empty() || engine::IsHttpUrl(url)) {
        settings.remoteConfigUrl = std::move(url);
    } else {
        engine::Log::Warn(
            "settings: 'remote_config_url' in {} is not an http:// or https:// address; refused, "
            "keeping '{}'",
            file.string(), settings.remoteConfigUrl);
    }
    ReadString(j, "country_code", settings.countryCode, file);
    ReadString(j, "app_version", settings.appVersion, file);
    ReadTimeout(j, "connect_timeout_seconds", settings.connectTimeoutSeconds, file);
    ReadTimeout(j, "total_timeout_seconds", settings.totalTimeoutSeconds, file);
    ReadByteLimit(j, "remote_config_max_bytes", settings.remoteConfigMaxBytes, file);
    if (const auto it = j.find("test_mode"); it != j.end()) {
        if (it->is_boolean()) {
            settings.testMode = it->get<bool>();
        } else {
            engine::Log::Warn("settings: 'test_mode' in {} is not true or false; ignored", file.string());
        }
    }
    if (const auto it = j.find("ad_sim"); it != j.end()) settings.adSim = *it;  // checked by its reader
    ReadBool(j, "store_visible", settings.storeVisible, file);
    ReadString(j, "store_script", settings.storeScript, file);
    ReadString(j, "store_link", settings.storeLink, file);
    return true;
}

// With version 1.0.0, an endpoint ending in "/cfg//" gives one ending in
// "/cfg/VersionControl/1.0.0.json": all trailing slashes are cut, then one is put back. The
// trimming works on a copy, so the settings keep the endpoint as it was written.
std::string RemoteConfigAddress(const GameSettings& settings) {
    std::string base = settings.remoteConfigUrl;
    // Without this test an unset endpoint would give a bare "/VersionControl/..." path, and
    // InstallGame could not report the remote configuration as "off".
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/VersionControl/" + settings.appVersion + ".json";
}

}  // namespace game
