/*
 * Turns a scroll view into evenly spaced pages. InitPages lays out the positions, SetPage or the
 * end of a drag picks a target among them, and Update eases the view there each frame. IsDragging
 * pauses the easing so it does not fight the pointer.
 */
#include "core/ui/widgets/paged_scroll_snap.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

// Five pages sit at 0, 0.25, 0.5, 0.75 and 1. TargetPosition is left alone, so call SetPage
// afterwards to aim at a page of the new layout.
void PagedScrollSnap::InitPages(int n) {
    PageCount = std::max(n, 0);
    PagePositions.assign(static_cast<std::size_t>(PageCount), 0.0f);
    // With one page, i / (n - 1) would be 0 / 0: that page simply sits at 0.
    for (int i = 0; i < PageCount && PageCount > 1; ++i) {
        PagePositions[static_cast<std::size_t>(i)] =
            static_cast<float>(i) / static_cast<float>(PageCount - 1);
    }
    if (CurrentPage >= PageCount) CurrentPage = std::max(PageCount - 1, 0);
}

void PagedScrollSnap::SetPage(int index) {
    if (PagePositions.empty()) {
        CurrentPage = 0;
        TargetPosition = 0.0f;
        return;
    }
    // The empty case has returned above, so the upper bound is at least 0, as std::clamp requires.
    const int clamped = std::clamp(index, 0, PageCount - 1);
    if (clamped != index)
        engine::Log::Warn("ui: page {} of {} pages; showing page {}", index, PageCount, clamped);
    CurrentPage = clamped;
    TargetPosition = PagePositions[static_cast<std::size_t>(clamped)];
}

engine::ScrollRect* PagedScrollSnap::Scroll() const {
    return GetGameObject().GetComponent<engine::ScrollRect>();
}

void PagedScrollSnap::OnBeginDrag(engine::PointerEventData& e) {
    IsDragging = true;
    lastPointer_ = e.position;
}

void PagedScrollSnap::OnDrag(engine::PointerEventData& e) {
    const glm::vec2 p = e.position;
    // Horizontal movement wins on a diagonal, and an event without movement keeps the previous
    // direction.
    if (p.x != lastPointer_.x) {
        Direction = p.x > lastPointer_.x ? DragDirection::Right : DragDirection::Left;
    } else if (p.y != lastPointer_.y) {
        Direction = p.y < lastPointer_.y ? DragDirection::Down : DragDirection::Up;
    }
    lastPointer_ = p;
}

void PagedScrollSnap::OnEndDrag(engine::PointerEventData& /*e*/) {
    // Saved before the reset below, because the page choice still needs it.
    const DragDirection last = Direction;
    IsDragging = false;
    Direction = DragDirection::None;
    engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr || PagePositions.empty()) {
        // Listeners still hear the end of the drag, with CurrentPage unchanged.
        if (OnDragEnd) OnDragEnd();
        return;
    }
    float p =
        scroll->horizontal ? scroll->HorizontalNormalizedPosition() : scroll->VerticalNormalizedPosition();
    // Half a page toward the drag, so a short flick still turns the page; one page has no spacing.
    const float half = PageCount > 1 ? 1.0f / static_cast<float>(2 * PageCount - 2) : 0.0f;
    // With five pages half is 0.125. A left drag released at 0.30 gives 0.425, nearest to 0.5, so
    // page 2 is chosen; unshifted, 0.30 would fall back to page 1 at 0.25.
    p += (last == DragDirection::Left || last == DragDirection::Down) ? half : -half;
    int best = 0;
    float bestDistance = std::abs(PagePositions[0] - p);
    for (int i = 1; i < PageCount; ++i) {
        const float d = std::abs(PagePositions[static_cast<std::size_t>(i)] - p);
        // The strict comparison gives a tie to the lower page.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    CurrentPage = best;
    TargetPosition = PagePositions[static_cast<std::size_t>(best)];
    // Called last, so the callback can already read the new page and target.
    if (OnDragEnd) OnDragEnd();
}

void PagedScrollSnap::Update(const engine::FrameTime& time) {
    if (IsDragging) return;
    engine::ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return;
    // At speed 8, a 0.016 s frame covers 0.128 of the remaining gap. Frames of 0.125 s or longer
    // land exactly on the target, since the clamp prevents overshoot.
    const float t = std::clamp(ScrollSpeed * time.deltaSeconds, 0.0f, 1.0f);
    if (scroll->horizontal) {
        const float now = scroll->HorizontalNormalizedPosition();
        scroll->SetHorizontalNormalizedPosition(now + (TargetPosition - now) * t);
    } else if (scroll->vertical) {
        const float now = scroll->VerticalNormalizedPosition();
        scroll->SetVerticalNormalizedPosition(now + (TargetPosition - now) * t);
    }
}

void PagedScrollSnap::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    if (auto it = props.find("scrollSpeed"); it != props.end()) {
        if (it->is_number()) {
            ScrollSpeed = it->get<float>();
        } else {
            ctx.Warn("'scrollSpeed' is not a number; keeping 8");
        }
    }
}

}  // namespace game
