#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"

namespace engine {

UiSystem& Ui() {
    return World::Current()->Service<UiSystem>();
}

struct UiSystem::Walk {
    glm::mat4 worldToScreen{1.0f};
    GroupState groups;
    std::optional<PixelRect> clip;
    int stencilLevel = 0;
    bool inverted = false;
    int maskNode = -1;
    Canvas* canvas = nullptr;
    bool raycaster = false;
    int groupIndex = 0;
};

namespace {

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool ClipContains(const std::optional<PixelRect>& clip, glm::vec2 p) {
    if (!clip) return true;
    return p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height;
}

// The screen-pixel box around a rectangle (rotated rectangles clip to their bounds).
PixelRect ScreenBox(const glm::mat4& toScreen, const UiRect& r) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : {r.min, glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec4 p = toScreen * glm::vec4(c, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    const int x0 = static_cast<int>(std::floor(lo.x + 0.5f)), y0 = static_cast<int>(std::floor(lo.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(hi.x + 0.5f)), y1 = static_cast<int>(std::floor(hi.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

template <class T>
T* Enabled(const GameObject& go) {
    for (T* c : go.GetComponents<T>()) {
        if (c->IsEnabled()) return c;
    }
    return nullptr;
}

void FitTree(GameObject& go) {
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) FitTree(child);
    }
    if (auto* fitter = Enabled<ContentSizeFitter>(go)) fitter->Fit();
}

}  // namespace

void UiSystem::SetScreen(glm::vec2 size, std::optional<UiRect> safeArea) {
    if (!(size.x >= 1.0f) || !(size.y >= 1.0f)) {
        Log::Warn("ui: screen size {}x{} is not usable; keeping {}x{}", size.x, size.y, screen_.x, screen_.y);
        return;
    }
    screen_ = size;
    customSafeArea_ = safeArea.has_value();
    safeArea_ = safeArea.value_or(UiRect{{0.0f, 0.0f}, size});
}

float UiSystem::TopSafeInset(const Canvas& canvas) const {
    const float inset = std::max(0.0f, screen_.y - safeArea_.max.y);
    return inset / canvas.ScaleFactor();
}

float UiSystem::BottomSafeInset(const Canvas& canvas) const {
    return std::max(0.0f, safeArea_.min.y) / canvas.ScaleFactor();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    std::erase(canvases_, h);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Handle<Canvas>& h : canvases_) {
        Canvas* c = h.Get();
        if (c != nullptr && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void UiSystem::LayoutTree(GameObject& go, const UiRect& parentRect) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    UiRect rect{};
    if (rt != nullptr) {
        rt->ApplyLayout(parentRect);
        if (auto* group = Enabled<LayoutGroup>(go)) group->Arrange(*rt);
        rect = rt->Rect();
    }
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) LayoutTree(child, rect);
    }
}

void UiSystem::Refresh() {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return h.Get() == nullptr; });
    groups_.clear();
    masks_.clear();
    for (Canvas* root : RootCanvases()) {
        root->FitToScreen(screen_);
        GameObject& go = root->GetGameObject();
        FitTree(go);
        const UiRect rootRect = RectTransform::Require(go).Rect();
        const Transform& t = go.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            GameObject& child = t.GetChild(i)->GetGameObject();
            if (child.ActiveSelf()) LayoutTree(child, rootRect);
        }
        Walk walk;
        walk.worldToScreen = root->WorldToScreenMatrix();
        groups_.push_back({root, root->SortingOrder(), {}});
        walk.groupIndex = static_cast<int>(groups_.size()) - 1;
        FlattenTree(go, walk, nullptr);
    }
    std::stable_sort(groups_.begin(), groups_.end(), [](const UiSortGroup& a, const UiSortGroup& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

void UiSystem::FlattenTree(GameObject& go, Walk& parentWalk, UiSortGroup*) {
    if (!go.ActiveInHierarchy()) return;
    Walk walk = parentWalk;
    if (Canvas* canvas = Enabled<Canvas>(go)) {
        walk.canvas = canvas;
        walk.raycaster = Enabled<GraphicRaycaster>(go) != nullptr;
        if (canvas->overrideSorting && parentWalk.canvas != nullptr) {
            groups_.push_back({canvas, canvas->SortingOrder(), {}});
            walk.groupIndex = static_cast<int>(groups_.size()) - 1;
        }
    }
    if (const CanvasGroup* g = Enabled<CanvasGroup>(go)) {
        if (g->ignoreParentGroups) walk.groups = GroupState{};
        walk.groups.alpha *= g->alpha;
        walk.groups.interactable = walk.groups.interactable && g->interactable;
        walk.groups.blocksRaycasts = walk.groups.blocksRaycasts && g->blocksRaycasts;
    }
    const glm::mat4 toScreen = walk.worldToScreen * go.GetTransform().LocalToWorldMatrix();
    Graphic* graphic = Enabled<Graphic>(go);
    Mask* mask = Enabled<Mask>(go);
    if (mask != nullptr && graphic == nullptr && !mask->warned_) {
        Log::Warn("ui: mask on '{}' has no graphic; it masks nothing", go.Name());
        mask->warned_ = true;
    }
    const bool masking = mask != nullptr && graphic != nullptr;
    if (graphic != nullptr) {
        UiDrawItem item;
        item.kind = masking ? UiDrawItem::Kind::MaskPush : UiDrawItem::Kind::Graphic;
        item.graphic = graphic;
        item.canvas = walk.canvas;
        item.toScreen = toScreen;
        item.alpha = walk.groups.alpha;
        item.clip = walk.clip;
        item.stencilLevel = walk.stencilLevel;
        item.stencilInverted = walk.inverted;
        item.maskNode = walk.maskNode;
        item.raycastable = graphic->raycastTarget && walk.raycaster && walk.groups.blocksRaycasts;
        item.showMaskGraphic = !masking || mask->showMaskGraphic;
        item.rect = graphic->Rect().Rect();
        if (item.raycastable) item.fromScreen = glm::inverse(toScreen);
        groups_[walk.groupIndex].items.push_back(item);
    }
    UiDrawItem pop;
    if (masking) {
        pop = groups_[walk.groupIndex].items.back();
        pop.kind = UiDrawItem::Kind::MaskPop;
        pop.raycastable = false;
        MaskNode node;
        node.parent = walk.maskNode;
        node.screenToLocal = glm::inverse(toScreen);
        node.rect = groups_[walk.groupIndex].items.back().rect;
        node.inverted = mask->inverted;
        node.graphic = graphic;
        masks_.push_back(node);
        walk.maskNode = static_cast<int>(masks_.size()) - 1;
        walk.stencilLevel += 1;
        walk.inverted = mask->inverted;
    }
    if (Enabled<RectMask2D>(go) != nullptr) {
        walk.clip = Intersect(walk.clip, ScreenBox(toScreen, RectTransform::Require(go).Rect()));
    }
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) FlattenTree(t.GetChild(i)->GetGameObject(), walk, nullptr);
    if (masking) {
        pop.clip = parentWalk.clip;
        groups_[walk.groupIndex].items.push_back(pop);
    }
}

bool UiSystem::PassesMasks(int node, glm::vec2 screen) const {
    for (int n = node; n >= 0; n = masks_[n].parent) {
        const MaskNode& m = masks_[n];
        const glm::vec4 p = m.screenToLocal * glm::vec4(screen, 0.0f, 1.0f);
        const glm::vec2 local(p.x, p.y);
        const bool inside = m.rect.Contains(local) && m.graphic->IsRaycastLocationValid(local);
        if (inside == m.inverted) return false;
    }
    return true;
}

void UiSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastHit>& out) const {
    out.clear();
    int depth = 0;
    for (const UiSortGroup& g : groups_) depth += static_cast<int>(g.items.size());
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        for (auto it = group->items.rbegin(); it != group->items.rend(); ++it) {
            --depth;
            const UiDrawItem& item = *it;
            if (!item.raycastable || item.kind == UiDrawItem::Kind::MaskPop) continue;
            if (!ClipContains(item.clip, screen)) continue;
            const glm::vec4 p = item.fromScreen * glm::vec4(screen, 0.0f, 1.0f);
            const glm::vec2 local(p.x, p.y);
            if (!item.rect.Contains(local)) continue;
            if (!item.graphic->IsRaycastLocationValid(local)) continue;
            if (!PassesMasks(item.maskNode, screen)) continue;
            out.push_back({item.graphic, &item.graphic->GetGameObject(), group->sortingOrder, depth, screen});
        }
    }
}

std::vector<RaycastHit> UiSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<RaycastHit> out;
    RaycastAll(screen, out);
    return out;
}

RaycastHit UiSystem::Raycast(glm::vec2 screen) const {
    std::vector<RaycastHit> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? RaycastHit{} : hits.front();
}

}  // namespace engine
