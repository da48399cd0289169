// The exchanges and the diamond shop over their real templates: opening amounts, the red caption, the trade,
// the held stepper and the ladder's claims, each paid once.
#include <gtest/gtest.h>

#include <set>

#include "core/data/wallet_service.h"
#include "tests/meta/panels/reward_panel_fixture.h"

namespace game::testing_ui {
namespace {

// Pure opaque red. The colours are compared exactly, so a slightly different shade does not count
// as the warning colour.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

using ExchangePanels = RewardPanelTest;

// The two panels choose their opening amounts by different rules: with 7 diamonds gold starts at 5
// and stamina at 6, with 12 gold stays at 5 and stamina goes to 10. With 3 or 0 diamonds both
// start at 1, so the amount does not fall to 0.
TEST_F(ExchangePanels, TheOpeningAmountFollowsTheDiamondsHeld) {
    struct Case {
        int held, gold, stamina;
    };
    for (const Case c : {Case{3, 1, 1}, Case{7, 5, 6}, Case{12, 5, 10}, Case{0, 1, 1}}) {
        GlobalState::Diamonds = c.held;
        GoldExchangeViewHost* gold = Open<GoldExchangeView>(UiNotification::GoldExchangeInit);
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(TextOf(gold->diamondAmount.Get()), std::to_string(c.gold)) << c.held;
        // The amount turns red only when it is more than the player holds. Of these cases that is
        // 0 held against an amount of 1; with 3 held the amount of 1 is covered.
        EXPECT_EQ(gold->diamondAmount.Get()->Color() == kRed, c.held < c.gold) << c.held;
        auto* stamina = Open<StaminaExchangeView>(UiNotification::StaminaExchangeInit);
        ASSERT_NE(stamina, nullptr);
        EXPECT_EQ(TextOf(stamina->diamondAmount.Get()), std::to_string(c.stamina)) << c.held;
        // Both panels are open at this point, and both are closed so that the next case opens them
        // with its own number of diamonds.
        service->HidePanel(GoldExchangeView::kTypeName);
        service->HidePanel(StaminaExchangeView::kTypeName);
        Frames(1);
    }
}

TEST_F(ExchangePanels, TheGoldTradeSpendsAtOnceAndFliesGTimesTheAmount) {
    // The level reward sets the worth of a diamond, so it comes before the opening. Here the
    // opening amount of 5 yields 165 gold, which is 33 per diamond.
    SetLevelReward(100);
    GlobalState::Diamonds = 7;
    GoldExchangeViewHost* host = Open<GoldExchangeView>(UiNotification::GoldExchangeInit);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TextOf(host->result.Get()), "165");
    Click(host->tradeButton.Get());
    // The diamonds go down with the tap itself, 7 - 5 = 2, while the gold is handed over as a
    // flight of 165.
    EXPECT_EQ(GlobalState::Diamonds, 2);
    EXPECT_FALSE(Shown<GoldExchangeView>());
    EXPECT_EQ(flights->Total(AppNotification::GoldGainAnim), 165.0);
    Click(host->tradeButton.Get());  // the closed panel trades nothing more
    EXPECT_EQ(GlobalState::Diamonds, 2);
}

TEST_F(ExchangePanels, ATradeWorthNoGoldIsRefusedAndTooFewDiamondsOpenTheFreeDiamonds) {
    SetLevelReward(2);  // G = 0
    // 7 diamonds cover the opening amount of 5, so the refusal can only come from the gold being
    // 0. The caption is red already before the tap.
    GlobalState::Diamonds = 7;
    GoldExchangeViewHost* host = Open<GoldExchangeView>(UiNotification::GoldExchangeInit);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->tradeCaption.Get()->Color(), kRed);
    Click(host->tradeButton.Get());
    EXPECT_EQ(GlobalState::Diamonds, 7) << "no diamond spent for 0 gold";
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim), 0);

    // The second refusal is the opposite case: a diamond is worth gold again, but with none held
    // the opening amount of 1 cannot be paid. The exchange then gives way to the free diamonds
    // panel, which is looked for after a few frames.
    SetLevelReward(100);
    GlobalState::Diamonds = 0;
    host = Open<GoldExchangeView>(UiNotification::GoldExchangeInit);
    Click(host->tradeButton.Get());
    Frames(3);
    EXPECT_FALSE(Shown<GoldExchangeView>());
    EXPECT_TRUE(Shown<FreeDiamondView>());
}

