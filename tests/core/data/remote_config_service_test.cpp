/*
 * Checks how remote configuration values are looked up, converted and replaced by defaults, and
 * how they reach the level service and the native SDK bridge. The configuration is one JSON object
 * in GlobalState, and the getters read it on each call, so a test swaps the object and asks again.
 * A key prefixed with the bridge's country code goes before the plain key. All of this state is
 * static, so it is reset around the tests.
 */
#include "core/data/remote_config_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/data/native_sdk_bridge.h"
#include "engine/core/log.h"

namespace game {
namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    // The reset is done before as well as after each test, so state left by a test outside this
    // fixture cannot leak in. "BR" is the country the prefixed keys in these tests are written
    // for.
    void SetUp() override {
        GlobalState::ResetToDefaults();
        NativeSdkBridge::ResetForTests();
        NativeSdkBridge::Instance().SetCountryCode("BR");
    }
    void TearDown() override {
        GlobalState::ResetToDefaults();
        NativeSdkBridge::ResetForTests();
        // The level service is a singleton too, and the level text test fills it.
        LevelConfigService::Instance().ClearForTests();
    }
    // Replaces the whole configuration, so nothing from an earlier case stays. Malformed text
    // makes parse throw, which fails the test.
    static void Use(const char* json) { GlobalState::RemoteConfig = nlohmann::json::parse(json); }
    const RemoteConfigService& remote = RemoteConfigService::Instance();
};

TEST_F(RemoteConfigTest, AnEmptyConfigurationGivesEveryDefault) {
    EXPECT_EQ(remote.GetInterstitialMaxCount(), 20);
    EXPECT_EQ(remote.GetVideoMaxCount(), 100);
    EXPECT_EQ(remote.GetWeaponTrialIntervals(), "3:2");
    EXPECT_EQ(remote.GetInterstitialMinLevel(), 2);
    EXPECT_EQ(remote.GetBannerMinLevel(), 2);
    EXPECT_EQ(remote.GetInterstitialTimes(), "2:20,5:20,7:20");
    EXPECT_EQ(remote.GetInterstitialDefaultTime(), 20);
    EXPECT_EQ(remote.GetInterstitialInterval(), "1:1");
    EXPECT_EQ(remote.GetBattleInterstitialMode(), 1);
    EXPECT_EQ(remote.GetVideoTooOftenSeconds(), 30);
    EXPECT_EQ(remote.GetVideoTooOftenCount(), 50);
    // IsSoundOpen is true for a stored 0, as the switch cases below show, so false here means that
    // an absent entry is not taken as 0.
    EXPECT_FALSE(remote.IsSoundOpen());
    EXPECT_FALSE(remote.IsBloodOpen());
    EXPECT_FALSE(remote.IsReviewMode());
    EXPECT_FALSE(remote.IsStoreReviewOpen());
    EXPECT_EQ(remote.GetReviewModeOpenLevel(), 999);
    EXPECT_FLOAT_EQ(remote.GetEnemyRunMin(), 0.1f);
    EXPECT_FLOAT_EQ(remote.GetEnemyRunMax(), 0.2f);
    EXPECT_EQ(remote.GetRewardedMaxTimesText(), "3:1");
    EXPECT_EQ(remote.GetInterstitialMaxTimesText(), "3:1");
    EXPECT_EQ(remote.GetCrossPromoWebUrls(), "");
    EXPECT_EQ(remote.GetCrossPromoAppUrls(), "");
    EXPECT_FALSE(remote.IsTopOnFirst());
    EXPECT_FALSE(remote.IsIronSourceExchange());
    EXPECT_FALSE(remote.IsWarmStartSplash());
    EXPECT_FALSE(remote.IsWarmStartSplashForced());
    EXPECT_FLOAT_EQ(remote.GetSdkRewardedLimit(), 50.0f);
    EXPECT_FLOAT_EQ(remote.GetSdkInterstitialLimit(), 50.0f);
}

