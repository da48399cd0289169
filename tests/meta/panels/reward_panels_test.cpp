// The reward panels over their real templates and services: what each shows, what each tap and rewarded
// video pays, and that a repeated tap or completion pays nothing.
#include <gtest/gtest.h>

#include "core/data/wallet_service.h"
#include "meta/store/local_store.h"
#include "meta/store/piggy_purchase_service.h"
#include "tests/meta/panels/reward_panel_fixture.h"

namespace game::testing_ui {
namespace {

using PiggyBankPanel = RewardPanelTest;

// The right edge of the fill moves in proportion to the stored diamonds over the cap of 50: -708 *
// (1 - 20/50) = -424.8 and -708 * (1 - 45/50) = -70.8. The video button and the hint depend on the
// lower pay limit of 40, so 20 leaves them off and 45 turns them on although the bank is not full.
TEST_F(PiggyBankPanel, TheBarTheTextsAndTheButtonsFollowTheStoredDiamonds) {
    struct Case {
        int stored;
        float rightOffset;
        bool payable;
    };
    for (const Case c : {Case{0, -708.0f, false}, Case{20, -424.8f, false}, Case{45, -70.8f, true}}) {
        // The bank has no setter here, so the difference to the current content is added. The
        // service keeps its amount between passes: 0, then +20, then +25 to reach 45.
        PiggyBankService::Instance().AddDiamonds(c.stored - PiggyBankService::Instance().GetStored());
        PiggyBankViewHost* host = Open<PiggyBankView>(UiNotification::PiggyBankInit);
        ASSERT_NE(host, nullptr);
        EXPECT_NEAR(host->fillBar.Get()->OffsetMax().x, c.rightOffset, 0.01f) << c.stored;
        EXPECT_EQ(TextOf(host->storedText.Get()), std::to_string(c.stored));
        EXPECT_EQ(TextOf(host->payLimitText.Get()), "40");
        EXPECT_EQ(TextOf(host->capText.Get()), "50");
        EXPECT_EQ(TextOf(host->videoLabel.Get()), "Claim 0/4");
        EXPECT_EQ(Active(host->videoButton.Get()), c.payable) << c.stored;
        EXPECT_EQ(Active(host->hint.Get()), c.payable) << c.stored;
        EXPECT_FALSE(Active(host->priceButton.Get())) << "the store switch is off by default";
        // The panel is hidden and given a frame before the next pass, so that each case checks a
        // newly opened panel and not the texts of the case before.
        service->HidePanel(PiggyBankView::kTypeName);
        Frames(1);
    }
}

// Three videos are already counted on opening, so one tap completes the four that the label asks
// for. The payment is the stored 43, not the cap of 50, and both the bank and its video count
// start again from 0.
TEST_F(PiggyBankPanel, TheFourthVideoClosesThePanelAndPaysTheWholeBankOnce) {
    PiggyBankService& bank = PiggyBankService::Instance();
    bank.AddDiamonds(43);
    for (int i = 0; i < 3; ++i) bank.AddVideoCount();
    PiggyBankViewHost* host = Open<PiggyBankView>(UiNotification::PiggyBankInit);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TextOf(host->videoLabel.Get()), "Claim 3/4");
    Click(host->videoButton.Get());
    EXPECT_FALSE(Shown<PiggyBankView>());
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 43.0);
    EXPECT_EQ(bank.GetStored(), 0);
    EXPECT_EQ(bank.GetVideoCount(), 0);
    // The view and its mediator can still be found after the panel is hidden, so a late completion
    // can reach them. It must fly nothing, which is why the number of flights is checked and not
    // only the emptied bank.
    service->Find<PiggyBankView>()->GetMediator()->OnVideoResult(true);  // a duplicate completion
    EXPECT_EQ(flights->Count(AppNotification::DiamondGainAnim), 1);
}

