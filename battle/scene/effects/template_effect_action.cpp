/*
 * Turns spawn requests into posed copies of one template. The constructor starts the load, Take
 * supplies a pooled or new copy, and the spawn methods place it. The key names both the template
 * and the pool its copies wait in, and the counter bounds how many are made.
 */
#include "battle/scene/effects/template_effect_action.h"

#include <utility>

#include "battle/scene/effects/effect_service.h"
#include "battle/scene/effects/scene_effect.h"
#include "core/framework/template_source.h"
#include "engine/core/log.h"

namespace game {

struct TemplateEffectAction::LoadState {
    TemplateEffectAction* action = nullptr;  // cleared when the action goes away first
};

TemplateEffectAction::TemplateEffectAction(std::string key, int copyLimit)
    : key_(std::move(key)),
      templatePath_(TemplateSource::PathFor("Effect." + key_)),
      copyLimit_(copyLimit),
      load_(std::make_shared<LoadState>()) {
    engine::Transform* layer = EffectService::Instance().Layer(EffectService::kEffectLayer);
    parent_ = layer;
    // Set before the load starts, so a callback that runs inside Load already finds its action.
    load_->action = this;
    // The callback holds only a weak pointer, so it does not keep the state alive. Once the action
    // is gone the lock fails, or the cleared action pointer stops it.
    std::weak_ptr<LoadState> weak = load_;
    // The layer is the template's user: its bundle stays loaded as long as the layer lives.
    TemplateSource::Current().Load(
        templatePath_, engine::Handle<engine::Object>(layer), [weak](engine::GameObject* root) {
            std::shared_ptr<LoadState> state = weak.lock();
            if (state == nullptr || state->action == nullptr) return;
            TemplateEffectAction& self = *state->action;
            if (root == nullptr) {
                engine::Log::Warn("effects: '{}' failed to load; it is not shown", self.templatePath_);
                return;
            }
            if (root->GetComponent<SceneEffect>() == nullptr) {
                engine::Log::Warn("effects: '{}' has no SceneEffect; it is not shown", self.templatePath_);
                return;
            }
            self.copyCounter_ += 1;
            self.template_ = root;
        });
}

TemplateEffectAction::~TemplateEffectAction() {
    load_->action = nullptr;
}

SceneEffect* TemplateEffectAction::Take(const glm::vec3& localScale) {
    // The pool is tried before the limit, so reuse goes on when no more copies may be made. A
    // reused copy keeps the parent and sorting orders it got when it was made.
    if (SceneEffect* free = EffectService::Instance().GetFreeSceneEffect(key_)) {
        free->GetGameObject().SetActive(true);
        free->GetTransform().SetLocalScale(localScale * free->SizeFactor);
        return free;
    }
    // The counter is 1 once the template is in, so a limit of 9 admits copies at 1 to 9 and
    // refuses at 10. After a Clean it starts at 0 and admits one more.
    if (copyCounter_ > copyLimit_) return nullptr;  // every copy is busy: dropped quietly
    engine::GameObject* source = template_.Get();
    if (source == nullptr) {
        // Not arrived yet (or failed): nothing to copy, and no copy is counted.
        engine::Log::Debug("effects: '{}' is not loaded yet; the spawn is dropped", key_);
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*source, nullptr);
    copy.SetActive(true);  // templates are kept inactive; the copy's SceneEffect registers as it wakes
    SceneEffect* effect = copy.GetComponent<SceneEffect>();
    if (effect == nullptr) {
        engine::Destroy(&copy);
        return nullptr;
    }
    // Counted only once the component is found, so a rejected copy does not use up the limit.
    copyCounter_ += 1;
    if (effect->PoolKey != key_)
        engine::Log::Warn("effects: '{}' has pool key '{}'; its copies are never reused", key_,
                          effect->PoolKey);
    // Scaled while the copy has no parent; SetParent then keeps the world pose, and with it this
    // size.
    effect->GetTransform().SetLocalScale(localScale * effect->SizeFactor);
    effect->SetParent(parent_.Get());
    return effect;
}

void TemplateEffectAction::SpawnScaled(const glm::vec3& position, const glm::vec3& /*scale*/) {
    SceneEffect* effect = Take(glm::vec3(1.0f));
    if (effect != nullptr) effect->GetTransform().SetPosition(position);
}

void TemplateEffectAction::SpawnKeyed(std::string_view state, const glm::vec3& position,
                                      const glm::vec3& scale) {
    SceneEffect* effect = Take(scale);
    if (effect == nullptr) return;
    effect->GetTransform().SetPosition(position);
    effect->PlayAnimation(state);
}

void TemplateEffectAction::Clean() {
    // The template stays loaded, so the next spawn can copy it without another load.
    EffectService::Instance().DestroySceneEffects({key_});
    copyCounter_ = 0;
}

}  // namespace game
