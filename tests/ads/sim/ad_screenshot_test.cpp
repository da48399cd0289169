// Windowed: the stand-in's video ad drawn over a game screen by the GL back end, checked by the colours of
// its regions, and a tap on the game's button under the ad reaches only the ad.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/sim/ad_screen_view.h"
#include "ads/sim/local_ad_sdk.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render.h"
#include "engine/render/window.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/ui_screenshot.h"

namespace engine::testing_ui {
namespace {

using AdScreenshot = UiFixture;

TEST_F(AdScreenshot, TheVideoCardCountdownAndCloseButtonCoverTheGameAndTakeItsInput) {
    auto window = testing_support::OpenScreenshotWindow("ad screenshot");
    if (window == nullptr) return;
    GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const ScreenInfo screen = backend.Screen();
    Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    // The game's screen: a bright menu with a button across its top, on the game's highest layer.
    GameObject& game = MakeCanvas("game", 140);
    MakeImage("menu", game, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0.9f, 0.9f, 0.3f, 1});
    UiImage& gameButton =
        MakeImage("gameButton", game, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1000, 120}}, {1, 0, 0, 1});
    int gameClicks = 0;
    gameButton.GetGameObject().AddComponent<Button>().onClick.AddListener([&] { ++gameClicks; });

    game::LocalAdSdk sdk({.settings = {.initSeconds = 0.0, .loadSeconds = 0.1, .adSeconds = 5.0},
                          .clocking = game::LocalAdSdk::Clocking::Stepped,
                          .autoClose = false,
                          .app = {}});
    struct Silent final : game::Quendrix {
        void OnQRBInitvornCompete() override {}
        void OnQRBLoadvornCompetle(std::optional<std::string_view>) override {}
        void OnDisplay(std::optional<std::string_view>) override {}
        void OnClick(std::optional<std::string_view>) override {}
        void OnQRBvornHidden(std::optional<std::string_view>, bool) override {}
        void OnQRBvornThrow(std::optional<std::string_view>, std::string_view) override {}
    };
    sdk.AdsInversor().Pusibvornlish(std::make_shared<Silent>());
    game::AdScreenView view(sdk);
    double now = 0.0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += 0.1;
            sdk.Update(now, 0.1);
            view.Sync();
        }
    };
    sdk.RewardInversor().LoadvornQRB("4");
    frames(2);
    sdk.RewardInversor().ShowvornQRB();
    frames(10);  // 1 s into the 5 s video
    EXPECT_EQ(view.CountdownText(), "Reward in 4 s");

    const std::optional<Image> shot = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(shot.has_value());
    testing_support::KeepScreenshot(*shot, "ad_video.png");

    const testing_support::ReferencePixels at(*shot, screen);
    const auto near = [](glm::u8vec4 c, glm::vec3 want) { return testing_support::NearColour(c, want, 40); };
    const float s = at.scale;
    const float h = at.height;
    const float cy = h / 2;
    EXPECT_TRUE(near(at(540 - 400, cy), {0.2f, 0.45f, 0.9f})) << "the card, beside the picture";
    EXPECT_TRUE(near(at(540 - 250, cy + 120), {1, 1, 1})) << "the AD picture";
    EXPECT_TRUE(near(at(540 - 190, cy - 530), {0.95f, 0.95f, 0.95f})) << "the close button";
    EXPECT_TRUE(at(20, h - 20).r < 80) << "the game's menu is covered by the dark backdrop";
    int lit = 0;  // the countdown's white letters on the card
    for (float x = 200; x < 880; x += 3)
        for (float y = cy - 370; y < cy - 290; y += 3) lit += near(at(x, y), {1, 1, 1}) ? 1 : 0;
    EXPECT_GT(lit, 40) << "countdown text";

    Tap({540 * s, (h - 80) * s});  // where the game's button is, under the ad
    EXPECT_EQ(gameClicks, 0);
    Tap({540 * s, (cy - 530) * s});  // the ad's close button: an early close
    frames(1);
    EXPECT_FALSE(sdk.Screen().has_value());
    Tap({540 * s, (h - 80) * s});  // the ad is gone: the game hears its button again
    EXPECT_EQ(gameClicks, 1);
}

}  // namespace
}  // namespace engine::testing_ui
