/*
 * Keeps a pool of edge arrows and a list of those in use, keyed by enemy id. Show moves an arrow
 * from the free queue to the list, Tick aims and places it each frame, and Recycle, ResetAll or
 * the loss of its unit sends it back. Nothing here tests whether a unit is off screen; callers
 * decide that through Show and Recycle. The parent should be set before the template, because
 * arrows are attached to it as they are created.
 */
#include "battle/scene/overlays/offscreen_indicator_service.h"

#include <algorithm>

#include "battle/scene/overlays/overlay_space.h"
#include "core/framework/transform_util.h"
#include "engine/core/log.h"

namespace game {

void OffscreenIndicatorService::SetParent(engine::Transform* parent) {
    parent_ = parent;
    // Remembers that a parent was given, so that one destroyed later yields null and not the
    // overlay root.
    hasParent_ = parent != nullptr;
}

engine::Transform* OffscreenIndicatorService::Parent() {
    return hasParent_ ? parent_.Get() : OverlayRoot();
}

void OffscreenIndicatorService::SetArrowTemplate(engine::GameObject* templateObject) {
    // Cleared first, so a rejected template leaves none behind and CreateArrow returns null.
    template_.Reset();
    if (templateObject == nullptr) {
        engine::Log::Warn("overlays: no off-screen arrow template was handed over; arrows stay hidden");
        return;
    }
    if (templateObject->GetComponent<OffscreenIndicatorArrow>() == nullptr) {
        engine::Log::Warn(
            "overlays: the arrow template '{}' has no OffscreenIndicatorArrow; arrows stay hidden",
            templateObject->Name());
        return;
    }
    template_ = &engine::RectTransform::Require(*templateObject);
    CreatePool();
}

void OffscreenIndicatorService::CreatePool() {
    for (int i = 0; i < kPoolSize; ++i) {
        if (OffscreenIndicatorArrow* arrow = CreateArrow()) free_.push_back(arrow);
    }
}

OffscreenIndicatorArrow* OffscreenIndicatorService::CreateArrow() {
    engine::RectTransform* source = template_.Get();
    if (source == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(source->GetGameObject(), Parent());
    // Copies start hidden; Tick switches them on once they have a place.
    copy.SetActive(false);
    copy.GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::RectTransform::Require(copy).SetAnchoredPosition({0.0f, 0.0f});
    TransformUtil::SetLocalZ(copy.GetTransform(), 0.0f);
    return copy.GetComponent<OffscreenIndicatorArrow>();
}

std::vector<OffscreenIndicatorService::Shown>::iterator OffscreenIndicatorService::FindShown(
    std::string_view enemyId) {
    return std::find_if(shown_.begin(), shown_.end(),
                        [enemyId](const Shown& s) { return s.enemyId == enemyId; });
}

// Takes the handle by value and leaves shown_ alone, so callers remove the entry themselves. A
// destroyed arrow is dropped, not queued.
void OffscreenIndicatorService::Free(engine::Handle<OffscreenIndicatorArrow> arrow) {
    OffscreenIndicatorArrow* a = arrow.Get();
    if (a == nullptr) return;
    a->GetGameObject().SetActive(false);
    free_.push_back(arrow);
}

void OffscreenIndicatorService::Show(std::string_view enemyId) {
    // A second Show for the same id changes nothing, so each enemy has at most one arrow.
    if (FindShown(enemyId) != shown_.end()) return;
    engine::Handle<OffscreenIndicatorArrow> arrow;
    // Queued arrows may have been destroyed meanwhile; dead handles are discarded until a live one
    // turns up. If the queue runs dry, a new arrow is made, so the pool size is no upper limit.
    while (!free_.empty() && arrow.Get() == nullptr) {
        arrow = free_.front();
        free_.pop_front();
    }
    if (arrow.Get() == nullptr) arrow = CreateArrow();
    OffscreenIndicatorArrow* a = arrow.Get();
    if (a == nullptr) return;  // no template: arrows are off (logged when it was set)
    // The id is copied because the view may not outlive the call. The rectangle and object are
    // kept as handles to spare Tick the lookups.
    shown_.push_back({std::string(enemyId), arrow, &engine::RectTransform::Require(a->GetGameObject()),
                      &a->GetGameObject()});
}

void OffscreenIndicatorService::Recycle(std::string_view enemyId) {
    auto it = FindShown(enemyId);
    if (it == shown_.end()) return;
    // Copied before the erase, which destroys the entry that holds it.
    const engine::Handle<OffscreenIndicatorArrow> arrow = it->arrow;
    shown_.erase(it);
    Free(arrow);
}

void OffscreenIndicatorService::Tick(float /*frameSeconds*/) {
    if (shown_.empty()) return;
    const OverlaySpace space = OverlaySpace::Capture();
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        engine::Transform* enemy = OverlayHooks::GetUnitTransform(it->enemyId);
        OffscreenIndicatorArrow* arrow = it->arrow.Get();
        engine::RectTransform* rect = it->rect.Get();
        if (enemy == nullptr || arrow == nullptr || rect == nullptr) {
            const engine::Handle<OffscreenIndicatorArrow> gone = it->arrow;
            shown_.erase(it);
            Free(gone);
            // The erase invalidates the iterator, so the loop cannot simply go on. One lost entry
            // is removed per frame.
            return;  // the others are placed again next frame
        }
        // Without a camera the arrows keep their last state, but entries whose unit is gone are
        // still removed above.
        if (!space.HasCamera()) continue;
        const glm::vec2 p = space.CanvasPoint(enemy->Position());
        arrow->SetDirection(p.x, p.y);
        const bool right = p.x > 0.0f;
        const glm::vec2 anchor = right ? RightAnchor : LeftAnchor;
        // The inset points inward from the chosen edge: a unit at x = 120 uses the right anchor
        // and -EdgeInset, one at x = -120 the left anchor and +EdgeInset. Exactly 0 counts as
        // left.
        const glm::vec2 at(right ? -EdgeInset : EdgeInset, 0.0f);
        // Only a change of side moves the rectangle; the usual frame just turns the marker.
        if (rect->AnchorMin() != anchor || rect->AnchorMax() != anchor) rect->SetAnchors(anchor, anchor);
        if (rect->AnchoredPosition() != at) rect->SetAnchoredPosition(at);
        // Comes after the placement, so a new arrow never appears at its spawn position.
        if (engine::GameObject* go = it->object.Get(); go != nullptr && !go->ActiveSelf())
            go->SetActive(true);
    }
}

void OffscreenIndicatorService::ResetAll() {
    // Free only adds to the queue, so walking shown_ here is valid; the list is emptied
    // afterwards.
    for (Shown& s : shown_) Free(s.arrow);
    shown_.clear();
}

OffscreenIndicatorArrow* OffscreenIndicatorService::ArrowOf(std::string_view enemyId) const {
    const auto it = std::find_if(shown_.begin(), shown_.end(),
                                 [enemyId](const Shown& s) { return s.enemyId == enemyId; });
    // Null means either that the id has no arrow or that its arrow was destroyed.
    return it != shown_.end() ? it->arrow.Get() : nullptr;
}

}  // namespace game
