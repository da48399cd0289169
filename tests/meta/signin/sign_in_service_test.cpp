// The sign-in calendar over the shipped sign-in and gun tables, with a fixed clock in a fixed time zone.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/game_util.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing {
namespace {

// Starts the service over the shipped tables and records what it does to the outside: diamond
// payments in log_, gun unlocks and equips in their own lists, and opened panels in panels_.
class SignInTest : public MenuServiceTest {
protected:
    SignInTest() {
        UseShippedTable("SignIn_cs_Config");
        UseShippedTable("Gun_cs_Config");
        log_ = Record({std::string(AppNotification::DiamondGainAnim)});
    }
    // Starts the service on first use, so a test can write its saved values and set the clock
    // beforehand. Values put into store_ later are not read by this helper again until the
    // instance is reset and started_ is cleared.
    SignInService& SignIn() {
        SignInService& s = SignInService::Instance();
        if (!started_) {
            // The opener and hooks are in place before Init, so anything the service does from its
            // start is recorded.
            s.SetPanelOpener(panels_.Opener());
            s.SetWeaponHooks({.unlock = [this](int gun) { unlocked_.push_back(gun); },
                              .equip = [this](int gun, int kind) { equipped_.emplace_back(gun, kind); }});
            s.Init(store_);
            started_ = true;
        }
        return s;
    }
    // A claim on the given day of March 2026 at noon.
    int ClaimOn(int day, int multiplier = 1) {
        // The clock is set before SignIn() is called, so a lazy start already sees the day of the
        // claim.
        SetNow(2026, 3, day, 12);
        return SignIn().SignIn(multiplier, {});
    }
    // The amount in the latest diamond notification, or -1 when none was sent.
    [[nodiscard]] int LastPaid() const {
        return log_->heard.empty() ? -1 : log_->heard.back().bodys[0].AsInt();
    }

