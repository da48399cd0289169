// battle/scene/effect_action.h: a battle effect that can be spawned at a pose (sparks, crushed cover).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

class IEffectAction {
public:
    virtual ~IEffectAction() = default;
    // Places one copy of the effect at a world pose and plays it.
    virtual void Spawn(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) = 0;
};

}  // namespace game
