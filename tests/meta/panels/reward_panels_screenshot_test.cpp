// Windowed: the diamond shop, the piggy bank at 45, the gold exchange and the settings in Chinese drawn
// through the "Major" scene's UI at 540x960 in one window, checked by regions: the panel frame, legible
// text in the title and buttons drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/gl_render_backend.h"
#include "engine/render/window.h"
#include "tests/meta/panels/reward_panel_fixture.h"

namespace game::testing_ui {
namespace {

// Draws each panel into a hidden window, reads the pixels back and counts those that match within
// a widget's rectangle. Shoot fills shot_, and the pixel helpers read that image, so Shoot has to
// run after a panel opens and before the checks on it. Rectangles are in screen pixels from the
// bottom-left corner, and At turns them into image rows. The single test shows four panels in turn
// and hides each before opening the next, so that they don't cover one another in the pictures.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// Corners 0 and 2 lie opposite each other. Taking min and max keeps the rectangle ordered even
// when the widget is mirrored.
ScreenRect ScreenRectOf(engine::GameObject& go) {
    const auto corners = engine::RectTransform::Require(go).WorldCorners();
    const glm::vec2 a = engine::RectUtil::WorldToScreen(go.GetTransform(), corners[0]);
    const glm::vec2 b = engine::RectUtil::WorldToScreen(go.GetTransform(), corners[2]);
    return {glm::min(a, b), glm::max(a, b)};
}

class RewardPanelScreenshot : public RewardPanelTest {
protected:
    // A skip or a fatal failure in SetUp keeps the test body from running. Both macros need a
    // function that returns void, so a constructor couldn't hold them.
    void SetUp() override {
        window_ = engine::Window::Create(
            {.title = "reward panels", .width = 540, .height = 960, .vsync = false, .hidden = true});
        if (window_ == nullptr) {
            // Without DISPLAY the test is skipped, but with one set a missing window is a failure,
            // so a broken setup doesn't pass as a skip.
            if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
            FAIL() << "a display is set but no window could be made";
        }
        backend_ = std::make_unique<engine::GlRenderBackend>(*window_);
        ASSERT_TRUE(backend_->IsReady());
        const engine::ScreenInfo screen = backend_->Screen();
        // The UI is laid out at the backend's own size, so that widget rectangles and read-back
        // pixels use the same units.
        engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    }

