/*
 * Takes one copy of an effect template through its life. Awake caches the components and enters a
 * reusable copy in the pool, Update ages it, and at the end of its life it is destroyed or cleaned
 * for the next spawn. The playback methods go through the cached handles, so they do nothing
 * before Awake or when the component is absent.
 */
#include "battle/scene/effects/scene_effect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/scene/effects/effect_service.h"
#include "battle/scene/effects/json_fields.h"
#include "battle/scene/effects/pooled_effect.h"
#include "engine/core/game_object.h"

namespace game {

// Awake appends to the renderer lists without clearing them, so a copy must start with empty ones;
// otherwise it would also raise the template's renderers.
SceneEffect::SceneEffect(const SceneEffect& other)
    : ComponentBase(other),
      LifeTime(other.LifeTime),
      OneShot(other.OneShot),
      PoolKey(other.PoolKey),
      SizeFactor(other.SizeFactor) {}

void SceneEffect::Awake() {
    engine::GameObject& go = GetGameObject();
    transform_ = &GetTransform();
    // Only a system on the object itself counts here. With particles just on children, Play, Stop
    // and Pause do nothing, though the sorting list below still includes them.
    particles_ = go.GetComponent<engine::ParticleSystem>();
    for (engine::ParticleSystem* p : go.GetComponentsInChildren<engine::ParticleSystem>(true))
        particleRenderers_.emplace_back(p);
    for (engine::TrailRenderer* t : go.GetComponentsInChildren<engine::TrailRenderer>(true))
        spriteRenderers_.emplace_back(t);
    for (engine::LineRenderer* l : go.GetComponentsInChildren<engine::LineRenderer>(true))
        spriteRenderers_.emplace_back(l);
    tintCache_ = go.GetComponent<ParticleTintCache>();
    animator_ = go.GetComponent<engine::Animator>();
    // A one-shot copy stays out of the pool because it destroys itself at the end of its life.
    if (!OneShot) EffectService::Instance().AddSceneEffect(PoolKey, *this);
}

void SceneEffect::Update(const engine::FrameTime& time) {
    age_ += time.deltaSeconds;
    if (age_ < LifeTime) return;
    if (OneShot) {
        engine::Destroy(&GetGameObject());
    } else {
        Clean();
    }
}

void SceneEffect::SetParent(engine::Transform* parent) {
    GetTransform().SetParent(parent, true);
    if (parent == nullptr) return;
    // Truncation goes toward zero: a local z of 2.7 adds 2, -1.5 adds -1 and 0.9 adds nothing. The
    // amount is added again on each call.
    RaiseSortingOrders(static_cast<int>(std::trunc(parent->LocalPosition().z)));
}

void SceneEffect::RaiseSortingOrders(int by) {
    if (by == 0) return;
    for (const auto& p : particleRenderers_)
        if (engine::ParticleSystem* ps = p.Get()) ps->sortingOrder += by;
    for (const auto& s : spriteRenderers_) {
        engine::ProceduralRenderer* r = s.Get();
        // The handles hold the common base type, so the casts find the class that has the sorting
        // order; a null pointer fails both.
        if (auto* trail = dynamic_cast<engine::TrailRenderer*>(r)) trail->sortingOrder += by;
        if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) line->sortingOrder += by;
    }
}

void SceneEffect::Play() {
    engine::ParticleSystem* ps = particles_.Get();
    if (ps == nullptr) return;
    ps->Rewind(true);
    ps->Play(true);
}

void SceneEffect::Stop() {
    if (engine::ParticleSystem* ps = particles_.Get()) ps->Stop(true);
}

void SceneEffect::Pause() {
    if (engine::ParticleSystem* ps = particles_.Get()) ps->Pause(true);
}

void SceneEffect::PlayAnimation(std::string_view state) {
    if (engine::Animator* animator = animator_.Get()) animator->Play(state);
}

engine::Transform* SceneEffect::GetSpriteTransform(int n) const {
    if (n < 0 || n >= static_cast<int>(spriteRenderers_.size())) return nullptr;
    engine::ProceduralRenderer* r = spriteRenderers_[static_cast<std::size_t>(n)].Get();
    return r != nullptr ? &r->GetTransform() : nullptr;
}

void SceneEffect::Clean() {
    Stop();
    // Without this a reused copy would still be past its life time and end on its first Update.
    age_ = 0.0f;
    GetGameObject().SetActive(false);
}

void SceneEffect::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    effect_fields::Read(props, "lifeTime", LifeTime, ctx);
    effect_fields::Read(props, "oneShot", OneShot, ctx);
    effect_fields::Read(props, "poolKey", PoolKey, ctx);
    effect_fields::Read(props, "sizeFactor", SizeFactor, ctx);
}

}  // namespace game
