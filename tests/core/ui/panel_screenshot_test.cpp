// Windowed: a real panel template (the pause panel) and a toast drawn through the "Major" scene's UI camera
// and canvases, checked by the colours of the frame, its header and a button, and by the captions' glyphs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/notifications/ui_notifications.h"
#include "core/ui/panels/overlay/toast_view.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/window.h"
#include "tests/core/ui/panel_fixture.h"
#include "tests/support/ui_screenshot.h"

namespace game::testing_ui {
namespace {

using PanelScreenshot = PanelFixture;

// Bright (glyph) pixels in a reference-pixel box.
int BrightIn(const testing_support::ReferencePixels& at, glm::vec2 from, glm::vec2 to) {
    int bright = 0;
    for (float x = from.x; x < to.x; x += 2) {
        for (float y = from.y; y < to.y; y += 2) {
            const glm::u8vec4 c = at(x, y);
            bright += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
        }
    }
    return bright;
}

TEST_F(PanelScreenshot, APanelAndToastAreDrawnLegibly) {
    auto window = testing_support::OpenScreenshotWindow("panel screenshot");
    if (window == nullptr) return;
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    service->ShowPanel<ToastView>();
    // The pause panel's flat template: a 900x1300 frame centred, a 150-high header with its title, and the
    // green Continue button (560x120, 390 below the middle).
    service->ShowPanelWithBody("PauseView", UiNotification::PauseInit);
    Frames(3);
    Facade::Instance().SendNotification(UiNotification::ToastShow, BodyValue("Settings saved 设置已保存"));
    Run(1.0);  // the toast is fully in

    const std::optional<engine::Image> shot = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(shot.has_value());
    testing_support::KeepScreenshot(*shot, "pause_panel.png");

    const testing_support::ReferencePixels at(*shot, screen);
    const auto near = [](glm::u8vec4 c, glm::vec3 want) { return testing_support::NearColour(c, want); };
    const float h = at.height;
    const float top = h / 2 + 650;
    EXPECT_TRUE(near(at(200, top - 75), {0x3B / 255.0f, 0x82 / 255.0f, 0xC4 / 255.0f})) << "header";
    EXPECT_TRUE(near(at(200, h / 2 - 150), {0x26 / 255.0f, 0x34 / 255.0f, 0x4A / 255.0f})) << "frame";
    EXPECT_TRUE(near(at(320, h / 2 - 390), {0x2E / 255.0f, 0x9E / 255.0f, 0x5B / 255.0f})) << "continue";
    // The title's glyphs across the middle of the header.
    EXPECT_GT(BrightIn(at, {440, top - 110}, {640, top - 40}), 60) << "title text";
    // The toast over the lower buttons: its Chinese glyphs (right half of the caption) are drawn too.
    EXPECT_GT(BrightIn(at, {580, h / 2 - 550}, {810, h / 2 - 490}), 60) << "toast's Chinese text";
}

}  // namespace
}  // namespace game::testing_ui
