/*
 * Drives the pause, revive and result panels through taps, direct mediator calls and stepped time,
 * then checks the widgets, the global state and the notifications heard. A revive test first
 * decides which offer it gets: with the first continue marked as used the panel counts down,
 * otherwise it makes the free offer. A result test sets kills and hooks before opening, because
 * the gold is worked out on opening and paid on closing. Several tests share one rule: a closed
 * panel ignores a second close or a late video completion.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "battle/flow/countdown/countdown_ticker.h"
#include "battle/flow/panels/flow_panels.h"
#include "battle/flow/panels/pause_view.h"
#include "battle/flow/panels/result_view.h"
#include "battle/flow/panels/revive_view.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/service/player_service.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "core/data/level_reward_service.h"
#include "core/data/localized_texts.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "tests/battle/flow/panels/flow_panels_fixture.h"

namespace game {
namespace {

// --- pause ------------------------------------------------------------------------------------------------

TEST_F(FlowPanelsTest, PauseSwitchesShowTheStateAndFlipIt) {
    // Sound starts on and music off, so both pictures of a switch are checked on opening. The
    // flags are set first because the panel shows the state it finds.
    GlobalState::IsSoundOn = true;
    GlobalState::IsMusicOn = false;
    GlobalState::IsShakeOn = true;
    PauseView* view = Open<PauseView>(UiNotification::PauseInit);
    ASSERT_NE(view, nullptr);
    PauseViewHost* host = view->GetHost();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->soundOn.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->soundOff.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->musicOff.Get()->GetGameObject().ActiveSelf());
    // The visible picture is itself the button: tapping the "on" object turns the flag off and
    // brings up the "off" object.
    Tap(host->soundOn.Get()->GetGameObject());
    EXPECT_FALSE(GlobalState::IsSoundOn);
    EXPECT_TRUE(host->soundOff.Get()->GetGameObject().ActiveSelf());
    Tap(host->musicOff.Get()->GetGameObject());
    EXPECT_TRUE(GlobalState::IsMusicOn);
    Tap(host->shakeOn.Get()->GetGameObject());
    EXPECT_FALSE(GlobalState::IsShakeOn);
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"ui_sound_Rp_button", "ui_sound_Rp_button", "ui_sound_Rp_button"}));
    host->cameraSlider.Get()->SetValue(0.8f);
    EXPECT_EQ(host->cameraText.Get()->GetText(), "0.80");
}

TEST_F(FlowPanelsTest, PauseContinueAndBackSendTheirNotificationsExceptInSideMode) {
    for (const GameModeKind mode : {GameModeKind::Campaign, GameModeKind::SideMode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Both modes share one recorder, so without this the campaign's counts would carry over
        // into the side mode pass, which expects zero.
        heard->heard.clear();
        GlobalState::GameMode = mode;
        PauseView* view = Open<PauseView>(UiNotification::PauseInit);
        ASSERT_NE(view, nullptr);
        Tap(view->GetHost()->continueButton.Get()->GetGameObject());
        EXPECT_FALSE(view->IsShown());
        // The result is ignored and the first view pointer is used again, so the test relies on
        // the closed panel being kept and shown anew.
        Open<PauseView>(UiNotification::PauseInit);
        Tap(view->GetHost()->backButton.Get()->GetGameObject());
        EXPECT_FALSE(view->IsShown());
        // In side mode the buttons still close the panel, but neither notification goes out.
        const int expected = mode == GameModeKind::Campaign ? 1 : 0;
        EXPECT_EQ(heard->Count(AppNotification::GameContinue), expected);
        EXPECT_EQ(heard->Count(AppNotification::GameReturn), expected);
    }
}

// --- revive -----------------------------------------------------------------------------------------------

TEST_F(FlowPanelsTest, ReviveCountsDownShowsGiveUpAfterFourSecondsAndDiesAtEight) {
    // Without this mark the panel would make the free offer, which has no countdown to test.
    TutorialService::Instance().MarkFirstContinueUsed();
    GlobalState::Diamonds = 5;
    ReviveView* view = Open<ReviveView>(UiNotification::ReviveInit);
    ASSERT_NE(view, nullptr);
    ReviveViewHost* host = view->GetHost();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->freeGroup.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->diamondButton.Get()->GetGameObject().ActiveSelf());  // 5 < 10 diamonds
    // The button is hidden, so the mediator is called directly: the price must be checked there
    // too, leaving the 5 diamonds untouched.
    view->GetMediator()->ClickDiamonds();
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
    EXPECT_EQ(GlobalState::Diamonds, 5);

    std::vector<std::string> texts{host->countdownText.Get()->GetText()};
    // Each step restarts at 0 once a whole second has gathered: 61 frames of 1/60 s.
    const double step = 61.0 / 60.0;
    // After step n the text reads 8 - n, so step 4 shows "4" and brings up the give-up button. The
    // three frames Open has run cannot add a tick: 3 + 7 x 61 = 430 frames hold seven ticks of 61,
    // not eight.
    for (int second = 1; second <= 7; ++second) {
        Run(step);
        texts.push_back(host->countdownText.Get()->GetText());
        EXPECT_EQ(host->giveUpButton.Get()->GetGameObject().ActiveSelf(), second >= 4) << second;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
    // The caption fades in once, over a second, and only then does the button answer.
    EXPECT_NEAR(host->giveUpCaption.Get()->Alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(host->giveUpButton.Get()->IsInteractable());
    EXPECT_TRUE(view->IsShown());
    // The eighth tick ends the count. That closes the panel as a give-up: the ticker is paused and
    // no GameContinue is sent.
    Run(step);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(view->GetMediator()->IsOpen());
    EXPECT_TRUE(host->ticker.Get()->IsPaused());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
}

TEST_F(FlowPanelsTest, TheGiveUpCaptionFadeStartsOnceAndTheButtonWaitsForIt) {
    TutorialService::Instance().MarkFirstContinueUsed();
    ReviveView* view = Open<ReviveView>(UiNotification::ReviveInit);
    ASSERT_NE(view, nullptr);
    ReviveViewHost* host = view->GetHost();
    // 4.1 s is 246 frames and the fourth tick falls by frame 244, so the button has just appeared
    // and its caption has barely begun to fade in.
    Run(4.1);
    ASSERT_TRUE(host->giveUpButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->giveUpButton.Get()->IsInteractable());
    // Half a second into a one-second fade the caption must be partly visible; the bound of 0.3
    // leaves room for a few frames either way.
    const float halfway = [&] {
        Run(0.5);
        return host->giveUpCaption.Get()->Alpha();
    }();
    EXPECT_GT(halfway, 0.3f);
    Run(0.6);  // the 5 s tick met the condition again: the fade was not restarted
    // By now about 312 frames have run and the fifth tick came near frame 305. A fade restarted
    // there would be only some ten frames old, far from full alpha.
    EXPECT_NEAR(host->giveUpCaption.Get()->Alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(host->giveUpButton.Get()->IsInteractable());
    Tap(host->giveUpButton.Get()->GetGameObject());
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
}

TEST_F(FlowPanelsTest, TheFreeReviveIsOfferedOnceWithoutACountdown) {
    // The first continue is not marked as used here, which is what selects the free offer.
    ReviveView* view = Open<ReviveView>(UiNotification::ReviveInit);
    ASSERT_NE(view, nullptr);
    ReviveViewHost* host = view->GetHost();
    EXPECT_TRUE(host->freeGroup.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->normalGroup.Get()->GetGameObject().ActiveSelf());
    // Longer than the 8 s count of the normal offer, so a ticker running by mistake would have
    // closed the panel.
    Run(10.0);
    EXPECT_TRUE(view->IsShown());  // no countdown runs on the free offer
    Tap(host->freeButton.Get()->GetGameObject());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 1);
    EXPECT_TRUE(TutorialService::Instance().IsFirstContinueUsed());
    EXPECT_FALSE(view->IsShown());
    // Taking the free revive marked the first continue as used, so the same panel now opens with
    // the normal group.
    Open<ReviveView>(UiNotification::ReviveInit);
    EXPECT_TRUE(host->normalGroup.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->freeGroup.Get()->GetGameObject().ActiveSelf());
}

TEST_F(FlowPanelsTest, ReviveVideoWithoutAVideoToastsAndTheCloseButtonGivesUp) {
    TutorialService::Instance().MarkFirstContinueUsed();
    ReviveView* view = Open<ReviveView>(UiNotification::ReviveInit);
    ASSERT_NE(view, nullptr);
    ReviveViewHost* host = view->GetHost();
    EXPECT_FALSE(host->videoButton.Get()->IsInteractable());
    // The button does not answer without a loaded video, so the handler is called directly to
    // reach the toast.
    view->GetMediator()->ClickVideo();
    EXPECT_EQ(heard->Count(UiNotification::ToastShow), 1);
    // No video started, so the countdown must go on; a ticker left paused here would keep the
    // panel open without end.
    EXPECT_FALSE(host->ticker.Get()->IsPaused());
    Tap(host->closeButton.Get()->GetGameObject());
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
}

TEST_F(FlowPanelsTest, AWatchedVideoRevivesAndALateCompletionAfterTheCloseDoesNothing) {
    TutorialService::Instance().MarkFirstContinueUsed();
    AdService::Instance().SetTestFlag(true);  // every show completes at once, rewarded
    ReviveView* view = Open<ReviveView>(UiNotification::ReviveInit);
    ASSERT_NE(view, nullptr);
    // With the test flag on, the completion arrives inside this call, so the revive and the close
    // can be checked without running a frame.
    view->GetMediator()->ClickVideo();
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 1);
    EXPECT_FALSE(view->IsShown());
    // A completion that arrives after the panel closed (the countdown ran out behind the ad).
    view->GetMediator()->OnVideoDone(true);
    // Still 1: the late reward must not revive the player a second time.
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 1);
}

TEST_F(FlowPanelsTest, TheCountdownWaitsWhileAVideoPlaysAndGoesOnWhenItIsNotRewarded) {
    TutorialService::Instance().MarkFirstContinueUsed();
    ReviveView* view = Open<ReviveView>(UiNotification::ReviveInit);
    ASSERT_NE(view, nullptr);
    ReviveMediator* mediator = view->GetMediator();
    CountdownTicker* ticker = view->GetHost()->ticker.Get();
    // 126 frames hold two ticks of 61, so 8 - 2 = 6 seconds are left when the ticker pauses.
    Run(2.1);
    // As ClickVideo does once a video is loaded: the ticker pauses for the ad.
    ticker->Pause();
    Run(20.0);
    EXPECT_TRUE(view->IsShown());
    EXPECT_DOUBLE_EQ(ticker->TimeLeft(), 6.0);
    // The test paused the ticker itself, so it must also resume it; no ad is playing that would do
    // so.
    ticker->Resume();
    mediator->OnVideoDone(false);  // not awaited: ignored
    EXPECT_EQ(heard->Count(AppNotification::GameContinue), 0);
    // 6.5 s is 390 frames, enough for the six remaining ticks (366 frames), so the panel closes.
    Run(6.5);
    EXPECT_FALSE(view->IsShown());
}

// --- result -----------------------------------------------------------------------------------------------

TEST_F(ResultPanelTest, TheGoldTablePaysOnCloseOnce) {
    struct Case {
        const char* label;
        bool passed;
        int kills;
        double paid;
    };
    // The 3-kill row tells rounding up from rounding to nearest: 0.3 would become 0 by the latter,
    // but 1 is paid. In the same way 2.5 becomes 3.
    const Case cases[] = {
        {"a loss with no kills pays nothing", false, 0, 0.0},
        {"a win pays the level reward with no kills", true, 0, 3.0},
        {"0.1 x 3 kills rounds up to 1", false, 3, 1.0},
        {"0.1 x 25 kills rounds up to 3", false, 25, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the wallet, the gold, the recorder and the kills start over for each case. Level
        // progress carries over, so a second winning row might no longer count as the first win.
        WalletService::ResetForTests();
        GlobalState::Gold = 0.0;
        heard->heard.clear();
        enemies.kills = c.kills;
        ResultMediator* result = OpenResult(c.passed);
        ASSERT_NE(result, nullptr);
        EXPECT_DOUBLE_EQ(result->TotalGold, c.paid);
        EXPECT_DOUBLE_EQ(GlobalState::Gold, 0.0);  // paid only on close
        result->CloseView();
        // The second close must do nothing: the gold is added once and GameMain is heard once.
        result->CloseView();
        EXPECT_DOUBLE_EQ(GlobalState::Gold, c.paid);
        EXPECT_EQ(heard->Count(AppNotification::GameMain), 1);
    }
}

TEST_F(ResultPanelTest, TheWalletLineShowsTheBalanceBeforeThePayment) {
    GlobalState::Gold = 1234.0;
    ResultMediator* result = OpenResult(true);
    ASSERT_NE(result, nullptr);
    ResultViewHost* host = service->Find<ResultView>()->GetHost();
    EXPECT_EQ(host->walletText.Get()->GetText(), "1,234");
    EXPECT_TRUE(host->victoryGroup.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->defeatMark.Get()->GetGameObject().ActiveSelf());
    Tap(host->declineButton.Get()->GetGameObject());  // no rolled diamonds: closes at once
    // The 1,234 shown on opening plus the 3 gold for the win; the payment arrives only with the
    // close.
    EXPECT_DOUBLE_EQ(GlobalState::Gold, 1237.0);
}

TEST_F(ResultPanelTest, ALossWithoutATrialGunShowsOnlyTheBackGroup) {
    ResultMediator* result = OpenResult(false);
    ASSERT_NE(result, nullptr);
    ResultViewHost* host = service->Find<ResultView>()->GetHost();
    EXPECT_TRUE(host->backGroup.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->declineButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->trialGroup.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->defeatMark.Get()->GetGameObject().ActiveSelf());
    Tap(host->backButton.Get()->GetGameObject());
    EXPECT_EQ(heard->Count(AppNotification::GameMain), 1);
    EXPECT_FALSE(service->Find<ResultView>()->IsShown());
}

TEST_F(ResultPanelTest, TheNextUnlockLevelIsTheFirstAtOrAboveTheLevel) {
    ResultMediator* result = OpenResult(true);
    ASSERT_NE(result, nullptr);
    // The test replaces the list with its own ascending one. The match includes the level itself,
    // so 5 gives 5 while 6 moves on to 9, and a level past the last entry gives -1.
    result->UnlockLevels = {3, 5, 9};
    EXPECT_EQ(result->GetNextUnlockLevel(1), 3);
    EXPECT_EQ(result->GetNextUnlockLevel(5), 5);
    EXPECT_EQ(result->GetNextUnlockLevel(6), 9);
    EXPECT_EQ(result->GetNextUnlockLevel(10), -1);
}

TEST_F(ResultPanelTest, ALateDiamondVideoAfterTheCloseGivesNothing) {
    int cleared = 0;
    ResultMediator::Hooks().rolledDiamonds = [] { return 6; };
    // Counts into a local by reference; the fixture's destructor clears the hooks, so the lambda
    // does not stay behind for the next test.
    ResultMediator::Hooks().clearRoll = [&cleared] { ++cleared; };
    // Named apart from the fixture's own recorder so that both can listen side by side.
    auto gains = testing_support::Listen({std::string(AppNotification::DiamondGainAnim)}, "Gains");
    ResultMediator* result = OpenResult(true);
    ASSERT_NE(result, nullptr);
    result->CloseView();
    // The reward comes after the close: no diamonds fly, the roll is not cleared and GameMain is
    // not sent again.
    result->OnDiamondAdDone(true);
    EXPECT_EQ(gains->Count(AppNotification::DiamondGainAnim), 0);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(heard->Count(AppNotification::GameMain), 1);
}

TEST_F(ResultPanelTest, SixRolledDiamondsFlyIntoThePiggyOneByOneAndCloseAfterTheLast) {
    int stored = 0;
    ResultMediator::Hooks().rolledDiamonds = [] { return 6; };
    // These two hooks stand in for the piggy bank: one reads stored, the other adds to it.
    ResultMediator::Hooks().piggyTotal = [&stored] { return stored; };
    ResultMediator::Hooks().addPiggyDiamonds = [&stored](int n) { stored += n; };
    ResultMediator* result = OpenResult(true);
    ASSERT_NE(result, nullptr);
    // With diamonds rolled, declining does not close the panel at once as it does without them;
    // the close waits for the diamonds to arrive.
    result->ClickDecline();
    // The arrivals are called by hand instead of waiting for the flight. Each adds one diamond, so
    // six calls bring stored from 0 to 6.
    for (int i = 0; i < 6; ++i) result->OnDiamondArrived();
    EXPECT_EQ(stored, 6);
    EXPECT_FALSE(result->IsClosed());
    // The last arrival does not close the panel by itself; the close follows after a short delay
    // that fits within these 0.15 s, about nine frames.
    Run(0.15);
    EXPECT_TRUE(result->IsClosed());
    EXPECT_EQ(heard->Count(AppNotification::GameMain), 1);
}

}  // namespace
}  // namespace game
