/*
 * Looks up remote settings as text through NativeSdkBridge and turns them into ints, floats,
 * switches or plain strings, pairing each key with its default. Numbers and switches share one
 * strict parser, so a malformed value costs a warning and yields the default. Nothing is cached
 * here, so a getter does its lookup and parse again on every call. Separately, AcceptDownload
 * checks a server answer and replaces GlobalState::RemoteConfig with it. The per-level texts are
 * not interpreted here but passed on for LevelConfigService.
 */
#include "core/data/remote_config_service.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/data/feature_unlock_service.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/native_sdk_bridge.h"
#include "core/data/prefs_store.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Returns a view into the caller's text, so it is valid only as long as that text. The empty test
// comes first in each loop because front() and back() need a character; an all-blank text ends up
// empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Whole-text parse in the "C"/en-US form: "12", "-3", "0.25"; anything left over is a failure.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    // from_chars does not skip leading blanks, and trailing ones would count as leftovers, so both
    // are removed first.
    text = Trim(text);
    // from_chars refuses a leading "+", so one is dropped: " +12 " gives 12, while "++12" still
    // fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    // For an int, "0.25" stops at the point and "99999999999" is out of range; both return false.
    // Callers must go by the return value, since a refused "inf" has already been written to
    // `out`.
    if (res.ec != std::errc{} || res.ptr != end) return false;
    // from_chars also reads "nan" and "inf"; no tuning value of ours may be either.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The one path behind ReadInt and ReadFloat. GetConfig deals in text, so the default is formatted
// going in, and whatever comes back is parsed the same way, remote value or default. For example,
// 0.1f becomes "0.1" and parses back to 0.1f.
template <class T>
T ReadNumber(std::string_view key, T fallback, const char* typeName) {
    const std::string defaultText = fmt::format("{}", fallback);
    const std::string text = NativeSdkBridge::Instance().GetConfig(key, defaultText);
    T value{};
    if (ParseWhole(text, value)) return value;
    engine::Log::Warn("remote config: '{}' = \"{}\" is not {}; using the default {}", key,
                      ExcerptForLog(text), typeName, defaultText);
    return fallback;
}

}  // namespace

bool RemoteConfigService::AcceptDownload(long httpStatus, std::string_view body) {
    // Cleared before any check, so each early return leaves an empty object. A failed refresh
    // therefore also drops the values of an earlier download.
    GlobalState::RemoteConfig = nlohmann::json::object();
    if (httpStatus < 200 || httpStatus >= 300) {
        engine::Log::Warn("remote config: the server answered HTTP {}; keeping every default", httpStatus);
        return false;
    }
    // The `false` turns exceptions off: malformed text comes back as a discarded value, tested
    // next, instead of throwing out of this method.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        engine::Log::Warn("remote config: the answer ({} bytes) is not JSON; keeping every default",
                          body.size());
        return false;
    }
    // Texts such as "[]", "3" or "null" are valid JSON and get past the parse, but hold no keys to
    // look up.
    if (!parsed.is_object()) {
        engine::Log::Warn("remote config: the answer is a JSON {}, not an object; keeping every default",
                          parsed.type_name());
        return false;
    }
    // Logged before the move, which would leave `parsed` without its keys. An empty object "{}" is
    // accepted too: it logs 0 keys and returns true.
    engine::Log::Info("remote config: {} keys received", parsed.size());
    GlobalState::RemoteConfig = std::move(parsed);
    return true;
}

int RemoteConfigService::ReadInt(std::string_view key, int fallback) {
    // Only the form of the number is checked, not its range: a remote "0" or "-1" is returned as
    // it stands.
    return ReadNumber<int>(key, fallback, "an integer");
}

float RemoteConfigService::ReadFloat(std::string_view key, float fallback) {
    return ReadNumber<float>(key, fallback, "a number");
}

bool RemoteConfigService::ReadEquals(std::string_view key, int fallback, int wanted) {
    // An unreadable value is compared as `fallback`. With fallback 1 and wanted 0, "off" reads as
    // 1 and gives false; only a readable 0 gives true.
    return ReadInt(key, fallback) == wanted;
}

std::string RemoteConfigService::ReadText(std::string_view key, std::string_view fallback) {
    // The text is returned as received, without trimming or a format check, so whoever parses it
    // must cope with bad input.
    return NativeSdkBridge::Instance().GetConfig(key, fallback);
}

int RemoteConfigService::GetInterstitialMaxCount() const {
    return ReadInt("ads_game_config_int_count", 20);
}
int RemoteConfigService::GetVideoMaxCount() const {
    return ReadInt("ads_game_config_video_count", 100);
}
std::string RemoteConfigService::GetWeaponTrialIntervals() const {
    return ReadText("use_game_config_weapon_interval_new", "3:2");
}
int RemoteConfigService::GetInterstitialMinLevel() const {
    // The default is FeatureUnlockService's own constant, so changing it there changes this
    // fallback as well.
    return ReadInt("ads_game_config_open_interstitial", FeatureUnlockService::kDefaultInterstitialMinLevel);
}
int RemoteConfigService::GetBannerMinLevel() const {
    return ReadInt("ads_game_config_open_banner", FeatureUnlockService::kDefaultBannerMinLevel);
}
std::string RemoteConfigService::GetInterstitialTimes() const {
    return ReadText("ads_game_config_interstitial_time", "2:20,5:20,7:20");
}
int RemoteConfigService::GetInterstitialDefaultTime() const {
    // Whole seconds only: "20.5" fails the int parse, logs a warning and gives 20.
    return ReadInt("ads_game_config_interstitial_default_time", 20);
}
std::string RemoteConfigService::GetInterstitialInterval() const {
    return ReadText("ads_game_config_int_interval", "1:1");
}
int RemoteConfigService::GetBattleInterstitialMode() const {
    return ReadInt("ads_show_game_config_battle_int_path", 1);
}
int RemoteConfigService::GetVideoTooOftenSeconds() const {
    return ReadInt("ads_show_game_config_video_too_often", 30);
}
int RemoteConfigService::GetVideoTooOftenCount() const {
    return ReadInt("ads_show_game_config_video_too_often_count", 50);
}

