/*
 * Loads one effect template per action and serves spawns from copies of it. The constructor starts
 * the load; once its callback has stored template_, both spawn methods go through Take, which
 * prefers an idle copy from EffectService's pool and otherwise clones the template up to the
 * limit. A spawn that comes before the template has loaded, or while every allowed copy is busy,
 * does nothing.
 */
#include "battle/scene/effects/boss_effects.h"

#include "battle/scene/effects/effect_service.h"
#include "battle/scene/effects/scene_effect.h"
#include "core/framework/template_source.h"
#include "engine/core/log.h"

namespace game {

// Shared between the action and its pending load. The callback holds it weakly and also checks
// action, so a load that finishes after the action is gone touches nothing.
struct BossEffectAction::LoadState {
    BossEffectAction* action = nullptr;  // cleared when the action goes away first
};

BossEffectAction::BossEffectAction(std::string_view key, int copyLimit)
    : key_(key),
      templatePath_(TemplateSource::PathFor("Effect." + key_)),
      copyLimit_(copyLimit),
      load_(std::make_shared<LoadState>()) {
    engine::Transform* layer = EffectService::Instance().Layer(EffectService::kEffectLayer);
    parent_ = layer;
    load_->action = this;
    std::weak_ptr<LoadState> weak = load_;
    TemplateSource::Current().Load(
        templatePath_, engine::Handle<engine::Object>(layer), [weak](engine::GameObject* root) {
            std::shared_ptr<LoadState> state = weak.lock();
            if (state == nullptr || state->action == nullptr) return;
            BossEffectAction& self = *state->action;
            if (root == nullptr || root->GetComponent<SceneEffect>() == nullptr) {
                engine::Log::Warn("effects: '{}' failed to load or has no SceneEffect; it is not shown",
                                  self.templatePath_);
                return;
            }
            self.copyCounter_ += 1;
            self.template_ = root;
        });
}

BossEffectAction::~BossEffectAction() {
    load_->action = nullptr;
}

SceneEffect* BossEffectAction::Take(const glm::vec3& localScale) {
    if (SceneEffect* free = EffectService::Instance().GetFreeSceneEffect(key_)) {
        free->GetGameObject().SetActive(true);
        free->GetTransform().SetLocalScale(localScale * free->SizeFactor);
        return free;
    }
    // The loaded template counts as one. With a limit of 9 the count goes from 1 to 10, which
    // allows 9 copies; after Clean it starts from 0 and allows 10.
    if (copyCounter_ > copyLimit_) return nullptr;  // every copy is busy: dropped quietly
    engine::GameObject* source = template_.Get();
    if (source == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*source, nullptr);
    copy.SetActive(true);  // the copy's SceneEffect registers in the pool as it wakes
    SceneEffect* effect = copy.GetComponent<SceneEffect>();
    if (effect == nullptr) {
        engine::Destroy(&copy);
        return nullptr;
    }
    copyCounter_ += 1;
    effect->GetTransform().SetLocalScale(localScale * effect->SizeFactor);
    effect->SetParent(parent_.Get());
    return effect;
}

void BossEffectAction::SpawnScaled(const glm::vec3& position, const glm::vec3& /*scale*/) {
    // Passes 1 in place of the scale argument, so the size comes from SizeFactor alone.
    SceneEffect* effect = Take(glm::vec3(1.0f));
    if (effect != nullptr) effect->GetTransform().SetPosition(position);
}

void BossEffectAction::SpawnKeyed(std::string_view state, const glm::vec3& position, const glm::vec3& scale) {
    SceneEffect* effect = Take(scale);
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(position);
    effect->PlayAnimation(state);
}

void BossEffectAction::Clean() {
    EffectService::Instance().DestroySceneEffects({key_});
    // The count has to fall with the copies, or Take would go on refusing at the limit. The
    // template stays loaded for later spawns.
    copyCounter_ = 0;
}

}  // namespace game