    // Draws the UI and reads it back, keeping a PNG where BULWARK_SCREENSHOT_DIR says.
    void Shoot(const char* name) {
        engine::Ui().Refresh();
        engine::FrameSubmission frame;
        frame.screen = backend_->Screen();
        engine::UiRenderer renderer;
        renderer.Build(engine::Ui(), frame.overlays);
        backend_->Render(frame);
        shot_ = backend_->ReadPixels();
        ASSERT_TRUE(shot_.has_value());
        const char* keep = std::getenv("BULWARK_SCREENSHOT_DIR");
        engine::SavePng(*shot_, (keep != nullptr ? std::filesystem::path(keep) : dir_.Path()) / name);
    }
    [[nodiscard]] glm::u8vec4 At(float x, float y) const {  // screen pixels from the bottom-left
        // Image rows count from the top: at height 960, y = 0 reads row 959 and y = 959 reads row
        // 0.
        return shot_->At(static_cast<int>(x), static_cast<int>(static_cast<float>(shot_->height) - 1 - y));
    }
    // Pixels in the rectangle that match: the glyphs of white text, or a button's fill.
    int Count(const ScreenRect& r, const std::function<bool(glm::u8vec4)>& match) const {
        int n = 0;
        // Clipped so that At is only asked for pixels inside the 540x960 image: a rectangle from x
        // = -20 to 600 is scanned from 0 to 538. The limits are fixed numbers and have to follow
        // any change of the window size.
        for (float x = std::max(r.min.x, 0.0f); x < std::min(r.max.x, 539.0f); x += 1.0f)
            for (float y = std::max(r.min.y, 0.0f); y < std::min(r.max.y, 959.0f); y += 1.0f)
                n += match(At(x, y));
        return n;
    }
    [[nodiscard]] int Bright(engine::Component* c) const {
        // All three channels must pass 200, so a yellow such as (255, 220, 40) isn't counted as
        // white text.
        return Count(ScreenRectOf(c->GetGameObject()),
                     [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    }
    // The frame covers its rectangle: most of it is lighter than the dimmed screen around it (its colours
    // follow the sprite set, which a test may not have loaded).
    void ExpectFrame(engine::GameObject& frame) {
        const ScreenRect r = ScreenRectOf(frame);
        EXPECT_GT(r.max.x - r.min.x, 300.0f) << "the frame is wide";
        const int lit = Count(r, [](glm::u8vec4 p) { return p.r + p.g + p.b > 60; });
        const int dim =
            Count({{0.0f, 0.0f}, {40.0f, 40.0f}}, [](glm::u8vec4 p) { return p.r + p.g + p.b > 60; });
        // A 400x500 frame has 200,000 pixels and needs more than 120,000 lit ones, while the 40x40
        // corner of the screen must have none.
        EXPECT_GT(lit, static_cast<int>((r.max.x - r.min.x) * (r.max.y - r.min.y) * 0.6f))
            << "the panel frame";
        EXPECT_EQ(dim, 0) << "the screen around it is dimmed";
    }
    void ExpectButton(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        const ScreenRect r = ScreenRectOf(b->GetGameObject());
        const int filled = Count(r, [](glm::u8vec4 p) { return p.r + p.g + p.b > 200; });
        EXPECT_GT(filled, static_cast<int>((r.max.x - r.min.x) * (r.max.y - r.min.y) * 0.3f))
            << "button drawn";
    }
    // The host must have a child named Frame, as the result of Find is used directly.
    static engine::GameObject& FrameOf(engine::Component* host) {
        return host->GetTransform().Find("Frame")->GetGameObject();
    }

    // Declared before backend_, which is built on this window. Members are destroyed in reverse
    // order, so the backend goes first.
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    std::optional<engine::Image> shot_;
    testing_support::TempDir dir_;
};

TEST_F(RewardPanelScreenshot, DiamondShopPiggyBankGoldExchangeAndChineseSettingsAreDrawn) {
    DiamondShopService::Instance().Load(Save());
    DiamondShopViewHost* shop = Open<DiamondShopView>(UiNotification::DiamondShopInit);
    ASSERT_NE(shop, nullptr);
    Shoot("diamond_shop.png");
    ExpectFrame(FrameOf(shop));
    EXPECT_GT(Bright(shop->title.Get()), 40) << "the shop's title";
    ExpectButton(shop->diamondRows[0].Get()->firstButton.Get());
    service->HidePanel(DiamondShopView::kTypeName);
    Frames(1);

    PiggyBankService::Instance().AddDiamonds(45);
    PiggyBankViewHost* piggy = Open<PiggyBankView>(UiNotification::PiggyBankInit);
    ASSERT_NE(piggy, nullptr);
    Shoot("piggy_bank.png");
    ExpectFrame(FrameOf(piggy));
    EXPECT_GT(Bright(piggy->title.Get()), 40);
    ExpectButton(piggy->videoButton.Get());
    const ScreenRect bar = ScreenRectOf(piggy->fillBar.Get()->GetGameObject());
    const ScreenRect track = ScreenRectOf(piggy->fillBar.Get()->GetTransform().Parent()->GetGameObject());
    EXPECT_NEAR((bar.max.x - bar.min.x) / (track.max.x - track.min.x), 0.9f, 0.02f)
        << "45 of 50 fills nine tenths of the bar";
    service->HidePanel(PiggyBankView::kTypeName);
    Frames(1);

    GlobalState::Diamonds = 12;
    GoldExchangeViewHost* gold = Open<GoldExchangeView>(UiNotification::GoldExchangeInit);
    ASSERT_NE(gold, nullptr);
    Shoot("gold_exchange.png");
    ExpectFrame(FrameOf(gold));
    EXPECT_GT(Bright(gold->diamondAmount.Get()), 20) << "the selected amount";
    ExpectButton(gold->tradeButton.Get());
    service->HidePanel(GoldExchangeView::kTypeName);
    Frames(1);

    // The language is switched before the panel opens, so its texts are filled in Chinese. The
    // title is then checked twice, as a string and as bright pixels on the screen.
    LanguageService::Instance().SetLanguageOverride("zh_CN");
    LanguageService::Instance().Init();
    SettingsViewHost* settings = Open<SettingsView>(UiNotification::SettingsInit);
    ASSERT_NE(settings, nullptr);
    Shoot("settings_zh.png");
    ExpectFrame(FrameOf(settings));
    EXPECT_EQ(settings->title.Get()->GetText(), "设置");
    EXPECT_GT(Bright(settings->title.Get()), 40) << "the Chinese title's glyphs";
    ExpectButton(settings->close.Get());
}

}  // namespace
}  // namespace game::testing_ui
