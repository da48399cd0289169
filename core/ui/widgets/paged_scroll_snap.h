// core/ui/widgets/paged_scroll_snap.h: snaps a scroll view to evenly spaced pages after a drag, and eases the
// view toward the current page every frame. Sits beside the ScrollRect and gets the same drag events.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"

namespace game {

enum class DragDirection { None = 0, Left = 1, Right = 2, Down = 3, Up = 4 };

class PagedScrollSnap final : public engine::ComponentBase<PagedScrollSnap, engine::Behaviour>,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    [[nodiscard]] const char* TypeName() const override { return "PagedScrollSnap"; }

    float ScrollSpeed = 8.0f;
    int PageCount = 0;
    std::vector<float> PagePositions;
    float TargetPosition = 0.0f;
    int CurrentPage = 0;
    bool IsDragging = false;
    DragDirection Direction = DragDirection::None;
    std::function<void()> OnDragEnd;

    // Page i at i / (n - 1); one page sits at 0, and no pages (n <= 0) leave nothing to snap to.
    void InitPages(int n);
    // An index outside the pages is clamped (logged).
    void SetPage(int index);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Update(const engine::FrameTime& time) override;

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

private:
    [[nodiscard]] engine::ScrollRect* Scroll() const;
    glm::vec2 lastPointer_{0.0f};
};

}  // namespace game
