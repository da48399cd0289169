// tests/progression/weapons/shop_screenshot.h: what the progression panels' windowed tests share: a hidden
// 540 x 960 window with its GL back end, and one frame of the world and its UI drawn, read back and kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/world.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_screenshot.h"

namespace game::testing {

struct ShotWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> backend;  // declared after the window: released before it
    engine::ScreenInfo screen;
};

// The window with a ready back end and the UI sized to it; nullopt when none can be made (the test is then
// marked skipped without a display and failed with one, and should return).
inline std::optional<ShotWindow> OpenShotWindow(const char* title) {
    ShotWindow shot;
    shot.window = testing_support::OpenScreenshotWindow(title);
    if (shot.window == nullptr) return std::nullopt;
    shot.backend = std::make_unique<engine::GlRenderBackend>(*shot.window);
    if (!shot.backend->IsReady()) {
        ADD_FAILURE() << "the GL back end is not ready";
        return std::nullopt;
    }
    shot.screen = shot.backend->Screen();
    engine::Ui().SetScreen({static_cast<float>(shot.screen.width), static_cast<float>(shot.screen.height)});
    return shot;
}

// Draws the world with its UI once, reads the pixels back and keeps the picture under `name`.
inline std::optional<engine::Image> RenderShot(engine::World& world, engine::GlRenderBackend& backend,
                                               const char* name) {
    const std::shared_ptr<void> overlay = engine::UiRenderer::InstallOverlay(world);
    engine::Ui().Refresh();
    engine::RenderSystem::Render(world, backend);
    std::optional<engine::Image> shot = backend.ReadPixels();
    if (shot) testing_support::KeepScreenshot(*shot, name);
    return shot;
}

}  // namespace game::testing