TEST_F(PiggyBankPanel, ThePriceButtonFollowsTheStoreSwitchAndAPaidGrantFliesAPictureOnly) {
    // With the store on, the price button takes the place of the video button, even though 40
    // diamonds meet the pay limit. The switch is set before the panel opens.
    StoreVisibilityService::Instance().SetShopOn(true);
    PiggyBankService::Instance().AddDiamonds(40);
    int purchases = 0;
    PiggyBankMediator::SetPurchase([&](std::function<void(const PiggyGrant&)> answer) {
        ++purchases;
        answer(PiggyGrant{.paid = true, .diamonds = 40, .acknowledged = true});
        answer(PiggyGrant{.paid = false, .diamonds = 0, .acknowledged = true});  // the duplicate answer
    });
    PiggyBankViewHost* host = Open<PiggyBankView>(UiNotification::PiggyBankInit);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->priceButton.Get()));
    EXPECT_FALSE(Active(host->videoButton.Get()));
    EXPECT_EQ(TextOf(host->priceLabel.Get()), "$1.99");
    Click(host->priceButton.Get());
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(Shown<PiggyBankView>());
    // The two notifications must not be mixed up: DiamondGainAnim stands for diamonds still to be
    // credited, DiamondResultAnim only shows diamonds that the grant has already credited. Flying
    // the first one here would pay the 40 twice.
    EXPECT_EQ(flights->Count(AppNotification::DiamondResultAnim), 1) << "a picture of the credited diamonds";
    EXPECT_EQ(flights->Count(AppNotification::DiamondGainAnim), 0) << "no second credit";
    InstallEconomyPanels();  // the store's own purchase again
}

using FreeDiamondPanel = RewardPanelTest;

TEST_F(FreeDiamondPanel, EachOpeningPaysOneVideoOfTheDaysLadder) {
    // The sixth amount is the top of the ladder, and the seventh opening shows that the top
    // repeats instead of running past the end. The sum is 5 + 6 + 8 + 9 + 10 + 20 + 20 = 78, the
    // total checked below.
    const int expected[] = {5, 6, 8, 9, 10, 20, 20};
    for (int i = 0; i < 7; ++i) {
        FreeDiamondViewHost* host = Open<FreeDiamondView>(UiNotification::FreeDiamondInit);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(TextOf(host->amount.Get()), std::to_string(expected[i]));
        // The marker belongs to the top amount, so it is on for the openings with index 5 and 6,
        // both worth 20.
        EXPECT_EQ(Active(host->maxMarker.Get()), i >= 5);
        Click(host->videoButton.Get());
        EXPECT_FALSE(Shown<FreeDiamondView>());
        Click(host->videoButton.Get());  // the closed panel's button pays nothing
    }
    EXPECT_EQ(flights->Count(AppNotification::DiamondGainAnim), 7);
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 78.0);
    FreeDiamondViewHost* host = service->Find<FreeDiamondView>()->GetHost();
    // The labels fit the ratio of neighbouring amounts, not a factor on the first one: 6 / 5 gives
    // x1.2 for the first step and 20 / 10 gives x2 for the fifth.
    EXPECT_EQ(TextOf(host->stepLabels[0].Get()), "x1.2");
    EXPECT_EQ(TextOf(host->stepLabels[4].Get()), "x2");
}

using AirDropPanel = RewardPanelTest;

TEST_F(AirDropPanel, TheFirstCrateOffersNoVideoAndPaysItsCoinsOnce) {
    // The crate's coins are fixed before the panel opens, so the text and the flight can be
    // compared with an exact 120.
    AirDropService::Instance().SetCoinsForTests(120.0f);
    AirDropViewHost* host = Open<AirDropView>(UiNotification::AirDropInit);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->plainGroup.Get())) << "chance index 0: no video";
    EXPECT_FALSE(Active(host->videoGroup.Get()));
    EXPECT_EQ(TextOf(host->plainAmount.Get()), "120");
    Click(host->plainButton.Get());
    // The first tap closes the offer and moves the chance index from 0 to 1. If the second tap
    // paid too, the total would be 240 and the index 2.
    Click(host->plainButton.Get());
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 120.0);
    EXPECT_EQ(flights->flights.front().source, "gold_Form_airdrop");
    EXPECT_EQ(AirDropService::Instance().GetChanceIndex(), 1);
}

