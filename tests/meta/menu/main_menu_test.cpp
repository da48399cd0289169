// The main menu over the real templates: counters that follow the refresh notification, the toast panel
// shown on the first opening, the developer button only in test mode, and the battle tab's music.
#include <gtest/gtest.h>

#include "core/framework/transform_util.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "meta/badges/badge_service.h"
#include "tests/meta/menu/menu_fixture.h"

namespace game::testing_ui {
namespace {

using MainMenuTest = MenuTest;

TEST_F(MainMenuTest, FirstOpeningShowsCountersToastsAndTheMap) {
    GlobalState::Gold = 1234;
    GlobalState::Diamonds = 56;
    OpenMenu();
    MainMenuViewHost* host = MenuHost();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_TRUE(Menu()->GetMediator()->IsShown);
    EXPECT_EQ(host->staminaText.Get()->GetText(), "40/40");
    EXPECT_EQ(host->goldText.Get()->GetText(), BigNumberFormat::Format(1234));
    EXPECT_EQ(host->diamondText.Get()->GetText(), BigNumberFormat::Format(56));
    EXPECT_FLOAT_EQ(host->staminaFill.Get()->FillAmount(), 1.0f);
    ASSERT_NE(service->Find<ToastView>(), nullptr);
    EXPECT_TRUE(service->Find<ToastView>()->IsShown());
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Map()->IsShown());
    // Not in test mode: no developer button.
    EXPECT_FALSE(host->developerButton.Get()->GetGameObject().ActiveSelf());
    // The gold pool shows from the start; the air drop waits for a crate and the box for a held box.
    EXPECT_TRUE(host->goldPool.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->airDropButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->boxGroup.Get()->GetGameObject().ActiveSelf());
}

TEST_F(MainMenuTest, CountersFollowTheRefreshNotification) {
    OpenMenu();
    MainMenuViewHost* host = MenuHost();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(StaminaService::Instance().TryStartGame());
    GlobalState::Gold = 99;
    Facade::Instance().SendNotification(UiNotification::MainMenuRefresh);
    EXPECT_EQ(host->staminaText.Get()->GetText(), "38/40");
    EXPECT_FLOAT_EQ(host->staminaFill.Get()->FillAmount(), 38.0f / 40.0f);
    EXPECT_EQ(host->goldText.Get()->GetText(), BigNumberFormat::Format(99));
    StaminaService::Instance().AddStamina(12);  // sends the refresh itself
    EXPECT_EQ(host->staminaText.Get()->GetText(), "50/40");
}

TEST_F(MainMenuTest, TestModeShowsTheDeveloperButton) {
    GlobalState::IsTestMode = true;
    OpenMenu();
    ASSERT_NE(MenuHost(), nullptr);
    EXPECT_TRUE(MenuHost()->developerButton.Get()->GetGameObject().ActiveSelf());
}

TEST_F(MainMenuTest, TabsFormOneGroupAndTheBattleTabSwitchesTheMusic) {
    OpenMenu();
    MainMenuViewHost* host = MenuHost();
    ASSERT_NE(host, nullptr);
    auto tab = [host](MainMenuTabKind k) { return host->tabs[static_cast<std::size_t>(k)].Get(); };
    ASSERT_TRUE(tab(MainMenuTabKind::Battle)->IsOn());
    tab(MainMenuTabKind::Weapons)->SetIsOn(true);
    Frames(2);
    EXPECT_FALSE(tab(MainMenuTabKind::Battle)->IsOn());
    EXPECT_EQ(Menu()->GetMediator()->Music, MainMenuMediator::kShopMusic);
    EXPECT_FALSE(Map()->IsShown());
    EXPECT_FALSE(host->middleArea.Get()->GetGameObject().ActiveSelf());
    // The menu draws above the tab panels: no side button may stay drawn over the weapon shop.
    for (engine::Button* side :
         {host->signInButton.Get(), host->dailyMissionButton.Get(), host->diamondShopButton.Get(),
          host->piggyBankButton.Get(), host->settingsButton.Get(), host->goldPoolCollect.Get()}) {
        ASSERT_NE(side, nullptr);
        EXPECT_FALSE(side->GetGameObject().ActiveInHierarchy()) << side->GetGameObject().Name();
    }
    // Icons left of the weapons tab move left, those right of it move right.
    EXPECT_FLOAT_EQ(host->tabIcons[0].Get()->GetTransform().LocalPosition().x, -25.0f);
    EXPECT_FLOAT_EQ(host->tabIcons[2].Get()->GetTransform().LocalPosition().x, 25.0f);
    // Leaving the talent tab closes the talent panel, which would otherwise stay over the level map.
    tab(MainMenuTabKind::Talents)->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(recorder->Count(kTalentPanelClose), 0);
    tab(MainMenuTabKind::Battle)->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(recorder->Count(kTalentPanelClose), 1);
    EXPECT_EQ(Menu()->GetMediator()->Music, MainMenuMediator::kBattleMusic);
    EXPECT_TRUE(Map()->IsShown());
    EXPECT_TRUE(host->middleArea.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->signInButton.Get()->GetGameObject().ActiveInHierarchy());
    // The side mode stays locked with its opening level.
    EXPECT_FALSE(tab(MainMenuTabKind::SideMode)->IsInteractable());
    EXPECT_TRUE(host->sideLock.Get()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game::testing_ui

namespace game::testing_ui {
namespace {

TEST_F(MainMenuTest, BadgeNotificationsShowAndParkTheirDots) {
    OpenMenu();
    MainMenuViewHost* host = MenuHost();
    ASSERT_NE(host, nullptr);
    const struct {
        BadgeKind kind;
        engine::RectTransform* dot;
    } cases[] = {
        {BadgeKind::WeaponShop, host->tabDots[1].Get()},
        {BadgeKind::DailyMission, host->dailyMissionDot.Get()},
        {BadgeKind::SignIn, host->signInDot.Get()},
        {BadgeKind::Attribute, host->tabDots[3].Get()},
        {BadgeKind::SkinShop, host->tabDots[4].Get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_NE(c.dot, nullptr);
        Facade::Instance().SendNotification(BadgeNotification::BadgeShow,
                                            BodyValue(static_cast<int>(c.kind)));
        EXPECT_FALSE(TransformUtil::IsParked(c.dot->GetGameObject()));
        Facade::Instance().SendNotification(BadgeNotification::BadgeHide,
                                            BodyValue(static_cast<int>(c.kind)));
        EXPECT_TRUE(TransformUtil::IsParked(c.dot->GetGameObject()));
    }
    Facade::Instance().SendNotification(BadgeNotification::BadgeShow, BodyValue(42));  // unknown: ignored
}

}  // namespace
}  // namespace game::testing_ui
