// The talent panel over its real template and the game's own talent tables: a paid upgrade rolls, the roll
// can be skipped, the result shows and the panel is idle again; closing mid-roll stops every timer.
#include <gtest/gtest.h>

#include <utility>

#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/data/player_data.h"
#include "core/data/global_state.h"
#include "progression/talents/attribute_upgrade_views.h"
#include "progression/talents/talent_roulette.h"
#include "tests/progression/weapons/shop_panel_fixture.h"
#include "tests/support/recording_mediator.h"

namespace game::testing {
namespace {

class TalentPanelTest : public ShopPanelTest {
protected:
    TalentPanelTest() {
        AttributeUpgradeService::ResetForTests();
        LoadTexts();
        player.Init(ShippedTables(), prefs.Store());
        AttributeUpgradeService::Instance().Init(saveData);
        AttributeUpgradeHooks hooks;
        hooks.commitSave = [this] { return Commit(); };
        AttributeUpgradeService::Instance().SetHooks(hooks);
        AttributeUpgradePanelHooks panelHooks;
        panelHooks.player = [this] { return &player; };
        AttributeUpgradeMediator::SetHooks(panelHooks);
    }
    ~TalentPanelTest() override {
        AttributeUpgradeMediator::SetHooks({});
        AttributeUpgradeService::ResetForTests();
    }
    void Open() {
        PanelService::Instance().ShowPanelWithBody(AttributeUpgradeView::kTypeName,
                                                   UiNotification::AttributeUpgradeInit);
        Frames(3);
    }
    [[nodiscard]] AttributeUpgradeView& View() const {
        return *PanelService::Instance().Find<AttributeUpgradeView>();
    }
    [[nodiscard]] int LevelSum() const { return AttributeUpgradeService::GetUncappedUpgradeCount(player); }

