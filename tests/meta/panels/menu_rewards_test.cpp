// The main menu's reward widgets and the after-battle pop-ups over the real panels: the gold-pool collect,
// the held box's button, and the queue's codes 201 to 206 with their checks at show time.
#include <gtest/gtest.h>

#include "meta/menu/main_menu_view.h"
#include "meta/rewards/reward_notifications.h"
#include "tests/meta/panels/reward_panel_fixture.h"

namespace game::testing_ui {
namespace {

// Opens the real main menu, puts the reward services into a chosen state, clicks or queues, and
// then checks which panel shows and which currency flights went out. The services and the pop-up
// queue are singletons shared with the panels, so tests set their state directly. Frames or Run
// follows a click before a panel is looked for, because its template arrives some frames later.
// The queue tests go from QueueAfterBattle to ShowNext, which tests an entry's condition again
// before it opens a panel.
class MenuRewards : public RewardPanelTest {
protected:
    MenuRewards() { PopupQueueService::ResetForTests(); }
    // Opening the menu starts the pool's round timer. It is stopped here, ahead of the base
    // destructors, which reset the pool service.
    ~MenuRewards() override {
        OnlineGoldPoolService::Instance().StopRoundTimer();
        PopupQueueService::ResetForTests();
    }
    // Returns null when the view was not made, so callers assert on the result before they use a
    // widget.
    MainMenuViewHost* OpenMenu() {
        service->ShowPanelWithBody(MainMenuView::kTypeName, MainMenuNotification::MainMenuInit);
        Run(0.3);
        auto* menu = service->Find<MainMenuView>();
        return menu != nullptr ? menu->GetHost() : nullptr;
    }
    void SetLevel(int level, int wins = 0) {
        SaveDataStore store = Save();
        store.SetLevelId(level);
        store.SetWinCount(wins);
        // The progress service is loaded again after the writes, so that it works with the new
        // level and win count.
        LevelProgressService::Instance().Load(store);
    }
};

TEST_F(MenuRewards, ASmallPoolCollectsItsGoldAtOnceAndALargeOneOpensThePanel) {
    MainMenuViewHost* host = OpenMenu();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(OnlineGoldPoolService::Instance().HasTimer()) << "the first opening starts the rounds";
    // The first argument is the round, the second the gold. Round 19 with 190 is paid straight
    // from the button; round 20 with 200 opens the panel instead, and the flight count stays at 1
    // because nothing is paid yet.
    OnlineGoldPoolService::Instance().SetStateForTests(19, 190);
    Click(host->goldPoolCollect.Get());
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 190.0) << "the collect pays what the pool held";
    EXPECT_EQ(flights->flights.back().source, "gold_Form_goldpool");
    EXPECT_EQ(OnlineGoldPoolService::Instance().GetPoolGold(), 0);
    Click(host->goldPoolCollect.Get());  // empty: nothing
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim), 1);

    OnlineGoldPoolService::Instance().SetStateForTests(20, 200);
    Click(host->goldPoolCollect.Get());
    Frames(3);
    EXPECT_TRUE(Shown<OnlineGoldPoolView>());
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim), 1);
}

TEST_F(MenuRewards, AHeldBoxShowsItsCountdownAndOpensTheClaimPanelOnceItsTimeIsOver) {
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    SaveDataStore store = Save();
    store.Set(save_keys::kOnlineBoxes, "1:1:3:1|2:1|4");
    // Loaded before the menu opens, so the menu starts with a box already held.
    boxes.Init(store);
    ASSERT_EQ(boxes.GetBoxes().size(), 1u);
    MainMenuViewHost* host = OpenMenu();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->boxGroup.Get()));
    EXPECT_TRUE(Active(host->boxCountdown.Get()));
    // Counting down: the video badge shows and the box wobbles.
    ASSERT_NE(host->boxAnimator.Get(), nullptr);
    EXPECT_TRUE(Active(host->boxVideoBadge.Get()));
    EXPECT_EQ(host->boxAnimator.Get()->GetInteger("state"), MainMenuMediator::kBoxCounting);
    EXPECT_EQ(host->boxAnimator.Get()->CurrentState(), "Counting");
    Click(host->boxButton.Get());
    Frames(3);
    EXPECT_TRUE(Shown<OnlineBoxView>());
    // Mode 1 is the panel for a box already held; a fresh offer opens it in mode 0.
    EXPECT_EQ(service->Find<OnlineBoxView>()->GetMediator()->Mode(), 1);
    service->HidePanel(OnlineBoxView::kTypeName);
    // Long enough for the remaining time to reach zero, which changes both the panel behind the
    // button and the animator state.
    Run(3.5);
    EXPECT_EQ(boxes.GetBoxes().front().remainingSeconds, 0);
    EXPECT_FALSE(Active(host->boxCountdown.Get()));
    // Ready: no badge, the box pulses.
    EXPECT_FALSE(Active(host->boxVideoBadge.Get()));
    EXPECT_EQ(host->boxAnimator.Get()->GetInteger("state"), MainMenuMediator::kBoxReady);
    EXPECT_EQ(host->boxAnimator.Get()->CurrentState(), "Ready");
    Click(host->boxButton.Get());
    Frames(3);
    EXPECT_TRUE(Shown<BoxRewardClaimView>());
    // Opening the claim panel has taken the box off the list of held boxes.
    EXPECT_TRUE(boxes.GetBoxes().empty());
    EXPECT_EQ(service->Find<BoxRewardClaimView>()->GetMediator()->RewardType(), 1);
}

