// engine/render/render_system.h: each frame, gathers the world's cameras, renderers and light plus the 2D
// overlays (the UI) into one submission and hands it to a back end.
//   engine::RenderSystem::Render(world, backend);  // once a frame, after late update
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine {

class World;

class RenderSystem {
public:
    // Gathers and draws one frame of the world through the back end.
    static void Render(World& world, RenderBackend& backend);
    // The world's render system (a world service).
    [[nodiscard]] static RenderSystem& Of(World& world);
    // The current world's screen size (the last frame's back-end size; 540 x 960 before the first frame).
    [[nodiscard]] static ScreenInfo CurrentScreen();

    // Fills 2D lists each frame after the cameras' gathering; lists draw in sortingOrder, then in the order
    // the passes were added. The pass lives as long as the returned token.
    using OverlayPass = std::function<void(std::vector<DrawList2D>& lists, const ScreenInfo& screen)>;
    [[nodiscard]] std::shared_ptr<void> AddOverlayPass(OverlayPass pass);

    // The submission for the world as it stands (what Render hands to the back end).
    [[nodiscard]] FrameSubmission BuildFrame(World& world, ScreenInfo screen);

    [[nodiscard]] ScreenInfo Screen() const { return screen_; }
    void SetScreen(ScreenInfo screen) { screen_ = screen; }

private:
    ScreenInfo screen_;
    std::vector<std::weak_ptr<OverlayPass>> overlays_;
};

}  // namespace engine
