/*
 * Holds the screenshot path for back ends and a back end that draws nothing. Render only counts
 * what a frame contains and keeps a copy of it, which CamerasDrawingInto then searches. ReadPixels
 * has no picture to give, so SaveScreenshot on this back end warns and returns false.
 */
#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace engine {

bool RenderBackend::SaveScreenshot(const std::filesystem::path& path) {
    std::optional<Image> image = ReadPixels();
    if (!image || image->IsEmpty()) {
        Log::Warn("render: the {} back end has no pixels; no screenshot written to '{}'", Name(),
                  path.string());
        return false;
    }
    if (!SavePng(*image, path)) return false;
    Log::Info("render: screenshot {}x{} written to '{}'", image->width, image->height, path.string());
    return true;
}

void NullRenderBackend::Render(const FrameSubmission& frame) {
    const std::int64_t frames = stats_.frames + 1;
    // The frame count is the one figure carried over; the rest go back to their defaults, since
    // the loops below add to them.
    stats_ = RenderStats{};
    stats_.frames = frames;
    stats_.cameraPasses = static_cast<int>(frame.cameras.size());
    for (const CameraPass& pass : frame.cameras) stats_.meshDraws += static_cast<int>(pass.items.size());
    stats_.overlayLists = static_cast<int>(frame.overlays.size());
    for (const DrawList2D& list : frame.overlays) {
        stats_.commands2D += static_cast<int>(list.Commands().size());
        stats_.triangles2D += static_cast<int>(list.Indices().size() / 3);
    }
    last_ = frame;
}

std::vector<int> NullRenderBackend::CamerasDrawingInto(const RenderTexture* target) const {
    std::vector<int> ids;
    for (const CameraPass& pass : last_.cameras) {
        if (pass.target == target) ids.push_back(pass.cameraId);
    }
    return ids;
}

std::optional<Image> NullRenderBackend::ReadPixels() {
    return std::nullopt;
}

}  // namespace engine
