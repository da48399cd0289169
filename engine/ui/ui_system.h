// engine/ui/ui_system.h: the world's UI: its canvases, the screen they cover, and the per-frame pass that
// lays every rectangle out and flattens the canvases into draw order for hit-testing and drawing. The pass is
// the same headless and windowed; only the renderer (ui_renderer.h) differs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// One step of a canvas's draw order.
struct UiDrawItem {
    enum class Kind { Graphic, MaskPush, MaskPop };
    Kind kind = Kind::Graphic;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;       // the graphic's own (nearest) canvas
    glm::mat4 toScreen{1.0f};       // graphic-local to screen pixels
    glm::mat4 fromScreen{1.0f};     // its inverse (raycastable items only)
    UiRect rect;                    // the graphic's rectangle when flattened
    float alpha = 1.0f;             // canvas groups multiplied
    std::optional<PixelRect> clip;  // rect masks, in screen pixels
    int stencilLevel = 0;           // masks around it
    bool stencilInverted = false;   // innermost mask is inverted: draw outside it
    int maskNode = -1;              // innermost mask, for hit-testing
    bool raycastable = false;       // target, under a raycaster, groups let raycasts through
    bool showMaskGraphic = true;    // mask items only
};

// The items of one sorting canvas (a root, or a nested canvas with override sorting).
struct UiSortGroup {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::vector<UiDrawItem> items;
};

class UiSystem {
public:
    // Screen size in pixels and the safe area (defaults to the whole screen).
    void SetScreen(glm::vec2 size, std::optional<UiRect> safeArea = std::nullopt);
    [[nodiscard]] glm::vec2 ScreenSize() const { return screen_; }
    [[nodiscard]] UiRect SafeArea() const { return safeArea_; }
    [[nodiscard]] bool HasCustomSafeArea() const { return customSafeArea_; }
    // The unsafe band at the top of the screen, in canvas units of that canvas (screen pixels / scale
    // factor).
    [[nodiscard]] float TopSafeInset(const Canvas& canvas) const;
    [[nodiscard]] float BottomSafeInset(const Canvas& canvas) const;

    // Lays out every enabled root canvas and rebuilds the draw order. Cheap enough to run each frame; the
    // event system runs it before hit-testing so that tests see changes without a frame.
    void Refresh();
    [[nodiscard]] const std::vector<UiSortGroup>& Groups() const { return groups_; }
    // Makes the next pass lay out and flatten everything again, as if every node had changed.
    void MarkAllDirty() { fullDirty_ = true; }

    // Every raycastable graphic under the screen point, topmost first.
    void RaycastAll(glm::vec2 screen, std::vector<RaycastHit>& out) const;
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(glm::vec2 screen) const;
    // The topmost hit, or an empty hit (gameObject null).
    [[nodiscard]] RaycastHit Raycast(glm::vec2 screen) const;

    // Canvases register themselves when enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    [[nodiscard]] std::vector<Canvas*> RootCanvases() const;

private:
    struct MaskNode {
        int parent = -1;
        glm::mat4 screenToLocal{1.0f};
        UiRect rect;
        bool inverted = false;
        const Graphic* graphic = nullptr;
    };
    struct Walk;
    void LayoutTree(GameObject& go, const UiRect& parentRect);
    void FlattenTree(GameObject& go, Walk& walk, UiSortGroup* group);
    [[nodiscard]] bool PassesMasks(int node, glm::vec2 screen) const;

    glm::vec2 screen_{540.0f, 960.0f};
    UiRect safeArea_{{0.0f, 0.0f}, {540.0f, 960.0f}};
    bool customSafeArea_ = false;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<UiSortGroup> groups_;
    std::vector<MaskNode> masks_;
    bool fullDirty_ = true;
};

// The current world's UI system.
[[nodiscard]] UiSystem& Ui();

}  // namespace engine
