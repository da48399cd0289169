// core/data/remote_config_service.h: typed getters over the downloaded remote configuration, each with the
// default the game uses when the key is absent (or its value unreadable). Every getter reads afresh.
#pragma once

#include <string>
#include <string_view>

#include "core/framework/singleton.h"

namespace game {

struct LevelOverrideTexts;

class RemoteConfigService : public Singleton<RemoteConfigService> {
public:
    // Makes a downloaded answer the remote configuration: only a 2xx status whose body is a JSON object is
    // taken (true). An error page, a non-object or a parse failure is logged and leaves an empty object.
    bool AcceptDownload(long httpStatus, std::string_view body);

    // Ad pacing.
    [[nodiscard]] int GetInterstitialMaxCount() const;          // 20
    [[nodiscard]] int GetVideoMaxCount() const;                 // 100
    [[nodiscard]] std::string GetWeaponTrialIntervals() const;  // "3:2" (every:count)
    [[nodiscard]] int GetInterstitialMinLevel() const;          // 2
    [[nodiscard]] int GetBannerMinLevel() const;                // 2
    [[nodiscard]] std::string GetInterstitialTimes() const;     // "2:20,5:20,7:20" (count:seconds,...)
    [[nodiscard]] int GetInterstitialDefaultTime() const;       // 20 s
    [[nodiscard]] std::string GetInterstitialInterval() const;  // "1:1" (every:count)
    [[nodiscard]] int GetBattleInterstitialMode() const;        // 1
    [[nodiscard]] int GetVideoTooOftenSeconds() const;          // 30 s
    [[nodiscard]] int GetVideoTooOftenCount() const;            // 50

    // Switches. The sound and blood ones answer true only for a remote 0, so their defaults keep both on.
    [[nodiscard]] bool IsSoundOpen() const;        // true: sound effects are silenced
    [[nodiscard]] bool IsBloodOpen() const;        // true: no blood effects
    [[nodiscard]] bool IsReviewMode() const;       // "0"
    [[nodiscard]] bool IsStoreReviewOpen() const;  // "0"; when on, ClearLoading keeps the loading screen
    [[nodiscard]] int GetReviewModeOpenLevel() const { return 999; }  // fixed, whatever the file says

    // Battle tuning.
    [[nodiscard]] float GetEnemyRunMin() const;  // 0.1
    [[nodiscard]] float GetEnemyRunMax() const;  // 0.2
    // The per-level texts ("lv:value,...") are handed to LevelConfigService, which parses them.
    void LoadLevelHpRates() const;      // "1:1"
    void LoadLevelAttackRates() const;  // "1:0.5"
    void LoadLevelEnemyMin() const;     // "1:4"
    void LoadLevelEnemyMax() const;     // "1:4"
    // The same four texts for the level service's own load (LevelConfigService::SetOverrideTextSource), so
    // its maps are filled once, from the remote values, while it initialises.
    [[nodiscard]] LevelOverrideTexts GetLevelOverrideTexts() const;

    // Cross-promotion and the ad SDK.
    [[nodiscard]] std::string GetRewardedMaxTimesText() const;      // "3:1"
    [[nodiscard]] std::string GetInterstitialMaxTimesText() const;  // "3:1"
    [[nodiscard]] std::string GetCrossPromoWebUrls() const;         // ""
    [[nodiscard]] std::string GetCrossPromoAppUrls() const;         // ""
    [[nodiscard]] bool IsTopOnFirst() const;                        // "0"
    [[nodiscard]] bool IsIronSourceExchange() const;                // "0"
    [[nodiscard]] bool IsWarmStartSplash() const;                   // "0"
    [[nodiscard]] bool IsWarmStartSplashForced() const;             // "0"
    [[nodiscard]] float GetSdkRewardedLimit() const;                // 50
    [[nodiscard]] float GetSdkInterstitialLimit() const;            // 50

    // Conversions the getters share; a text that does not parse gives the default and a warning naming key.
    [[nodiscard]] static int ReadInt(std::string_view key, int fallback);
    [[nodiscard]] static float ReadFloat(std::string_view key, float fallback);
    [[nodiscard]] static bool ReadEquals(std::string_view key, int fallback, int wanted);
    [[nodiscard]] static std::string ReadText(std::string_view key, std::string_view fallback);

private:
    friend class Singleton<RemoteConfigService>;
    RemoteConfigService() = default;
};

}  // namespace game
