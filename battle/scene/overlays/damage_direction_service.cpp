/*
 * Maps each enemy id to the indicator now showing for it and draws those indicators from a growing
 * pool of template copies. Init requests the template, OnTemplateLoaded stores it, and ShowHurtTip
 * hands a free copy to an enemy. The indicator itself ends the showing by calling
 * ReleaseIndicator, so no update loop is needed here.
 */
#include "battle/scene/overlays/damage_direction_service.h"

#include <algorithm>

#include "battle/scene/overlays/overlay_space.h"
#include "core/framework/transform_util.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"

namespace game {

void DamageDirectionService::Init() {
    PanelService::Instance().LoadTemplate(kTemplatePath, [](engine::GameObject* instance) {
        DamageDirectionService::Instance().OnTemplateLoaded(instance);
    });
}

void DamageDirectionService::OnTemplateLoaded(engine::GameObject* instance) {
    if (instance == nullptr) {
        engine::Log::Warn("overlays: {} did not load; hurt tips stay off", kTemplatePath);
        return;
    }
    // The template is only a source for copies and must not appear on screen; ShowHurtTip
    // activates the copy it uses.
    instance->SetActive(false);
    if (PanelService::HasInstance() && PanelService::Instance().HasLayer(kOverlayUiLayer))
        instance->GetTransform().SetParent(PanelService::Instance().GetLayer(kOverlayUiLayer), false);
    DamageDirectionIndicator* indicator = instance->GetComponent<DamageDirectionIndicator>();
    if (indicator == nullptr) {
        engine::Log::Warn("overlays: {} has no DamageDirectionIndicator; hurt tips stay off", kTemplatePath);
        return;
    }
    // Set only after the checks have passed. Until then CreateIndicator returns nullptr and
    // ShowHurtTip leaves without showing anything.
    template_ = indicator;
}

// If the template has not loaded yet, this adds nothing to the pool, but the parent is kept and
// GetFreeIndicator makes copies on demand later.
void DamageDirectionService::CreateIndicators(engine::Transform* parent) {
    parent_ = parent != nullptr ? parent : OverlayRoot();
    for (int i = 0; i < kInitialCount; ++i) {
        if (DamageDirectionIndicator* made = CreateIndicator()) pool_.push_back(made);
    }
}

DamageDirectionIndicator* DamageDirectionService::CreateIndicator() {
    DamageDirectionIndicator* source = template_.Get();
    if (source == nullptr) return nullptr;
    // Before the HUD names a parent (or after it is gone) tips go under the overlays' rectangle.
    engine::Transform* parent = parent_.Get();
    if (parent == nullptr) parent = OverlayRoot();
    engine::GameObject& copy = engine::Instantiate(source->GetGameObject(), parent);
    TransformUtil::ResetLocal(copy.GetTransform());
    engine::RectTransform::Require(copy).SetAnchoredPosition({0.0f, 0.0f});
    return copy.GetComponent<DamageDirectionIndicator>();
}

// Handles of destroyed indicators stay in the pool and are skipped. When all live ones are in use
// the pool grows by one: with five showing, a sixth enemy gets a new copy.
DamageDirectionIndicator* DamageDirectionService::GetFreeIndicator() {
    for (const engine::Handle<DamageDirectionIndicator>& h : pool_) {
        if (DamageDirectionIndicator* d = h.Get(); d != nullptr && !d->InUse) return d;
    }
    DamageDirectionIndicator* made = CreateIndicator();
    if (made != nullptr) pool_.push_back(made);
    return made;
}

void DamageDirectionService::ShowHurtTip(const std::string& enemyId) {
    if (auto it = showing_.find(enemyId); it != showing_.end()) {
        // A tip already showing is neither restarted nor turned again, so a second hit during the
        // fade changes nothing.
        if (it->second.Get() != nullptr) return;
        showing_.erase(it);  // its indicator was destroyed (a scene change): show a fresh one
    }
    DamageDirectionIndicator* indicator = GetFreeIndicator();
    if (indicator == nullptr) return;
    indicator->GetGameObject().SetActive(true);
    // Registered before Show: when the enemy is gone Show recycles at once, and the release must find it.
    showing_[enemyId] = indicator;
    // May already have recycled and hidden the indicator by the time it returns.
    indicator->Show(enemyId);
}

void DamageDirectionService::ReleaseIndicator(const std::string& enemyId) {
    // An id without an entry is ignored, so releasing twice does no harm.
    if (auto it = showing_.find(enemyId); it != showing_.end()) showing_.erase(it);
}

DamageDirectionIndicator* DamageDirectionService::ShowingFor(const std::string& enemyId) const {
    const auto it = showing_.find(enemyId);
    return it != showing_.end() ? it->second.Get() : nullptr;
}

}  // namespace game
