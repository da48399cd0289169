// battle/scene/overlays/damage_direction_service.h: shows a hurt tip toward each enemy that damages the
// player: one pooled indicator per enemy id at a time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/scene/overlays/damage_direction_indicator.h"
#include "core/framework/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class DamageDirectionService final : public Singleton<DamageDirectionService> {
public:
    static constexpr const char* kTemplatePath = "Assets.Pro_ca_ject.Prefabs.HurtTip.ShowTipWithHurt.prefab";
    static constexpr int kInitialCount = 5;

    // Starts loading the template through the panel service's loader.
    void Init();
    // Keeps the loaded instance inactive under UI layer 60 as the template (nullptr or no indicator: logged,
    // hurt tips stay off).
    void OnTemplateLoaded(engine::GameObject* instance);
    // The battle HUD opens: indicators go under parent (the overlays' rectangle when null); five are made.
    void CreateIndicators(engine::Transform* parent);
    // A copy of the template under the parent (the overlays' rectangle without one) at the origin; nullptr
    // without a template.
    DamageDirectionIndicator* CreateIndicator();
    // Shows a tip toward the enemy unless one is showing for it.
    void ShowHurtTip(const std::string& enemyId);
    void ReleaseIndicator(const std::string& enemyId);

    [[nodiscard]] DamageDirectionIndicator* ShowingFor(const std::string& enemyId) const;
    [[nodiscard]] int PoolSize() const { return static_cast<int>(pool_.size()); }
    [[nodiscard]] bool HasTemplate() const { return template_.Get() != nullptr; }

private:
    friend class Singleton<DamageDirectionService>;
    DamageDirectionService() = default;
    DamageDirectionIndicator* GetFreeIndicator();

    engine::Handle<DamageDirectionIndicator> template_;
    std::vector<engine::Handle<DamageDirectionIndicator>> pool_;
    engine::Handle<engine::Transform> parent_;
    std::map<std::string, engine::Handle<DamageDirectionIndicator>, std::less<>> showing_;
};

}  // namespace game
