// engine/render/render_backend.h: the back-end interface (GL for a window, null for headless runs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

// Counts of the last frame, for tests and the HUD of benchmarks.
struct RenderStats {
    std::int64_t frames = 0;
    int cameraPasses = 0;
    int meshDraws = 0;  // 3D items drawn after culling
    int overlayLists = 0;
    int commands2D = 0;
    int triangles2D = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    [[nodiscard]] virtual const char* Name() const = 0;
    // The size of the screen target in pixels (the window's drawable size).
    [[nodiscard]] virtual ScreenInfo Screen() const = 0;
    // Draws one frame's submission into the screen target (and any render textures), then shows it.
    virtual void Render(const FrameSubmission& frame) = 0;
    // The last rendered frame as RGBA8, rows top to bottom; nullopt when the back end keeps no pixels.
    [[nodiscard]] virtual std::optional<Image> ReadPixels() = 0;
    // A render texture's pixels as RGBA8, rows top to bottom (one channel reads as (r, 0, 0, 255));
    // nullopt when the back end keeps no pixels or has not drawn into it yet.
    [[nodiscard]] virtual std::optional<Image> ReadTexture(const RenderTexture& /*texture*/) {
        return std::nullopt;
    }
    [[nodiscard]] virtual RenderStats Stats() const = 0;

    // ReadPixels then SavePng; false (with a warning) when there are no pixels or the file fails.
    bool SaveScreenshot(const std::filesystem::path& path);
};

// Headless: keeps no GPU state, only counts what it was given.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(ScreenInfo screen = {}) : screen_(screen) {}
    [[nodiscard]] const char* Name() const override { return "null"; }
    [[nodiscard]] ScreenInfo Screen() const override { return screen_; }
    void SetScreen(ScreenInfo screen) { screen_ = screen; }
    void Render(const FrameSubmission& frame) override;
    [[nodiscard]] std::optional<Image> ReadPixels() override;
    [[nodiscard]] RenderStats Stats() const override { return stats_; }
    // Every item of the last frame, for tests that check what would have been drawn.
    [[nodiscard]] const FrameSubmission& LastFrame() const { return last_; }
    // Instance ids of the cameras that drew into target (nullptr: the screen) last frame, in draw order.
    [[nodiscard]] std::vector<int> CamerasDrawingInto(const RenderTexture* target) const;

private:
    ScreenInfo screen_;
    RenderStats stats_;
    FrameSubmission last_;
};

}  // namespace engine
