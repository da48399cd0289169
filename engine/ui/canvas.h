// engine/ui/canvas.h: canvases (where UI is drawn and in which order), the scaler, canvas groups and the
// graphic raycaster, plus screen <-> rectangle conversions.
#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// A root canvas covers the screen; a nested canvas with overrideSorting draws in its own order among all
// canvases. Graphics belong to their nearest canvas.
class Canvas final : public ComponentBase<Canvas, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "Canvas"; }

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Screen-space-camera: the UI camera. The canvas sits planeDistance in front of it, facing it, and fills
    // its view, so world positions of widgets are in the camera's world. Without a camera: overlay.
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Nested canvases only: draw in sortingOrder among all canvases instead of inside the parent.
    bool overrideSorting = false;

    [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The order this canvas actually draws in: its own when root or overriding, else its parent's.
    [[nodiscard]] int EffectiveSortingOrder() const;
    [[nodiscard]] bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    [[nodiscard]] Canvas* ParentCanvas() const;
    [[nodiscard]] Canvas& RootCanvas();
    // Screen pixels per canvas unit (the root's scaler; 1 without one).
    [[nodiscard]] float ScaleFactor() const;

    // Root canvases: fits the rectangle to the screen and places the transform (the layout pass calls it).
    void FitToScreen(glm::vec2 screenSize);
    // World space to screen pixels (bottom-left origin) for anything under this canvas's root.
    [[nodiscard]] glm::mat4 WorldToScreenMatrix() const;

    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Decides a root canvas's scale factor: fixed, or from a reference resolution matched by width, height or
// a log-space blend of both (match 0 = width, 1 = height).
class CanvasScaler final : public ComponentBase<CanvasScaler, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "CanvasScaler"; }
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    // Screen pixels per canvas unit for a screen of that size; never 0 or negative.
    [[nodiscard]] float ScaleFactorFor(glm::vec2 screenSize) const;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);
};

// Fades and disables a whole subtree: alpha multiplies down the tree, interactable and blocksRaycasts turn
// off for everything below. ignoreParentGroups stops the walk up at this group.
class CanvasGroup final : public ComponentBase<CanvasGroup, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "CanvasGroup"; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);
};

// Makes the graphics of its canvas hit-testable by the event system. A canvas without one gets no events.
class GraphicRaycaster final : public ComponentBase<GraphicRaycaster, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "GraphicRaycaster"; }
    void ReadProperties(const nlohmann::json&, const ReadContext&) {}
};

// Combined state of the canvas groups above an object (the object included).
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
[[nodiscard]] GroupState ResolveGroups(const GameObject& go);

// Conversions between screen pixels and a rectangle's local space, through its canvas (and UI camera).
namespace RectUtil {
// nullopt when the object is under no canvas.
[[nodiscard]] std::optional<glm::vec2> ScreenToLocal(const RectTransform& rect, glm::vec2 screen);
[[nodiscard]] glm::vec2 WorldToScreen(const Transform& under, glm::vec3 world);
[[nodiscard]] bool ContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
// Local space of the transform to screen pixels (identity when it is under no canvas).
[[nodiscard]] glm::mat4 LocalToScreenMatrix(const Transform& t);
}  // namespace RectUtil

}  // namespace engine
