/*
 * Lends out tracers and casings from template pools and takes them back through hooks on the
 * items. Spawning creates a missing pool, which starts its load, and returns null until the
 * template is there. A copy gets its hook on its first spawn and keeps it through later reuse. The
 * pools live in one shared state, which the hooks hold weakly and DestroyAll replaces.
 */
#include "battle/player/visuals/shot_visual_pools.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

// state_ is the lasting owner, so the hooks' weak pointers expire when the pools object dies or
// DestroyAll swaps the state.
struct ShotVisualPools::State {
    engine::Handle<engine::Transform> parent;
    std::map<std::string, std::unique_ptr<TemplatePool<BulletTracer>>, std::less<>> tracers;
    std::unique_ptr<TemplatePool<ShellCasing>> shells;
    std::vector<engine::Handle<engine::GameObject>> made;  // every copy, for DestroyAll
};

ShotVisualPools::ShotVisualPools(engine::Transform* parent) : state_(std::make_shared<State>()) {
    state_->parent = parent;
}

ShotVisualPools::~ShotVisualPools() = default;

TemplatePool<BulletTracer>& ShotVisualPools::TracerPool(std::string_view bulletName) {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = state_->tracers.find(bulletName);
    if (it == state_->tracers.end()) {
        auto pool = std::make_unique<TemplatePool<BulletTracer>>("ZiDan." + std::string(bulletName),
                                                                 state_->parent.Get());
        it = state_->tracers.emplace(std::string(bulletName), std::move(pool)).first;
    }
    // Naming a bullet also creates the casing pool, so Preload warms both; SpawnShell repeats the
    // test in case a casing is wanted first.
    if (state_->shells == nullptr)
        state_->shells =
            std::make_unique<TemplatePool<ShellCasing>>(std::string(kShellTemplate), state_->parent.Get());
    return *it->second;
}

void ShotVisualPools::Preload(std::string_view bulletName) {
    (void)TracerPool(bulletName);
}

BulletTracer* ShotVisualPools::SpawnTracer(std::string_view bulletName, const glm::vec3& muzzle,
                                           const glm::vec3& hit, float speed) {
    TemplatePool<BulletTracer>& pool = TracerPool(bulletName);
    if (!pool.IsLoaded()) return nullptr;
    BulletTracer* tracer = pool.Allocate().Get();
    if (tracer == nullptr) return nullptr;
    // poolName marks a hooked tracer and is also the key RecycleBullet looks up. Setting it
    // elsewhere first would leave the tracer without a hook, and it would not return on arrival.
    if (tracer->poolName.empty()) {  // first time out of the pool: hook it up
        tracer->poolName = std::string(bulletName);
        std::weak_ptr<State> weak = state_;
        // The raw this is used only after the lock succeeds, which shows that the state it belongs
        // to still exists.
        tracer->onArrived = [this, weak](BulletTracer& t) {
            if (weak.lock() != nullptr) RecycleBullet(t);
        };
        state_->made.emplace_back(&tracer->GetGameObject());
    }
    tracer->GetTransform().SetPosition(muzzle);
    // Cleared after the move to the muzzle and before FlyTo turns emission on, so no streak runs
    // from the parking place to the gun.
    if (engine::TrailRenderer* trail = tracer->Trail()) trail->Clear();
    // Set on each spawn, since a reused tracer still has the speed of its last shot.
    tracer->speed = speed;
    tracer->FlyTo(hit);
    return tracer;
}

bool ShotVisualPools::RecycleBullet(BulletTracer& tracer) {
    const auto it = state_->tracers.find(tracer.poolName);
    if (it == state_->tracers.end()) return false;
    return it->second->Recycle(engine::Handle<BulletTracer>(&tracer));
}

ShellCasing* ShotVisualPools::SpawnShell(const glm::vec3& position, const glm::quat& rotation) {
    if (state_->shells == nullptr)
        state_->shells =
            std::make_unique<TemplatePool<ShellCasing>>(std::string(kShellTemplate), state_->parent.Get());
    if (!state_->shells->IsLoaded()) return nullptr;
    ShellCasing* shell = state_->shells->Allocate().Get();
    if (shell == nullptr) return nullptr;
    if (!shell->onReturned) {
        std::weak_ptr<State> weak = state_;
        shell->onReturned = [this, weak](ShellCasing& s) {
            if (weak.lock() != nullptr) RecycleShell(s);
        };
        state_->made.emplace_back(&shell->GetGameObject());
    }
    engine::Transform& t = shell->GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    shell->Play();
    return shell;
}

bool ShotVisualPools::RecycleShell(ShellCasing& shell) {
    if (state_->shells == nullptr) return false;
    return state_->shells->Recycle(engine::Handle<ShellCasing>(&shell));
}

void ShotVisualPools::DestroyAll() {
    // Copies in flight and parked ones are both listed; handles of objects already destroyed give
    // null and are skipped.
    for (const engine::Handle<engine::GameObject>& h : state_->made)
        if (engine::GameObject* go = h.Get()) engine::Destroy(go);
    state_->made.clear();
    // Saved before the swap, so pools created later still use the same parent.
    auto parent = state_->parent;
    state_ = std::make_shared<State>();  // old hooks now find no pools and do nothing
    state_->parent = parent;
}

bool ShotVisualPools::IsLoaded(std::string_view bulletName) const {
    const auto it = state_->tracers.find(bulletName);
    return it != state_->tracers.end() && it->second->IsLoaded();
}

bool ShotVisualPools::IsShellLoaded() const {
    return state_->shells != nullptr && state_->shells->IsLoaded();
}

// Counts copies at their first spawn, so one tracer reused for three shots counts as 1.
int ShotVisualPools::CreatedCount() const {
    return static_cast<int>(state_->made.size());
}

}  // namespace game