TEST_F(RemoteConfigTest, TheDevicesCountryEntryWinsOverThePlainOne) {
    // Both keys are present, so the result shows which one was used: 5 for the device's country, 9
    // for the plain entry.
    Use(R"({"BR|ads_game_config_int_count": 5, "ads_game_config_int_count": 9})");
    EXPECT_EQ(remote.GetInterstitialMaxCount(), 5);
    NativeSdkBridge::Instance().SetCountryCode("DE");  // asked on every look-up
    EXPECT_EQ(remote.GetInterstitialMaxCount(), 9);
    NativeSdkBridge::Instance().SetCountryCode("");  // unknown country: no prefixed key can match
    EXPECT_EQ(remote.GetInterstitialMaxCount(), 9);
}

TEST_F(RemoteConfigTest, SwitchesReadTheirValueAsAnIntegerAgainstTheirTarget) {
    struct Case {
        const char* json;
        bool soundSilenced;
        bool reviewMode;
    };
    // The sound switch is true on 0 and the mark switch on 1; other integers, such as 2 for sound,
    // give false. Text and number forms count alike. In the last case the country entry 0 beats
    // the plain 1.
    const Case cases[] = {
        {R"({"remote_config_Game_Varrowin_sound_control": 0})", true, false},
        {R"({"remote_config_Game_Varrowin_sound_control": "0"})", true, false},
        {R"({"remote_config_Game_Varrowin_sound_control": 1})", false, false},
        {R"({"remote_config_Game_Varrowin_sound_control": 2})", false, false},
        {R"({"remote_config_Game_Varrowin_mark_control": "1"})", false, true},
        {R"({"remote_config_Game_Varrowin_mark_control": 1.0})", false, true},  // integral float reads as 1
        {R"({"BR|remote_config_Game_Varrowin_sound_control": 0, "remote_config_Game_Varrowin_sound_control": 1})",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Use(c.json);
        EXPECT_EQ(remote.IsSoundOpen(), c.soundSilenced);
        EXPECT_EQ(remote.IsReviewMode(), c.reviewMode);
    }
}

TEST_F(RemoteConfigTest, NumbersAndDigitStringsReadTheSame) {
    struct Case {
        const char* json;
        int count;
        float runMin;
        float sdkLimit;
    };
    // The third case leaves out the run value, so 0.1 is its default, and shows that 7.0 is
    // accepted where an integer is wanted.
    const Case cases[] = {
        {R"({"ads_game_config_int_count": 7, "remote_config_Game_Varrowin_EnemyState_run_min": 0.35,
             "remote_dMAXRV_dcount_dmax_dgf": 80})",
         7, 0.35f, 80.0f},
        {R"({"ads_game_config_int_count": "7", "remote_config_Game_Varrowin_EnemyState_run_min": "0.35",
             "remote_dMAXRV_dcount_dmax_dgf": "80"})",
         7, 0.35f, 80.0f},
        {R"({"ads_game_config_int_count": 7.0, "remote_dMAXRV_dcount_dmax_dgf": 80.0})", 7, 0.1f, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Use(c.json);
        EXPECT_EQ(remote.GetInterstitialMaxCount(), c.count);
        EXPECT_FLOAT_EQ(remote.GetEnemyRunMin(), c.runMin);
        EXPECT_FLOAT_EQ(remote.GetSdkRewardedLimit(), c.sdkLimit);
    }
}

