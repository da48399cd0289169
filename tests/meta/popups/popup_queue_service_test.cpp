// The after-battle pop-up queue: what a battle end queues, the 0.4 s showing, stale codes and closing.
#include <gtest/gtest.h>

#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/support/menu_service_fixture.h"

namespace game::testing {
namespace {

class PopupQueueTest : public MenuServiceTest {
protected:
    // Delayed pop-ups are shown only while the game is on the main screen, so the tests start
    // there and leave it on purpose.
    PopupQueueTest() { GlobalState::GameState = std::string(AppNotification::GameMain); }
    // The opener and the conditions are installed on each call, so a queue that was just reset
    // gets them again before it is used. The conditions read the fields below when asked, so a
    // test can change a flag after queueing.
    PopupQueueService& Queue() {
        PopupQueueService& q = PopupQueueService::Instance();
        q.SetPanelOpener(panels_.Opener());
        q.SetConditions({.isSignedInToday = [this] { return signedIn_; },
                         .isTutorialDone = [this] { return tutorialDone_; },
                         .isReviewMode = [this] { return review_; }});
        return q;
    }
    // With these three values a sign-in is due, so a test only sets the flag it wants to differ.
    bool signedIn_ = false;
    bool tutorialDone_ = true;
    bool review_ = false;
};

TEST_F(PopupQueueTest, ABattleEndQueuesSignInOnlyWhenItIsDue) {
    struct Case {
        bool signedIn, tutorialDone, review;
        bool queued;
    };
    // The first row is the one in which sign-in is due; the others change one flag each, which
    // shows that any single condition is enough to hold it back.
    const Case cases[] = {
        {false, true, false, true},
        {true, true, false, false},    // signed in today
        {false, false, false, false},  // tutorial not finished
        {false, true, true, false},    // review mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.signedIn << c.tutorialDone << c.review);
        // The queue lives in a singleton and keeps its codes, so without the reset the first
        // case's code would be counted in the following ones.
        PopupQueueService::ResetForTests();
        signedIn_ = c.signedIn;
        tutorialDone_ = c.tutorialDone;
        review_ = c.review;
        Queue().QueueAfterBattle();
        Queue().QueueAfterLogin();  // never queues
        EXPECT_EQ(Queue().Queue().size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(Queue().Queue().front(), PopupKind::SignIn);
        }
    }
}

TEST_F(PopupQueueTest, CodesAccumulateAndEachShowingOpensTheFirstAfterTheDelay) {
    Queue().QueueAfterBattle();
    // A second battle end adds a second code of the same kind; the queue does not merge them.
    Queue().QueueAfterBattle();
    ASSERT_EQ(Queue().Queue().size(), 2u);
    Queue().ShowNextDelayed();
    Step(0.3);
    EXPECT_TRUE(panels_.shown.empty());
    // The steps add up to 0.45 s, just past the 0.4 s delay, while the 0.3 s before were still
    // short of it. One showing takes one code, so the other remains queued.
    Step(0.15);
    ASSERT_EQ(panels_.CountShown("SignInView"), 1);
    EXPECT_EQ(panels_.shown[0].notification, UiNotification::SignInInit);
    EXPECT_TRUE(panels_.shown[0].body.IsNone());
    EXPECT_EQ(Queue().OpenPanel(), "SignInView");
    EXPECT_EQ(Queue().Queue().size(), 1u);
}

TEST_F(PopupQueueTest, TwoShowingsWithinTheDelayPopOnceAfterTheSecond) {
    Queue().QueueAfterBattle();
    Queue().QueueAfterBattle();
    Queue().ShowNextDelayed();
    Step(0.3);
    // The second call starts the delay anew: it now ends at 0.3 + 0.4 = 0.7 s. Nothing is shown at
    // 0.6 s, and the panel is there at 0.75 s.
    Queue().ShowNextDelayed();
    Step(0.3);
    EXPECT_TRUE(panels_.shown.empty());  // 0.6 s after the first call, 0.3 s after the second
    Step(0.15);
    EXPECT_EQ(panels_.CountShown("SignInView"), 1);
    EXPECT_EQ(Queue().Queue().size(), 1u);
    // A further second would bring out a leftover of the first call, which would use up the second
    // code as well.
    Step(1.0);
    EXPECT_EQ(panels_.CountShown("SignInView"), 1);
}

TEST_F(PopupQueueTest, LeavingTheMainScreenBeforeTheDelayEndsPopsNothing) {
    Queue().QueueAfterBattle();
    Queue().ShowNextDelayed();
    Step(0.2);
    // The screen is checked when the delay ends, not only when it starts. The code is kept for a
    // later showing, and the wait is over.
    GlobalState::GameState = std::string(AppNotification::GameStart);
    Step(0.3);
    EXPECT_TRUE(panels_.shown.empty());
    EXPECT_EQ(Queue().Queue().size(), 1u);
    EXPECT_FALSE(Queue().IsWaiting());
}

TEST_F(PopupQueueTest, AStaleOrUnavailableCodeIsConsumedWithoutAPanel) {
    Queue().QueueAfterBattle();
    // The conditions are asked again at the showing, so a code that was right when queued can be
    // out of date. It is dropped rather than put back; otherwise it would block the codes behind
    // it.
    signedIn_ = true;  // signed in from the menu after that battle
    Queue().ShowNext();
    EXPECT_TRUE(panels_.shown.empty());
    EXPECT_TRUE(Queue().Queue().empty());
    EXPECT_EQ(Queue().OpenPanel(), "");
    Queue().ShowNext();  // an empty queue opens nothing
    // Taking from an empty queue gives None, so the caller needs no check of its own.
    EXPECT_EQ(Queue().PopFirst(), PopupKind::None);
    EXPECT_TRUE(panels_.shown.empty());
}

TEST_F(PopupQueueTest, LeavingTheMainScreenClosesTheOpenedPanelOnce) {
    Queue().QueueAfterBattle();
    Queue().ShowNext();
    ASSERT_EQ(Queue().OpenPanel(), "SignInView");
    Queue().CloseIfLeftMain();  // still on the main screen
    EXPECT_TRUE(panels_.hidden.empty());
    GlobalState::GameState = std::string(AppNotification::GameStart);
    // The first call after leaving hides the panel and forgets its name, so the second finds
    // nothing to close. The list of hidden panels therefore holds exactly one entry.
    Queue().CloseIfLeftMain();
    Queue().CloseIfLeftMain();
    EXPECT_EQ(panels_.hidden, std::vector<std::string>{"SignInView"});
    EXPECT_EQ(Queue().OpenPanel(), "");
}

// This test has no fixture to clear the singleton, so it resets it itself: first to see the
// default state, and at the end so that the switch does not carry over into other tests.
TEST(StoreVisibility, TheShopIsOffUntilSwitchedOn) {
    StoreVisibilityService::ResetForTests();
    StoreVisibilityService& store = StoreVisibilityService::Instance();
    EXPECT_TRUE(store.IsShopOff());
    store.SetShopOn(true);
    EXPECT_FALSE(store.IsShopOff());
    store.SetShopOn(false);
    EXPECT_TRUE(store.IsShopOff());
    StoreVisibilityService::ResetForTests();
}

}  // namespace
}  // namespace game::testing