bool RemoteConfigService::IsSoundOpen() const {
    // Polarity is the reverse of the 0/1 switches below: an absent key reads as 1, and 1 == 0 is
    // false. A remote 2 is also false.
    return ReadEquals("remote_config_Game_Varrowin_sound_control", 1, 0);
}
bool RemoteConfigService::IsBloodOpen() const {
    return ReadEquals("remote_config_Game_Varrowin_blood_control", 1, 0);
}
bool RemoteConfigService::IsReviewMode() const {
    // Default 0 and wanted 1, so an absent, unreadable or other value such as 2 leaves the switch
    // off.
    return ReadEquals("remote_config_Game_Varrowin_mark_control", 0, 1);
}
bool RemoteConfigService::IsStoreReviewOpen() const {
    return ReadEquals("remote_config_Game_Varrowin_gp_control", 0, 1);
}

float RemoteConfigService::GetEnemyRunMin() const {
    return ReadFloat("remote_config_Game_Varrowin_EnemyState_run_min", 0.1f);
}
float RemoteConfigService::GetEnemyRunMax() const {
    return ReadFloat("remote_config_Game_Varrowin_EnemyState_run_max", 0.2f);
}

namespace {
// Shared by the Load methods and GetLevelOverrideTexts so that both routes read the same keys. The
// default texts are written out in both places and have to be changed together.
constexpr const char* kLevelHpKey = "remote_config_Game_Varrowin_level_hp";
constexpr const char* kLevelAttackKey = "remote_config_Game_Varrowin_level_attack";
constexpr const char* kLevelEnemyMinKey = "remote_config_Game_Varrowin_level_enemy_min";
constexpr const char* kLevelEnemyMaxKey = "remote_config_Game_Varrowin_level_enemy_max";
}  // namespace

void RemoteConfigService::LoadLevelHpRates() const {
    // The text is looked up at the moment of the call, so a value that changes later is handed
    // over only by calling this again.
    LevelConfigService::Instance().SetHpOverrides(ReadText(kLevelHpKey, "1:1"));
}
void RemoteConfigService::LoadLevelAttackRates() const {
    // In the "lv:value" form, this default gives level 1 the value 0.5.
    LevelConfigService::Instance().SetAttackOverrides(ReadText(kLevelAttackKey, "1:0.5"));
}
void RemoteConfigService::LoadLevelEnemyMin() const {
    LevelConfigService::Instance().SetEnemyMinOverrides(ReadText(kLevelEnemyMinKey, "1:4"));
}
void RemoteConfigService::LoadLevelEnemyMax() const {
    LevelConfigService::Instance().SetEnemyMaxOverrides(ReadText(kLevelEnemyMaxKey, "1:4"));
}
LevelOverrideTexts RemoteConfigService::GetLevelOverrideTexts() const {
    // Designated initialisers must follow the order in which LevelOverrideTexts declares its
    // fields; reordering them there stops this from compiling.
    return LevelOverrideTexts{.hp = ReadText(kLevelHpKey, "1:1"),
                              .attack = ReadText(kLevelAttackKey, "1:0.5"),
                              .enemyMin = ReadText(kLevelEnemyMinKey, "1:4"),
                              .enemyMax = ReadText(kLevelEnemyMaxKey, "1:4")};
}

std::string RemoteConfigService::GetRewardedMaxTimesText() const {
    return ReadText("Ads_RV_MAX_Times", "3:1");
}
std::string RemoteConfigService::GetInterstitialMaxTimesText() const {
    return ReadText("Ads_INT_MAX_Times", "3:1");
}
std::string RemoteConfigService::GetCrossPromoWebUrls() const {
    return ReadText("Cross_H5Urls", "");
}
std::string RemoteConfigService::GetCrossPromoAppUrls() const {
    return ReadText("Cross_AppUrls", "");
}
bool RemoteConfigService::IsTopOnFirst() const {
    // The key has to match the name used on the remote side letter for letter, so it cannot be
    // respelled here alone.
    return ReadEquals("Is_TOPON_FRIST", 0, 1);
}
bool RemoteConfigService::IsIronSourceExchange() const {
    return ReadEquals("IS_IRONSOURCE_EXCHANGE", 0, 1);
}
bool RemoteConfigService::IsWarmStartSplash() const {
    return ReadEquals("isHotStaringForSplash", 0, 1);
}
bool RemoteConfigService::IsWarmStartSplashForced() const {
    // Read independently of IsWarmStartSplash: this can be true while that one is false, so a
    // caller that needs both must test both.
    return ReadEquals("isHotSplashCrazy", 0, 1);
}
float RemoteConfigService::GetSdkRewardedLimit() const {
    // Read as a float, so a remote "12.5" is kept, whereas an int getter such as GetVideoMaxCount
    // would refuse it and return its default.
    return ReadFloat("remote_dMAXRV_dcount_dmax_dgf", 50.0f);
}
float RemoteConfigService::GetSdkInterstitialLimit() const {
    return ReadFloat("remote_dMAXINT_dcount_dmax_dgf", 50.0f);
}

}  // namespace game