    std::shared_ptr<BodyRecorder> log_;
    std::vector<int> unlocked_;
    std::vector<std::pair<int, int>> equipped_;
    // Has to be cleared together with ResetForTests, or the new instance would be used without
    // Init.
    bool started_ = false;
};

TEST_F(SignInTest, FirstStartIsNotSignedAndTheFirstClaimPaysDayOne) {
    EXPECT_EQ(SignIn().GetLastSignTime(), 0.0);
    EXPECT_FALSE(SignIn().IsSignedInToday());
    EXPECT_EQ(SignIn().GetSignedDays(), 0);
    const glm::vec3 at{3.0f, 4.0f, 0.0f};
    EXPECT_EQ(SignIn().SignIn(1, at), 1);
    ASSERT_EQ(log_->heard.size(), 1u);
    const BodyArray& body = log_->heard[0].bodys;
    EXPECT_EQ(body[0].AsInt(), 5);
    EXPECT_EQ(body[1].AsVec3(), at);
    EXPECT_EQ(body[2].AsString(), SignInService::kDiamondSource);
    EXPECT_TRUE(SignIn().IsSignedInToday());
}

TEST_F(SignInTest, TheTablesDiamondsReplaceTheDefaults) {
    const std::array<int, 7> expected{5, 10, 15, 20, 25, 30, 50};
    // The seventh amount, 50, is paid only in weeks without the gun.
    EXPECT_EQ(SignIn().GetDiamondAmounts(), expected);
    EXPECT_EQ(SignIn().GetWeaponId(), 11);
}

TEST_F(SignInTest, OneClaimPerLocalCalendarDay) {
    struct Case {
        const char* what;
        int day, hour, minute;
        int result;  // the day number, or -1
    };
    // The first claim is on 10 March at 23:59.
    const Case cases[] = {
        {"same minute", 10, 23, 59, -1},        {"just after midnight", 11, 0, 1, 2},
        {"clock set back a day", 9, 12, 0, -1}, {"clock set back an hour", 10, 22, 59, -1},
        {"two days missed", 13, 8, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a new instance and an empty calendar, so the claim on 10 March is
        // day 1 again.
        SignInService::ResetForTests();
        started_ = false;
        log_->heard.clear();
        store_.Set(save_keys::kSignInDays, 0);
        store_.Set(save_keys::kSignInTime, 0.0);
        SetNow(2026, 3, 10, 23, 59);
        ASSERT_EQ(SignIn().SignIn(1, {}), 1);
        // The local date decides, not the elapsed time: two minutes later on 11 March counts as a
        // new day. The date must also be later, since 9 March is refused. Missed days do not break
        // the week, so 13 March still gives day 2.
        SetNow(2026, 3, c.day, c.hour, c.minute);
        EXPECT_EQ(SignIn().SignIn(1, {}), c.result);
        EXPECT_EQ(log_->heard.size(), c.result < 0 ? 1u : 2u);  // a refused claim sends nothing
        EXPECT_EQ(SignIn().GetSignedDays(), c.result < 0 ? 1 : 2);
    }
}

TEST_F(SignInTest, TheVideoPaysDouble) {
    EXPECT_EQ(ClaimOn(10), 1);
    EXPECT_EQ(LastPaid(), 5);
    EXPECT_EQ(ClaimOn(11, 2), 2);
    // Day 2 is worth 10, doubled to 20.
    EXPECT_EQ(LastPaid(), 20);
}

TEST_F(SignInTest, TheFirstWeekEndsWithTheGunAndLaterWeeksPayDiamondsOnly) {
    const int paid[] = {5, 10, 15, 20, 25, 30};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(ClaimOn(1 + d), d + 1);
        EXPECT_EQ(LastPaid(), paid[d]);
    }
    SetNow(2026, 3, 7, 12);
    ASSERT_FALSE(SignIn().IsSignedInToday());
    // Takes the place of the seventh daily claim, so it also raises the day count to 7 and marks
    // today as signed.
    EXPECT_TRUE(SignIn().ClaimWeaponReward());
    EXPECT_EQ(unlocked_, std::vector<int>{11});
    EXPECT_EQ(equipped_, (std::vector<std::pair<int, int>>{{11, 2}}));  // gun 11 is a sniper
    ASSERT_EQ(panels_.CountShown("WeaponUnlockView"), 1);
    EXPECT_EQ(panels_.shown[0].notification, UiNotification::WeaponUnlockInit);
    EXPECT_EQ(panels_.shown[0].body.AsInt(), 11);
    EXPECT_EQ(SignIn().GetSignedDays(), 7);
    EXPECT_TRUE(SignIn().IsWeaponClaimed());
    EXPECT_TRUE(SignIn().IsSignedInToday());
    EXPECT_FALSE(SignIn().ClaimWeaponReward());  // once a day
    EXPECT_EQ(unlocked_.size(), 1u);

    // The next day the week starts over, diamonds only, and day 7 pays its row.
    SetNow(2026, 3, 8, 12);
    EXPECT_FALSE(SignIn().IsSignedInToday());
    EXPECT_EQ(SignIn().GetSignedDays(), 0);
    EXPECT_TRUE(SignIn().IsDiamondsOnly());
    const int week[] = {5, 10, 15, 20, 25, 30, 50};
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(ClaimOn(8 + d), d + 1);
        EXPECT_EQ(LastPaid(), week[d]);
    }
    // After day 7 the count goes back to day 1, and the gun is not handed out a second time.
    EXPECT_EQ(ClaimOn(15), 1);
    EXPECT_EQ(unlocked_.size(), 1u);
}

