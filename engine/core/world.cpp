/*
 * Drives game objects through their lifecycle: Start, the per-frame passes, application broadcasts
 * and destruction. live_ has a slot for each enabled behaviour, and updateOrder_ and lateOrder_
 * hold indices into it, so slots must keep their positions while a pass runs: disabling only
 * empties a slot, and CompactUpdateList closes the gaps afterwards. Deferred destroys collect in
 * pendingDestroy_ until EndFrame hands them to DestroyNow. Callbacks may enable, disable or
 * destroy other objects, so the work lists for starts, broadcasts and destroys hold handles and
 * resolve them just before use.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {

World* g_current = nullptr;  // the one running world; set and restored by World's constructor and destructor

// The frame loop's last guard: a throwing callback is logged and its behaviour switched off.
template <class Fn>
void Guarded(Behaviour& b, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("frame: {} of '{}' on '{}' threw: {}; behaviour disabled", hook, b.TypeName(),
                   b.GetGameObject().Name(), e.what());
        b.SetEnabled(false);
    } catch (...) {
        Log::Error("frame: {} of '{}' on '{}' threw; behaviour disabled", hook, b.TypeName(),
                   b.GetGameObject().Name());
        b.SetEnabled(false);
    }
}

// Unlike Guarded, it doesn't disable anything after a throw: the component is already being
// destroyed, and the rest of the teardown must go on.
void GuardedDestroy(Component& c) {
    try {
        c.OnDestroy();
    } catch (const std::exception& e) {
        Log::Error("frame: OnDestroy of '{}' threw: {}", c.TypeName(), e.what());
    } catch (...) {
        Log::Error("frame: OnDestroy of '{}' threw", c.TypeName());
    }
}

}  // namespace

// previous_ takes the old g_current before the body replaces it, which links the living worlds
// into a chain from newest to oldest.
World::World() : scenes_(std::make_unique<SceneManager>()), previous_(g_current) {
    g_current = this;
}

World::~World() {
    // Teardown callbacks see this world as current, even when a newer world is alive.
    World* outer = g_current;
    g_current = this;
    // Objects first (their OnDestroy may still use services), then services in reverse order of creation.
    DestroyAllObjects();
    while (!services_.empty()) services_.pop_back();
    // The scenes go after the services, so a service's destructor still finds the scene manager in
    // place.
    scenes_.reset();
    if (outer == this || outer == nullptr) {
        g_current = previous_;
        return;
    }
    // Destroyed out of order: a newer world stays current and forgets this one.
    g_current = outer;
    // With worlds A, B and C made in that order, destroying B while C is current sets C's
    // previous_ to A, so C's own destruction later restores A and not a dead pointer.
    for (World* w = outer; w != nullptr; w = w->previous_) {
        if (w->previous_ == this) {
            w->previous_ = previous_;
            break;
        }
    }
}

void World::DestroyAllObjects() {
    // OnDestroy may destroy other roots at once or make new ones, so each pass works from handles.
    constexpr int kMaxPasses = 16;
    // If A's OnDestroy creates root B, pass one destroys A, pass two destroys B and pass three
    // finds no roots and returns. The limit ends a chain that would never run dry.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<Handle<GameObject>> roots;
        for (Scene* scene : scenes_->LoadedScenes())
            for (const auto& root : scene->roots_) roots.emplace_back(root.get());
        if (roots.empty()) return;
        for (const Handle<GameObject>& h : roots)
            if (GameObject* root = h.Get()) DestroyNow(root);
    }
    // Something keeps making objects from OnDestroy: the rest goes without callbacks, still before the
    // services.
    Log::Warn("world: objects were still being created during teardown; releasing them without OnDestroy");
    for (Scene* scene : scenes_->LoadedScenes()) scene->roots_.clear();
}

World* World::Current() {
    return g_current;
}

void World::BeginFrame(double realStepSeconds) {
    clock_.Advance(realStepSeconds);
    scenes_->Tick();
}

void World::RunUpdate() {
    updating_ = true;
    // The list is taken out before any Start runs, so behaviours enabled by a Start are queued for
    // the next frame. The clear below is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<Handle<Behaviour>> starts = std::move(pendingStart_);
    pendingStart_.clear();
    for (const Handle<Behaviour>& h : starts) {
        Behaviour* b = h.Get();
        // A behaviour disabled before its first frame is dropped here and queued again when it is
        // next enabled. One that was toggled can be queued twice; started_ makes the second entry
        // harmless.
        if (b == nullptr || !b->live_ || b->started_) continue;
        // Set before the call, so a Start that throws is not tried again when the behaviour is
        // enabled later.
        b->started_ = true;
        Guarded(*b, "Start", [b] { b->Start(); });
    }
    RunPass(updateOrder_, &LiveEntry::skipsUpdate, &Behaviour::skipsUpdate_, "Update",
            [&time = clock_.Frame()](Behaviour& b) { b.Update(time); });
    updating_ = false;
    CompactUpdateList();
}

void World::RunLateUpdate() {
    updating_ = true;
    RunPass(lateOrder_, &LiveEntry::skipsLateUpdate, &Behaviour::skipsLateUpdate_, "LateUpdate",
            [&time = clock_.Frame()](Behaviour& b) { b.LateUpdate(time); });
    updating_ = false;
    CompactUpdateList();
}

// Calls fn on the started behaviours in order, then removes the slots whose behaviour turned out
// to have nothing to do in this pass. `learned` is the behaviour's own flag and `skips` its copy
// in the slot.
template <class Fn>
void World::RunPass(std::vector<std::uint32_t>& order, bool LiveEntry::*skips, bool Behaviour::*learned,
                    const char* hook, Fn&& fn) {
    // By index over the live order: behaviours enabled during this pass join it at the end and wait for
    // the next frame, as the count is taken first.
    const std::size_t n = order.size();
    bool dropped = false;
    for (std::size_t i = 0; i < n; ++i) {
        LiveEntry* entry = &live_[order[i]];
        Behaviour* b = entry->behaviour;
        if (b == nullptr || !b->started_) continue;
        Guarded(*b, hook, [&] { fn(*b); });
        entry = &live_[order[i]];  // the list may have grown
        // The flag is read after the call, so a behaviour is called at least once before it is
        // dropped. The slot must still hold b: if the callback disabled it, the slot is empty and
        // has no flag to set.
        if (b->*learned && entry->behaviour == b) {
            entry->*skips = true;
            dropped = true;
        }
    }
    if (dropped) std::erase_if(order, [&](std::uint32_t slot) { return live_[slot].*skips; });
}

void World::AtEndOfFrame(std::function<void()> fn) {
    if (fn) endOfFrame_.push_back(std::move(fn));
}

void World::EndFrame() {
    // A callback that registers another one adds to the emptied member list, so the new one runs
    // at the end of the next frame instead of extending this loop.
    std::vector<std::function<void()>> callbacks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : callbacks) fn();
    ProcessDestroys();
    // The destroys above empty slots outside any pass, so the gaps are closed here before the next
    // frame.
    CompactUpdateList();
}

namespace {

template <class Entries, class Fn>
void ForEachLive(const Entries& live, const char* hook, Fn&& fn) {
    // The snapshot keeps the loop valid when a callback changes live_. A behaviour destroyed by an
    // earlier callback is skipped, one merely disabled still gets the call, and one enabled
    // meanwhile does not.
    std::vector<Handle<Behaviour>> snapshot;
    snapshot.reserve(live.size());
    for (const auto& entry : live)
        if (entry.behaviour != nullptr) snapshot.emplace_back(entry.behaviour);
    for (const auto& h : snapshot)
        if (Behaviour* b = h.Get()) Guarded(*b, hook, [&] { fn(*b); });
}

}  // namespace

void World::BroadcastPause(bool paused) {
    ForEachLive(live_, "OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
    ForEachLive(live_, "OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
    ForEachLive(live_, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

std::size_t World::LiveBehaviourCount() const {
    // Emptied slots stay in live_ until compaction: 10 slots with 3 emptied give 7. Behaviours
    // that skip both passes are counted too.
    return live_.size() - static_cast<std::size_t>(nullSlots_);
}

// Marks the object at once and leaves the deletion to EndFrame. A transform stands for its whole
// game object, so the pending check is repeated after the switch; otherwise the object could be
// queued twice.
void World::QueueDestroy(Object* object) {
    if (object == nullptr || object->IsDestroyPending()) return;
    if (auto* t = dynamic_cast<Transform*>(object)) object = &t->GetGameObject();
    if (object->IsDestroyPending()) return;
    object->MarkDestroyPending();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->TouchStructure();
    } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->gameObject_ != nullptr) {
        c->gameObject_->TouchStructure();
    } else {
        GameObject::TouchHierarchy();
    }
    pendingDestroy_.emplace_back(object);
}

void World::ProcessDestroys() {
    // Callbacks may queue further destroys, which are handled in the next round of the same call.
    // After 64 rounds the remainder stays queued for the next EndFrame.
    for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
        std::vector<Handle<Object>> due = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (const auto& h : due)
            if (Object* o = h.Get()) DestroyNow(o);
    }
}

// Destroys at once. For a game object: mark the subtree, send every OnDisable, then every
// OnDestroy, then release the memory, so no OnDestroy runs while a sibling or child is still
// enabled.
void World::DestroyNow(Object* object) {
    if (object == nullptr) return;
    if (auto* t = dynamic_cast<Transform*>(object)) object = &t->GetGameObject();

    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_) return;
        Handle<GameObject> self(go);
        // The whole subtree is marked first: lookups skip it, a DestroyImmediate of a child from a callback
        // is a no-op (it goes with us), and nothing in it starts a new lifecycle.
        std::vector<Handle<Component>> all;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroying_ = true;
            g->MarkDestroyPending();
            g->TouchStructure();
            for (const auto& c : g->components_) all.emplace_back(c.get());
            const auto& children = g->transform_->children_;
            // Pushed in reverse so that the stack pops them in sibling order: A with children B
            // and C is visited as A, B, C, each parent before its children.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
        }
        for (const auto& h : all) {
            auto* b = dynamic_cast<Behaviour*>(h.Get());
            if (b != nullptr && b->live_) {
                // Unregistered before the callback, so live_ is already false if OnDisable leads
                // back here and the hook isn't sent twice.
                OnBehaviourDisabled(*b);
                Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
            }
        }
        for (const auto& h : all) {
            Component* c = h.Get();
            // A component that never awoke gets no OnDestroy. Clearing awoken_ before the call
            // keeps a nested destroy from sending it again.
            if (c == nullptr || !c->awoken_ || dynamic_cast<Transform*>(c) != nullptr) continue;
            c->awoken_ = false;
            GuardedDestroy(*c);
        }
        if (self.Get() == nullptr) return;
        // Ownership is moved out of the parent's or scene's list first, so that list no longer
        // contains the object when its destructors run.
        std::unique_ptr<GameObject> owned;
        if (Transform* parent = go->GetTransform().Parent()) {
            owned = parent->DetachChild(*go);
        } else if (Scene* scene = go->GetScene()) {
            auto& roots = scene->roots_;
            auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == go; });
            if (it != roots.end()) {
                owned = std::move(*it);
                roots.erase(it);
            }
        }
        owned.reset();  // the subtree and its components die here; handles to them read empty
        return;
    }

    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->gameObject_ == nullptr) return;
        // Callbacks below may destroy the owner at once: hold it by handle, never by reference.
        const Handle<GameObject> owner(c->gameObject_);
        c->MarkDestroyPending();
        c->gameObject_->TouchStructure();
        Handle<Component> self(c);
        if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && b->live_) {
            OnBehaviourDisabled(*b);
            Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (self.Get() != nullptr && c->awoken_) {
            c->awoken_ = false;
            GuardedDestroy(*c);
        }
        GameObject* go = owner.Get();
        // Either callback may have removed the component or its owner already; c and the owner's
        // lists may be touched only if both handles still resolve.
        if (go == nullptr || self.Get() == nullptr) return;
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // types_ runs parallel to components_, so the same index leaves both. It goes first
            // because erasing from list would invalidate `it`.
            go->types_.erase(go->types_.begin() + (it - list.begin()));
            list.erase(it);
        }
        go->TouchStructure();
    }
}

void World::OnBehaviourEnabled(Behaviour& b) {
    if (b.live_) return;
    b.live_ = true;
    const auto slot = static_cast<std::uint32_t>(live_.size());
    b.updateIndex_ = static_cast<int>(slot);
    // The skip flags are copied from the behaviour, so what an earlier pass learned survives
    // disabling and enabling again.
    live_.push_back({&b, b.skipsUpdate_, b.skipsLateUpdate_});
    if (!b.skipsUpdate_) updateOrder_.push_back(slot);
    if (!b.skipsLateUpdate_) lateOrder_.push_back(slot);
    if (!b.started_) pendingStart_.emplace_back(&b);
}

void World::OnBehaviourDisabled(Behaviour& b) {
    if (!b.live_) return;
    if (b.updateIndex_ >= 0 && static_cast<std::size_t>(b.updateIndex_) < live_.size() &&
        live_[static_cast<std::size_t>(b.updateIndex_)].behaviour == &b) {
        // Emptied, not erased: erasing would shift the later slots under a running pass and make
        // the indices in both order lists wrong.
        live_[static_cast<std::size_t>(b.updateIndex_)] = LiveEntry{};
        ++nullSlots_;
    }
    b.live_ = false;
    b.updateIndex_ = -1;
}

void World::CompactUpdateList() {
    // Waits while a pass is running, since the pass holds indices into live_.
    if (updating_ || nullSlots_ == 0) return;
    std::erase_if(live_, [](const LiveEntry& e) { return e.behaviour == nullptr; });
    updateOrder_.clear();
    lateOrder_.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // Closing gaps moves slots: [A, empty, C] becomes [A, C] and C's index goes from 2 to 1.
        // Both order lists are rebuilt from the new positions, keeping enable order.
        live_[i].behaviour->updateIndex_ = static_cast<int>(i);
        if (!live_[i].skipsUpdate) updateOrder_.push_back(static_cast<std::uint32_t>(i));
        if (!live_[i].skipsLateUpdate) lateOrder_.push_back(static_cast<std::uint32_t>(i));
    }
    nullSlots_ = 0;
}

}  // namespace engine
