// The first scene's download against a real local server: what becomes the remote configuration, and that
// start-up reaches "Loading" whatever the server does.
#include "core/app/version_config_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/data/global_state.h"
#include "core/data/native_sdk_bridge.h"
#include "core/data/remote_config_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/net/local_http_server.h"

namespace game {
namespace {

using testing_support::LocalHttpServer;

// Used both to register the server's answer and to build the requested URL, so the two have to
// stay the same string.
constexpr const char* kFilePath = "/VersionControl/1.0.0.json";

// Every test gets its own headless runtime and local server. GlobalState, the SDK bridge and the
// loader's configuration are shared by the whole process, so they are put back both before and
// after each test; otherwise one test's download would show up as another's defaults.
class VersionConfigLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalState::ResetToDefaults();
        NativeSdkBridge::ResetForTests();
        // Set after the reset and before any scene loads, so lookups of keys with a country prefix
        // have a known country to match.
        NativeSdkBridge::Instance().SetCountryCode("FR");
        // Stand-ins for the two scenes, so only the loader itself is under test.
        runtime_.GetWorld().Scenes().RegisterBuilder("Boot", [](engine::Scene&) {
            engine::GameObject::Create("VersionConfigLoader").AddComponent<VersionConfigLoader>();
            return true;
        });
        runtime_.GetWorld().Scenes().RegisterBuilder("Loading", [](engine::Scene&) {
            engine::GameObject::Create("LoadingScreen");
            return true;
        });
    }
    void TearDown() override {
        GlobalState::ResetToDefaults();
        NativeSdkBridge::ResetForTests();
        // Drops the endpoint along with its timeouts, so a later test cannot inherit the address
        // of a server that has already gone.
        VersionConfigLoader::Configure({});
    }

    // Loads the first scene and steps (with a fixed step, yielding to the network) until "Loading" stands.
    // Returns the wall-clock seconds it took, or a negative number when it never got there.
    double RunToLoading(const std::string& address, double totalTimeout = 10.0) {
        // The endpoint has to be in place before the "Boot" builder creates the loader component.
        VersionConfigLoader::Configure(
            {.address = address, .connectTimeoutSeconds = 1.0, .totalTimeoutSeconds = totalTimeout});
        const auto start = std::chrono::steady_clock::now();
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and this
        // function returns a double.
        EXPECT_TRUE(runtime_.GetWorld().Scenes().LoadScene("Boot"));
        // Bounds the wait, so a start-up that hangs ends as -1 instead of blocking the run. At 200
        // microseconds or more of sleep per frame, 20000 frames give the network at least 4
        // seconds.
        for (int frame = 0; frame < 20000; ++frame) {
            runtime_.Step();
            if (runtime_.GetWorld().Scenes().FindScene("Loading") != nullptr)
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return -1.0;
    }

    engine::Runtime runtime_{engine::RuntimeOptions{.headless = true}};
    LocalHttpServer server_;
};

TEST_F(VersionConfigLoaderTest, AGoodFileBecomesTheConfigurationAndSyncsTheAdLimits) {
    // The two counts arrive as JSON numbers and the run maximum as the string "0.45"; the checks
    // below expect the string to be read as a float too.
    server_.Answer(kFilePath, 200,
                   R"({"ads_game_config_int_count": 12, "remote_dMAXRV_dcount_dmax_dgf": 30,
                       "remote_config_Game_Varrowin_EnemyState_run_max": "0.45"})");
    ASSERT_GE(RunToLoading(server_.BaseUrl() + kFilePath), 0.0);
    EXPECT_EQ(server_.RequestCount(), 1);
    EXPECT_EQ(RemoteConfigService::Instance().GetInterstitialMaxCount(), 12);
    EXPECT_FLOAT_EQ(RemoteConfigService::Instance().GetEnemyRunMax(), 0.45f);
    // Exactly one sync is expected for one download, and its rewarded limit is the 30 from the
    // file.
    ASSERT_EQ(NativeSdkBridge::Instance().SyncedAdLimits().size(), 1u);
    EXPECT_FLOAT_EQ(NativeSdkBridge::Instance().SyncedAdLimits()[0].rewardedLimit, 30.0f);
    // The loader survives the single-mode load of "Loading"; the first scene does not.
    EXPECT_NE(engine::GameObject::Find("VersionConfigLoader"), nullptr);
    EXPECT_EQ(runtime_.GetWorld().Scenes().FindScene("Boot"), nullptr);
}

