/*
 * Turns JSON into settings and texts that are usable whatever the input holds. Both FromJson
 * functions begin with a struct full of defaults and overwrite a field only once its value has
 * passed a type check and, for numbers, a range check. Bad settings are logged; a text of the
 * wrong type is skipped silently.
 */
#include "ads/sim/ad_sim_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

namespace {

// out holds the default on entry and is written only on success, so the warning prints the value
// that stays. Both bounds are inclusive: a fill_rate of 1 passes, 1.5 is refused. The is_number
// test comes first because get<double> throws on a string or an object.
void ReadNumber(const nlohmann::json& o, const char* key, double& out, double min, double max) {
    const auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
        engine::Log::Warn("ad_sim: settings field '{}' is {}; keeping {}", key, it->dump(), out);
        return;
    }
    out = it->get<double>();
}

}  // namespace

AdSimSettings AdSimSettings::FromJson(const nlohmann::json& o) {
    AdSimSettings s;
    if (o.is_null()) return s;
    if (!o.is_object()) {
        engine::Log::Warn("ad_sim: settings are not an object; using the defaults");
        return s;
    }
    ReadNumber(o, "init_seconds", s.initSeconds, 0.0, 3600.0);
    ReadNumber(o, "load_seconds", s.loadSeconds, 0.0, 3600.0);
    ReadNumber(o, "ad_seconds", s.adSeconds, 0.1, 3600.0);
    ReadNumber(o, "fill_rate", s.fillRate, 0.0, 1.0);
    if (const auto it = o.find("rewarded"); it != o.end()) {
        const std::string v = it->is_string() ? it->get<std::string>() : "";
        if (v == "watch") {
            s.rewarded = AdSimRewarded::Watch;
        } else if (v == "always") {
            s.rewarded = AdSimRewarded::Always;
        } else if (v == "never") {
            s.rewarded = AdSimRewarded::Never;
        } else {
            engine::Log::Warn("ad_sim: settings field 'rewarded' is {}; keeping \"watch\"", it->dump());
        }
    }
    if (const auto it = o.find("click"); it != o.end()) {
        if (it->is_boolean()) {
            s.click = it->get<bool>();
        } else {
            engine::Log::Warn("ad_sim: settings field 'click' is {}; keeping false", it->dump());
        }
    }
    if (const auto it = o.find("seed"); it != o.end()) {
        // Parsed non-negative integers are stored as unsigned, but a value built in code from a
        // signed int is not; the second test admits that one too.
        if (it->is_number_unsigned() || (it->is_number_integer() && it->get<std::int64_t>() >= 0)) {
            s.seed = it->get<std::uint64_t>();
        } else {
            engine::Log::Warn("ad_sim: settings field 'seed' is {}; keeping 1", it->dump());
        }
    }
    if (const auto it = o.find("sdk_threads"); it != o.end()) {
        if (it->is_number_integer() && it->get<int>() >= 1 && it->get<int>() <= 8) {
            s.sdkThreads = it->get<int>();
        } else {
            engine::Log::Warn("ad_sim: settings field 'sdk_threads' is {}; keeping 1", it->dump());
        }
    }
    return s;
}

AdSimTexts AdSimTexts::FromJson(const nlohmann::json& file, const std::string& language) {
    AdSimTexts t;
    if (!file.is_object()) {
        engine::Log::Warn("ad_sim: the texts file is not an object; using English");
        return t;
    }
    // English goes first and the wanted language second, so the later pass overwrites text by
    // text: if "zh" has only a title, the other two stay English.
    for (const std::string& lang : {std::string("en"), language}) {
        const auto entry = file.find(lang);
        if (entry == file.end() || !entry->is_object()) continue;
        for (auto [key, field] : {std::pair{"title", &t.title}, std::pair{"reward_in", &t.rewardIn},
                                  std::pair{"close", &t.close}}) {
            const auto it = entry->find(key);
            if (it != entry->end() && it->is_string()) *field = it->get<std::string>();
        }
    }
    return t;
}

std::string AdSimTexts::RewardInText(int seconds) const {
    std::string out = rewardIn;
    const std::size_t at = out.find("{0}");
    // Only the first {0} is replaced, 3 being its length: 5 turns "Reward in {0} s" into "Reward
    // in 5 s". A text without it is returned unchanged.
    if (at != std::string::npos) out.replace(at, 3, std::to_string(seconds));
    return out;
}

}  // namespace game
