/*
 * Keeps pooled UI copies over moving scene points. Each kind has a template, a queue of free
 * copies and a list of shown entries keyed by anchor. The Show methods take a free copy or make
 * one, Update moves the shown ones to their anchors, and the Recycle methods park them and queue
 * them again. Damage numbers share the queue mechanism but have no anchor, so Update does not move
 * them. Init belongs before the templates, because copies get their parent when they are made.
 */
#include "battle/scene/overlays/battle_overlay_service.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "battle/scene/overlays/overlay_space.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Only the GetComponent branch can give null. Kinds typed as a plain RectTransform, such as tips
// and weak points, are therefore not refused for lacking a script.
template <class T>
T* ComponentOf(engine::GameObject& go) {
    if constexpr (std::is_same_v<T, engine::RectTransform>) {
        return &engine::RectTransform::Require(go);
    } else {
        return go.GetComponent<T>();
    }
}

template <class T>
engine::GameObject* ObjectOf(const engine::Handle<T>& handle) {
    T* t = handle.Get();
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// The first component implementing the interface I, or nullptr.
template <class I>
I* FindInterface(const engine::GameObject& go) {
    // The marker interfaces are found by casting each component. One already due for destruction
    // is passed over and the search goes on.
    for (const auto& c : go.Components()) {
        if (auto* i = dynamic_cast<I*>(c.get()); i != nullptr && !c->IsDestroyPending()) return i;
    }
    return nullptr;
}

// No stop step (tips, and the kinds whose marker has nothing to stop).
constexpr auto kNoStop = [](auto&) {};

// The marker is optional: a tip without one follows its missile and has nothing to stop.
void StopMissile(engine::RectTransform& tip) {
    if (auto* marker = FindInterface<IMissileWarningMarker>(tip.GetGameObject())) marker->Stop();
}

void StopWeakPoint(engine::RectTransform& point) {
    if (auto* marker = FindInterface<IBossWeakPointMarker>(point.GetGameObject())) marker->Recycle();
}

}  // namespace

void BattleOverlayService::Init(engine::Transform* parent) {
    parent_ = parent;
    // Remembered apart from the handle, so a parent destroyed later makes Parent return nullptr
    // instead of switching to the overlay root.
    hasParent_ = parent != nullptr;
}

engine::Transform* BattleOverlayService::Parent() {
    if (hasParent_) return parent_.Get();
    return OverlayRoot();
}

namespace {

// Moves the rectangle only when it has to, so still overlays leave the UI's layout untouched.
void MoveTo(engine::RectTransform& rect, glm::vec2 p) {
    if (rect.AnchoredPosition() != p) rect.SetAnchoredPosition(p);
}

}  // namespace

// A free copy is moved away rather than deactivated, so it needs no activation when it is taken
// again.
void BattleOverlayService::Park(engine::RectTransform& rect) {
    rect.SetAnchoredPosition({ParkPosition.x, ParkPosition.y});
    TransformUtil::SetLocalZ(rect.GetTransform(), ParkPosition.z);
}

// Returns a parked copy that is in neither list; the caller puts it in the free queue or the shown
// list. An empty handle means there is no template, or the copy lacks the component.
template <class T>
engine::Handle<T> BattleOverlayService::MakeCopy(Kind<T>& kind) {
    T* source = kind.source.Get();
    if (source == nullptr) return {};
    engine::GameObject& copy = engine::Instantiate(source->GetGameObject(), Parent());
    // The template may be inactive, and its copy would be too.
    if (!copy.ActiveSelf()) copy.SetActive(true);
    T* made = ComponentOf<T>(copy);
    if (made == nullptr) {
        engine::Destroy(&copy);
        return {};
    }
    engine::RectTransform& rect = engine::RectTransform::Require(copy);
    Park(rect);
    copy.GetTransform().SetLocalScale(glm::vec3(1.0f));
    ++kind.made;
    return made;
}

