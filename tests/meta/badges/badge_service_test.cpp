// The main menu's red dots: each follows its condition, changes are sent once, nothing moves in battle.
#include <array>

#include <gtest/gtest.h>

#include "core/notifications/app_notifications.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing {
namespace {

// The conditions are plain flags that a test switches, and the recorder keeps the show and hide
// notifications in the order they were sent.
class BadgeTest : public MenuServiceTest {
protected:
    BadgeTest() {
        // Checks do their work in this state; a test that sets the battle state instead expects
        // them to do nothing.
        GlobalState::GameState = std::string(AppNotification::GameMain);
        log_ = Record({std::string(BadgeNotification::BadgeShow), std::string(BadgeNotification::BadgeHide)});
    }
    // Sources are set again on each call, so they are back in place after ResetForTests has
    // replaced the service. Doing so does not disturb the dots or the tick count. The lambdas
    // capture the fixture and must not be called after it is gone.
    BadgeService& Badges() {
        BadgeService& b = BadgeService::Instance();
        b.SetSources({.weaponShop = [this] { return on_[0]; },
                      .dailyMission = [this] { return on_[1]; },
                      .signIn = [this] { return on_[2]; },
                      .attribute = [this] { return on_[3]; },
                      .skinShop = [this] { return on_[4]; }});
        return b;
    }
    // Indexed by the number of the badge kind, so the sources above must keep the order of
    // BadgeKind: 1 is the daily mission and 2 the sign-in.
    std::array<bool, kBadgeKindCount> on_{};
    std::shared_ptr<BodyRecorder> log_;
};

TEST_F(BadgeTest, EachDotFollowsItsConditionAndOnlyChangesAreSent) {
    for (int k = 0; k < kBadgeKindCount; ++k) {
        SCOPED_TRACE(k);
        // Makes the service forget what it has sent. Otherwise only the first kind would see a
        // check that sends every dot.
        BadgeService::ResetForTests();
        log_->heard.clear();
        on_ = {};
        on_[static_cast<std::size_t>(k)] = true;
        Badges().Tick();  // the first check sends every dot
        ASSERT_EQ(log_->heard.size(), 5u);
        for (int j = 0; j < kBadgeKindCount; ++j) {
            // The entry's place is compared with the kind in its body, so the dots must also be
            // sent in the order of their kinds.
            const auto& heard = log_->heard[static_cast<std::size_t>(j)];
            EXPECT_EQ(heard.body.AsInt(), j);
            EXPECT_EQ(heard.name, j == k ? BadgeNotification::BadgeShow : BadgeNotification::BadgeHide);
            EXPECT_EQ(Badges().IsShown(static_cast<BadgeKind>(j)), j == k);
        }
        Badges().Tick();  // a dot already shown (or hidden) is not touched
        EXPECT_EQ(log_->heard.size(), 5u);
        on_[static_cast<std::size_t>(k)] = false;
        Badges().Tick();
        // Only the dot that was switched off is sent: five from the first check and one now.
        ASSERT_EQ(log_->heard.size(), 6u);
        EXPECT_EQ(log_->heard.back().name, BadgeNotification::BadgeHide);
        EXPECT_EQ(log_->heard.back().body.AsInt(), k);
        // Counted since the reset at the top of the loop. The second check counts too, though it
        // sent nothing.
        EXPECT_EQ(Badges().TickCount(), 3);
    }
}

TEST_F(BadgeTest, InBattleNothingIsRecomputed) {
    Badges().Tick();
    // Drops the five notifications of the first check, so anything heard later comes from the
    // battle check.
    log_->heard.clear();
    GlobalState::GameState = std::string(AppNotification::GameStart);
    on_[2] = true;
    Badges().Tick();
    EXPECT_TRUE(log_->heard.empty());
    EXPECT_FALSE(Badges().IsShown(BadgeKind::SignIn));
    // This is not a battle state, so the change made during the battle is picked up by the next
    // check and not lost.
    GlobalState::GameState = std::string(AppNotification::GameSignIn);
    Badges().Tick();
    EXPECT_TRUE(Badges().IsShown(BadgeKind::SignIn));
}

TEST_F(BadgeTest, ResetShownAndResendAllMakeTheNextCheckSendAgain) {
    on_[1] = true;
    Badges().Tick();
    // The dot counts as hidden from here on while its condition still holds, so the next check
    // sees a difference and sends that one dot.
    Badges().ResetShown(BadgeKind::DailyMission);
    EXPECT_FALSE(Badges().IsShown(BadgeKind::DailyMission));
    log_->heard.clear();
    Badges().Tick();
    ASSERT_EQ(log_->heard.size(), 1u);
    EXPECT_EQ(log_->heard[0].name, BadgeNotification::BadgeShow);
    Badges().ResendAll();
    Badges().Tick();
    // One entry from the check above and all five dots again, though no condition changed.
    EXPECT_EQ(log_->heard.size(), 6u);
}

TEST_F(BadgeTest, InitStartsOneTimerThatChecksEverySecond) {
    Badges().Init();
    // A second timer would double the counts below, giving 2 instead of 1 after the first second.
    Badges().Init();
    // The steps add up to 0.9, 1.1 and 4.1 seconds. Each stop lies a tenth away from a whole
    // second, so rounding in the sum cannot tip a check over the edge.
    Step(0.1, 9);
    EXPECT_EQ(Badges().TickCount(), 0);
    Step(0.1, 2);
    EXPECT_EQ(Badges().TickCount(), 1);
    Step(0.1, 30);
    EXPECT_EQ(Badges().TickCount(), 4);
}

TEST_F(BadgeTest, TheMissionAndSignInDotsReadTheirServices) {
    UseShippedTable("Mission_cs_Config");
    UseShippedTable("SignIn_cs_Config");
    SetReachedLevel(4);
    DailyMissionService::Instance().Init(store_);
    SignInService::Instance().SetPanelOpener(panels_.Opener());
    SignInService::Instance().Init(store_);
    // Taken directly, since Badges() would replace the default sources with the test's flags.
    BadgeService& badges = BadgeService::Instance();  // the default sources
    badges.Tick();
    EXPECT_FALSE(badges.IsShown(BadgeKind::DailyMission));
    EXPECT_TRUE(badges.IsShown(BadgeKind::SignIn));
    EXPECT_FALSE(badges.IsShown(BadgeKind::WeaponShop));
    // This makes a mission ready and the next line uses up the day's sign-in, so the two dots
    // change places at the next check.
    DailyMissionService::Instance().AddMissionCount(MissionKind::EnterMainScreen);
    ASSERT_EQ(SignInService::Instance().SignIn(1, {}), 1);
    badges.Tick();
    EXPECT_TRUE(badges.IsShown(BadgeKind::DailyMission));
    EXPECT_FALSE(badges.IsShown(BadgeKind::SignIn));
}

}  // namespace
}  // namespace game::testing