TEST_F(RemoteConfigTest, AValueThatDoesNotParseGivesTheDefaultAndOneWarning) {
    struct Case {
        const char* json;
    };
    // Integers are refused for a fraction (5.5), for a value beyond 32 bits (99999999999), for
    // hexadecimal text and for the wrong JSON kind. The text "1.0" is refused too, although the
    // JSON number 7.0 is accepted above. Floats are refused for trailing characters, empty text
    // and non-finite values.
    const Case cases[] = {
        {R"({"ads_game_config_int_count": "many", "remote_config_Game_Varrowin_EnemyState_run_min": "fast"})"},
        {R"({"ads_game_config_int_count": 5.5, "remote_config_Game_Varrowin_EnemyState_run_min": "0.3x"})"},
        {R"({"ads_game_config_int_count": "99999999999", "remote_config_Game_Varrowin_EnemyState_run_min": ""})"},
        {R"({"ads_game_config_int_count": [1], "remote_config_Game_Varrowin_EnemyState_run_min": {"a": 1}})"},
        {R"({"ads_game_config_int_count": "0x10", "remote_config_Game_Varrowin_EnemyState_run_min": "nan"})"},
        {R"({"ads_game_config_int_count": "1.0", "remote_config_Game_Varrowin_EnemyState_run_min": "-inf"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Use(c.json);
        // The capture starts afresh for each case, so both keys must be reported every time.
        engine::LogCapture log;
        EXPECT_EQ(remote.GetInterstitialMaxCount(), 20);
        EXPECT_FLOAT_EQ(remote.GetEnemyRunMin(), 0.1f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "ads_game_config_int_count"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "remote_config_Game_Varrowin_EnemyState_run_min"));
    }
}

TEST_F(RemoteConfigTest, ValueTextWritesIntegralNumbersWithoutAFraction) {
    struct Case {
        const char* json;
        const char* text;
    };
    // A JSON number with no fraction is written as an integer, so 5.0 gives "5" and 1e3 gives
    // "1000". Strings lose their quotes, and booleans become 1 or 0.
    const Case cases[] = {{"5", "5"},     {"5.0", "5"},  {"-3", "-3"},   {"0.1", "0.1"}, {"2.5", "2.5"},
                          {"\"x\"", "x"}, {"true", "1"}, {"false", "0"}, {"1e3", "1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(NativeSdkBridge::ValueText(nlohmann::json::parse(c.json)).value_or("<none>"), c.text);
    }
    // Null and arrays have no text form, which is reported as an empty optional and not as an
    // empty string.
    EXPECT_FALSE(NativeSdkBridge::ValueText(nlohmann::json::parse("null")).has_value());
    EXPECT_FALSE(NativeSdkBridge::ValueText(nlohmann::json::parse("[1]")).has_value());
}

TEST_F(RemoteConfigTest, TheReviewLevelIsFixedWhateverTheFileSays) {
    // The entry holds 3, yet the getter still returns 999.
    Use(R"({"remote_config_Game_Varrowin_lockMarkmode_level": 3})");
    EXPECT_EQ(remote.GetReviewModeOpenLevel(), 999);
}

TEST_F(RemoteConfigTest, OnlyASuccessfulJsonObjectBecomesTheConfiguration) {
    struct Case {
        long status;
        const char* body;
        bool accepted;
        const char* warning;
    };
    // The status is judged before the body: the 404 case carries valid JSON and is still refused,
    // and the HTML sent with a 500 is reported by its status. An empty body counts as not JSON,
    // while null and an array parse but are not objects.
    const Case cases[] = {
        {200, R"({"ads_game_config_int_count": 3})", true, ""},
        {204, R"({"ads_game_config_int_count": 3})", true, ""},
        {404, R"({"ads_game_config_int_count": 3})", false, "HTTP 404"},
        {500, "<html>oops</html>", false, "HTTP 500"},
        {200, "<html>not json</html>", false, "not JSON"},
        {200, "[1, 2, 3]", false, "not an object"},
        {200, "null", false, "not an object"},
        {200, "", false, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Plants an old entry to show that it is gone after every download, refused ones included.
        // A refusal does not keep the earlier configuration; it leaves an object without the
        // entry, so the getter below returns its default of 20.
        Use(R"({"left": "over"})");
        engine::LogCapture log;
        EXPECT_EQ(RemoteConfigService::Instance().AcceptDownload(c.status, c.body), c.accepted);
        // This check is needed beside the next one, because contains() also returns false on a
        // value that is not an object.
        ASSERT_TRUE(GlobalState::RemoteConfig.is_object());  // never null, never an array
        EXPECT_EQ(GlobalState::RemoteConfig.contains("left"), false);
        EXPECT_EQ(remote.GetInterstitialMaxCount(), c.accepted ? 3 : 20);
        // Accepted cases have an empty warning text, so there is nothing to search for.
        if (!c.accepted) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, c.warning));
        }
    }
}

