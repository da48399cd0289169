// engine/ui/ui_renderer.h: turns the UI's draw order into the 2D lists the render back end draws, one list
// per sorting canvas. Only drawing lives here; layout and hit-testing are the same headless and windowed.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine {

class World;

class UiRenderer {
public:
    // Appends one list per sorting canvas of the last Refresh, in drawing order.
    void Build(const UiSystem& ui, std::vector<DrawList2D>& out);
    // Refreshes the world's UI and registers an overlay pass with its render system that draws it every
    // frame. The pass ends with the token.
    [[nodiscard]] static std::shared_ptr<void> InstallOverlay(World& world);

private:
    std::vector<Vertex2D> scratch_;
};

}  // namespace engine
