/*
 * Lays out the active canvases and keeps the result as flat arrays: nodes in depth-first order,
 * draw items per sort group, and masks linked to their parents. A full pass builds these from the
 * object tree, while the usual update compares counters and fingerprints and rewrites only the
 * subtrees that changed, falling back to a full pass when the structure did. Hit-testing reads the
 * same items through a grid built when first needed. Nodes hold raw pointers, so a change in
 * structure must lead to a full pass before they are used again.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"

namespace engine {

// Needs a current world; there is no fallback without one.
UiSystem& Ui() {
    return World::Current()->Service<UiSystem>();
}

namespace {

// No value means unclipped. Boxes that don't meet give an empty box, not "no value", so everything
// stays clipped: 0 to 100 against 150 to 200 gives x 150, width 0.
std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Points on the far edges count as inside, which is why the hit grid adds slack around its boxes.
bool ClipContains(const std::optional<PixelRect>& clip, glm::vec2 p) {
    if (!clip) return true;
    return p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height;
}

// The screen-pixel box around a rectangle (rotated rectangles clip to their bounds).
PixelRect ScreenBox(const glm::mat4& toScreen, const UiRect& r) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (glm::vec2 c : {r.min, glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec4 p = toScreen * glm::vec4(c, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // Adding a half and taking the floor rounds to the nearest pixel on both sides of zero, where
    // a bare cast would cut towards zero. Edges are rounded, not sizes, so two rectangles sharing
    // an edge at 10.4 both meet at 10.
    const int x0 = static_cast<int>(std::floor(lo.x + 0.5f)), y0 = static_cast<int>(std::floor(lo.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(hi.x + 0.5f)), y1 = static_cast<int>(std::floor(hi.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The first enabled component of the type; a disabled one counts as absent, so a second, enabled
// one can take its place.
template <class T>
T* Enabled(const GameObject& go) {
    T* found = nullptr;
    go.ForEachComponent<T>([&](T& c) {
        if (found == nullptr && c.IsEnabled()) found = &c;
    });
    return found;
}

// Children come first, because a fitter takes its size from content that must already have its
// own.
void FitTree(GameObject& go) {
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.ActiveSelf()) FitTree(child);
    }
    if (auto* fitter = Enabled<ContentSizeFitter>(go)) fitter->Fit();
}

// A transform's own translate * rotate * scale, built directly.
glm::mat4 LocalMatrix(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const glm::vec3 s = t.LocalScale();
    const glm::vec3 p = t.LocalPosition();
    // Scaling the columns of the rotation equals rotation times scale, which saves two full matrix
    // products.
    return {glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f),
            glm::vec4(p, 1.0f)};
}

// Order-sensitive mixing of plain values into a 64-bit fingerprint.
template <class T>
void Mix(std::uint64_t& h, const T& value) {
    // The value is hashed by its bytes, so it must be plain data. Values that compare equal but
    // differ in bytes, such as 0.0 and -0.0, give different prints, which costs an extra pass and
    // nothing else.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
}

}  // namespace

void UiSystem::SetScreen(glm::vec2 size, std::optional<UiRect> safeArea) {
    // Written as a negated comparison so that NaN is refused too. A refused size leaves the old
    // safe area in place as well.
    if (!(size.x >= 1.0f) || !(size.y >= 1.0f)) {
        Log::Warn("ui: screen size {}x{} is not usable; keeping {}x{}", size.x, size.y, screen_.x, screen_.y);
        return;
    }
    const UiRect area = safeArea.value_or(UiRect{{0.0f, 0.0f}, size});
    // This is called every frame, so only a real difference may ask for a full pass.
    if (size != screen_ || area != safeArea_ || customSafeArea_ != safeArea.has_value()) fullDirty_ = true;
    screen_ = size;
    customSafeArea_ = safeArea.has_value();
    safeArea_ = area;
}

// Screen y grows upwards, so the top inset is what lies above the safe area, in canvas units: a
// screen height of 1920 with a safe top at 1860 and scale factor 2 gives 30.
float UiSystem::TopSafeInset(const Canvas& canvas) const {
    const float inset = std::max(0.0f, screen_.y - safeArea_.max.y);
    return inset / canvas.ScaleFactor();
}

float UiSystem::BottomSafeInset(const Canvas& canvas) const {
    return std::max(0.0f, safeArea_.min.y) / canvas.ScaleFactor();
}

// Adding a canvas twice keeps one entry, in its first place; that place decides ties between equal
// sorting orders.
void UiSystem::AddCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
    fullDirty_ = true;
}

// The nodes and groups still point at the canvas, so the next update has to rebuild them.
void UiSystem::RemoveCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    std::erase(canvases_, h);
    fullDirty_ = true;
}

// Fills the caller's vector so that its storage is reused from pass to pass. Destroyed, inactive
// and nested canvases are left out.
void UiSystem::RootCanvases(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (const Handle<Canvas>& h : canvases_) {
        Canvas* c = h.Get();
        if (c != nullptr && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    }
    // Insertion sort: stable, and no scratch buffer (a handful of roots).
    for (std::size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        std::size_t j = i;
        // Strictly greater, so equal orders keep the order in which the canvases were added.
        for (; j > 0 && roots[j - 1]->SortingOrder() > c->SortingOrder(); --j) roots[j] = roots[j - 1];
        roots[j] = c;
    }
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

// Works from the top down: the object is sized in its parent's rectangle, its layout group then
// places the children, and only after that are the children visited.
void UiSystem::LayoutTree(GameObject& go, const UiRect& parentRect) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    // An object without a RectTransform hands its children an empty rectangle, not the one it was
    // given.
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

// FitTree and LayoutTree over a flattened subtree: the same order and the same components (the nodes hold
// them, and any change to which are enabled forces a full pass), without looking them up again.
void UiSystem::FitNodes(int index) {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    // A node's end is the index just past its subtree, so jumping from end to end visits direct
    // children only. If node 0 has children 1 and 3, and 2 is a child of 1, then node 1 ends at 3
    // and the loop visits 1 and 3.
    for (int c = index + 1; c < node.end; c = nodes_[static_cast<std::size_t>(c)].end) FitNodes(c);
    if (node.fitter != nullptr) node.fitter->Fit();
}

void UiSystem::LayoutNodes(int index, const UiRect& parentRect) {
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    UiRect rect{};
    // The steps mirror LayoutTree and have to stay the same, or a partial update would give
    // another layout than a full one.
    if (RectTransform* rt = node.rect) {
        rt->ApplyLayout(parentRect);
        if (node.layout != nullptr) node.layout->Arrange(*rt);
        rect = rt->Rect();
    }
    for (int c = index + 1; c < node.end; c = nodes_[static_cast<std::size_t>(c)].end) LayoutNodes(c, rect);
}

void UiSystem::Refresh() {
    FullPass();
}

// The incremental pass may give up after laying out some subtrees. That does no harm, as the full
// pass starts over.
void UiSystem::Update() {
    if (!IncrementalPass()) FullPass();
}

void UiSystem::FullPass() {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return h.Get() == nullptr; });
    // The item vectors are parked so that their storage serves the groups made below.
    for (UiSortGroup& g : groups_) spareItems_.push_back(std::move(g.items));
    groups_.clear();
    masks_.clear();
    nodes_.clear();
    watched_.clear();
    graphics_.clear();
    RootCanvases(roots_);
    for (Canvas* root : roots_) {
        // Order matters for each root: screen size first, then fitters, then layout, and
        // flattening last, because the items record finished rectangles and matrices.
        root->FitToScreen(screen_);
        GameObject& go = root->GetGameObject();
        FitTree(go);
        // Read after fitting, since a fitter on the root itself may have changed it.
        const UiRect rootRect = RectTransform::Require(go).Rect();
        const Transform& t = go.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            GameObject& child = t.GetChild(i)->GetGameObject();
            if (child.ActiveSelf()) LayoutTree(child, rootRect);
        }
        Walk walk;
        walk.toScreen = root->WorldToScreenMatrix();
        UiSortGroup& group = groups_.emplace_back();
        group.canvas = root;
        group.sortingOrder = root->SortingOrder();
        if (!spareItems_.empty()) {
            group.items = std::move(spareItems_.back());
            group.items.clear();
            spareItems_.pop_back();
        }
        // Group indices are in order of creation until the sort below.
        walk.groupIndex = static_cast<int>(groups_.size()) - 1;
        FlattenTree(go, walk, -1);
    }
    // Stable sort by sorting order, with the nodes' group indices following their groups.
    const std::size_t n = groups_.size();
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<int>(i);
    // order_ lists old indices by new place and remap_ is its inverse. Groups with sorting orders
    // 5, 0, 3 give order_ 1, 2, 0 and remap_ 2, 0, 1.
    for (std::size_t i = 1; i < n; ++i) {
        const int v = order_[i];
        std::size_t j = i;
        for (; j > 0 && groups_[static_cast<std::size_t>(order_[j - 1])].sortingOrder >
                            groups_[static_cast<std::size_t>(v)].sortingOrder;
             --j)
            order_[j] = order_[j - 1];
        order_[j] = v;
    }
    bool moved = false;
    remap_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        remap_[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
        moved = moved || order_[i] != static_cast<int>(i);
    }
    if (moved) {
        std::vector<UiSortGroup> sorted;
        sorted.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            sorted.push_back(std::move(groups_[static_cast<std::size_t>(order_[i])]));
        groups_ = std::move(sorted);
        // Nodes name groups by index and must follow the move. Item indices are relative to their
        // group and stay right.
        for (Node& node : nodes_) {
            node.in.groupIndex = remap_[static_cast<std::size_t>(node.in.groupIndex)];
            if (node.ownGroup >= 0) node.ownGroup = remap_[static_cast<std::size_t>(node.ownGroup)];
        }
    }
    // A new number tells the renderer to look at the group's runs again.
    for (UiSortGroup& g : groups_) g.version = ++versions_;
    // Done once all roots are laid out, so that the pass's own writes to transforms are not taken
    // for changes in the next frame.
    for (Node& node : nodes_) NoteSeen(node);
    fullDirty_ = false;
    hitGridDirty_ = true;
    seenHierarchy_ = GameObject::ObservedVersion();
    seenTransforms_ = Transform::AnyVersion();
    seenLayout_ = RectTransform::LayoutGeneration();
    seenDraw_ = Graphic::AnyDrawVersion();
}

// The snapshot the incremental pass compares against. It has to be taken again whenever a node is
// emitted, or the node would look changed every frame.
void UiSystem::NoteSeen(Node& node) const {
    node.seenTransform = node.transform->Version();
    node.seenRect = node.rect != nullptr ? node.rect->Changes() : 0;
    node.seenDraw = node.graphic != nullptr ? node.graphic->DrawVersion() : 0;
    node.seenRaycastTarget = node.graphic != nullptr && node.graphic->raycastTarget;
    node.groupPrint = GroupPrint(node);
}

// Covers settings whose change calls for a full pass. A new field that affects layout, sorting or
// masks has to be mixed in here too, or an edit to it can go unnoticed until something else forces
// a pass.
std::uint64_t UiSystem::Fingerprint(const Node& node) {
    std::uint64_t h = 1469598103934665603ull;
    if (const Canvas* c = node.canvas) {
        Mix(h, c->renderMode);
        Mix(h, c->planeDistance);
        Mix(h, c->overrideSorting);
        Mix(h, c->SortingOrder());
        const Camera* camera = c->worldCamera.Get();
        // The camera's address is mixed in, so switching to another camera shows even when both
        // stand in the same place.
        Mix(h, camera);
        // Only a camera-space canvas follows its camera (every widget then moves on screen).
        if (camera != nullptr && c->renderMode == CanvasRenderMode::ScreenSpaceCamera)
            Mix(h, camera->GetTransform().Version());
    }
    if (const CanvasScaler* s = node.scaler) {
        // The scaler is looked up whether enabled or not, so its enabled state has to be part of
        // the print.
        Mix(h, s->IsEnabled());
        Mix(h, s->scaleMode);
        Mix(h, s->referenceResolution);
        Mix(h, s->matchWidthOrHeight);
        Mix(h, s->scaleFactor);
    }
    if (const Mask* m = node.mask) {
        Mix(h, m->showMaskGraphic);
        Mix(h, m->inverted);
    }
    if (const LayoutGroup* l = node.layout) {
        Mix(h, l->padding);
        Mix(h, l->childAlignment);
        // Spacing and the size controls belong to the derived classes, so the concrete kind of
        // group has to be found first.
        if (const auto* hv = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(l)) {
            Mix(h, hv->spacing);
            Mix(h, hv->childControlWidth);
            Mix(h, hv->childControlHeight);
            Mix(h, hv->childForceExpandWidth);
            Mix(h, hv->childForceExpandHeight);
        } else if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(l)) {
            Mix(h, grid->cellSize);
            Mix(h, grid->spacing);
            Mix(h, grid->constraint);
            Mix(h, grid->constraintCount);
        }
    }
    if (const ContentSizeFitter* f = node.fitter) {
        Mix(h, f->horizontalFit);
        Mix(h, f->verticalFit);
    }
    if (const LayoutElement* e = node.element) {
        Mix(h, e->ignoreLayout);
        Mix(h, e->preferredWidth);
        Mix(h, e->preferredHeight);
    }
    return h;
}

// Kept apart from Fingerprint so that a fade rewrites the items of one subtree, where a changed
// fingerprint would cost a full pass.
std::uint64_t UiSystem::GroupPrint(const Node& node) {
    std::uint64_t h = 1469598103934665603ull;
    if (const CanvasGroup* g = node.group) {
        Mix(h, g->alpha);
        Mix(h, g->interactable);
        Mix(h, g->blocksRaycasts);
        Mix(h, g->ignoreParentGroups);
    }
    return h;
}

void UiSystem::FlattenTree(GameObject& go, const Walk& parentWalk, int parent) {
    if (!go.ActiveInHierarchy()) return;
    go.MarkObserved();  // structural changes to it (or its children) now make the next pass a full one
    // The index is kept and not a reference, because the recursion below grows nodes_ and may move
    // its storage. The node is fetched again after the children for the same reason.
    const int index = static_cast<int>(nodes_.size());
    {
        Node& node = nodes_.emplace_back();
        node.go = &go;
        node.transform = &go.GetTransform();
        node.rect = go.GetComponent<RectTransform>();
        node.parent = parent;
        node.canvas = Enabled<Canvas>(go);
        // A raycaster counts only next to an enabled canvas on the same object.
        node.raycaster = node.canvas != nullptr && Enabled<GraphicRaycaster>(go) != nullptr;
        node.group = Enabled<CanvasGroup>(go);
        node.graphic = Enabled<Graphic>(go);
        node.mask = Enabled<Mask>(go);
        node.rectMask = Enabled<RectMask2D>(go) != nullptr;
        node.layout = Enabled<LayoutGroup>(go);
        node.fitter = Enabled<ContentSizeFitter>(go);
        node.element = go.GetComponent<LayoutElement>();
        // Only the root's scaler is tracked; one on a nested object is ignored.
        node.scaler = parent < 0 ? go.GetComponent<CanvasScaler>() : nullptr;
        node.in = parentWalk;
        if (node.canvas || node.scaler || node.group || node.mask || node.layout || node.fitter ||
            node.element) {
            node.fingerprint = Fingerprint(node);
            // Only nodes with something to compare are listed, so the check in each frame skips
            // plain widgets.
            watched_.push_back(index);
        }
        if (node.graphic != nullptr) graphics_.push_back(index);
    }
    Walk walk;
    UiDrawItem pop;
    Emit(nodes_[static_cast<std::size_t>(index)], parentWalk, walk, false, &pop);
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) FlattenTree(t.GetChild(i)->GetGameObject(), walk, index);
    Node& node = nodes_[static_cast<std::size_t>(index)];
    // Emit marks a mask by setting pop to 0. The real index is known only now, after the
    // children's items, so that push and pop enclose them in the group.
    if (node.pop >= 0) {
        std::vector<UiDrawItem>& items = groups_[static_cast<std::size_t>(walk.groupIndex)].items;
        node.pop = static_cast<int>(items.size());
        items.push_back(pop);
    }
    node.end = static_cast<int>(nodes_.size());
}

// One node's items and the walk state for its children. inPlace writes over the items, masks and group the
// node had; otherwise they are appended (and the mask's closing item handed back in popOut).
void UiSystem::Emit(Node& node, const Walk& parentWalk, Walk& walk, bool inPlace, UiDrawItem* popOut) {
    GameObject& go = *node.go;
    walk = parentWalk;
    if (Canvas* canvas = node.canvas) {
        walk.canvas = canvas;
        walk.raycaster = node.raycaster;
        // A root already has its group from the full pass, so only a nested canvas opens a new
        // one. In place, the group exists and is found through the node.
        if (canvas->overrideSorting && parentWalk.canvas != nullptr) {
            if (!inPlace) {
                UiSortGroup& group = groups_.emplace_back();
                group.canvas = canvas;
                group.sortingOrder = canvas->SortingOrder();
                if (!spareItems_.empty()) {
                    group.items = std::move(spareItems_.back());
                    group.items.clear();
                    spareItems_.pop_back();
                }
                node.ownGroup = static_cast<int>(groups_.size()) - 1;
            }
            walk.groupIndex = node.ownGroup;
        }
    }
    if (const CanvasGroup* g = node.group) {
        // Resets what came from above before this group's own values are applied.
        if (g->ignoreParentGroups) walk.groups = GroupState{};
        // Alphas multiply on the way down, so 0.5 inside 0.5 gives 0.25, while a switch turned off
        // above stays off for everything below.
        walk.groups.alpha *= g->alpha;
        walk.groups.interactable = walk.groups.interactable && g->interactable;
        walk.groups.blocksRaycasts = walk.groups.blocksRaycasts && g->blocksRaycasts;
    }
    // Chained from the parent's matrix: one product per node, and no world matrices rebuilt for a moved
    // subtree (the root brings its own world matrix, which may sit below non-UI objects).
    const Transform& transform = go.GetTransform();
    const glm::mat4 toScreen = node.parent < 0 ? walk.toScreen * transform.LocalToWorldMatrix()
                                               : walk.toScreen * LocalMatrix(transform);
    walk.toScreen = toScreen;
    Graphic* graphic = node.graphic;
    Mask* mask = node.mask;
    if (mask != nullptr && graphic == nullptr && !mask->warned_) {
        Log::Warn("ui: mask on '{}' has no graphic; it masks nothing", go.Name());
        mask->warned_ = true;
    }
    const bool masking = mask != nullptr && graphic != nullptr;
    // Taken only after a nested canvas may have added a group, since growing groups_ would leave
    // an earlier reference dangling.
    std::vector<UiDrawItem>& items = groups_[static_cast<std::size_t>(walk.groupIndex)].items;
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
        // Kept apart from the graphic's own raycastTarget, so that a flip of that field can be
        // combined with it later without walking the tree.
        item.underRaycaster = walk.raycaster && walk.groups.blocksRaycasts;
        item.raycastable = graphic->raycastTarget && item.underRaycaster;
        item.showMaskGraphic = !masking || mask->showMaskGraphic;
        item.rect = node.rect != nullptr ? node.rect->Rect() : graphic->Rect().Rect();
        // A new version marks the item as changed for the renderer, even if it came out with the
        // same values.
        item.version = ++versions_;
        if (inPlace) {
            // The same slot is reused, so draw order and the indices held by other nodes stay
            // valid.
            items[static_cast<std::size_t>(node.item)] = item;
        } else {
            node.item = static_cast<int>(items.size());
            items.push_back(item);
        }
    }
    if (masking) {
        const UiDrawItem& push = items[static_cast<std::size_t>(node.item)];
        // The closing item copies the opening one, including the stencil level from before the
        // mask, and takes no part in hit-testing.
        UiDrawItem pop = push;
        pop.kind = UiDrawItem::Kind::MaskPop;
        pop.raycastable = false;
        pop.underRaycaster = false;
        pop.clip = parentWalk.clip;
        MaskNode m;
        m.parent = walk.maskNode;
        // Inverted once here, since a hit test may need it for many items below the mask.
        m.screenToLocal = glm::inverse(toScreen);
        m.rect = push.rect;
        m.inverted = mask->inverted;
        m.graphic = graphic;
        if (inPlace) {
            masks_[static_cast<std::size_t>(node.maskNode)] = m;
            items[static_cast<std::size_t>(node.pop)] = pop;
        } else {
            masks_.push_back(m);
            node.maskNode = static_cast<int>(masks_.size()) - 1;
            node.pop = 0;  // placed after the children
            if (popOut != nullptr) *popOut = pop;
        }
        // Set after the mask's own item was recorded, so a mask doesn't apply to its own graphic,
        // only to what lies below it.
        walk.maskNode = node.maskNode;
        walk.stencilLevel += 1;
        walk.inverted = mask->inverted;
    }
    if (node.rectMask && node.rect != nullptr) {
        // This too affects only descendants; the node's own item already carries the clip from
        // above.
        walk.clip = Intersect(walk.clip, ScreenBox(toScreen, node.rect->Rect()));
    }
}

// Rewrites a subtree in its existing slots. That is valid only while the same nodes, graphics and
// masks exist, which the checks at the start of IncrementalPass ensure.
void UiSystem::Reflatten(int index, const Walk& in) {
    Node& node = nodes_[static_cast<std::size_t>(index)];
    node.in = in;
    Walk walk;
    Emit(node, in, walk, true, nullptr);
    // The walk names the node's own group if it opened one, so the version rises on the group that
    // holds its item.
    groups_[static_cast<std::size_t>(walk.groupIndex)].version = ++versions_;
    NoteSeen(node);
    for (int c = index + 1; c < node.end; c = nodes_[static_cast<std::size_t>(c)].end) Reflatten(c, walk);
}

// Returns true when the stored items are up to date, false when a full pass is needed. The cheap
// shared counters are read first and single nodes only when one of them moved.
bool UiSystem::IncrementalPass() {
    if (fullDirty_ || GameObject::ObservedVersion() != seenHierarchy_) return false;
    bool regroup = false;
    for (int i : watched_) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        if (Fingerprint(node) != node.fingerprint) return false;
        regroup = regroup || (node.group != nullptr && GroupPrint(node) != node.groupPrint);
    }
    // raycastTarget is a plain field: a flip only changes the item's flag (hit-testing reads it live).
    for (int i : graphics_) {
        Node& node = nodes_[static_cast<std::size_t>(i)];
        if (node.graphic->raycastTarget == node.seenRaycastTarget) continue;
        node.seenRaycastTarget = node.graphic->raycastTarget;
        UiDrawItem& item =
            groups_[static_cast<std::size_t>(node.ownGroup >= 0 ? node.ownGroup : node.in.groupIndex)]
                .items[static_cast<std::size_t>(node.item)];
        // The item's version stays as it is, because this flag has no effect on drawing.
        item.raycastable = node.seenRaycastTarget && item.underRaycaster;
    }
    const bool transforms = Transform::AnyVersion() != seenTransforms_;
    const bool layout = RectTransform::LayoutGeneration() != seenLayout_;
    const bool drawn = Graphic::AnyDrawVersion() != seenDraw_;
    // An idle frame ends here, having read only the watched nodes, the raycast flags and the
    // shared counters.
    if (!transforms && !layout && !drawn && !regroup) return true;
    // Roots follow the screen and their camera; a root that moved re-flattens everything.
    for (Canvas* root : roots_) root->FitToScreen(screen_);
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count;) {
        Node& node = nodes_[i];
        // A transform or a graphic moves its own counter and the shared one together: while a shared one
        // stands still, no node needs its own looked at (the pulse of one button reads only transforms).
        bool moved = (transforms && node.transform->Version() != node.seenTransform) ||
                     (node.rect != nullptr && node.rect->Changes() != node.seenRect);
        if (drawn && node.graphic != nullptr && node.graphic->DrawVersion() != node.seenDraw) {
            node.seenDraw = node.graphic->DrawVersion();
            // Raising the group's version makes the renderer check its runs, and only the run with
            // this graphic is rebuilt. The item itself needs no rewrite unless its size can
            // change.
            groups_[static_cast<std::size_t>(node.in.groupIndex)].version = ++versions_;
            if (node.ownGroup >= 0) groups_[static_cast<std::size_t>(node.ownGroup)].version = ++versions_;
            // A graphic's content (text) sizes it under a fitter or a layout group.
            const Node* parent = node.parent >= 0 ? &nodes_[static_cast<std::size_t>(node.parent)] : nullptr;
            if (node.fitter != nullptr || (parent != nullptr && (parent->layout || parent->fitter)))
                moved = true;
        }
        if (!moved && node.group != nullptr && GroupPrint(node) != node.groupPrint) {
            // A fade or a raycast switch of a canvas group: its subtree's items only, no layout.
            Reflatten(static_cast<int>(i), node.in);
            // The whole subtree was written again and its snapshots taken, so the scan goes on
            // behind it.
            i = static_cast<std::size_t>(node.end);
            continue;
        }
        if (!moved) {
            ++i;
            continue;
        }
        if (node.parent < 0) return false;
        // Start where a change can reach: up through parents that arrange or size themselves by children.
        int start = static_cast<int>(i);
        // For a label in a row with a layout group, inside a panel with a fitter, the climb goes
        // from label to row to panel and stops there if the panel's parent has neither. Reaching
        // the root means a full pass.
        for (;;) {
            const Node& s = nodes_[static_cast<std::size_t>(start)];
            if (s.parent < 0) return false;
            const Node& p = nodes_[static_cast<std::size_t>(s.parent)];
            if (p.layout == nullptr && p.fitter == nullptr) break;
            start = s.parent;
        }
        Node& s = nodes_[static_cast<std::size_t>(start)];
        const Node& p = nodes_[static_cast<std::size_t>(s.parent)];
        // The same order as in the full pass: sizes from the bottom up, places from the top down,
        // then the items that record them.
        FitNodes(start);
        LayoutNodes(start, p.rect != nullptr ? p.rect->Rect() : UiRect{});
        Reflatten(start, s.in);
        // The start is the changed node or one of its ancestors, so its end lies beyond i and the
        // loop always advances.
        i = static_cast<std::size_t>(s.end);
    }
    hitGridDirty_ = true;
    // Read after the work, so that transforms and rectangles written by this pass don't trigger
    // another one in the next frame.
    seenTransforms_ = Transform::AnyVersion();
    seenLayout_ = RectTransform::LayoutGeneration();
    seenDraw_ = Graphic::AnyDrawVersion();
    return true;
}

// Goes from the innermost mask outwards, and each one must let the point through. A normal mask
// refuses points outside its shape, an inverted one those inside.
bool UiSystem::PassesMasks(int node, glm::vec2 screen) const {
    for (int n = node; n >= 0; n = masks_[static_cast<std::size_t>(n)].parent) {
        const MaskNode& m = masks_[static_cast<std::size_t>(n)];
        const glm::vec4 p = m.screenToLocal * glm::vec4(screen, 0.0f, 1.0f);
        const glm::vec2 local(p.x, p.y);
        const bool inside = m.rect.Contains(local) && m.graphic->IsRaycastLocationValid(local);
        if (inside == m.inverted) return false;
    }
    return true;
}

// The cheap tests come first: flags, then the clip in screen pixels, then the rectangle in local
// units, and last the graphic's own shape and the masks.
bool UiSystem::HitItem(const UiDrawItem& item, const glm::mat4& fromScreen, glm::vec2 screen) const {
    if (!item.underRaycaster || !item.graphic->raycastTarget) return false;
    if (!ClipContains(item.clip, screen)) return false;
    const glm::vec4 p = fromScreen * glm::vec4(screen, 0.0f, 1.0f);
    const glm::vec2 local(p.x, p.y);
    if (!item.rect.Contains(local)) return false;
    if (!item.graphic->IsRaycastLocationValid(local)) return false;
    return PassesMasks(item.maskNode, screen);
}

// Sorts items into screen cells so that a pointer test looks at one cell's items. Cells may hold
// too many candidates but must not miss one, because HitItem makes the exact decision.
void UiSystem::BuildHitGrid() const {
    hitItems_.clear();
    hitCells_.resize(kGridCells * kGridCells);
    for (std::vector<int>& cell : hitCells_) cell.clear();
    cellSize_ = glm::max(screen_ / static_cast<float>(kGridCells), glm::vec2(1.0f));
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const std::vector<UiDrawItem>& items = groups_[g].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const UiDrawItem& item = items[i];
            // raycastTarget is left out of this test on purpose: it can flip without a rebuild of
            // the grid, so HitItem reads it at the time of the query.
            if (!item.underRaycaster || item.kind == UiDrawItem::Kind::MaskPop) continue;
            // The cells under the item's screen box (clipped by its rect mask), with a pixel of slack for
            // points on the edges.
            PixelRect box = ScreenBox(item.toScreen, item.rect);
            if (item.clip) box = *Intersect(item.clip, box);
            // Clamping puts boxes beyond the screen into the border cells, where they are harmless
            // extra candidates.
            const int x0 =
                std::clamp(static_cast<int>(std::floor((box.x - 1) / cellSize_.x)), 0, kGridCells - 1);
            const int y0 =
                std::clamp(static_cast<int>(std::floor((box.y - 1) / cellSize_.y)), 0, kGridCells - 1);
            const int x1 = std::clamp(static_cast<int>(std::floor((box.x + box.width + 1) / cellSize_.x)), 0,
                                      kGridCells - 1);
            const int y1 = std::clamp(static_cast<int>(std::floor((box.y + box.height + 1) / cellSize_.y)), 0,
                                      kGridCells - 1);
            const int ref = static_cast<int>(hitItems_.size());
            // Inverted here rather than per frame: only frames with input after a change pay for it.
            hitItems_.push_back({static_cast<int>(g), static_cast<int>(i), glm::inverse(item.toScreen)});
            // References are added in draw order, so each cell runs from back to front.
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    hitCells_[static_cast<std::size_t>(y * kGridCells + x)].push_back(ref);
        }
    }
    hitGridDirty_ = false;
}

// Hits come out frontmost first, the reverse of draw order.
void UiSystem::RaycastAll(glm::vec2 screen, std::vector<UiRaycastHit>& out) const {
    out.clear();
    // depth: the item's place in the whole frame's draw order.
    auto depthOf = [this](int group, int item) {
        // With groups of 10 and 5 items, item 2 of the second group has depth 12.
        int depth = item;
        for (int g = 0; g < group; ++g)
            depth += static_cast<int>(groups_[static_cast<std::size_t>(g)].items.size());
        return depth;
    };
    const bool onScreen =
        screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= screen_.x && screen.y <= screen_.y;
    // The grid covers only the screen, so points outside it can't be looked up there.
    if (!onScreen) {
        // Off the screen (pointers dragged out): the plain walk over every item.
        for (int g = static_cast<int>(groups_.size()) - 1; g >= 0; --g) {
            const UiSortGroup& group = groups_[static_cast<std::size_t>(g)];
            for (int i = static_cast<int>(group.items.size()) - 1; i >= 0; --i) {
                const UiDrawItem& item = group.items[static_cast<std::size_t>(i)];
                // Skips the same items as the grid does, so both ways agree on what can be hit.
                if (item.kind == UiDrawItem::Kind::MaskPop || !item.underRaycaster) continue;
                if (!HitItem(item, glm::inverse(item.toScreen), screen)) continue;
                out.push_back({item.graphic, &item.graphic->GetGameObject(), group.sortingOrder,
                               depthOf(g, i), screen});
            }
        }
        return;
    }
    if (hitGridDirty_) BuildHitGrid();
    // A point exactly on the right edge would fall one cell too far; the clamp puts it in the last
    // one.
    const int cx = std::clamp(static_cast<int>(screen.x / cellSize_.x), 0, kGridCells - 1);
    const int cy = std::clamp(static_cast<int>(screen.y / cellSize_.y), 0, kGridCells - 1);
    const std::vector<int>& cell = hitCells_[static_cast<std::size_t>(cy * kGridCells + cx)];
    for (auto it = cell.rbegin(); it != cell.rend(); ++it) {
        const HitRef& ref = hitItems_[static_cast<std::size_t>(*it)];
        const UiSortGroup& group = groups_[static_cast<std::size_t>(ref.group)];
        const UiDrawItem& item = group.items[static_cast<std::size_t>(ref.item)];
        if (!HitItem(item, ref.fromScreen, screen)) continue;
        out.push_back({item.graphic, &item.graphic->GetGameObject(), group.sortingOrder,
                       depthOf(ref.group, ref.item), screen});
    }
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<UiRaycastHit> out;
    RaycastAll(screen, out);
    return out;
}

// Gathers all hits and keeps the frontmost. With none, the result is a default-constructed hit.
UiRaycastHit UiSystem::Raycast(glm::vec2 screen) const {
    std::vector<UiRaycastHit> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? UiRaycastHit{} : hits.front();
}

}  // namespace engine
