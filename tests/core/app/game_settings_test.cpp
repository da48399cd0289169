/*
 * Checks how GameSettings is filled and used through two free functions: RemoteConfigAddress
 * derives the download address from the settings, and LoadGameSettingsFile merges a JSON file into
 * them. The loader's result tells whether the file as a whole was usable; a single bad value
 * leaves its field as it was and logs a warning that names the key. The file cases write their
 * JSON into a temporary folder, load it and read the warnings back through a LogCapture.
 */
#include "core/app/game_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

TEST(GameSettings, TheAddressJoinsEndpointAndVersionWithOneSlashOrIsEmpty) {
    struct Case {
        const char* endpoint;
        const char* version;
        const char* address;
    };
    // An empty endpoint gives an empty address although a version is set. In the last row both
    // trailing slashes are dropped before "/VersionControl/2.3.json" is added, so no double slash
    // remains.
    const Case cases[] = {
        {"", "1.0.0", ""},
        {"https://cdn.example.com/game", "1.0.0", "https://cdn.example.com/game/VersionControl/1.0.0.json"},
        {"https://cdn.example.com/game//", "2.3", "https://cdn.example.com/game/VersionControl/2.3.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        GameSettings s;
        s.remoteConfigUrl = c.endpoint;
        s.appVersion = c.version;
        EXPECT_EQ(RemoteConfigAddress(s), c.address);
    }
}

TEST(GameSettings, TheFileSetsOnlyWellTypedKeysAndABadFileChangesNothing) {
    testing_support::TempDir dir;
    // The 3 is a JSON integer and must still be accepted for a double field, while the string
    // "fast" must not.
    const auto good =
        dir.Write("good.json", R"({"remote_config_url": "http://127.0.0.1:8000", "country_code": "BR",
                                               "total_timeout_seconds": 3, "connect_timeout_seconds": "fast"})");
    GameSettings s;
    engine::LogCapture log;
    EXPECT_TRUE(LoadGameSettingsFile(good, s));
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:8000");
    EXPECT_EQ(s.countryCode, "BR");
    EXPECT_DOUBLE_EQ(s.totalTimeoutSeconds, 3.0);
    EXPECT_DOUBLE_EQ(s.connectTimeoutSeconds, 5.0);  // wrong type: kept, and said so
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "connect_timeout_seconds"));

    // The first text does not parse; the second is valid JSON but an array instead of an object.
    // Both must make the loader return false.
    for (const char* bad : {"not json", "[1, 2]"}) {
        SCOPED_TRACE(bad);
        GameSettings untouched;
        EXPECT_FALSE(LoadGameSettingsFile(dir.Write("bad.json", bad), untouched));
        EXPECT_EQ(untouched.remoteConfigUrl, "");
    }
    // A timeout of 0 or less would be no limit at all: refused, the default kept.
    GameSettings limits;
    // A capture of its own is needed: the first one already holds a connect_timeout_seconds
    // warning from good.json, which would satisfy the check below by itself.
    engine::LogCapture limitLog;
    EXPECT_TRUE(LoadGameSettingsFile(
        dir.Write("limits.json", R"({"total_timeout_seconds": 0, "connect_timeout_seconds": -2})"), limits));
    EXPECT_DOUBLE_EQ(limits.totalTimeoutSeconds, 10.0);
    EXPECT_DOUBLE_EQ(limits.connectTimeoutSeconds, 5.0);
    EXPECT_TRUE(limitLog.Contains(engine::LogLevel::Warn, "total_timeout_seconds"));
    EXPECT_TRUE(limitLog.Contains(engine::LogLevel::Warn, "connect_timeout_seconds"));

    GameSettings missing;
    EXPECT_FALSE(LoadGameSettingsFile(dir.Path() / "none.json", missing));
}

TEST(GameSettings, TheStoreSwitchAndScriptAreReadWhenWellTyped) {
    testing_support::TempDir dir;
    GameSettings s;
    EXPECT_FALSE(s.storeVisible) << "the store stays hidden by default";
    EXPECT_TRUE(s.storeLink.empty()) << "no store link by default: the rate prompt opens nothing";
    EXPECT_TRUE(LoadGameSettingsFile(
        dir.Write(
            "store.json",
            R"({"store_visible": true, "store_script": "success", "store_link": "https://store.example"})"),
        s));
    EXPECT_TRUE(s.storeVisible);
    EXPECT_EQ(s.storeScript, "success");
    EXPECT_EQ(s.storeLink, "https://store.example");
    engine::LogCapture log;
    // Loads over the same settings on purpose. They now hold true and "success", so the checks
    // below show that a refused key keeps the earlier file's value and does not fall back to the
    // default. The result is still true, because the file itself is a valid object.
    EXPECT_TRUE(
        LoadGameSettingsFile(dir.Write("bad.json", R"({"store_visible": "yes", "store_script": 3})"), s));
    EXPECT_TRUE(s.storeVisible);
    EXPECT_EQ(s.storeScript, "success");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "store_visible"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "store_script"));
}

}  // namespace
}  // namespace game