TEST_F(SignInTest, AGunClaimAfterTodaysClaimChangesNothingAndStaysOffered) {
    store_.Set(save_keys::kSignInDays, 5);
    // Uses up 6 March. The gun claim counts as a daily claim too, so it has to wait for the next
    // date even though six days are now signed.
    ASSERT_EQ(ClaimOn(6), 6);
    EXPECT_FALSE(SignIn().ClaimWeaponReward());
    EXPECT_FALSE(SignIn().IsWeaponClaimed());
    // The refusal must leave the stored flag unset, or the gun would be lost for good.
    EXPECT_FALSE(store_.GetSignInGunClaimed());
    EXPECT_TRUE(unlocked_.empty());
    SetNow(2026, 3, 7, 12);
    EXPECT_TRUE(SignIn().ClaimWeaponReward());
    EXPECT_TRUE(store_.GetSignInGunClaimed());  // written at once
}

TEST_F(SignInTest, TheGunGoesToTheSlotOfItsKind) {
    // Gives gun 11 another kind than the shipped table does, which shows that the slot comes from
    // the table's Shoot_cs_Type.
    SetTable("Gun_cs_Config", R"([{"Gun_cs_ID": 11, "Shoot_cs_Type": 1}])");
    store_.Set(save_keys::kSignInDays, 6);
    SetNow(2026, 3, 7, 12);
    ASSERT_TRUE(SignIn().ClaimWeaponReward());
    EXPECT_EQ(equipped_, (std::vector<std::pair<int, int>>{{11, 1}}));
}

TEST_F(SignInTest, StateSurvivesARestartAndAFinishedWeekStartsOverSoonAfterStart) {
    store_.Set(save_keys::kSignInDays, 6);
    SetNow(2026, 3, 7, 12);
    ASSERT_TRUE(SignIn().ClaimWeaponReward());
    SignIn().Save(store_);
    SignInService::ResetForTests();
    SaveDataStore& reopened = Restart();
    SetNow(2026, 3, 8, 9);
    // Taken directly because started_ is still true, so SignIn() would skip Init, and the reopened
    // store has to be read here.
    SignInService& again = SignInService::Instance();
    again.SetPanelOpener(panels_.Opener());
    again.Init(reopened);
    // Init alone keeps the finished week. It is the check shortly afterwards that starts it over
    // and writes the new state to the store without a call to Save.
    EXPECT_EQ(again.GetSignedDays(), 7);
    EXPECT_TRUE(again.IsWeaponClaimed());
    Step(0.35);  // the start-up check
    EXPECT_EQ(again.GetSignedDays(), 0);
    EXPECT_TRUE(again.IsDiamondsOnly());
    EXPECT_EQ(reopened.Get(save_keys::kSignInDays), 0);
    EXPECT_TRUE(reopened.GetSignInDiamondReward());
}

TEST_F(SignInTest, AFullWeekWithoutAClaimTimeStartsOverInsteadOfPayingTheGunRow) {
    // Seven signed days with no claim time do not fit together. The claim must be day 1 with 5
    // diamonds, not another payment for day 7.
    store_.Set(save_keys::kSignInDays, 7);
    const engine::LogCapture capture;
    EXPECT_EQ(ClaimOn(10), 1);
    EXPECT_EQ(LastPaid(), 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warn, "the week starts over"));
}

TEST_F(SignInTest, AnUnreadableClaimTimeReadsAsNeverSigned) {
    // Number parsers commonly accept "nan" and "inf", and 1e999 is beyond the range of a double,
    // so a successful parse is not enough: the time must also be finite.
    for (const char* text : {"abc", "nan", "inf", "1e999", ""}) {
        SCOPED_TRACE(text);
        SignInService::ResetForTests();
        started_ = false;
        // Written as raw text below the typed key, since store_.Set would take a number.
        prefs_.Store().SetString(save_keys::kSignInTime.key, text);
        const engine::LogCapture capture;
        EXPECT_FALSE(SignIn().IsSignedInToday());
        EXPECT_EQ(SignIn().GetLastSignTime(), 0.0);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warn, "theTimeOfGameSign"));
    }
}

}  // namespace
}  // namespace game::testing