    PlayerData player;
};

TEST_F(TalentPanelTest, AUpgradePaidWithExactGoldRollsShowsTheResultAndReturnsToIdle) {
    const int cost = AttributeUpgradeService::GetUpgradeCost(player);
    ASSERT_GT(cost, 0);
    SetWallet(cost, 0);
    Open();
    AttributeUpgradeViewHost& host = *View().GetHost();
    EXPECT_EQ(host.feeText.Get()->GetText(), std::to_string(cost));
    EXPECT_TRUE(host.upgradeButton.Get()->IsInteractable());
    Tap(host.upgradeButton);
    EXPECT_EQ(GlobalState::Gold, 0);
    EXPECT_EQ(LevelSum(), 1);
    AttributeUpgradeMediator& mediator = *View().GetMediator();
    EXPECT_TRUE(mediator.IsRolling());
    EXPECT_TRUE(Active(host.roulette));
    // A second press while rolling charges nothing.
    SetWallet(cost * 10, 0);
    mediator.ClickUpgrade();
    EXPECT_EQ(LevelSum(), 1);
    Tap(host.roulette);  // skip
    EXPECT_FALSE(mediator.IsRolling());
    EXPECT_TRUE(Active(host.resultPopup));
    EXPECT_FALSE(host.resultLine.Get()->GetText().empty());
    Frames(250);  // the result's 4 s
    EXPECT_FALSE(Active(host.resultPopup));
    EXPECT_TRUE(mediator.CanUpgrade());
}

TEST_F(TalentPanelTest, TheRollEndsByItselfAndClosingMidRollStopsEveryTimer) {
    SetWallet(1e6, 0);
    Open();
    AttributeUpgradeMediator& mediator = *View().GetMediator();
    Tap(View().GetHost()->upgradeButton);
    Frames(160);  // 2.45 s
    EXPECT_FALSE(mediator.IsRolling());
    EXPECT_TRUE(Active(View().GetHost()->resultPopup));
    mediator.CloseResultPopup();
    Tap(View().GetHost()->upgradeButton);
    ASSERT_TRUE(mediator.IsRolling());
    // The wheel spins in its own texture while the roll runs.
    TalentRoulette& roulette = TalentRoulette::Instance();
    ASSERT_TRUE(roulette.IsLoaded());
    EXPECT_TRUE(roulette.IsPlaying());
    ASSERT_NE(roulette.Texture(), nullptr);
    EXPECT_EQ(roulette.Texture()->Width(), TalentRoulette::kTextureSize);
    EXPECT_EQ(roulette.Texture()->DepthBits(), TalentRoulette::kDepthBits);
    EXPECT_EQ(roulette.Camera()->targetTexture, roulette.Texture());
    EXPECT_EQ(View().GetHost()->rouletteImage.Get()->GetTexture(), roulette.Texture());
    Facade::Instance().SendNotification(AttributeUpgradeNotification::Close);
    EXPECT_FALSE(mediator.HasRunningTimers());
    EXPECT_FALSE(View().IsShown());
    // Closing mid-roll destroys the wheel and gives its texture back; the next opening loads it again.
    EXPECT_FALSE(roulette.IsLoaded());
    EXPECT_EQ(roulette.Texture(), nullptr);
    Open();
    EXPECT_TRUE(roulette.IsLoaded());
    EXPECT_FALSE(roulette.IsPlaying());
}

TEST_F(TalentPanelTest, WithoutGoldOrFreeVideoTheGoldExchangeOpens) {
    SetWallet(0, 0);
    Open();
    AttributeUpgradeMediator& mediator = *View().GetMediator();
    // The free video is offered first; with no video loaded nothing is raised.
    EXPECT_TRUE(Active(View().GetHost()->videoIcon));
    mediator.ClickUpgrade();
    EXPECT_EQ(LevelSum(), 0);
    // A finished video raises one talent once; a duplicate completion nothing.
    mediator.OnVideoDone(true);
    EXPECT_EQ(LevelSum(), 1);
    mediator.EndRoulette();
    mediator.CloseResultPopup();
    mediator.OnVideoDone(true);
    EXPECT_EQ(LevelSum(), 1);
    mediator.ClickUpgrade();
    const PanelView* exchange = PanelService::Instance().FindView("GoldExchangeView");
    ASSERT_NE(exchange, nullptr);
    Frames(2);
    EXPECT_TRUE(exchange->IsShown());
}

// The guided play passes through this panel: opening it at the talent lesson moves on to the upgrade lesson
// with the mode tab held off; the first result's close sends the player back to the battle tab.
TEST_F(TalentPanelTest, TheGuidedPlayMovesFromTheTalentTabToTheUpgradeAndBackToTheBattleTab) {
    TutorialService::ResetForTests();
    std::vector<int> lessons;
    auto heard = testing_support::Listen({std::string(UiNotification::TutorialInit)});
    heard->onHeard = [&lessons](INotification& note) { lessons.push_back(note.Body().AsInt()); };
    std::vector<bool> modeTab;
    AttributeUpgradeMediator::SetModeTabSwitch([&modeTab](bool on) { modeTab.push_back(on); });
    // The overlay's lessons that arrived (its template loads in the background); the overlay is hidden
    // again, as a tap on it does.
    const auto arrived = [&] {
        Frames(30);
        PanelService::Instance().HidePanel("TutorialView");
        Frames(30);
        return std::exchange(lessons, {});
    };
    struct Case {
        int step;
        int stepAfterOpening;
        std::vector<int> lessons;
    };
    // Only the talent lesson moves on; later steps reopen the panel without a lesson.
    for (const Case& c : {Case{TutorialStep::TalentLesson, TutorialStep::TalentUpgrade, {4}},
                          Case{TutorialStep::BattleTab, TutorialStep::BattleTab, {}},
                          Case{TutorialStep::Done, TutorialStep::Done, {}}}) {
        SCOPED_TRACE(c.step);
        TutorialService::Instance().SetStep(c.step);
        modeTab.clear();
        Open();
        EXPECT_EQ(TutorialService::Instance().GetStep(), c.stepAfterOpening);
        EXPECT_EQ(arrived(), c.lessons);
        EXPECT_EQ(modeTab, c.lessons.empty() ? std::vector<bool>{} : std::vector<bool>{false});
        Facade::Instance().SendNotification(AttributeUpgradeNotification::Close);
        Frames(2);
    }

    // The upgrade lesson's tap: step 5 and the panel's own upgrade, paid with gold.
    SetWallet(AttributeUpgradeService::GetUpgradeCost(player), 0);
    TutorialService::Instance().SetStep(TutorialStep::TalentLesson);
    Open();
    EXPECT_EQ(arrived(), std::vector<int>{4});
    modeTab.clear();
    TutorialService::Instance().SetStep(TutorialStep::BattleTab);
    Facade::Instance().SendNotification(AttributeUpgradeNotification::TutorialUpgrade);
    EXPECT_EQ(LevelSum(), 1);
    EXPECT_EQ(GlobalState::Gold, 0);
    AttributeUpgradeMediator& mediator = *View().GetMediator();
    mediator.EndRoulette();
    Frames(30);
    EXPECT_TRUE(lessons.empty()) << "no lesson while the result shows";
    Frames(250);  // the result closes by itself after 4 s
    EXPECT_EQ(arrived(), std::vector<int>{5});
    EXPECT_EQ(modeTab, std::vector<bool>{true});
    // A second close of the hidden pop-up opens nothing more.
    mediator.CloseResultPopup();
    EXPECT_EQ(arrived(), std::vector<int>{});
    AttributeUpgradeMediator::SetModeTabSwitch({});
    TutorialService::ResetForTests();
}

}  // namespace
}  // namespace game::testing
