/*
 * Builds the key from a fixed prefix and the effect name, leaves pooling and the copy limit to the
 * base class's Take, and only poses the copy it gets; a dropped spawn changes nothing.
 */
#include "battle/scene/effects/obstacle_break_effect.h"

#include <string>

#include "battle/scene/effects/scene_effect.h"

namespace game {

ObstacleBreakEffect::ObstacleBreakEffect(std::string_view effectName)
    : TemplateEffectAction(std::string(KeyPrefix) + std::string(effectName), kCopyLimit) {}

void ObstacleBreakEffect::SpawnRotated(const glm::vec3& position, const glm::vec3& scale,
                                       const glm::quat& rotation) {
    SceneEffect* effect = Take(scale);
    if (effect == nullptr) return;
    engine::Transform& t = effect->GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
}

}  // namespace game
