// engine/ui/rect_transform.h: rectangles anchored to their parent's rectangle; drives the Transform's local
// position. Units are canvas units (reference pixels under a scaler); y grows upward.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    [[nodiscard]] glm::vec2 Size() const { return max - min; }
    [[nodiscard]] float Width() const { return max.x - min.x; }
    [[nodiscard]] float Height() const { return max.y - min.y; }
    [[nodiscard]] glm::vec2 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public ComponentBase<RectTransform, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RectTransform"; }

    // The rectangle beside this object's transform; added (at the centre, size 100) when missing.
    static RectTransform& Require(GameObject& go);

    [[nodiscard]] glm::vec2 AnchorMin() const { return anchorMin_; }
    [[nodiscard]] glm::vec2 AnchorMax() const { return anchorMax_; }
    [[nodiscard]] glm::vec2 Pivot() const { return pivot_; }
    // Where the pivot sits relative to the anchors' reference point. Follows moves of the local position
    // (tweens move the Transform directly).
    [[nodiscard]] glm::vec2 AnchoredPosition() const;
    [[nodiscard]] glm::vec2 SizeDelta() const { return sizeDelta_; }
    // Lower-left and upper-right corners relative to the anchors.
    [[nodiscard]] glm::vec2 OffsetMin() const;
    [[nodiscard]] glm::vec2 OffsetMax() const;

    // Setters keep the anchored position (and the other corner, for offsets) and move the Transform at once.
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Fills the parent's anchors exactly: anchors 0..1 and both offsets (0, 0).
    void Stretch();
    // Makes the size along an axis equal to size, whatever the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins to one parent edge at inset distance with the given size (what layout groups use).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in local space: min = -pivot * size.
    [[nodiscard]] UiRect Rect() const;
    [[nodiscard]] glm::vec2 Size() const { return Rect().Size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<glm::vec3, 4> WorldCorners() const;
    [[nodiscard]] std::array<glm::vec3, 4> LocalCorners() const;
    // The parent's rectangle (zero-sized at the origin when the parent has none).
    [[nodiscard]] UiRect ParentRect() const;
    [[nodiscard]] RectTransform* ParentRectTransform() const;

    // Re-places the Transform for the parent rectangle given (the layout pass calls it top-down).
    void ApplyLayout(const UiRect& parentRect);
    // Adopts a local position written straight into the Transform as the new anchored position.
    void SyncFromTransform();

    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    // Bumped by every change to any rectangle; caches of computed sizes compare against it.
    static std::uint64_t LayoutGeneration() { return generation_; }
    static void TouchLayout() { ++generation_; }
    // Bumped by every setter of this rectangle; the UI pass re-lays out only rectangles whose count moved.
    [[nodiscard]] std::uint64_t Changes() const { return changes_; }

private:
    [[nodiscard]] glm::vec2 AnchorReference(const UiRect& parentRect) const;
    [[nodiscard]] glm::vec2 LocalXY() const;
    void Place(const UiRect& parentRect);
    void Touched() {
        ++changes_;
        TouchLayout();
    }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    bool drivenByCanvas_ = false;  // a root canvas places its own transform
    friend class Canvas;
    glm::vec2 written_{0.0f};  // the local x, y this rectangle last wrote into the Transform
    mutable std::uint64_t cachedGeneration_ = 0;
    mutable glm::vec2 cachedSize_{0.0f};
    mutable const Transform* cachedParent_ = nullptr;
    std::uint64_t changes_ = 0;
    inline static std::uint64_t generation_ = 1;
};

}  // namespace engine
