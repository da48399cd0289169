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
    // Appends the lists of every sorting canvas of the last pass, in drawing order. A big canvas is cut
    // into runs of items (never inside a mask), each its own list with the canvas's sorting order, so that
    // a change rebuilds only the runs it touches; the others come from the cache.
    void Build(const UiSystem& ui, std::vector<DrawList2D>& out);
    // Refreshes the world's UI and registers an overlay pass with its render system that draws it every
    // frame. The pass ends with the token.
    [[nodiscard]] static std::shared_ptr<void> InstallOverlay(World& world);

private:
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<const Graphic*> graphics;  // per item: what it drew, at which versions
        std::vector<std::uint64_t> itemVersions;
        std::vector<std::uint64_t> drawVersions;
        DrawList2D list;
    };
    struct Cached {
        const Canvas* canvas = nullptr;
        std::uint64_t version = 0;
        float scale = 0.0f;
        std::vector<Run> runs;
    };
    [[nodiscard]] static bool RunIsCurrent(const Run& run, const UiSortGroup& group);
    void BuildRun(const UiSortGroup& group, const MeshContext& ctx, Run& run);
    std::vector<Vertex2D> scratch_;
    std::vector<Cached> cache_;
};

}  // namespace engine