TEST_F(ExchangePanels, AHeldMinusStepsEveryFrameDownToOneAndReleasingStops) {
    GlobalState::Diamonds = 30;
    auto* host = Open<StaminaExchangeView>(UiNotification::StaminaExchangeInit);
    ASSERT_NE(host, nullptr);
    auto* mediator = service->Find<StaminaExchangeView>()->GetMediator();
    // A press followed at once by its release is one tap. The comma keeps both calls in the loop
    // body, so no hold is left running between the taps.
    for (int i = 0; i < 5; ++i) mediator->PlusDown(), mediator->PlusUp();
    EXPECT_EQ(TextOf(host->diamondAmount.Get()), "15");
    mediator->MinusDown();
    Run(1.0);  // the relay's per-frame action steps once the 0.5 s hold has passed
    // Going from 15 to 1 takes 14 steps. 1 is the lower end, so the button may stay held without
    // the amount reaching 0.
    EXPECT_EQ(TextOf(host->diamondAmount.Get()), "1");
    mediator->MinusUp();
    EXPECT_FALSE(mediator->Stepper().IsMinusHeld());
    // No release follows this press, as when the panel goes away under the player's finger. Close
    // has to drop the hold, or the stepper would still count the button as held.
    mediator->PlusDown();
    service->HidePanel(StaminaExchangeView::kTypeName);
    mediator->Close();
    EXPECT_FALSE(mediator->Stepper().IsPlusHeld()) << "closing clears a hold";
}

TEST_F(ExchangePanels, TheStaminaVideoGivesTenForNoDiamondsOnce) {
    // The diamonds stay at 4 to the end: the video is a way to stamina beside the trade and must
    // not spend the amount chosen in the stepper.
    GlobalState::Diamonds = 4;
    auto* host = Open<StaminaExchangeView>(UiNotification::StaminaExchangeInit);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TextOf(host->videoAmount.Get()), "10");
    Click(host->videoButton.Get());
    Click(host->videoButton.Get());
    EXPECT_EQ(flights->Total(AppNotification::StaminaGainAnim), 10.0);
    EXPECT_EQ(flights->Count(AppNotification::StaminaGainAnim), 1);
    EXPECT_EQ(GlobalState::Diamonds, 4);
}

using DiamondShopPanel = RewardPanelTest;

TEST_F(DiamondShopPanel, TheFirstFreeSlotFliesFiveAndTheLadderOpensInOrder) {
    // The ladder is loaded from the save before the opening, because the rows take their locked,
    // open and claimed states from the service.
    DiamondShopService::Instance().Load(Save());
    DiamondShopViewHost* host = Open<DiamondShopView>(UiNotification::DiamondShopInit);
    ASSERT_NE(host, nullptr);
    // The rows count from 0 while their headlines count from 1. The free slot is claimed with
    // firstButton, the video slot with secondButton.
    DiamondShopRewardSlot* first = host->diamondRows[0].Get();
    DiamondShopRewardSlot* second = host->diamondRows[1].Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TextOf(first->headline.Get()), "Reward 1");
    EXPECT_EQ(TextOf(first->amountText.Get()), "5");
    EXPECT_TRUE(Active(first->firstButton.Get())) << "slot 1 is free";
    EXPECT_FALSE(second->secondButton.Get()->IsInteractable()) << "slot 2 is locked";
    // The rest of this text is the time left, which depends on when the test runs, so only the
    // fixed words are looked for.
    EXPECT_NE(TextOf(host->countdown.Get()).find("Refreshes in "), std::string::npos);

    Click(first->firstButton.Get());
    Click(first->firstButton.Get());
    // The rows are checked a frame after the taps. Claiming slot 1 does two things: it marks its
    // own row as claimed and unlocks slot 2, whose button did not react before.
    Frames(1);
    EXPECT_EQ(flights->Count(AppNotification::DiamondGainAnim), 1);
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 5.0);
    EXPECT_TRUE(Active(first->claimedLabel.Get()));
    EXPECT_TRUE(second->secondButton.Get()->IsInteractable());

    Click(second->secondButton.Get());  // by video
    Frames(1);
    // The total runs on from the first claim: 5 + 10 = 15.
    EXPECT_EQ(flights->Total(AppNotification::DiamondGainAnim), 15.0);
    DiamondShopRewardSlot* gold = host->goldRows[0].Get();
    // The gold rows are opened by the number of claimed diamond slots. Two claims fill the first
    // row's 2/2 and make its button usable, while the second row needs four and stands at 2/4.
    EXPECT_EQ(TextOf(gold->headline.Get()), "Diamonds claimed 2/2");
    EXPECT_EQ(TextOf(host->goldRows[1].Get()->headline.Get()), "Diamonds claimed 2/4");
    EXPECT_TRUE(gold->firstButton.Get()->IsInteractable());
    Click(gold->firstButton.Get());
    Click(gold->firstButton.Get());
    EXPECT_EQ(flights->Count(AppNotification::GoldGainAnim), 1);
}

