// battle/scene/overlays/damage_direction_indicator.h: the hurt tip: an arrow on a circle of radius 200
// around the screen centre, pointing toward the enemy that hurt the player, fading out in 0.8 s.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class DamageDirectionIndicator final
    : public engine::ComponentBase<DamageDirectionIndicator, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DamageDirectionIndicator"; }

    static constexpr float kRadius = 200.0f;
    static constexpr float kFadeSeconds = 0.8f;

    bool InUse = false;
    std::string EnemyId;
    engine::Handle<engine::UiImage> ArrowImage;  // "arrow": its alpha fades

    // Points at the enemy and starts the fade; recycles at once when the enemy is gone.
    void Show(const std::string& enemyId);
    // Not in use, released from the service, hidden.
    void Recycle();

    [[nodiscard]] engine::RectTransform& Rect();

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(ArrowImage); }
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> rect_;
};

}  // namespace game
