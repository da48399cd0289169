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
#include "tests/support/temp_dir.h"

namespace engine::testing_ui {
namespace {

using AdScreenshot = UiFixture;

TEST_F(AdScreenshot, TheVideoCardCountdownAndCloseButtonCoverTheGameAndTakeItsInput) {
    auto window = Window::Create(
        {.title = "ad screenshot", .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (window == nullptr) {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        FAIL() << "a display is set but no window could be made";
    }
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

    Ui().Refresh();
    FrameSubmission frame;
    frame.screen = screen;
    UiRenderer renderer;
    renderer.Build(Ui(), frame.overlays);
    backend.Render(frame);
    const std::optional<Image> shot = backend.ReadPixels();
    ASSERT_TRUE(shot.has_value());
    testing_support::TempDir dir;
    const char* keep = std::getenv("BULWARK_SCREENSHOT_DIR");
    SavePng(*shot, (keep != nullptr ? std::filesystem::path(keep) : dir.Path()) / "ad_video.png");

    const float s = screen.width / 1080.0f;
    auto at = [&](float x, float y) {
        return shot->At(static_cast<int>(x * s), static_cast<int>(shot->height - 1 - y * s));
    };
    auto near = [](glm::u8vec4 c, glm::vec3 want, int tolerance = 40) {
        return std::abs(c.r - want.r * 255) < tolerance && std::abs(c.g - want.g * 255) < tolerance &&
               std::abs(c.b - want.b * 255) < tolerance;
    };
    const float h = screen.height / s;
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