TEST_F(RemoteConfigTest, LevelTextsReachTheLevelServiceWhichSkipsBadItemsAndKeepsTheFirstDuplicate) {
    // Seven items for the first key: "1:1.5" and "2:2" are good, "2:9" repeats level 2, and the
    // other four lack a usable level or value. The repeat does not add to the "skipped" lines
    // counted below.
    Use(R"({"remote_config_Game_Varrowin_level_hp": "1:1.5,oops,3:x,2:2,2:9,:4,5:",
            "remote_config_Game_Varrowin_level_enemy_min": "4:6,4:8"})");
    LevelConfigService& levels = LevelConfigService::Instance();
    // SetUp does not clear this service, so the test does it before loading.
    levels.ClearForTests();
    engine::LogCapture log;
    remote.LoadLevelHpRates();
    remote.LoadLevelEnemyMin();
    remote.LoadLevelEnemyMax();          // absent: the default "1:4"
    EXPECT_EQ(log.Count("skipped"), 4);  // "oops", "3:x", ":4", "5:"
    // The first entry for level 4 wins over "4:8".
    EXPECT_EQ(levels.GetEnemyMinOverride(4), 6);
    EXPECT_EQ(levels.GetEnemyMaxOverride(1), 4);
}

TEST(NativeSdkBridge, TheCountryIsTheLocalesRegion) {
    struct Case {
        const char* locale;
        const char* region;
    };
    // The region may follow "_" or "-" and comes back in capitals. A script part such as "Hans" is
    // passed over, and an encoding after "." or a modifier after "@" is cut off. Without a region
    // the result is empty, the same value that stands for an unknown country in the look-up test.
    const Case cases[] = {{"en_US.UTF-8", "US"},
                          {"zh-CN", "CN"},
                          {"zh-Hans-CN", "CN"},
                          {"pt_br", "BR"},
                          {"de_DE@euro", "DE"},
                          {"en", ""},
                          {"C", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(NativeSdkBridge::RegionOfLocale(c.locale), c.region);
    }
}

TEST(NativeSdkBridge, SyncAdLimitsSendsTheFourRemoteValuesInOrder) {
    // This test does not use the fixture, so it does the resets itself at both ends.
    GlobalState::ResetToDefaults();
    NativeSdkBridge::ResetForTests();
    GlobalState::RemoteConfig = nlohmann::json::parse(
        R"({"remote_dMAXRV_dcount_dmax_dgf": 12, "remote_dMAXINT_dcount_dmax_dgf": "7.5", "Is_TOPON_FRIST": 1})");
    engine::LogCapture log;
    NativeSdkBridge::Instance().SyncAdLimits();
    // ASSERT stops the test here if nothing was sent, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(NativeSdkBridge::Instance().SyncedAdLimits().size(), 1u);
    const AdLimitsSync& sent = NativeSdkBridge::Instance().SyncedAdLimits().front();
    EXPECT_FLOAT_EQ(sent.rewardedLimit, 12.0f);
    EXPECT_FLOAT_EQ(sent.interstitialLimit, 7.5f);
    EXPECT_TRUE(sent.topOnFirst);
    EXPECT_FALSE(sent.ironSourceExchange);
    // The log line shows the same four values in sending order, with 12 written without a
    // fraction.
    EXPECT_TRUE(log.Contains("SyncServerData(12, 7.5, true, false)"));
    GlobalState::ResetToDefaults();
    NativeSdkBridge::ResetForTests();
}

}  // namespace
}  // namespace game