TEST_F(AirDropPanel, TheVideoPaysTheMultipliedCoinsOnce) {
    AirDropService& drop = AirDropService::Instance();
    // The crate at index 0 offers no video, so one claim is used up first. The coins are set after
    // it, which makes 100 the amount the panel opens with.
    drop.Claim();  // index 1: a video always offered
    drop.SetCoinsForTests(100.0f);
    AirDropViewHost* host = Open<AirDropView>(UiNotification::AirDropInit);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->videoGroup.Get()));
    // The multiplier is read from the service because it may be any whole number from 3 to 5. The
    // text and the payment are then held against the same value: with 4 the label is x4 and the
    // flight is 400.
    const int multiplier = drop.GetMultiplier();
    EXPECT_GE(multiplier, 3);
    EXPECT_LE(multiplier, 5);
    EXPECT_EQ(TextOf(host->multiplierText.Get()), "x" + std::to_string(multiplier));
    Click(host->videoButton.Get());
    Click(host->videoButton.Get());
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 100.0 * multiplier);
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim), 1);
}

using GoldPoolPanel = RewardPanelTest;

TEST_F(GoldPoolPanel, TheTripleClaimPaysThreeTimesThePoolOnceAndEmptiesIt) {
    // The pool holds 300 coins, so the single claim offers 300 and the video 3 * 300 = 900.
    OnlineGoldPoolService::Instance().SetStateForTests(30, 300);
    OnlineGoldPoolViewHost* host = Open<OnlineGoldPoolView>(UiNotification::OnlineGoldPoolInit);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TextOf(host->tripleAmount.Get()), "900");
    EXPECT_EQ(TextOf(host->singleAmount.Get()), "300");
    Click(host->videoButton.Get());
    Click(host->videoButton.Get());
    // The single claim is tried as well, since both buttons draw on the same pool. Paying it after
    // the video would bring the total to 1200 and the flights to two.
    Click(host->claimButton.Get());
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 900.0);
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim), 1);
    EXPECT_EQ(OnlineGoldPoolService::Instance().GetRounds(), 0);
}

using BoxPanels = RewardPanelTest;

