// battle/scene/crush_effect.h: what a cover obstacle spawns when it is destroyed (the crushed-cover effect).
// The composition root adapts the battle effects' actions to it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

class ICrushEffect {
public:
    virtual ~ICrushEffect() = default;
    // Places one copy of the effect at a world pose and plays it.
    virtual void Spawn(const glm::vec3& position, const glm::vec3& scale, const glm::quat& rotation) = 0;
};

}  // namespace game
