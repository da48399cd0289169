// engine/ui/ui_system.h: the world's UI: its canvases, the screen they cover, and the per-frame pass that
// lays rectangles out and flattens the canvases into draw order for hit-testing and drawing. The pass is
// the same headless and windowed; only the renderer (ui_renderer.h) differs. Each frame's pass costs only
// what changed: setters and transform moves are seen through version counters, and only the subtrees they
// touch are laid out and re-flattened.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// One step of a canvas's draw order.
struct UiDrawItem {
    enum class Kind { Graphic, MaskPush, MaskPop };
    Kind kind = Kind::Graphic;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;       // the graphic's own (nearest) canvas
    glm::mat4 toScreen{1.0f};       // graphic-local to screen pixels
    UiRect rect;                    // the graphic's rectangle when flattened
    float alpha = 1.0f;             // canvas groups multiplied
    std::optional<PixelRect> clip;  // rect masks, in screen pixels
    int stencilLevel = 0;           // masks around it
    bool stencilInverted = false;   // innermost mask is inverted: draw outside it
    int maskNode = -1;              // innermost mask, for hit-testing
    bool raycastable = false;       // target, under a raycaster, groups let raycasts through
    bool underRaycaster = false;    // under a raycaster and groups let raycasts through (target read live)
    bool showMaskGraphic = true;    // mask items only
    std::uint64_t version = 0;      // new whenever the pass rewrites the item; draw caches compare it
};

// The items of one sorting canvas (a root, or a nested canvas with override sorting).
struct UiSortGroup {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::vector<UiDrawItem> items;
    // Changes whenever the items (or what their graphics draw) change; draw-list caches compare it.
    std::uint64_t version = 0;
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

    // Lays out every enabled root canvas and rebuilds the draw order, whatever changed: for callers that
    // wrote fields directly and want them seen now (tests, tools).
    void Refresh();
    // The per-frame pass shared by input, LateUpdate and the overlay: brings layout and draw order up to
    // date with what changed since the last pass, and costs almost nothing when nothing did.
    void Update();
    [[nodiscard]] const std::vector<UiSortGroup>& Groups() const { return groups_; }
    // Makes the next pass lay out and flatten everything again, as if every node had changed.
    void MarkAllDirty() { fullDirty_ = true; }

    // Every raycastable graphic under the screen point, topmost first.
    void RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& out) const;
    [[nodiscard]] std::vector<UiRaycastHit> RaycastAll(glm::vec2 screen) const;
    // The topmost hit, or an empty hit (gameObject null).
    [[nodiscard]] UiRaycastHit Raycast(glm::vec2 screen) const;

    // Canvases register themselves when enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    [[nodiscard]] std::vector<Canvas*> RootCanvases() const;
    // The same into the caller's buffer (no allocation once it has room).
    void RootCanvases(std::vector<Canvas*>& out) const;

private:
    struct MaskNode {
        int parent = -1;
        glm::mat4 screenToLocal{1.0f};
        UiRect rect;
        bool inverted = false;
        const Graphic* graphic = nullptr;
    };
    struct Walk {
        glm::mat4 toScreen{1.0f};  // the parent's space to screen pixels (at a root canvas: the world's)
        GroupState groups;
        std::optional<PixelRect> clip;
        int stencilLevel = 0;
        bool inverted = false;
        int maskNode = -1;
        Canvas* canvas = nullptr;
        bool raycaster = false;
        int groupIndex = 0;
    };
    // One active object of the flattened tree, in tree order; its subtree is [own index, end). It caches the
    // object's UI components (looked up again only on a hierarchy change) and where its items went.
    struct Node {
        GameObject* go = nullptr;
        const Transform* transform = nullptr;  // go's, held here so the per-frame check skips a hop
        RectTransform* rect = nullptr;
        int parent = -1;
        int end = 0;
        Canvas* canvas = nullptr;
        bool raycaster = false;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        bool rectMask = false;
        LayoutGroup* layout = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* element = nullptr;
        CanvasScaler* scaler = nullptr;
        int item = -1;      // its graphic's item in its group
        int pop = -1;       // its mask's closing item
        int maskNode = -1;  // its entry in masks_
        int ownGroup = -1;  // the group an override-sorting canvas here opened
        Walk in;            // the walk state its parent handed down
        std::uint64_t seenTransform = 0;
        std::uint64_t seenRect = 0;
        std::uint64_t seenDraw = 0;
        std::uint64_t fingerprint = 0;  // fields that have no setter (groups, masks, layout settings)
        std::uint64_t groupPrint = 0;   // the canvas group's fields: a fade re-flattens only this subtree
        bool seenRaycastTarget = false;
    };
    void FullPass();
    // false when something changed that only a full pass handles.
    bool IncrementalPass();
    void LayoutTree(GameObject& go, const UiRect& parentRect);
    void FitNodes(int index);
    void LayoutNodes(int index, const UiRect& parentRect);
    void FlattenTree(GameObject& go, const Walk& parentWalk, int parent);
    // Re-flattens a subtree whose shape is unchanged, writing its items where they were.
    void Reflatten(int index, const Walk& in);
    void Emit(Node& node, const Walk& in, Walk& out, bool inPlace, UiDrawItem* popOut);
    void NoteSeen(Node& node) const;
    [[nodiscard]] static std::uint64_t Fingerprint(const Node& node);
    [[nodiscard]] static std::uint64_t GroupPrint(const Node& node);
    [[nodiscard]] bool PassesMasks(int node, glm::vec2 screen) const;
    [[nodiscard]] bool HitItem(const UiDrawItem& item, const glm::mat4& fromScreen, glm::vec2 screen) const;
    void BuildHitGrid() const;

    glm::vec2 screen_{540.0f, 960.0f};
    UiRect safeArea_{{0.0f, 0.0f}, {540.0f, 960.0f}};
    bool customSafeArea_ = false;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<UiSortGroup> groups_;
    std::vector<MaskNode> masks_;
    std::vector<Node> nodes_;
    std::vector<int> watched_;   // nodes with a fingerprint
    std::vector<int> graphics_;  // nodes with a graphic
    std::vector<Canvas*> roots_;
    std::vector<std::vector<UiDrawItem>> spareItems_;
    std::vector<int> order_, remap_;
    bool fullDirty_ = true;
    std::uint64_t seenHierarchy_ = 0;
    std::uint64_t seenTransforms_ = 0;
    std::uint64_t seenLayout_ = 0;
    std::uint64_t seenDraw_ = 0;
    inline static std::uint64_t versions_ = 0;  // group versions, unique across systems
    // Hit-testing: the raycastable items in draw order, bucketed by screen cell, built on the first
    // raycast after a change.
    struct HitRef {
        int group = 0;
        int item = 0;
        glm::mat4 fromScreen{1.0f};  // screen pixels to the graphic's local space
    };
    static constexpr int kGridCells = 16;
    mutable bool hitGridDirty_ = true;
    mutable std::vector<HitRef> hitItems_;
    mutable std::vector<std::vector<int>> hitCells_;
    mutable glm::vec2 cellSize_{1.0f};
};

// The current world's UI system.
[[nodiscard]] UiSystem& Ui();

}  // namespace engine