TEST_F(BoxPanels, AKeptOfferIsHeldCountsDownAndOpensForFreeIntoTheClaimPanel) {
    LevelProgressService::Instance().Load(Save());
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    boxes.Init(Save());
    // Roll until an offer of the first type is pending (seeded, so the loop is short and fixed).
    for (int i = 0; i < 50 && boxes.GetPendingType() != 1; ++i) {
        // Each pass loads the same progress again and sets the last offer time back to 0, so an
        // earlier roll does not change the conditions of the next one.
        SaveDataStore store = Save();
        store.SetLevelId(6);
        store.SetWinCount(1);
        LevelProgressService::Instance().Load(store);
        boxes.SetLastOfferTimeForTests(0.0);
        boxes.RollOffer();
    }
    // The loop also ends after 50 rolls without a match, so the type is asserted before anything
    // relies on a pending offer.
    ASSERT_EQ(boxes.GetPendingType(), 1);
    // Body 0 shows the pending offer, which has a keep button and no close button. Body 1, used
    // further down, shows the kept box with its countdown and a close button.
    OnlineBoxViewHost* host = Open<OnlineBoxView>(UiNotification::OnlineBoxInit, BodyValue(0));
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Active(host->keepButton.Get()));
    EXPECT_FALSE(Active(host->close.Get()));
    Click(host->keepButton.Get());
    EXPECT_FALSE(Shown<OnlineBoxView>());
    ASSERT_EQ(boxes.GetBoxes().size(), 1u);
    Click(host->keepButton.Get());  // the closed offer keeps nothing more
    EXPECT_EQ(boxes.GetBoxes().size(), 1u);

    // The waiting time is read from the kept box, so the number of ticks follows the box and not a
    // number written here.
    const int wait = boxes.GetBoxes().front().remainingSeconds;
    host = Open<OnlineBoxView>(UiNotification::OnlineBoxInit, BodyValue(1));
    EXPECT_TRUE(Active(host->countdown.Get()));
    EXPECT_TRUE(Active(host->close.Get()));
    EXPECT_FALSE(Active(host->freeArea.Get()));
    // One tick takes one second off the box. The panel then gets 1.1 s of running time to change
    // from the countdown to the free area.
    for (int s = 0; s < wait; ++s) boxes.Tick();
    Run(1.1);
    EXPECT_TRUE(Active(host->freeArea.Get())) << "time over";
    EXPECT_FALSE(Active(host->close.Get()));
    Click(host->freeButton.Get());
    // The claim panel is looked for a few frames after the tap, when the box has already left the
    // list.
    Frames(3);
    EXPECT_TRUE(boxes.GetBoxes().empty());
    ASSERT_TRUE(Shown<BoxRewardClaimView>());
    BoxRewardClaimMediator* claim = service->Find<BoxRewardClaimView>()->GetMediator();
    const int type = claim->RewardType();
    // Type 0 means no reward, and the type minus 1 is the index into the arrays below. The assert
    // keeps a 0 from becoming index -1.
    ASSERT_GE(type, 1);
    BoxRewardClaimViewHost* claimHost = service->Find<BoxRewardClaimView>()->GetHost();
    EXPECT_TRUE(Active(claimHost->objects[type - 1].Get()));
    Click(claimHost->claimButtons[type - 1].Get());
    Click(claimHost->claimButtons[type - 1].Get());
    // The box may hold any of the three rewards, so the counts of all three flights are added. The
    // sum must be 1 whichever reward was drawn, also after the second tap.
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim) +
                  flights->Count(AppNotification::StaminaGainAnim) +
                  flights->Count(AppNotification::DiamondGainAnim),
              1);
}

TEST_F(BoxPanels, TheClaimPanelWithNoRewardStillHasItsCloseButton) {
    // A body of false and 0 opens the panel with reward type 0. No reward object is shown then, so
    // no claim button can close it and the close button is the only way out.
    BoxRewardClaimViewHost* host = Open<BoxRewardClaimView>(UiNotification::BoxRewardClaimInit,
                                                            BodyArray{BodyValue(false), BodyValue(0)});
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(service->Find<BoxRewardClaimView>()->GetMediator()->RewardType(), 0);
    for (const auto& o : host->objects) EXPECT_FALSE(Active(o.Get()));
    ASSERT_NE(host->closeButton.Get(), nullptr);
    Tap(host->closeButton.Get()->GetGameObject());
    Frames(1);
    EXPECT_FALSE(Shown<BoxRewardClaimView>());
}

}  // namespace
}  // namespace game::testing_ui

