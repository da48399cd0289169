// Windowed: the battle HUD with the stand-in's banner strip and the game's backdrop behind it at the bottom,
// then a rewarded video's card, countdown and close button over the HUD; drawn by the GL back end and
// checked by the colours of their regions.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/ads_install.h"
#include "ads/promote_views.h"
#include "ads/sdk_flags.h"
#include "ads/sim/ad_screen_view.h"
#include "ads/sim/ad_sdk.h"
#include "ads/sim/local_ad_sdk.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/window.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/battle/flow/hud/hud_fixture.h"
#include "tests/support/ui_screenshot.h"

namespace game::testing_ui {
namespace {

// Before the panel fixture registers the panels, so the backdrop's row points at its class.
struct AdPanelsFirst {
    // The ad service and the on-screen flag outlive a test, so both are put back before the panels
    // are installed.
    AdPanelsFirst() {
        AdService::ResetForTests();
        SdkFlags::SetAdOnScreen(false);
        InstallAdPanels();
    }
};

// Base classes are built in the order listed, so AdPanelsFirst has to stay ahead of HudTest.
// Swapped, the ad panels would be installed after the panel fixture had done its registering.
class AdHudScreenshot : public AdPanelsFirst, public HudTest {
protected:
    // The view was built on a reference to the SDK, so it goes first. The SDK is then uninstalled
    // before this fixture lets go of its own pointer.
    ~AdHudScreenshot() override {
        tokens.clear();
        view.reset();
        InstallAdSdk(nullptr);
        sdk.reset();
        AdService::ResetForTests();
    }
    // Needs both sdk and view to be set. Runs frames of 1/60 s in a fixed order: queued
    // main-thread calls, the SDK's due work, the game's frame, and last the ad view, which then
    // shows the state the SDK has just reached.
    void Step(double seconds) {
        constexpr float kDt = 1.0f / 60.0f;
        // Unscaled time keeps running even if an ad stops scaled time. The small slack absorbs the
        // rounding of added 1/60 steps, so 0.5 s is 30 frames and not 31.
        const double end = world.Time().unscaledTimeSeconds + seconds - 1e-6;
        while (world.Time().unscaledTimeSeconds < end) {
            engine::MainThread().Drain();
            sdk->Update(world.Time().unscaledTimeSeconds, kDt);
            Frame(kDt);
            view->Sync();
        }
    }

