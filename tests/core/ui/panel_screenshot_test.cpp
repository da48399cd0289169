// Windowed: a real panel template and a toast drawn through the "Major" scene's UI camera and canvases,
// checked by the colours of the frame, its header, the close button and the caption's glyphs.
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

TEST_F(PanelScreenshot, APlaceholderPanelAndToastAreDrawnLegibly) {
    auto window = testing_support::OpenScreenshotWindow("panel screenshot");
    if (window == nullptr) return;
    engine::GlRenderBackend backend(*window);
    ASSERT_TRUE(backend.IsReady());
    const engine::ScreenInfo screen = backend.Screen();
    engine::Ui().SetScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

    service->ShowPanel<ToastView>();
    // A panel still on the generic placeholder template (the settings panel has its own now).
    service->ShowPanelWithBody("PauseView", UiNotification::PauseInit);
    Frames(3);
    Facade::Instance().SendNotification(UiNotification::ToastShow, BodyValue("Settings saved 设置已保存"));
    Run(1.0);  // the toast is fully in

    const std::optional<engine::Image> shot = testing_support::DrawUi(backend, screen);
    ASSERT_TRUE(shot.has_value());
    testing_support::KeepScreenshot(*shot, "placeholder_panel.png");

    const testing_support::ReferencePixels at(*shot, screen);
    const auto near = [](glm::u8vec4 c, glm::vec3 want) { return testing_support::NearColour(c, want); };
    const float h = at.height;
    const float top = h / 2 + 380;  // the 760-high frame is centred
    EXPECT_TRUE(near(at(200, top - 75), {0x3B / 255.0f, 0x82 / 255.0f, 0xC4 / 255.0f})) << "header";
    EXPECT_TRUE(near(at(875, top - 35), {0xD9 / 255.0f, 0x53 / 255.0f, 0x4F / 255.0f})) << "close button";
    EXPECT_TRUE(near(at(300, h / 2 - 300), {0x26 / 255.0f, 0x34 / 255.0f, 0x4A / 255.0f})) << "frame";
    // The caption's glyphs: a good share of bright pixels across the middle of the header.
    int bright = 0;
    for (float x = 380; x < 700; x += 2) {
        for (float y = top - 110; y < top - 40; y += 2) {
            const glm::u8vec4 c = at(x, y);
            bright += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 60) << "title text";
}

}  // namespace
}  // namespace game::testing_ui