template <class T>
void BattleOverlayService::SetTemplate(Kind<T>& kind, engine::GameObject* templateObject, int copies) {
    // Cleared first, so a refused template leaves the kind without a source and no further copies
    // are made.
    kind.source.Reset();
    if (templateObject == nullptr) {
        engine::Log::Warn("overlays: no {} template was handed over; {}s stay hidden", kind.name, kind.name);
        return;
    }
    T* component = ComponentOf<T>(*templateObject);
    if (component == nullptr) {
        engine::Log::Warn("overlays: the {} template '{}' lacks its component; {}s stay hidden", kind.name,
                          templateObject->Name(), kind.name);
        return;
    }
    kind.source = component;
    // This fills the queue in advance and is no upper limit: Take makes another copy when the
    // queue runs dry.
    for (int i = 0; i < copies; ++i) {
        engine::Handle<T> copy = MakeCopy(kind);
        if (copy.Get() != nullptr) kind.free.push_back(copy);
    }
}

void BattleOverlayService::SetDamageNumberTemplate(engine::GameObject* t) {
    SetTemplate(numbers_, t, kDamageNumberCopies);
}
void BattleOverlayService::SetEnemyBarTemplate(engine::GameObject* t) {
    SetTemplate(enemyBars_, t, kEnemyBarCopies);
}
void BattleOverlayService::SetWarningTemplate(engine::GameObject* t) {
    SetTemplate(warnings_, t, kWarningCopies);
}
void BattleOverlayService::SetMissileTipTemplate(engine::GameObject* t) {
    SetTemplate(missileTips_, t, kMissileTipCopies);
}
void BattleOverlayService::SetPlayerBarTemplate(engine::GameObject* t) {
    SetTemplate(playerBars_, t, kPlayerBarCopies);
}
void BattleOverlayService::SetWeakPointTemplate(engine::GameObject* t) {
    SetTemplate(weakPoints_, t, kWeakPointCopies);
}
void BattleOverlayService::SetBossHiddenTipTemplate(engine::GameObject* t) {
    SetTemplate(bossTips_, t, kBossHiddenTipCopies);
}

// The result points into the shown list, so adding or removing an entry invalidates it; callers
// that go on to release an entry turn it into an index first.
template <class T>
BattleOverlayService::Entry<T>* BattleOverlayService::Find(Kind<T>& kind, const engine::Transform& anchor) {
    const int id = anchor.GetInstanceID();
    for (Entry<T>& e : kind.shown) {
        // Both must match. An entry whose anchor was destroyed resolves to nullptr and so matches
        // no live transform; PlaceAll removes it later.
        if (e.anchorId == id && e.anchor.Get() == &anchor) return &e;
    }
    return nullptr;
}

template <class T>
const BattleOverlayService::Entry<T>* BattleOverlayService::Find(const Kind<T>& kind,
                                                                 const engine::Transform& anchor) {
    // The cast is only there to share the search, which changes nothing; the entry goes back out
    // as const.
    return Find(const_cast<Kind<T>&>(kind), anchor);
}

// An anchor has at most one overlay per kind, so asking again returns the one already shown. A
// newly taken copy is still at the parking position, and the caller or the next Update has to
// place it.
template <class T>
T* BattleOverlayService::Take(Kind<T>& kind, engine::Transform& anchor) {
    if (Entry<T>* e = Find(kind, anchor)) {
        if (T* overlay = e->overlay.Get()) return overlay;
        // Removed before the new entry is added, so the anchor does not end up with two.
        kind.shown.erase(kind.shown.begin() + (e - kind.shown.data()));  // its copy was destroyed
    }
    engine::Handle<T> item;
    // Queued copies may have been destroyed in the meantime; dead handles are dropped until a live
    // one turns up or the queue is empty.
    while (!kind.free.empty() && item.Get() == nullptr) {
        item = kind.free.front();
        kind.free.pop_front();
    }
    if (item.Get() == nullptr) item = MakeCopy(kind);
    T* overlay = item.Get();
    if (overlay == nullptr) return nullptr;  // no template: the kind is inert (logged when it was set)
    // The rectangle is stored with the entry, which saves PlaceAll a lookup per overlay and frame.
    kind.shown.push_back(
        {&anchor, anchor.GetInstanceID(), item, &engine::RectTransform::Require(overlay->GetGameObject())});
    return overlay;
}

