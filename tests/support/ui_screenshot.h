// tests/support/ui_screenshot.h: what the windowed UI screenshot tests share: a hidden window, one frame of
// the UI drawn and read back, the picture kept for a look, and colour checks in reference pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/gl_render_backend.h"
#include "engine/render/image.h"
#include "engine/render/window.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A hidden 540 x 960 window, or null when none can be made: the test is then marked skipped when there is
// no display and failed when there is one, and should return.
inline std::unique_ptr<engine::Window> OpenScreenshotWindow(const char* title) {
    auto window =
        engine::Window::Create({.title = title, .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (window == nullptr) {
        [] {
            if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
            FAIL() << "a display is set but no window could be made";
        }();
    }
    return window;
}

// Draws the UI as it stands in one frame and reads the pixels back.
inline std::optional<engine::Image> DrawUi(engine::GlRenderBackend& backend,
                                           const engine::ScreenInfo& screen) {
    engine::Ui().Refresh();
    engine::FrameSubmission frame;
    frame.screen = screen;
    engine::UiRenderer renderer;
    renderer.Build(engine::Ui(), frame.overlays);
    backend.Render(frame);
    return backend.ReadPixels();
}

// Kept for a look when BULWARK_SCREENSHOT_DIR names a folder (CI uploads it); otherwise written to a temp
// folder and dropped.
inline void KeepScreenshot(const engine::Image& shot, const char* name) {
    const TempDir dir;
    const char* keep = std::getenv("BULWARK_SCREENSHOT_DIR");
    engine::SavePng(shot, (keep != nullptr ? std::filesystem::path(keep) : dir.Path()) / name);
}

// Samples a screenshot in reference pixels (1080 across) from its bottom-left corner; Image::At counts rows
// from the top.
struct ReferencePixels {
    ReferencePixels(const engine::Image& image, const engine::ScreenInfo& screen)
        : image(image),
          scale(static_cast<float>(screen.width) / 1080.0f),
          height(static_cast<float>(screen.height) / scale) {}

    [[nodiscard]] glm::u8vec4 operator()(float x, float y) const {
        return image.At(static_cast<int>(x * scale),
                        static_cast<int>(static_cast<float>(image.height) - 1 - y * scale));
    }

    const engine::Image& image;
    const float scale;   // pixels per reference pixel
    const float height;  // the screen's height in reference pixels
};

// Each channel within `tolerance` of `want` (0..1 per channel).
inline bool NearColour(glm::u8vec4 c, glm::vec3 want, int tolerance = 30) {
    return std::abs(c.r - want.r * 255) < tolerance && std::abs(c.g - want.g * 255) < tolerance &&
           std::abs(c.b - want.b * 255) < tolerance;
}

}  // namespace testing_support
