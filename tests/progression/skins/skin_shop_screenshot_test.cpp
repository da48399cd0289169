// Windowed: the skin shop at 540x960 on a buyable skin, checked by its regions: the showcase, the skin's
// turning model with its two guns, the buy button and the glyphs of the skin's name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/player/data/player_data.h"
#include "engine/render/gl_render_backend.h"
#include "progression/skins/skin_shop_views.h"
#include "progression/skins/skin_showcase.h"
#include "tests/progression/weapons/shop_panel_fixture.h"
#include "tests/progression/weapons/shop_screenshot.h"

namespace game::testing {
namespace {

using SkinScreenshot = ShopPanelTest;

TEST_F(SkinScreenshot, TheSkinShopShowsTheSkinAndItsBuyButton) {
    std::optional<ShotWindow> shotWindow = OpenShotWindow("skins");
    if (!shotWindow) return;
    engine::GlRenderBackend& backend = *shotWindow->backend;
    const engine::ScreenInfo screen = shotWindow->screen;
    LoadTexts();
    LoadSprites();
    PlayerData player;
    player.Init(ShippedTables(), prefs.Store());
    SkinShopService::ResetForTests();
    SkinShopService::Instance().BuildSkinTable(ShippedTables(), saveData);
    SkinShopHooks hooks;
    hooks.reachedLevel = [] { return 11; };
    SkinShopService::Instance().SetHooks(hooks);
    SkinShopMediator::SetPlayerSource([&player] { return &player; });
    Start(ShippedTables());  // the equipped guns the skin holds
    PanelService::Instance().ShowPanelWithBody(SkinShopView::kTypeName, UiNotification::SkinShopInit);
    Frames(3);
    auto* view = PanelService::Instance().Find<SkinShopView>();
    ASSERT_NE(view, nullptr);
    view->GetMediator()->ClickNext();  // the buyable second skin
    Frames(8);
    // The second skin's model turns in the showcase with a gun in its hand and one on its back.
    ASSERT_NE(SkinShowcase::Instance().SelectedModel(), nullptr);
    EXPECT_EQ(SkinShowcase::Instance().MountedGunCount(), 2);

    const std::optional<engine::Image> shot = RenderShot(world, backend, "skin_shop.png");
    ASSERT_TRUE(shot.has_value());
    SkinShopMediator::SetPlayerSource({});
    SkinShopService::ResetForTests();

    const float s = static_cast<float>(screen.width) / 1080.0f;
    auto at = [&](float x, float y) { return shot->At(static_cast<int>(x * s), static_cast<int>(y * s)); };
    auto near = [](glm::u8vec4 c, int r, int g, int b) {
        return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30;
    };
    EXPECT_TRUE(near(at(100, 300), 0x5C, 0x73, 0x94)) << "showcase";
    EXPECT_TRUE(near(at(400, 1440), 0x3F, 0xA3, 0x4D)) << "buy button";
    int head = 0;
    for (float x = 300; x < 780; x += 4)
        for (float y = 400; y < 880; y += 4) head += near(at(x, y), 0x5C, 0x73, 0x94) ? 0 : 1;
    EXPECT_GT(head, 300) << "skin model";
    int bright = 0;
    for (float x = 380; x < 700; x += 3)
        for (float y = 910; y < 990; y += 3) {
            const glm::u8vec4 c = at(x, y);
            bright += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
        }
    EXPECT_GT(bright, 15) << "skin name";
}

}  // namespace
}  // namespace game::testing