template <class T, class Stop>
void BattleOverlayService::Release(Kind<T>& kind, std::size_t index, Stop stop) {
    // Copied out because the last entry overwrites this slot. Releasing index 0 of [A, B, C]
    // leaves [C, B]: removal is cheap, but the order of the list is not kept.
    Entry<T> entry = kind.shown[index];
    kind.shown[index] = kind.shown.back();
    kind.shown.pop_back();
    T* overlay = entry.overlay.Get();
    // A destroyed copy leaves the shown list but does not return to the queue.
    if (overlay == nullptr) return;
    stop(*overlay);
    // Parked after the stop step, so the parking position is the last one written.
    if (engine::RectTransform* rect = entry.rect.Get()) Park(*rect);
    kind.free.push_back(entry.overlay);
}

template <class T, class Stop>
void BattleOverlayService::Recycle(Kind<T>& kind, engine::Transform& anchor, Stop stop) {
    // An anchor with no entry is ignored, so recycling twice does nothing the second time.
    if (Entry<T>* e = Find(kind, anchor))
        Release(kind, static_cast<std::size_t>(e - kind.shown.data()), stop);
}

// Empties both lists and destroys their copies. With the template kept, later Show calls make
// copies on demand; with it destroyed, the kind stays hidden until a new template is set.
template <class T, class Stop>
void BattleOverlayService::DestroyKind(Kind<T>& kind, Stop stop, bool destroyTemplate) {
    for (Entry<T>& e : kind.shown) {
        if (T* overlay = e.overlay.Get()) {
            stop(*overlay);
            engine::Destroy(&overlay->GetGameObject());
        }
    }
    for (engine::Handle<T>& h : kind.free) {
        if (T* overlay = h.Get()) {
            stop(*overlay);
            engine::Destroy(&overlay->GetGameObject());
        }
    }
    kind.shown.clear();
    kind.free.clear();
    kind.made = 0;
    if (destroyTemplate) {
        if (engine::GameObject* source = ObjectOf(kind.source)) engine::Destroy(source);
        kind.source.Reset();
    }
}

// No entry is keyed here, so several hits on one target each get their own number. A number on
// screen is in neither list and must come back through RecycleDamageNumber to be reused.
void BattleOverlayService::ShowDamageNumber(int value, const glm::vec3& worldPosition, bool headHit,
                                            bool critical) {
    engine::Handle<DamageNumberPopup> item;
    while (!numbers_.free.empty() && item.Get() == nullptr) {
        item = numbers_.free.front();
        numbers_.free.pop_front();
    }
    if (item.Get() == nullptr) item = MakeCopy(numbers_);
    if (DamageNumberPopup* number = item.Get()) number->Show(value, worldPosition, headHit, critical);
}

void BattleOverlayService::RecycleDamageNumber(DamageNumberPopup& number) {
    const engine::Handle<DamageNumberPopup> handle(&number);
    // Queuing a number twice would hand the same copy to two hits.
    if (std::find(numbers_.free.begin(), numbers_.free.end(), handle) != numbers_.free.end()) return;
    // Stopped before parking, since a running tween could go on changing the parked copy.
    number.StopTweens();
    Park(engine::RectTransform::Require(number.GetGameObject()));
    numbers_.free.push_back(handle);
}

