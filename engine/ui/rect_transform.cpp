/*
 * Turns anchors, pivot, anchored position and size into a rectangle and into the Transform's local
 * x and y. Since other code may move the Transform directly, written_ remembers the last position
 * accounted for, and any difference is folded into the anchored position. Setters that move the
 * rectangle therefore sync first, change fields, bump the counters, then place. Stretched sizes
 * depend on the parent and are cached against a generation shared by all rectangles.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/detail/json_read.h"

namespace engine {

RectTransform& RectTransform::Require(GameObject& go) {
    if (RectTransform* rt = go.GetComponent<RectTransform>()) return *rt;
    RectTransform& rt = go.AddComponent<RectTransform>();
    // Starting both fields at the current local position means that adding a rectangle does not
    // itself move the object.
    rt.written_ = rt.LocalXY();
    rt.anchoredPosition_ = rt.written_;
    return rt;
}

glm::vec2 RectTransform::LocalXY() const {
    const glm::vec3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

glm::vec2 RectTransform::AnchoredPosition() const {
    // Adds any outside move since the last write: anchored x 10, written x 60 and local x now 75
    // give 25.
    return anchoredPosition_ + (LocalXY() - written_);
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->Rect() : UiRect{};
}

// Point anchors need only sizeDelta_. Stretched ones add their share of the parent: parent width
// 400, anchors 0 to 1 and sizeDelta -20 give 380.
UiRect RectTransform::Rect() const {
    glm::vec2 size = sizeDelta_;
    if (anchorMin_ != anchorMax_) {
        // The parent is compared too, so a reparented rectangle does not reuse its old parent's
        // size. A miss may climb through several stretched ancestors.
        if (cachedGeneration_ != generation_ || cachedParent_ != GetTransform().Parent()) {
            cachedSize_ = ParentRect().Size();
            cachedGeneration_ = generation_;
            cachedParent_ = GetTransform().Parent();
        }
        size += cachedSize_ * (anchorMax_ - anchorMin_);
    }
    const glm::vec2 min = -pivot_ * size;
    return {min, min + size};
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    const UiRect r = Rect();
    return {glm::vec3(r.min.x, r.min.y, 0.0f), glm::vec3(r.min.x, r.max.y, 0.0f),
            glm::vec3(r.max.x, r.max.y, 0.0f), glm::vec3(r.max.x, r.min.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    std::array<glm::vec3, 4> c = LocalCorners();
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    for (glm::vec3& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
    return c;
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    // The reference point lies between the anchors at the pivot's fraction: a parent spanning -200
    // to 200, anchors 0 to 1 and pivot 0.25 give -100.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min + parentRect.Size() * anchor;
}

void RectTransform::SyncFromTransform() {
    // Must come before written_ is updated, because AnchoredPosition measures the move against the
    // old value.
    anchoredPosition_ = AnchoredPosition();
    written_ = LocalXY();
}

void RectTransform::Place(const UiRect& parentRect) {
    SyncFromTransform();
    if (drivenByCanvas_) return;
    const glm::vec2 local = AnchorReference(parentRect) + anchoredPosition_;
    // Writes only on a real change, and keeps z, which layout does not own.
    if (local != written_) {
        const glm::vec3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({local.x, local.y, p.z});
        written_ = local;
    }
}

void RectTransform::ApplyLayout(const UiRect& parentRect) {
    if (anchorMin_ != anchorMax_) {
        // Stores the size the caller already knows, so later Rect calls need not climb the tree.
        cachedSize_ = parentRect.Size();
        cachedGeneration_ = generation_;
        cachedParent_ = GetTransform().Parent();
    }
    Place(parentRect);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    Touched();
    Place(ParentRect());
}

void RectTransform::SetPivot(glm::vec2 v) {
    SyncFromTransform();
    pivot_ = v;
    Touched();
    Place(ParentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    // Bumps only this rectangle's count: a move changes no size, so cached sizes stay valid.
    ++changes_;
    Place(ParentRect());
}

// No placing is needed, as the pivot's position does not depend on the rectangle's own size.
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Touched();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    SyncFromTransform();
    const glm::vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    // Moves the pivot just enough to hold the upper-right corner: size 100, pivot 0.5, minimum
    // from -50 to -30 gives size 80, position 10 and maximum still 50.
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    Touched();
    Place(ParentRect());
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    SyncFromTransform();
    const glm::vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Touched();
    Place(ParentRect());
}

void RectTransform::Stretch() {
    SyncFromTransform();
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    anchoredPosition_ = glm::vec2(0.0f);
    Touched();
    Place(ParentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const float parentSize = anchorMin_[i] != anchorMax_[i] ? ParentRect().Size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    // Cancels the anchors' share: 300 wanted in a parent of 400 with anchors 0 to 1 stores -100.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    SyncFromTransform();
    const int i = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    anchorMin_[i] = anchorMax_[i] = fromEnd ? 1.0f : 0.0f;
    sizeDelta_[i] = size;
    // Measured to the pivot, negative from the top or right: inset 10, size 40 and pivot 0.5 give
    // -30 from the top, 30 from the left.
    anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Touched();
    Place(ParentRect());
}

void RectTransform::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    SyncFromTransform();
    detail::ReadVec2(props, "anchorMin", anchorMin_, ctx);
    detail::ReadVec2(props, "anchorMax", anchorMax_, ctx);
    detail::ReadVec2(props, "pivot", pivot_, ctx);
    detail::ReadVec2(props, "anchoredPosition", anchoredPosition_, ctx);
    detail::ReadVec2(props, "sizeDelta", sizeDelta_, ctx);
    Touched();
    glm::vec2 offset;
    // Offsets are derived from the fields read above, so they come after them; a successful
    // stretch comes last and overrides both.
    if (detail::ReadVec2(props, "offsetMin", offset = OffsetMin(), ctx)) SetOffsetMin(offset);
    if (detail::ReadVec2(props, "offsetMax", offset = OffsetMax(), ctx)) SetOffsetMax(offset);
    bool stretch = false;
    if (detail::ReadBool(props, "stretch", stretch, ctx) && stretch) Stretch();
    Place(ParentRect());
}

}  // namespace engine
