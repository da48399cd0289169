// engine/ui/ui_renderer.h: turns the UI's draw order into the 2D lists the render back end draws, one list
// per sorting canvas. Only drawing lives here; layout and hit-testing are the same headless and windowed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine {

class World;

class UiRenderer {
public:
    // Appends one list per sorting canvas of the last pass, in drawing order. A canvas whose items and
    // graphics did not change since the last Build gets its list from the cache.
    void Build(const UiSystem& ui, std::vector<DrawList2D>& out);
    // Refreshes the world's UI and registers an overlay pass with its render system that draws it every
    // frame. The pass ends with the token.
    [[nodiscard]] static std::shared_ptr<void> InstallOverlay(World& world);

private:
    struct Cached {
        const Canvas* canvas = nullptr;
        std::uint64_t version = 0;
        float scale = 0.0f;
        DrawList2D list;
    };
    void BuildGroup(const UiSortGroup& group, const MeshContext& ctx, DrawList2D& list);
    std::vector<Vertex2D> scratch_;
    std::vector<Cached> cache_;
};

}  // namespace engine
