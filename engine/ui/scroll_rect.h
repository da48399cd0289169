// engine/ui/scroll_rect.h: a scroll view: drags its content inside a viewport (its own rectangle unless one
// is given), horizontally and/or vertically, kept in bounds, with optional inertia. Other drag handlers on
// the same object (a paged snap) get the same drag events.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Clamped };

class ScrollRect final : public ComponentBase<ScrollRect, Behaviour>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "ScrollRect"; }
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = false;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    // The normalized position, each time the content moves (drag, setters, inertia, or moved by hand).
    UiEvent<glm::vec2> onValueChanged;

    // 0 = left/bottom edge shown, 1 = right/top edge shown; 0 when the content fits (1 when pushed past).
    [[nodiscard]] glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    [[nodiscard]] glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    [[nodiscard]] RectTransform& Viewport() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate(const FrameTime& time) override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    void SetNormalized(int axis, float value);
    // Moves the content by a vector in viewport space.
    void MoveContent(glm::vec2 viewDelta);
    [[nodiscard]] glm::vec2 ClampOffset(glm::vec2 viewDelta) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStartView_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 lastDragView_{0.0f};
    glm::vec2 reported_{-1.0f};
    bool hasReported_ = false;
    // What the last still frame saw: while none of it moves (and nothing drags or flings), a frame has
    // nothing to measure or report.
    struct Still {
        const RectTransform* content = nullptr;
        const RectTransform* viewport = nullptr;
        std::uint64_t contentTransform = 0;
        std::uint64_t viewportTransform = 0;
        std::uint64_t contentRect = 0;
        std::uint64_t viewportRect = 0;
        std::uint64_t layout = 0;
        friend bool operator==(const Still&, const Still&) = default;
    };
    [[nodiscard]] Still Seen() const;
    Still still_;
};

}  // namespace engine
