// battle/scene/effects/obstacle_break_effect.h: the crush of destroyed cover, one action per effect name.
#pragma once

#include <string_view>

#include "battle/scene/effects/template_effect_action.h"

namespace game {

// Copies "Effect.DudizOvare.<name>": at most 9 copies (10 after a Clean); the rotated spawn turns the copy.
class ObstacleBreakEffect final : public TemplateEffectAction {
public:
    static constexpr std::string_view KeyPrefix = "DudizOvare.";
    static constexpr int kCopyLimit = 9;  // copies are made while the counter is at most this

    explicit ObstacleBreakEffect(std::string_view effectName);

    void SpawnRotated(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) override;
};

}  // namespace game
