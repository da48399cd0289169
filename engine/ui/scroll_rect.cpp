/*
 * Slides a content rectangle behind a viewport and publishes its normalized position. Measuring
 * and clamping happen in the viewport's local space: ContentBounds brings the content there,
 * ClampOffset corrects a proposed move, and MoveContent turns it into an anchored-position change.
 * NotifyIfMoved then compares the outcome with the last reported value and raises onValueChanged
 * only on a difference. Dragging places the content from the pointer, while LateUpdate samples
 * that motion into velocity_ and spends it once the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/json_read.h"

namespace engine {

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Require(GetGameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const UiRect r = Viewport().Rect();
    return {r.min, r.max};
}

// The enclosing box of the content's corners in viewport space, so rotated or scaled content is
// measured by its outer extent. Without content it equals the view, which makes the hidden length
// 0.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    if (c == nullptr) return ViewBounds();
    const glm::mat4 toView =
        Viewport().GetTransform().WorldToLocalMatrix() * c->GetTransform().LocalToWorldMatrix();
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : c->LocalCorners()) {
        const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. With a view of 0..100 and content at -50..250
        // it is 300 - 100 = 200, and the position is (0 + 50) / 200 = 0.25.
        const float hidden = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
        if (hidden <= 1e-4f) {
            out[axis] = view.min[axis] > c.min[axis] + 1e-4f ? 1.0f : 0.0f;
        } else {
            out[axis] = (view.min[axis] - c.min[axis]) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    if (content.Get() == nullptr || std::isnan(value)) return;
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float hidden = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
    const float targetMin = view.min[axis] - value * hidden;
    glm::vec2 delta(0.0f);
    delta[axis] = targetMin - c.min[axis];
    if (std::abs(delta[axis]) < 1e-5f) return;
    velocity_ = glm::vec2(0.0f);  // a position set by code wins over a fling
    MoveContent(delta);
    NotifyIfMoved();
}

// The axes are applied one after the other, so listeners can be called twice, the first time with
// only x changed.
void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalized(0, x);
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalized(1, y);
}

void ScrollRect::MoveContent(glm::vec2 viewDelta) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Transform* parent = c->GetTransform().Parent();
    // A w of 0 makes this a direction: rotation and scale apply, translation does not. The vector
    // goes through world space into the space of the content's parent, where the anchored position
    // is expressed.
    glm::vec4 d = Viewport().GetTransform().LocalToWorldMatrix() * glm::vec4(viewDelta, 0.0f, 0.0f);
    if (parent != nullptr) d = parent->WorldToLocalMatrix() * d;
    c->SetAnchoredPosition(c->AnchoredPosition() + glm::vec2(d.x, d.y));
}

// Returns the move corrected so that its result respects the bounds. Content at -50..250 over a
// view of 0..100, asked to move by 80, would start at 30; the fix is -30 and 50 comes back.
// Content that is already out of bounds gets a correction even for a zero move.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 viewDelta) const {
    if (movementType == ScrollMovement::Unrestricted) return viewDelta;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += viewDelta;
    c.max += viewDelta;
    glm::vec2 fix(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const bool larger = c.max[axis] - c.min[axis] >= view.max[axis] - view.min[axis];
        // Larger content must cover the view; smaller content must stay inside it.
        if (larger ? c.min[axis] > view.min[axis] : c.min[axis] < view.min[axis]) {
            fix[axis] = view.min[axis] - c.min[axis];
        } else if (larger ? c.max[axis] < view.max[axis] : c.max[axis] > view.max[axis]) {
            fix[axis] = view.max[axis] - c.max[axis];
        }
    }
    return viewDelta + fix;
}

void ScrollRect::NotifyIfMoved() {
    const glm::vec2 now = NormalizedPosition();
    // Both axes must be unchanged to stay silent, and the first call always reports. The new value
    // is stored before the event is raised, so a listener that moves the content again is compared
    // with the current value.
    if (hasReported_ && glm::all(glm::lessThan(glm::abs(now - reported_), glm::vec2(1e-5f)))) return;
    reported_ = now;
    hasReported_ = true;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = glm::vec2(0.0f);
}

// Records where the pointer and the content's min edge are, both in viewport space, for OnDrag to
// work from. If the screen point has no local position, no drag starts.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || content.Get() == nullptr) return;
    const std::optional<glm::vec2> local = RectUtil::ScreenToLocal(Viewport(), e.position);
    if (!local) return;
    dragging_ = true;
    pointerStart_ = *local;
    contentStartView_ = ContentBounds().min;
    // Gives the first velocity sample in LateUpdate the grab position as its origin, not one from
    // an earlier frame.
    lastDragView_ = contentStartView_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    const std::optional<glm::vec2> local = RectUtil::ScreenToLocal(Viewport(), e.position);
    if (!local) return;
    glm::vec2 pointerDelta = *local - pointerStart_;
    if (!horizontal) pointerDelta.x = 0.0f;
    if (!vertical) pointerDelta.y = 0.0f;
    // Measured from the start of the drag, not added up per event, so a pointer that overshoots a
    // bound must come back before the content follows. From -50, a pointer move of 80 is clamped
    // at 0; back at 60 the target is 10 and nothing moves, and at 40 the content goes to -10.
    const glm::vec2 target = contentStartView_ + pointerDelta;
    const glm::vec2 delta = ClampOffset(target - ContentBounds().min);
    if (delta != glm::vec2(0.0f)) MoveContent(delta);
    NotifyIfMoved();
}

// velocity_ is kept, so LateUpdate can carry the motion on.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

// Snapshot of what the measurements depend on. The pointers serve only to notice that another
// content or viewport was assigned.
ScrollRect::Still ScrollRect::Seen() const {
    const RectTransform* c = content.Get();
    const RectTransform& v = Viewport();
    return {.content = c,
            .viewport = &v,
            .contentTransform = c != nullptr ? c->GetTransform().Version() : 0,
            .viewportTransform = v.GetTransform().Version(),
            .contentRect = c != nullptr ? c->Changes() : 0,
            .viewportRect = v.Changes(),
            .layout = RectTransform::LayoutGeneration()};
}

void ScrollRect::LateUpdate(const FrameTime& time) {
    if (content.Get() == nullptr) return;
    // hasReported_ is part of the test so that the first frame with content still publishes its
    // starting position.
    const bool still = !dragging_ && velocity_ == glm::vec2(0.0f) && hasReported_;
    if (still && Seen() == still_) return;
    const float dt = time.unscaledDeltaSeconds;
    const glm::vec2 now = ContentBounds().min;
    if (dragging_ && inertia && dt > 0.0f) {
        const glm::vec2 v = (now - lastDragView_) / dt;
        // Smooths the sampled speed over about a tenth of a second: at dt 0.02 the new sample
        // weighs 0.2, and from dt 0.1 on it replaces the old velocity.
        velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10.0f));
    } else if (!dragging_ && inertia && dt > 0.0f && glm::length(velocity_) > 1.0f) {
        // The exponent makes the decay independent of frame rate: two steps of 0.5 s multiply to
        // the same 0.135 as a single step of 1 s.
        velocity_ *= std::pow(decelerationRate, dt);
        glm::vec2 step = velocity_ * dt;
        if (!horizontal) step.x = 0.0f;
        if (!vertical) step.y = 0.0f;
        const glm::vec2 delta = ClampOffset(step);
        // An axis that ClampOffset corrected has hit its bound and loses its velocity; the other
        // axis keeps flinging.
        if (delta != step)
            velocity_ *= glm::vec2(delta.x == step.x ? 1.0f : 0.0f, delta.y == step.y ? 1.0f : 0.0f);
        MoveContent(delta);
    } else if (!dragging_) {
        // Speeds of 1 unit per second or less end here as an exact zero, which the still test
        // above needs before frames can be skipped.
        velocity_ = glm::vec2(0.0f);
    }
    lastDragView_ = ContentBounds().min;
    NotifyIfMoved();  // also catches content moved by hand
    // Taken after the move and the notification, so this frame's own changes do not count as news
    // in the next one.
    still_ = Seen();
}

void ScrollRect::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    std::string path;
    if (detail::ReadString(props, "content", path, ctx)) content = ctx.ResolveComponent<RectTransform>(path);
    // An empty viewport path leaves the handle as it is, so Viewport() can fall back to this
    // object's own rectangle.
    if (detail::ReadString(props, "viewport", path, ctx) && !path.empty()) {
        viewport = ctx.ResolveComponent<RectTransform>(path);
    }
    detail::ReadBool(props, "horizontal", horizontal, ctx);
    detail::ReadBool(props, "vertical", vertical, ctx);
    static const char* const kMovement[] = {"Unrestricted", "Clamped"};
    detail::ReadEnum(props, "movementType", movementType, kMovement, ctx);
    detail::ReadBool(props, "inertia", inertia, ctx);
    detail::ReadFloat(props, "decelerationRate", decelerationRate, ctx);
}

}  // namespace engine