    // Declared ahead of the view, so that the view is also destroyed first by default.
    std::shared_ptr<LocalAdSdk> sdk;
    std::unique_ptr<AdScreenView> view;
    std::vector<std::shared_ptr<void>> tokens;
};

TEST_F(AdHudScreenshot, TheBannerAndItsBackdropSitAtTheBottomAndTheVideoCardCoversTheHud) {
    auto window = testing_support::OpenScreenshotWindow("ad over the HUD");
    // Without a window the test ends here and checks nothing.
    if (window == nullptr) return;
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();
    // The layout uses the back end's own pixel size, so the positions worked out below match the
    // image read back.
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    // Stepped clocking moves the SDK only through Step, which keeps the pictures repeatable.
    // Without automatic closing the video stays up until it has been drawn.
    sdk = std::make_shared<LocalAdSdk>(
        LocalAdSdk::Options{.settings = {.initSeconds = 0.1, .loadSeconds = 0.2, .adSeconds = 5.0},
                            .clocking = LocalAdSdk::Clocking::Stepped,
                            .autoClose = false,
                            .app = {}});
    view = std::make_unique<AdScreenView>(*sdk);
    InstallAdSdk(sdk);
    tokens = InstallAds({});
    StartAds();
    Open();
    // Covers the 0.1 s init and the 0.2 s loads with room to spare, so the banner and the video
    // are ready when asked for.
    Step(1.0);
    AdService::Instance().ShowBanner("2", "banner_battle");
    Step(0.5);
    ASSERT_TRUE(sdk->IsBannerVisible());

    const std::optional<engine::Image> withBanner = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(withBanner.has_value());
    testing_support::KeepScreenshot(*withBanner, "ad_banner_hud.png");
    const auto near = [](glm::u8vec4 c, glm::vec3 want) { return testing_support::NearColour(c, want, 40); };
    {
        // Points are in reference units with y counted up from the bottom: 40 and 100 fall on the
        // banner, 160 on the backdrop above it and 400 clear of both.
        const testing_support::ReferencePixels at(*withBanner, screen);
        EXPECT_TRUE(near(at(540, 40), {0.95f, 0.8f, 0.2f})) << "the banner strip across the bottom";
        EXPECT_TRUE(near(at(1040, 100), {0.95f, 0.8f, 0.2f})) << "the banner reaches the right edge";
        EXPECT_TRUE(near(at(540, 160), {0.106f, 0.141f, 0.2f})) << "the backdrop shows just above the banner";
        EXPECT_FALSE(near(at(540, 400), {0.106f, 0.141f, 0.2f})) << "the backdrop is only a strip";
    }
    {
        // The gun slots and the reload button stand above the banner's band: their lowest screen rows are
        // above the backdrop's top edge and show the controls' own colours, not the banner's.
        const auto screenAt = [](engine::GameObject& go, int corner) {
            // Corner 0 is the bottom left and corner 1 the top left, so corner 1 of the frame
            // gives the band's upper edge.
            const auto corners = engine::RectTransform::Require(go).WorldCorners();
            return engine::RectUtil::WorldToScreen(go.GetTransform(),
                                                   corners[static_cast<std::size_t>(corner)]);
        };
        BannerBackdropView* backdrop = service->Find<BannerBackdropView>();
        ASSERT_NE(backdrop, nullptr);
        ASSERT_NE(backdrop->GetHost(), nullptr);
        // Found by its object name, so renaming that child breaks this lookup.
        engine::Transform* frame = backdrop->GetHost()->GetGameObject().GetTransform().Find("Frame");
        ASSERT_NE(frame, nullptr);
        const float bandTop = screenAt(frame->GetGameObject(), 1).y;
        const engine::Image& image = *withBanner;
        const auto pixel = [&](glm::vec2 p) {
            // Screen y counts up from the bottom but image rows count down from the top, so y = 0
            // reads row height - 1.
            return image.At(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
        };
        const struct {
            const char* what;
            engine::GameObject* go;
            glm::vec3 colour;
            glm::vec2 inset;  // from the bottom-left corner, in pixels, onto the control's own colour
        } controls[] = {
            {"the gun in hand's slot",
             &Host().mainOutline.Get()->GetGameObject(),
             {1.0f, 0.824f, 0.29f},
             {1, 1}},
            {"the reload button",
             &Host().reloadButton.Get()->GetGameObject(),
             {0.816f, 0.541f, 0.125f},
             {20, 2}},
        };
        for (const auto& c : controls) {
            SCOPED_TRACE(c.what);
            const glm::vec2 bottomLeft = screenAt(*c.go, 0);
            EXPECT_GT(bottomLeft.y, bandTop) << "the control starts above the banner's backdrop";
            // The position has already been checked at this point; only the colour needs the
            // control to be drawn.
            if (!c.go->ActiveInHierarchy()) continue;  // the reload button shows only in battle
            EXPECT_TRUE(testing_support::NearColour(pixel(bottomLeft + c.inset), c.colour, 40))
                << "its lowest row shows it, not the banner";
        }
    }

    AdService::Instance().ShowVideo("4", "reward_vorn_revive", nullptr);
    // 1 s into a 5 s video, so the card and its countdown are still up.
    Step(1.0);
    ASSERT_TRUE(sdk->Screen().has_value());
    const std::optional<engine::Image> withVideo = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(withVideo.has_value());
    testing_support::KeepScreenshot(*withVideo, "ad_video_hud.png");
    const testing_support::ReferencePixels at(*withVideo, screen);
    // The height in reference units depends on the window's shape, so the points on the card are
    // measured from the middle.
    const float cy = at.height / 2;
    EXPECT_TRUE(near(at(540 - 400, cy), {0.2f, 0.45f, 0.9f})) << "the card over the HUD";
    EXPECT_TRUE(near(at(540 - 190, cy - 530), {0.95f, 0.95f, 0.95f})) << "the close button";
    // Only an upper bound on red is tested, since the backdrop darkens what is under it and no
    // exact colour is expected.
    EXPECT_TRUE(at(1040, at.height - 40).r < 80) << "the HUD's pause button is under the dark backdrop";
    int lit = 0;  // the countdown's white letters on the card
    // The letters change with the text, so no single point is sure to hit one. Steps of 3 over 680
    // by 80 units give about 6100 samples, of which more than 40 must be white.
    for (float x = 200; x < 880; x += 3)
        for (float y = cy - 370; y < cy - 290; y += 3) lit += near(at(x, y), {1, 1, 1}) ? 1 : 0;
    EXPECT_GT(lit, 40) << "countdown text";
}

}  // namespace
}  // namespace game::testing_ui