void BattleOverlayService::ShowEnemyBar(engine::Transform& anchor, int current, int maximum) {
    HpBarWidget* bar = Take(enemyBars_, anchor);
    if (bar == nullptr) return;
    bar->SetEnemyHp(anchor, current, maximum);
    // Placed at once instead of waiting for the next Update. Without a camera the bar keeps its
    // values and stays where it is until Update finds one.
    const OverlaySpace space = OverlaySpace::Capture();
    if (space.HasCamera()) bar->Rect().SetAnchoredPosition(space.CanvasPoint(anchor.Position()));
}

void BattleOverlayService::RecycleEnemyBar(engine::Transform& anchor) {
    Recycle(enemyBars_, anchor, [](HpBarWidget& bar) { bar.Reset(); });
}

void BattleOverlayService::ShowPlayerBar(engine::Transform& anchor, int current, int maximum, bool keep) {
    HpBarWidget* bar = Take(playerBars_, anchor);
    if (bar == nullptr) return;
    bar->SetPlayerHp(anchor, current, maximum, keep);
    const OverlaySpace space = OverlaySpace::Capture();
    if (space.HasCamera())
        bar->Rect().SetAnchoredPosition(space.CanvasPoint(anchor.Position()) +
                                        glm::vec2(0.0f, playerBarOffset_));
}

void BattleOverlayService::RecyclePlayerBar(engine::Transform& anchor) {
    Recycle(playerBars_, anchor, [](HpBarWidget& bar) { bar.Reset(); });
}

// A second warning for the same enemy reuses its marker and starts it again with the new countdown
// and kind.
void BattleOverlayService::ShowAttackWarning(engine::Transform& enemyAnchor, float countdownSeconds,
                                             EnemyAttackKind kind) {
    EnemyAttackWarningMarker* marker = Take(warnings_, enemyAnchor);
    if (marker == nullptr) return;
    const OverlaySpace space = OverlaySpace::Capture();
    if (!space.HasCamera()) return;
    marker->Rect().SetAnchoredPosition(space.CanvasPoint(enemyAnchor.Position()));
    marker->StartWarning(countdownSeconds, kind);
}

void BattleOverlayService::RecycleAttackWarning(engine::Transform& anchor) {
    Recycle(warnings_, anchor, [](EnemyAttackWarningMarker& m) { m.Recycle(); });
}

// Changes the key of the enemy's entry in place, so the running marker goes on without a restart
// and follows the bomb from the next Update. Afterwards it is recycled through the bomb's anchor,
// not the enemy's; an enemy without a marker changes nothing.
void BattleOverlayService::HandOverBombWarning(engine::Transform& enemyAnchor,
                                               engine::Transform& bombAnchor) {
    Entry<EnemyAttackWarningMarker>* enemy = Find(warnings_, enemyAnchor);
    if (enemy == nullptr) return;
    const std::size_t index = static_cast<std::size_t>(enemy - warnings_.shown.data());
    if (Find(warnings_, bombAnchor) != nullptr) {
        // The bomb has its own marker: the enemy's goes back to the pool rather than stay on screen unkeyed.
        Release(warnings_, index, [](EnemyAttackWarningMarker& m) { m.Recycle(); });
        return;
    }
    // Anchor and id change together because Find compares both.
    enemy->anchor = &bombAnchor;
    enemy->anchorId = bombAnchor.GetInstanceID();
}

void BattleOverlayService::ShowMissileTip(engine::Transform& missile, float seconds) {
    engine::RectTransform* tip = Take(missileTips_, missile);
    if (tip == nullptr) return;
    const OverlaySpace space = OverlaySpace::Capture();
    if (!space.HasCamera()) return;
    tip->SetAnchoredPosition(space.CanvasPoint(missile.Position()));
    if (auto* marker = FindInterface<IMissileWarningMarker>(tip->GetGameObject()))
        marker->BeginShrink(seconds);
}

void BattleOverlayService::RecycleMissileTip(engine::Transform& missile) {
    Recycle(missileTips_, missile, StopMissile);
}

