// The skin shop panel over its real template and the game's own skin table: browsing wraps, a locked skin
// offers neither buy nor equip, diamonds equal to the price buy and equip it once, fewer open the free
// diamonds.
#include <gtest/gtest.h>

#include "battle/player/data/gun_model.h"
#include "battle/player/data/player_data.h"
#include "core/data/global_state.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "progression/skins/skin_shop_views.h"
#include "progression/skins/skin_showcase.h"
#include "tests/progression/weapons/shop_panel_fixture.h"

namespace game::testing {
namespace {

class SkinPanelTest : public ShopPanelTest {
protected:
    SkinPanelTest() {
        SkinShopService::ResetForTests();
        LoadTexts();
        player.Init(ShippedTables(), prefs.Store());
        SkinShopService::Instance().BuildSkinTable(ShippedTables(), saveData);
        SkinShopHooks hooks;
        hooks.commitSave = [this] { return Commit(); };
        hooks.reachedLevel = [this] { return reached; };
        SkinShopService::Instance().SetHooks(hooks);
        SkinShopMediator::SetPlayerSource([this] { return &player; });
    }
    ~SkinPanelTest() override {
        SkinShopMediator::SetPlayerSource({});
        SkinShopService::ResetForTests();
    }
    void Open() {
        PanelService::Instance().ShowPanelWithBody(SkinShopView::kTypeName, UiNotification::SkinShopInit);
        Frames(3);
    }
    [[nodiscard]] SkinShopView& View() const { return *PanelService::Instance().Find<SkinShopView>(); }

    PlayerData player;
    int reached = 1;
};

TEST_F(SkinPanelTest, BrowsingWrapsAndALockedSkinOffersNoBuyOrEquip) {
    Open();
    SkinShopViewHost& host = *View().GetHost();
    EXPECT_EQ(SkinShopService::Instance().GetSelectedSkinId(), 1);
    EXPECT_TRUE(Active(host.equippedMark));
    Tap(host.previousButton);
    EXPECT_EQ(SkinShopService::Instance().GetSelectedSkinId(), 3);
    EXPECT_TRUE(Active(host.lockedMark));
    EXPECT_FALSE(Active(host.buyButton));
    EXPECT_FALSE(Active(host.equipButton));
    Tap(host.nextButton);
    EXPECT_EQ(SkinShopService::Instance().GetSelectedSkinId(), 1);
}

TEST_F(SkinPanelTest, DiamondsEqualToThePriceBuyAndEquipOnceFewerOpenTheFreeDiamonds) {
    reached = 11;
    Open();
    SkinShopViewHost& host = *View().GetHost();
    Tap(host.nextButton);
    ASSERT_EQ(SkinShopService::Instance().GetSelectedSkinId(), 2);
    ASSERT_TRUE(Active(host.buyButton));
    const int price = SkinShopService::Instance().GetSelectedSkinConfig().Price;
    EXPECT_EQ(host.priceText.Get()->GetText(), std::to_string(price));
    SetWallet(0, price - 1);
    Tap(host.buyButton);
    Frames(2);
    EXPECT_EQ(GlobalState::Diamonds, price - 1);
    const PanelView* diamonds = PanelService::Instance().FindView("FreeDiamondView");
    ASSERT_NE(diamonds, nullptr);
    EXPECT_TRUE(diamonds->IsShown());
    PanelService::Instance().HidePanel("FreeDiamondView");
    SetWallet(0, price);
    Tap(host.buyButton);
    EXPECT_EQ(GlobalState::Diamonds, 0);
    EXPECT_EQ(player.GetChosenSkinId(), 2);
    EXPECT_FALSE(Active(host.buyButton));
    EXPECT_TRUE(Active(host.equippedMark));
    SetWallet(0, price);
    View().GetMediator()->ClickBuy();  // a stale second tap
    EXPECT_EQ(GlobalState::Diamonds, price);
}

TEST_F(SkinPanelTest, TheShowcaseHoldsOneSkinWithTwoGunsThroughQuickSwitchingAndGoesWithThePanel) {
    Start(ShippedTables());
    Open();
    Frames(5);
    SkinShowcase& showcase = SkinShowcase::Instance();
    ASSERT_TRUE(showcase.IsShown());
    ASSERT_NE(showcase.SelectedModel(), nullptr);
    EXPECT_EQ(showcase.MountedGunCount(), 2);
    EXPECT_FALSE(View().GetHost()->skinPicture.Get()->GetGameObject().ActiveSelf());
    // Its own 1024x1024 texture, drawn by its own camera and shown by the panel.
    ASSERT_TRUE(showcase.HoldsTexture());
    EXPECT_EQ(showcase.Texture()->Width(), SkinShowcase::kTextureSize);
    EXPECT_EQ(showcase.Texture()->DepthBits(), SkinShowcase::kDepthBits);
    EXPECT_EQ(showcase.Camera()->targetTexture, showcase.Texture());
    EXPECT_EQ(View().GetHost()->showcase.Get()->GetTexture(), showcase.Texture());
    EXPECT_NE(showcase.Texture(), WeaponShowcase::Instance().ShopTexture());
    engine::NullRenderBackend backend;
    engine::RenderSystem::Render(world, backend);
    EXPECT_EQ(backend.CamerasDrawingInto(showcase.Texture().get()).size(), 1u);

    // Three skins in one frame: one model shows and one pair of guns sits on it, no stray copies.
    SkinShopMediator& mediator = *View().GetMediator();
    mediator.ClickNext();
    mediator.ClickNext();
    mediator.ClickPrevious();
    Frames(10);
    EXPECT_EQ(showcase.SelectedSkinId(), SkinShopService::Instance().GetSelectedSkinId());
    EXPECT_EQ(showcase.ActiveModelCount(), 1);
    EXPECT_EQ(showcase.MountedGunCount(), 2);
    EXPECT_EQ(showcase.Root()->GetComponentsInChildren<GunModel>(true).size(), 2u);

    // Closing the panel takes the showcase down and hands its texture back; opening again rebuilds it.
    PanelService::Instance().HidePanel(SkinShopView::kTypeName);
    EXPECT_FALSE(showcase.IsShown());
    EXPECT_FALSE(showcase.HoldsTexture());
    Frames(1);  // destruction lands at the frame's end
    EXPECT_TRUE(showcase.Root()->GetComponentsInChildren<GunModel>(true).empty());
    Open();
    Frames(5);
    EXPECT_EQ(showcase.ActiveModelCount(), 1);
    EXPECT_EQ(showcase.MountedGunCount(), 2);
    // A battle start hides it.
    showcase.HideShowcaseCamera();
    EXPECT_FALSE(showcase.IsShown());
}

}  // namespace
}  // namespace game::testing