TEST_F(VersionConfigLoaderTest, TheCountryPrefixedKeyWinsForThatCountryOnly) {
    server_.Answer(kFilePath, 200,
                   R"({"FR|ads_game_config_video_count": 7, "ads_game_config_video_count": 70})");
    ASSERT_GE(RunToLoading(server_.BaseUrl() + kFilePath), 0.0);
    EXPECT_EQ(RemoteConfigService::Instance().GetVideoMaxCount(), 7);
    // Only the country changes here, with no second download. The getter moves from 7 to 70, so
    // the prefix is resolved at each read and not once when the file arrives.
    NativeSdkBridge::Instance().SetCountryCode("JP");
    EXPECT_EQ(RemoteConfigService::Instance().GetVideoMaxCount(), 70);
}

TEST_F(VersionConfigLoaderTest, ErrorPagesAndNonObjectsLeaveEveryDefault) {
    struct Case {
        const char* path;
        int status;
        const char* body;
        const char* contentType;
        const char* logged;
    };
    // Each case has its own path, so an answer registered for one cannot serve another. The 404
    // and the array both carry a plausible count of 3, which would be visible below if either were
    // accepted.
    const Case cases[] = {
        {"/a/VersionControl/1.0.0.json", 404, R"({"ads_game_config_int_count": 3})", "application/json",
         "HTTP 404"},
        {"/b/VersionControl/1.0.0.json", 200, "<html><body>Maintenance</body></html>", "text/html",
         "not JSON"},
        {"/c/VersionControl/1.0.0.json", 200, R"(["ads_game_config_int_count", 3])", "application/json",
         "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // SetUp runs once for the whole test, so the state is cleared again here for each case.
        GlobalState::ResetToDefaults();
        NativeSdkBridge::Instance().SetCountryCode("FR");
        server_.Answer(c.path, c.status, c.body, c.contentType);
        engine::LogCapture log;
        ASSERT_GE(RunToLoading(server_.BaseUrl() + c.path), 0.0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, c.logged));
        // The configuration has to remain an empty object. Storing the array from the third case
        // would fail this check.
        EXPECT_TRUE(GlobalState::RemoteConfig.is_object());
        EXPECT_TRUE(GlobalState::RemoteConfig.empty());
        // 20 is the built-in default; 3 would mean that a rejected body had been used.
        EXPECT_EQ(RemoteConfigService::Instance().GetInterstitialMaxCount(), 20);
        EXPECT_TRUE(NativeSdkBridge::Instance().SyncedAdLimits().empty());
    }
}

TEST_F(VersionConfigLoaderTest, AStalledServerTimesOutAndStartUpStillReachesLoading) {
    server_.Stall(kFilePath);
    engine::LogCapture log;
    // The 0.4 second limit replaces the helper's default of 10. Finishing in under 3 seconds shows
    // that the configured limit ended the wait.
    const double seconds = RunToLoading(server_.BaseUrl() + kFilePath, /*totalTimeout=*/0.4);
    ASSERT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote config"));
    EXPECT_TRUE(GlobalState::RemoteConfig.empty());
}

TEST_F(VersionConfigLoaderTest, NoServerAtAllIsLoggedAndStartUpGoesOn) {
    engine::LogCapture log;
    // A local port with no listener makes the connection itself fail, unlike the stalled server
    // above, which never completes its answer.
    const std::string address =
        "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + kFilePath;
    ASSERT_GE(RunToLoading(address), 0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote config"));
    EXPECT_EQ(RemoteConfigService::Instance().GetInterstitialMaxCount(), 20);
    EXPECT_TRUE(NativeSdkBridge::Instance().SyncedAdLimits().empty());
}

TEST_F(VersionConfigLoaderTest, WithoutAnEndpointNothingIsRequestedAndLoadingFollowsAtOnce) {
    engine::LogCapture log;
    VersionConfigLoader::Configure({});
    ASSERT_TRUE(runtime_.GetWorld().Scenes().LoadScene("Boot"));
    // Two steps are enough because there is no network wait. RunToLoading is not used here, since
    // it would configure an address.
    runtime_.Step();
    runtime_.Step();
    EXPECT_NE(runtime_.GetWorld().Scenes().FindScene("Loading"), nullptr);
    EXPECT_TRUE(log.Contains("no endpoint"));
    // The fixture's server is there to be reached, so a count of zero means that the loader made
    // no request to it.
    EXPECT_EQ(server_.RequestCount(), 0);
}

}  // namespace
}  // namespace game