void BattleOverlayService::ShowWeakPoint(engine::Transform& anchor) {
    engine::RectTransform* point = Take(weakPoints_, anchor);
    if (point == nullptr) return;
    // The marker is optional here as well; without one the point is only moved.
    if (auto* marker = FindInterface<IBossWeakPointMarker>(point->GetGameObject())) marker->Show(anchor);
    const OverlaySpace space = OverlaySpace::Capture();
    if (space.HasCamera()) point->SetAnchoredPosition(space.CanvasPoint(anchor.Position()));
}

void BattleOverlayService::RecycleWeakPoint(engine::Transform& anchor) {
    Recycle(weakPoints_, anchor, StopWeakPoint);
}

void BattleOverlayService::ShowBossHiddenTip(engine::Transform& anchor) {
    // A tip that is already up is left alone, since Update keeps it in place.
    if (Find(bossTips_, anchor) != nullptr) return;
    engine::RectTransform* tip = Take(bossTips_, anchor);
    if (tip == nullptr) return;
    const OverlaySpace space = OverlaySpace::Capture();
    if (space.HasCamera()) {
        tip->SetAnchoredPosition(space.CanvasPoint(anchor.Position()));
        // Parking also set the local z, which the anchored position does not cover, so it is
        // brought back to 0 here.
        TransformUtil::SetLocalZ(tip->GetTransform(), 0.0f);
    }
}

void BattleOverlayService::RecycleBossHiddenTip(engine::Transform& anchor) {
    Recycle(bossTips_, anchor, kNoStop);
}

// Destroys every warning copy, shown or free, not just those handed to bombs. The template stays,
// so the next warning makes a fresh copy.
void BattleOverlayService::ResetBombWarnings() {
    DestroyKind(
        warnings_, [](EnemyAttackWarningMarker& m) { m.Recycle(); }, false);
}

// The templates go too, so each kind needs a new one before it can show anything again.
void BattleOverlayService::ResetAll() {
    DestroyKind(
        numbers_, [](DamageNumberPopup&) {}, true);
    DestroyKind(
        enemyBars_, [](HpBarWidget& bar) { bar.Reset(); }, true);
    DestroyKind(
        warnings_, [](EnemyAttackWarningMarker& m) { m.Recycle(); }, true);
    DestroyKind(missileTips_, kNoStop, true);
    DestroyKind(
        playerBars_, [](HpBarWidget& bar) { bar.Reset(); }, true);
    DestroyKind(weakPoints_, kNoStop, true);
    DestroyKind(bossTips_, kNoStop, true);
}

template <class T, class Stop, class Each>
void BattleOverlayService::PlaceAll(Kind<T>& kind, const OverlaySpace& space, Stop stop, Each each) {
    std::size_t i = 0;
    while (i < kind.shown.size()) {
        Entry<T>& e = kind.shown[i];
        engine::Transform* anchor = e.anchor.Get();
        engine::RectTransform* rect = e.rect.Get();
        T* overlay = e.overlay.Get();
        if (anchor == nullptr || rect == nullptr || overlay == nullptr) {
            // Release moves the last entry into this slot, so the index stays put and that entry
            // is checked next. With three entries and a dead one at 1, entry 2 moves to 1;
            // advancing would skip it for this frame.
            Release(kind, i, stop);  // its anchor (or the copy) is gone: nothing left to follow
            continue;
        }
        // Both points are passed on: the canvas point places the overlay, while the player bar
        // also needs the screen x to tell the left half from the right.
        const glm::vec3 screen = space.ScreenPoint(anchor->Position());
        const glm::vec2 canvas = space.ScreenToCanvas({screen.x, screen.y});
        each(*overlay, *rect, screen, canvas);
        ++i;
    }
}

