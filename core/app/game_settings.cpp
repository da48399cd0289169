#include "core/app/game_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

namespace {

template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& out, const std::filesystem::path& file) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            out = it->get<std::string>();
            return;
        }
    } else {
        // Only the timeouts are numbers; 0 or less would mean "no limit" to curl, and a stalled server
        // would then hold start-up in the first scene for ever.
        if (it->is_number() && it->get<T>() > 0) {
            out = it->get<T>();
            return;
        }
    }
    engine::Log::Warn("settings: '{}' in {} has the wrong type or is not positive; ignored", key,
                      file.string());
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
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warn("settings: {} is not a JSON object; keeping the defaults", file.string());
        return false;
    }
    ReadKey(j, "remote_config_url", settings.remoteConfigUrl, file);
    ReadKey(j, "country_code", settings.countryCode, file);
    ReadKey(j, "app_version", settings.appVersion, file);
    ReadKey(j, "connect_timeout_seconds", settings.connectTimeoutSeconds, file);
    ReadKey(j, "total_timeout_seconds", settings.totalTimeoutSeconds, file);
    if (const auto it = j.find("ad_sim"); it != j.end()) settings.adSim = *it;  // checked by its reader
    return true;
}

std::string RemoteConfigAddress(const GameSettings& settings) {
    std::string base = settings.remoteConfigUrl;
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/VersionControl/" + settings.appVersion + ".json";
}

}  // namespace game