namespace game::testing_ui {
namespace {

// The price button through the real local store and the exactly-once grant: success pays once and flies a
// picture; cancel and failure change nothing; a duplicated answer pays once; nothing stays pending.
class PiggyPurchasePanel : public RewardPanelTest {
protected:
    // The members are built in the order of their declaration, after the base fixture that owns
    // prefs. The service is reset before it is attached, so no purchase state of an earlier test
    // reaches this one.
    PiggyPurchasePanel() : save_(prefs.Store()), store_(LocalStore::LedgerBeside(prefs.File())) {
        PiggyPurchaseService::ResetForTests();
        PiggyPurchaseService::Instance().Attach(store_, prefs.Raw(), save_);
        StoreVisibilityService::Instance().SetShopOn(true);
    }
    // The body runs before the members are destroyed, so the service lets go of store_ and save_
    // while both still exist.
    ~PiggyPurchasePanel() override {
        PiggyPurchaseService::Instance().Detach();
        PiggyPurchaseService::ResetForTests();
    }
    // Brings the bank to exactly the given amount, whatever a purchase or an earlier call left in
    // it, and then opens the panel. With the amount already there the difference is 0.
    PiggyBankViewHost* OpenWith(int stored) {
        PiggyBankService::Instance().AddDiamonds(stored - PiggyBankService::Instance().GetStored());
        return Open<PiggyBankView>(UiNotification::PiggyBankInit);
    }
    SaveDataStore save_;
    LocalStore store_;
};

TEST_F(PiggyPurchasePanel, EachScriptedAnswerPaysAtMostOnce) {
    // Each tap on the price button uses up one word of the script in this order, so the taps below
    // must keep to it.
    ASSERT_TRUE(store_.SetScriptText("success,cancel,failure,duplicate"));
    GlobalState::Diamonds = 10;
    // The wallet is initialised after the balance is set, so it starts with 10 diamonds. The first
    // purchase then makes 10 + 40 = 50.
    WalletService::Instance().Init();
    PiggyBankViewHost* host = OpenWith(40);
    ASSERT_NE(host, nullptr);
    Click(host->priceButton.Get());
    EXPECT_EQ(GlobalState::Diamonds, 50);
    EXPECT_FALSE(Shown<PiggyBankView>());
    EXPECT_EQ(flights->Count(AppNotification::DiamondResultAnim), 1);
    EXPECT_EQ(flights->Count(AppNotification::DiamondGainAnim), 0)
        << "the grant credited; the flight is a picture";
    EXPECT_EQ(PiggyBankService::Instance().GetStored(), 0);

    // Neither answer may touch the balance or the bank, and the panel stays open so that the
    // player can try again.
    for (const char* answer : {"cancel", "failure"}) {
        host = OpenWith(45);
        Click(host->priceButton.Get());
        EXPECT_EQ(GlobalState::Diamonds, 50) << answer;
        EXPECT_TRUE(Shown<PiggyBankView>()) << answer;
        EXPECT_EQ(PiggyBankService::Instance().GetStored(), 45) << answer;
    }
    // No new opening is needed: the failure left the panel shown and 45 in the bank. The two
    // answers add 45 once, 50 + 45 = 95; paying both would give 140.
    Click(host->priceButton.Get());  // duplicate: two success answers for one transaction
    EXPECT_EQ(GlobalState::Diamonds, 95);
    EXPECT_EQ(flights->Count(AppNotification::DiamondResultAnim), 2);
    // A transaction left here would still be waiting to be granted, so the ledger must be empty
    // after all four outcomes.
    EXPECT_TRUE(store_.Pending().empty());
}

TEST_F(PiggyPurchasePanel, BelowFortyOrWithTheStoreOffThePriceButtonBuysNothing) {
    GlobalState::Diamonds = 0;
    // 39 is one short of the limit. The fixture has the store on, so the amount alone keeps the
    // button from reacting.
    PiggyBankViewHost* host = OpenWith(39);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->priceButton.Get()->IsInteractable());
    Click(host->priceButton.Get());
    EXPECT_EQ(GlobalState::Diamonds, 0);
    // Now the other condition is tested alone: 45 diamonds are enough, but the store is off. The
    // panel is closed and opened again so that it comes up under the new switch.
    StoreVisibilityService::Instance().SetShopOn(false);
    service->HidePanel(PiggyBankView::kTypeName);
    Frames(1);
    host = OpenWith(45);
    EXPECT_FALSE(Active(host->priceButton.Get()));
    Click(host->priceButton.Get());
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_TRUE(store_.Pending().empty());
}

}  // namespace
}  // namespace game::testing_ui
