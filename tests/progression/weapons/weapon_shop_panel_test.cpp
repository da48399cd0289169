// The weapon shop panel and the weapon unlock pop-up over the real templates: opened by their notifications,
// tapped through the event system, with the shop service's small gun table deciding prices and locks.
#include <gtest/gtest.h>

#include "battle/player/data/weapon_data.h"
#include "core/data/global_state.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "tests/progression/weapons/shop_panel_fixture.h"

namespace game::testing {
namespace {

TEST_F(ShopPanelTest, OpensOnTheEquippedMainGunWithItsListAndShowcase) {
    StartFixture();
    OpenShop();
    ASSERT_NE(ShopView(), nullptr);
    ASSERT_TRUE(ShopView()->IsShown());
    WeaponShopViewHost& host = ShopHost();
    EXPECT_EQ(ShopMediator().CurrentGunId(), 1);
    EXPECT_EQ(host.gunName.Get()->GetText(), "Rook");
    // The table's automatic guns (1, 3, 5, 6, 8) in the shown row, the snipers (2, 4, 7) in the hidden one.
    EXPECT_EQ(host.automaticRow.Get()->GetTransform().ChildCount(), 5);
    EXPECT_EQ(host.sniperRow.Get()->GetTransform().ChildCount(), 3);
    EXPECT_TRUE(Active(host.automaticRow));
    EXPECT_FALSE(Active(host.sniperRow));
    EXPECT_FALSE(ShopMediator().IsEntryLocked(1));
    EXPECT_TRUE(ShopMediator().IsEntryLocked(3));
    // Gun 1 is owned and equipped: the equipped mark and the upgrade button, no buy button.
    EXPECT_TRUE(Active(host.equippedButton));
    EXPECT_FALSE(Active(host.equipButton));
    EXPECT_FALSE(Active(host.buyButton));
    EXPECT_TRUE(Active(host.upgradeButton));
    // The showcase draws into one 1024x1024 texture with 16-bit depth, shown by the panel's raw image.
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    ASSERT_TRUE(showcase.IsShown());
    const std::shared_ptr<engine::RenderTexture> texture = showcase.ShopTexture();
    EXPECT_EQ(texture->Width(), 1024);
    EXPECT_EQ(texture->Height(), 1024);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_EQ(host.showcase.Get()->GetTexture(), texture);
    EXPECT_TRUE(showcase.ShopCamera()->IsEnabled());
    EXPECT_EQ(showcase.ShopCamera()->targetTexture, texture);
    EXPECT_EQ(showcase.ShopCamera()->cullingMask, WeaponShowcase::kRenderMask);
}

TEST_F(ShopPanelTest, TheShowcaseCameraDrawsIntoItsTexture) {
    StartFixture();
    OpenShop();
    engine::NullRenderBackend backend;
    engine::RenderSystem::Render(world, backend);
    const std::vector<int> drawers =
        backend.CamerasDrawingInto(WeaponShowcase::Instance().ShopTexture().get());
    ASSERT_EQ(drawers.size(), 1u);
    EXPECT_EQ(drawers[0], WeaponShowcase::Instance().ShopCamera()->GetInstanceID());
    // Hiding the shop hands the texture back and stops the camera.
    PanelService::Instance().HidePanel(WeaponShopView::kTypeName);
    EXPECT_FALSE(WeaponShowcase::Instance().IsShown());
    EXPECT_FALSE(WeaponShowcase::Instance().ShopCamera()->IsEnabled());
}

TEST_F(ShopPanelTest, QuickSwitchingShowsOnlyTheSelectedGunsModel) {
    Start(ShippedTables());
    OpenShop();
    Frames(5);
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    ASSERT_NE(showcase.ShownModel(), nullptr);  // the equipped gun's model arrived
    EXPECT_FALSE(ShopHost().gunPicture.Get()->GetGameObject().ActiveSelf());
    // Four selections inside one frame: every model lands after the selection moved on but the last.
    for (int gunId : {3, 5, 2, 5}) showcase.ShowGun(gunId);
    EXPECT_EQ(showcase.ShownModel(), nullptr);  // still on its way
    Frames(10);
    EXPECT_EQ(showcase.ActiveModelCount(), 1);
    ASSERT_NE(showcase.ShownModel(), nullptr);
    EXPECT_EQ(showcase.ShownModel(), showcase.FindModel(WeaponShowcase::GunModelName(5, false)));
    engine::GameObject* three = showcase.FindModel(WeaponShowcase::GunModelName(3, false));
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->ActiveSelf());
    // Each model loads once: going back shows the kept one without a second copy.
    showcase.ShowGun(3);
    EXPECT_EQ(showcase.ShownModel(), three);
    EXPECT_EQ(showcase.ActiveModelCount(), 1);
    // The trial's fully upgraded look is the "_MAX" model.
    showcase.ShowGun(3, true);
    Frames(5);
    ASSERT_NE(showcase.ShownModel(), nullptr);
    EXPECT_EQ(showcase.ShownModel(), showcase.FindModel(WeaponShowcase::GunModelName(3, true)));
    EXPECT_EQ(showcase.ActiveModelCount(), 1);
}

TEST_F(ShopPanelTest, AMissingModelLetsThePictureStandIn) {
    StartFixture();  // the fixture's guns name models that are not shipped
    OpenShop();
    Frames(5);
    EXPECT_TRUE(WeaponShowcase::Instance().ModelMissing());
    EXPECT_TRUE(ShopHost().gunPicture.Get()->GetGameObject().ActiveSelf());
}

TEST_F(ShopPanelTest, BuyingRefusesWithoutGoldThenPaysOnceAndPresentsTheGun) {
    StartFixture();
    ShowUnlockThroughPanels();
    SetWallet(499, 0);
    OpenShop();
    Facade::Instance().SendNotification(WeaponShopNotification::Select,
                                        BodyArray{BodyValue(3), BodyValue(1)});
    WeaponShopViewHost& host = ShopHost();
    ASSERT_TRUE(Active(host.buyButton));
    EXPECT_EQ(host.buyPrice.Get()->GetText(), "500");
    EXPECT_TRUE(Active(host.buyGoldIcon));
    Tap(host.buyButton);
    Frames(2);
    EXPECT_EQ(GlobalState::Gold, 499);
    EXPECT_FALSE(WeaponShopService::Instance().IsUnlocked(3));
    const PanelView* freeDiamonds = PanelService::Instance().FindView("FreeDiamondView");
    ASSERT_NE(freeDiamonds, nullptr);
    EXPECT_TRUE(freeDiamonds->IsShown());
    PanelService::Instance().HidePanel("FreeDiamondView");

    SetWallet(600, 0);
    Tap(host.buyButton);
    Frames(2);
    EXPECT_EQ(GlobalState::Gold, 100);
    EXPECT_TRUE(WeaponShopService::Instance().IsUnlocked(3));
    EXPECT_EQ(loadout->GetEquippedMainId(), 3);
    EXPECT_FALSE(ShopMediator().IsEntryLocked(3));
    EXPECT_FALSE(Active(host.buyButton));
    ASSERT_NE(UnlockView(), nullptr);
    EXPECT_TRUE(UnlockView()->IsShown());
    EXPECT_EQ(UnlockView()->GetMediator()->GunId(), 3);
    // A stale second buy (the button is gone, the handler still runs) charges nothing.
    ShopMediator().ClickBuy();
    EXPECT_EQ(GlobalState::Gold, 100);
    EXPECT_EQ(shown, std::vector<int>{3});
    // The purchase is on disk: the lock with it.
    EXPECT_EQ(OnDisk()->GetInt("gamelockgun3"), 0);
}

TEST_F(ShopPanelTest, EquipMovesTheMainSlotAndUpgradePaysTheNextRow) {
    LoadTexts();
    StartFixture();
    SetWallet(100, 0);
    OpenShop();
    WeaponShopViewHost& host = ShopHost();
    // Gold equal to the next cost enables the button, and the payment succeeds.
    EXPECT_EQ(host.upgradeCost.Get()->GetText(), "100");
    EXPECT_TRUE(host.upgradeButton.Get()->IsInteractable());
    EXPECT_FALSE(Active(host.notEnoughBox));
    const float before[3] = {ShopMediator().TargetFill(0), ShopMediator().TargetFill(1),
                             ShopMediator().TargetFill(2)};
    ASSERT_FALSE(WeaponShowcase::Instance().LevelUp()->IsPlaying());
    Tap(host.upgradeButton);
    EXPECT_TRUE(WeaponShowcase::Instance().LevelUp()->IsPlaying());  // the level-up burst
    Frames(40);                                                      // the bars' half-second tweens
    EXPECT_EQ(GlobalState::Gold, 0);
    EXPECT_EQ(loadout->GetWeaponData(1).GetUpgradeCount(), 1);
    const float after[3] = {ShopMediator().TargetFill(0), ShopMediator().TargetFill(1),
                            ShopMediator().TargetFill(2)};
    EXPECT_TRUE(after[0] > before[0] || after[2] > before[2]);
    EXPECT_FLOAT_EQ(host.statFill1.Get()->FillAmount(), after[0]);
    EXPECT_FLOAT_EQ(host.statFill3.Get()->FillAmount(), after[2]);
    // The next row costs 200 gold that the wallet lacks.
    EXPECT_EQ(host.upgradeCost.Get()->GetText(), "200");
    EXPECT_FALSE(host.upgradeButton.Get()->IsInteractable());
    EXPECT_TRUE(Active(host.notEnoughBox));
    EXPECT_EQ(host.notEnoughText.Get()->GetText(), "Not enough gold");

    Facade::Instance().SendNotification(WeaponShopNotification::Select,
                                        BodyArray{BodyValue(8), BodyValue(1)});
    EXPECT_TRUE(Active(host.equipButton));
    Tap(host.equipButton);
    EXPECT_EQ(loadout->GetEquippedMainId(), 8);
    EXPECT_TRUE(Active(host.equippedButton));
    EXPECT_FALSE(Active(host.equipButton));
}

TEST_F(ShopPanelTest, TabsAndBrowsingWrapWithinAKind) {
    StartFixture();
    OpenShop();
    WeaponShopViewHost& host = ShopHost();
    Tap(host.previousButton);  // before the first automatic gun: the last one
    EXPECT_EQ(ShopMediator().CurrentGunId(), 8);
    Tap(host.nextButton);
    EXPECT_EQ(ShopMediator().CurrentGunId(), 1);
    Tap(host.sniperTab);
    EXPECT_EQ(ShopMediator().CurrentKind(), GunKind::Sniper);
    EXPECT_EQ(ShopMediator().CurrentGunId(), 2);
    EXPECT_TRUE(Active(host.sniperRow));
    EXPECT_FALSE(Active(host.automaticRow));
    // A level-pass gun shows how it is obtained instead of a price.
    Facade::Instance().SendNotification(WeaponShopNotification::Select,
                                        BodyArray{BodyValue(5), BodyValue(1)});
    EXPECT_FALSE(Active(host.buyButton));
    EXPECT_TRUE(Active(host.obtainBox));
}

TEST_F(ShopPanelTest, AWalletChangeWhileHiddenDoesNotRefresh) {
    StartFixture();
    SetWallet(0, 0);
    OpenShop();
    PanelService::Instance().HidePanel(WeaponShopView::kTypeName);
    SetWallet(1000, 0);
    Facade::Instance().SendNotification(UiNotification::MainMenuRefresh);
    EXPECT_FALSE(ShopHost().upgradeButton.Get()->IsInteractable());
}

TEST_F(ShopPanelTest, UnlockPopUpByNotificationUsesTheUnlockCameraAndHidesTheRigOutsideTheShop) {
    StartFixture();
    PanelService::Instance().ShowPanelWithBody(WeaponUnlockView::kTypeName, UiNotification::WeaponUnlockInit,
                                               BodyValue(4));
    Frames(3);
    // A second gun of the same level pass while the pop-up is open replaces the shown one.
    Facade::Instance().SendNotification(UiNotification::WeaponUnlockInit, BodyValue(2));
    ASSERT_NE(UnlockView(), nullptr);
    ASSERT_TRUE(UnlockView()->IsShown());
    EXPECT_EQ(UnlockView()->GetMediator()->GunId(), 2);  // the last gun sent is the one shown
    WeaponUnlockViewHost& host = *UnlockView()->GetHost();
    EXPECT_EQ(host.gunName.Get()->GetText(), "Heron");
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    EXPECT_TRUE(showcase.UnlockCamera()->IsEnabled());
    EXPECT_FALSE(showcase.ShopCamera()->IsEnabled());
    EXPECT_TRUE(showcase.ActiveRotator()->IsPaused());
    ASSERT_NE(showcase.Sparks(), nullptr);
    EXPECT_TRUE(showcase.Sparks()->IsPlaying());  // the presentation's sparks
    Frames(2);
    EXPECT_GT(showcase.Sparks()->ParticleCount(), 0);
    EXPECT_TRUE(showcase.Smoke()->IsPlaying());
    Tap(host.closeButton);
    EXPECT_FALSE(UnlockView()->IsShown());
    EXPECT_FALSE(showcase.IsShown());  // no gun left drawn over the main menu
}

TEST_F(ShopPanelTest, ClosingTheUnlockPopUpInsideTheShopReturnsToTheTurningShopView) {
    StartFixture();
    OpenShop();
    PanelService::Instance().ShowPanelWithBody(WeaponUnlockView::kTypeName, UiNotification::WeaponUnlockInit,
                                               BodyValue(1));
    Frames(3);
    Tap(UnlockView()->GetHost()->closeButton);
    WeaponShowcase& showcase = WeaponShowcase::Instance();
    EXPECT_TRUE(showcase.IsShown());
    EXPECT_TRUE(showcase.ShopCamera()->IsEnabled());
    EXPECT_FALSE(showcase.UnlockCamera()->IsEnabled());
    EXPECT_FALSE(showcase.ActiveRotator()->IsPaused());
}

TEST_F(ShopPanelTest, TheShowcaseSpinsAndADragTurnsItExceptAtTimeScaleZero) {
    StartFixture();
    OpenShop();
    ShowcaseRotator& rotator = *WeaponShowcase::Instance().ActiveRotator();
    const float y0 = WeaponShowcase::Instance().SelectedYaw();
    Frames(10);
    EXPECT_NE(WeaponShowcase::Instance().SelectedYaw(), y0);  // the idle spin

    // A swipe across the whole screen turns about half a turn.
    rotator.PauseSpin();
    rotator.ResumeSpin();
    for (int i = 0; i < 20; ++i) {
        WeaponShowcase::Instance().BeginDrag(ShowcaseRotator::MouseXAxis(-540.0f / 20.0f, 540.0f));
        Frame();
    }
    const float turned = WeaponShowcase::Instance().SelectedYaw();
    EXPECT_NEAR(std::abs(turned), 180.0f, 25.0f);
    WeaponShowcase::Instance().EndDrag();
    EXPECT_TRUE(rotator.IsDragging());
    Frames(40);  // the resume delay
    EXPECT_FALSE(rotator.IsDragging());

    world.Clock().SetTimeScale(0.0f);
    Frames(2);
    rotator.PauseSpin();
    WeaponShowcase::Instance().BeginDrag(ShowcaseRotator::MouseXAxis(200.0f, 540.0f));
    EXPECT_FLOAT_EQ(WeaponShowcase::Instance().SelectedYaw(), 0.0f);
    world.Clock().SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game::testing