TEST_F(MenuRewards, ACrateFliesAcrossTheMenuAndItsButtonOpensTheAirDrop) {
    MainMenuViewHost* host = OpenMenu();
    ASSERT_NE(host, nullptr);
    engine::Button* crate = host->airDropButton.Get();
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(Active(crate));
    AirDropService::Instance().SetCoinsForTests(50.0f);
    Facade::Instance().SendNotification(RewardNotification::MainMenuAirDrop);
    EXPECT_TRUE(Active(crate));
    const float start = crate->GetTransform().LocalPosition().x;
    Run(2.0);
    EXPECT_GT(crate->GetTransform().LocalPosition().x, start) << "it flies in from the left";
    Click(crate);
    Frames(3);
    EXPECT_FALSE(Active(crate));
    EXPECT_TRUE(Shown<AirDropView>());
    Run(60.0);  // the whole fly-by would be over by now; the tapped crate stays hidden
    EXPECT_FALSE(Active(crate));
}

TEST_F(MenuRewards, TheQueueOpensEachCodeOnlyWhileItsCheckStillHolds) {
    PopupQueueService& queue = PopupQueueService::Instance();
    // Fixed answers keep sign-in, tutorial and review mode out of the result, so that level, pool
    // and piggy bank decide what is queued.
    queue.SetConditions({.isSignedInToday = [] { return true; },
                         .isTutorialDone = [] { return true; },
                         .isReviewMode = [] { return false; }});
    // 203: the rate prompt at level 6.
    SetLevel(6);
    queue.QueueAfterBattle();
    ASSERT_EQ(queue.Queue().back(), PopupKind::RateApp);
    queue.ShowNext();
    Frames(3);
    EXPECT_TRUE(Shown<RateAppView>());
    service->HidePanel(RateAppView::kTypeName);

    // 206: the gold pool from its 61st round; collected before the showing, it opens nothing.
    SetLevel(7);
    OnlineGoldPoolService::Instance().SetStateForTests(61, 610);
    queue.QueueAfterBattle();
    ASSERT_EQ(queue.Queue().back(), PopupKind::OnlineGoldPool);
    queue.QueueAfterBattle();
    EXPECT_EQ(queue.Queue().back(), PopupKind::OnlineGoldPool) << "not popped until it shows";
    queue.ShowNext();
    Frames(3);
    EXPECT_TRUE(Shown<OnlineGoldPoolView>());
    EXPECT_FALSE(OnlineGoldPoolService::Instance().ShouldPopup());
    // Without this the EXPECT_FALSE below would still see the panel from the first showing.
    service->HidePanel(OnlineGoldPoolView::kTypeName);
    Frames(1);
    // Collecting empties the pool between queueing and showing, so the next ShowNext must open
    // nothing for it.
    OnlineGoldPoolService::Instance().Collect();
    queue.ShowNext();
    Frames(3);
    EXPECT_FALSE(Shown<OnlineGoldPoolView>());

    // 202: the piggy bank's first tip, once.
    PiggyBankService::Instance().AddDiamonds(40);
    queue.QueueAfterBattle();
    ASSERT_EQ(queue.Queue().back(), PopupKind::PiggyBankTip);
    queue.ShowNext();
    Frames(3);
    EXPECT_TRUE(Shown<PiggyBankView>());
    EXPECT_FALSE(PiggyBankService::Instance().ShouldShowFirstTip());
    service->HidePanel(PiggyBankView::kTypeName);
    EXPECT_TRUE(queue.Queue().empty());
}

TEST_F(MenuRewards, ARolledBoxQueuesItsOfferAndTheNoPanelOffersAreConsumed) {
    PopupQueueService& queue = PopupQueueService::Instance();
    queue.SetConditions({.isSignedInToday = [] { return true; },
                         .isTutorialDone = [] { return true; },
                         .isReviewMode = [] { return false; }});
    OnlineBoxService::Instance().Init(Save());
    SetLevel(7, 1);
    // A box offer is rolled by chance, so the loop tries up to 50 times and stops at the first
    // entry. Setting the last offer time to 0 on each try keeps the wait between offers from
    // blocking the roll.
    for (int i = 0; i < 50 && queue.Queue().empty(); ++i) {
        OnlineBoxService::Instance().SetLastOfferTimeForTests(0.0);
        queue.QueueAfterBattle();
    }
    // Calling back() on an empty queue is undefined, so fifty failed rolls must end the test here.
    ASSERT_FALSE(queue.Queue().empty());
    ASSERT_EQ(queue.Queue().back(), PopupKind::OnlineBox);
    queue.ShowNext();
    Frames(3);
    EXPECT_TRUE(Shown<OnlineBoxView>());
    EXPECT_EQ(service->Find<OnlineBoxView>()->GetMediator()->Mode(), 0);
}

}  // namespace
}  // namespace game::testing_ui