void BattleOverlayService::Update(const engine::FrameTime& /*frameTime*/) {
    // One capture serves all kinds, so every overlay in a frame is placed from the same view.
    const OverlaySpace space = OverlaySpace::Capture();
    // Without a camera nothing moves, and entries whose anchor is gone also wait for a later frame
    // to be released.
    if (!space.HasCamera()) return;
    const auto place = [](auto&, engine::RectTransform& rect, const glm::vec3&, glm::vec2 p) {
        MoveTo(rect, p);
    };
    PlaceAll(
        enemyBars_, space, [](HpBarWidget& bar) { bar.Reset(); }, place);
    PlaceAll(
        warnings_, space, [](EnemyAttackWarningMarker& m) { m.Recycle(); },
        [](EnemyAttackWarningMarker& m, engine::RectTransform& rect, const glm::vec3&, glm::vec2 p) {
            MoveTo(rect, p);
            // Called even when the marker did not have to move, so its direction is refreshed each
            // frame.
            m.FollowDirection(p.x, p.y);
        });
    PlaceAll(missileTips_, space, StopMissile, place);
    // Without the panel service the half width is 0, so a bar at any positive screen x counts as
    // being on the right and gets no shift.
    const float halfWidth =
        PanelService::HasInstance() ? PanelService::Instance().GetHalfScreenWidth() : 0.0f;
    const float offset = playerBarOffset_;
    PlaceAll(
        playerBars_, space, [](HpBarWidget& bar) { bar.Reset(); },
        [halfWidth, offset](HpBarWidget&, engine::RectTransform& rect, const glm::vec3& screen, glm::vec2 p) {
            // With a half width of 960, a screen x of 1200 gives no shift, while 400 and exactly
            // 960 give the left shift.
            const float shift = screen.x > halfWidth ? 0.0f : PlayerBarLeftShift;
            MoveTo(rect, {p.x + shift, p.y + offset});
        });
    PlaceAll(weakPoints_, space, StopWeakPoint, place);
    PlaceAll(bossTips_, space, kNoStop, place);
}

// Gives nullptr both when the anchor has no entry and when its copy was destroyed. The widget
// still belongs to the pool and may serve another anchor after it is recycled, so it should not be
// kept.
HpBarWidget* BattleOverlayService::EnemyBarOf(const engine::Transform& anchor) const {
    const Entry<HpBarWidget>* e = Find(enemyBars_, anchor);
    return e != nullptr ? e->overlay.Get() : nullptr;
}
HpBarWidget* BattleOverlayService::PlayerBarOf(const engine::Transform& anchor) const {
    const Entry<HpBarWidget>* e = Find(playerBars_, anchor);
    return e != nullptr ? e->overlay.Get() : nullptr;
}
EnemyAttackWarningMarker* BattleOverlayService::WarningOf(const engine::Transform& anchor) const {
    const Entry<EnemyAttackWarningMarker>* e = Find(warnings_, anchor);
    return e != nullptr ? e->overlay.Get() : nullptr;
}
engine::RectTransform* BattleOverlayService::MissileTipOf(const engine::Transform& missile) const {
    const Entry<engine::RectTransform>* e = Find(missileTips_, missile);
    return e != nullptr ? e->overlay.Get() : nullptr;
}
engine::RectTransform* BattleOverlayService::WeakPointOf(const engine::Transform& anchor) const {
    const Entry<engine::RectTransform>* e = Find(weakPoints_, anchor);
    return e != nullptr ? e->overlay.Get() : nullptr;
}
engine::RectTransform* BattleOverlayService::BossHiddenTipOf(const engine::Transform& anchor) const {
    const Entry<engine::RectTransform>* e = Find(bossTips_, anchor);
    return e != nullptr ? e->overlay.Get() : nullptr;
}

int BattleOverlayService::ShownCount() const {
    // Damage numbers are not counted because they have no shown entries. An entry whose anchor has
    // died still counts until an Update with a camera releases it.
    return static_cast<int>(enemyBars_.shown.size() + warnings_.shown.size() + missileTips_.shown.size() +
                            playerBars_.shown.size() + weakPoints_.shown.size() + bossTips_.shown.size());
}

}  // namespace game