TEST_F(DiamondShopPanel, ClosingHidesTheShopAndReopensTheLevelMap) {
    DiamondShopService::Instance().Load(Save());
    DiamondShopViewHost* host = Open<DiamondShopView>(UiNotification::DiamondShopInit);
    ASSERT_NE(host, nullptr);
    Click(host->close.Get());
    // The level map is opened as part of closing the shop, so it gets a few frames before it is
    // looked for. Without it the player would be left with no panel after leaving the shop.
    Frames(3);
    EXPECT_FALSE(Shown<DiamondShopView>());
    EXPECT_TRUE(Shown<LevelMapView>());
}

}  // namespace
}  // namespace game::testing_ui

namespace game::testing_ui {
namespace {

// The shipped tables the reward panels read: every box reward text well formed, a row of each box kind,
// the diamond shop's six slots and the three gold rewards.
using ShippedRewardTables = RewardPanelTest;

TEST_F(ShippedRewardTables, BoxRewardsShopSlotsAndGoldRewardsAreWellFormed) {
    const ConfigLoader& config = ConfigLoader::Instance();
    // The kinds are collected over all rows and checked after the loop, since no single row has to
    // hold both.
    std::set<int> kinds;
    for (const OnlineBoxConfigRow& row : config.OnlineBoxRows()) {
        kinds.insert(row.BoxKind);
        // The timed and the video reward of a row are written in the same form, so both go through
        // the same checks.
        for (const std::string& text : {row.TimedRewards, row.AdRewards}) {
            const std::optional<RewardText> reward = ParseRewardText(text);
            // The assert has to come before the reward is read, because a text that cannot be
            // parsed yields an empty optional.
            ASSERT_TRUE(reward.has_value()) << "box " << row.BoxId << ": '" << text << "'";
            EXPECT_GE(reward->type, 1);
            EXPECT_LE(reward->type, 3);
            // Only a ranged reward has two ends to compare. They must differ: a range from 5 to 5
            // would fail here.
            if (reward->ranged) {
                EXPECT_GT(reward->max, reward->min) << "box " << row.BoxId << ": '" << text << "'";
            }
        }
        EXPECT_GT(row.WaitSeconds, 0);
    }
    // Both kinds the service offers must have a row, or a box of that kind would have nothing to
    // draw from. Further kinds in the table are allowed.
    EXPECT_TRUE(kinds.contains(OnlineBoxService::kFirstType));
    EXPECT_TRUE(kinds.contains(OnlineBoxService::kSecondType));

    std::set<int> slots;
    for (const DiamondShopConfigRow& row : config.DiamondShopRows()) {
        slots.insert(row.SlotId);
        EXPECT_GT(row.Diamonds, 0);
    }
    // The comparison as a set ignores the order of the rows, but a missing slot or an id outside 1
    // to 6 fails.
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4, 5, 6}));
    std::vector<int> ids;
    for (const GoldRewardConfigRow& row : config.GoldRewardRows()) ids.push_back(row.RewardId);
    // The ids are kept in a vector here, so the order of the rows counts too: 1, 3, 2 would fail.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace game::testing_ui
