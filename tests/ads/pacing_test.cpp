// Interstitial pacing and the video command: the schedule, the pattern over battles, the cap and the
// interval on the injected wall clock.
#include <gtest/gtest.h>

#include "ads/ad_video_command.h"
#include "ads/interstitial_pacing_service.h"
#include "core/notifications/app_notifications.h"
#include "tests/ads/ads_fixture.h"

namespace game::testing {
namespace {

// Plays whole battles against the pacing singleton and checks whether an interstitial came, when
// the clock was stamped and what was counted. Battle() starts a battle, asks for the after-battle
// check and lets its short timer run. The schedule keys must be set before InitConfig, which
// parses them, while the battle pattern and the level gate also take effect when changed later.
// InitTimestamp gives the interval its starting point.
class PacingTest : public AdsTest {
protected:
    PacingTest() {
        AdService::Instance().SetTestFlag(true);  // loaded and completed at once
        SetRemote("ads_game_config_open_interstitial", "1");
    }
    InterstitialPacingService& Pacing() { return InterstitialPacingService::Instance(); }
    // One battle: started, then the after-battle check and the frames its 0.1 s timer needs.
    bool Battle() {
        // The answer is a difference in ShownCount, so shows from earlier battles do not matter.
        const int before = Pacing().ShownCount();
        PlayStatsService::Instance().StartBattle(10);
        Pacing().CheckAndShowBattle();
        // The first frame leaves the 0.1 s timer pending and the second carries it past its end,
        // 0.15 s in all. With the first alone, a due ad would look refused.
        Frame(0.05);
        Frame(0.1);
        return Pacing().ShownCount() > before;
    }
};

TEST_F(PacingTest, TheScheduleParsesPairsSkipsBadPiecesAndFallsBackTo1000) {
    struct Case {
        const char* schedule;
        const char* defaultTime;
        std::vector<int> thresholds;
        std::vector<int> intervals;
    };
    // In the second row "x" has no colon and "4:" has no interval, so both are dropped and 1:5 and
    // 3:9 remain. With no usable pair, the one threshold is 1000 and its interval is the default
    // time, 20 unless the remote value replaces it.
    const Case cases[] = {
        {nullptr, nullptr, {2, 5, 7}, {20, 20, 20}},
        {"1:5,x,3:9,4:", nullptr, {1, 3}, {5, 9}},
        {"garbage", nullptr, {1000}, {20}},
        {"", "15", {1000}, {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule ? c.schedule : "default");
        // A null field means the key is absent, so the keys of the row before have to go first.
        GlobalState::RemoteConfig = nlohmann::json::object();
        if (c.schedule) SetRemote("ads_game_config_interstitial_time", c.schedule);
        if (c.defaultTime) SetRemote("ads_game_config_interstitial_default_time", c.defaultTime);
        // Runs on the same service for each row, so the lists must be replaced, not appended to.
        Pacing().InitConfig();
        EXPECT_EQ(Pacing().Thresholds(), c.thresholds);
        EXPECT_EQ(Pacing().Intervals(), c.intervals);
    }
}

TEST_F(PacingTest, TheIntervalFollowsHowManyWereShown) {
    SetRemote("ads_game_config_interstitial_time", "1:10,3:30");
    SetRemote("ads_game_config_interstitial_default_time", "45");
    Pacing().InitConfig();
    // The first threshold not below the count decides: 0 and 1 fall under threshold 1 (10 s), 2
    // and 3 under threshold 3 (30 s), and 4 and 5 are past the last, so they take the default 45.
    const int expected[] = {10, 10, 30, 30, 45, 45};  // after 0, 1, ... 5 shown
    for (int shown = 0; shown < 6; ++shown) {
        SCOPED_TRACE(shown);
        // Read before the show, because the show raises the count. ShowIfLoaded itself does not
        // wait for the interval: six succeed in a row.
        EXPECT_EQ(Pacing().GetInterval(), expected[shown]);
        EXPECT_TRUE(Pacing().ShowIfLoaded("interstitial_vorn_battle", nullptr));
    }
    EXPECT_EQ(PlayStatsService::Instance().TodayInterstitials(), 6);
}

TEST_F(PacingTest, PatternThreeToOneShowsExactlyOneOverBattlesThreeToFiveForAnySeed) {
    GlobalState::IsTestMode = true;  // the interval does not apply
    SetRemote("ads_game_config_int_interval", "3:1");
    // The seed may move the ad within the three battles, but must not change how many there are.
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        // Shows and battles are kept in singletons, so both start afresh for each seed, and the
        // config and stamp are set again.
        InterstitialPacingService::ResetForTests();
        PlayStatsService::ResetForTests();
        engine::Rng().Seed(seed);
        Pacing().InitConfig();
        Pacing().InitTimestamp();
        // These two battles only bring the count up to the third; their results are not checked.
        Battle();
        Battle();
        int shown = 0;
        for (int b = 3; b <= 5; ++b) shown += Battle() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(PacingTest, APatternCountOfZeroNeverShowsAndTheCapStopsAtTwenty) {
    GlobalState::IsTestMode = true;
    Pacing().InitConfig();
    Pacing().InitTimestamp();
    SetRemote("ads_game_config_int_interval", "2:0");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Battle());

    // Changed without a new InitConfig, so the pattern is read when a battle is checked. 25
    // battles would give 25 ads; the cap refuses five.
    SetRemote("ads_game_config_int_interval", "1:1");
    int shown = 0;
    for (int i = 0; i < 25; ++i) shown += Battle() ? 1 : 0;
    EXPECT_EQ(shown, 20);
    EXPECT_TRUE(Pacing().IsCapReached());
}

TEST_F(PacingTest, FifteenSecondsAfterTheLastAdIsTooSoonAndTwentyIsEnough) {
    ScopedWallClock clock(1'700'000'000'000);
    Pacing().InitConfig();
    Pacing().InitTimestamp();
    clock.AdvanceSeconds(15);
    // A refused check must leave the stamp alone, or only 5 s would have passed at the next one.
    EXPECT_FALSE(Battle());
    clock.AdvanceSeconds(5);
    // Exactly 20 s after the stamp is enough: the limit is inclusive.
    EXPECT_TRUE(Battle());
    EXPECT_EQ(Pacing().LastShownSeconds(), 1'700'000'020.0);
}

TEST_F(PacingTest, WithoutAStampTheFirstCheckOnlyStampsAndLevelsBelowTheGateNeverShow) {
    ScopedWallClock clock(1'700'000'000'000);
    Pacing().InitConfig();
    EXPECT_FALSE(Battle());  // stamps now
    EXPECT_EQ(Pacing().LastShownSeconds(), 1'700'000'000.0);
    // 60 s is well past the 20 s interval, so the next refusal can only come from the level gate.
    clock.AdvanceSeconds(60);
    SetRemote("ads_game_config_open_interstitial", "3");
    EXPECT_FALSE(Battle());
    SetRemote("ads_game_config_open_interstitial", "1");
    EXPECT_TRUE(Battle());
}

TEST_F(PacingTest, ASkippedVideoResetsTheClockAndIsCounted) {
    ScopedWallClock clock(1'700'000'000'000);
    Pacing().InitConfig();
    Pacing().InitTimestamp();
    // Moves the clock off the first stamp, so the new one can be told apart from it.
    clock.AdvanceSeconds(30);
    AppFacade::BindCommand(AppNotification::AdVideoClosed, &MakeCommand<AdVideoCommand>);
    AppFacade::Create();
    // Element 1 is true for every announced close, rewarded or not.
    Facade::Instance().SendNotification(AppNotification::AdVideoClosed,
                                        BodyArray{BodyValue("4"), BodyValue(true)});
    EXPECT_EQ(Pacing().LastShownSeconds(), 1'700'000'030.0);
    EXPECT_EQ(PlayStatsService::Instance().TodayVideoAds(), 1);
    // 45 s after InitTimestamp but only 15 s after the video, so a show here would mean the video
    // had not stamped.
    clock.AdvanceSeconds(15);
    EXPECT_FALSE(Battle());  // the video restarted the interval

    Facade::Instance().SendNotification(AppNotification::AdVideoClosed,
                                        BodyArray{BodyValue("4"), BodyValue(false)});
    EXPECT_EQ(PlayStatsService::Instance().TodayVideoAds(), 1);  // a false element is not counted
}

}  // namespace
}  // namespace game::testing
