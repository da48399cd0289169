// battle/flow/currency/flying_pickup_args.h: the flight parameters of one burst, shared by its icons.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

struct FlyingPickupArgs {
    glm::vec3 Start{0.0f};                           // world point where each icon appears
    glm::vec3 End{0.0f};                             // world point it flies to
    float CircleRadius = 0.0f;                       // the largest scatter distance
    std::function<void()> OnComplete;                // run by each icon on arrival; may be empty
    float MoveDuration = 0.4f;                       // kept for callers; no motion reads it
    engine::Handle<engine::Transform> EndTransform;  // a moving target (the battle coin follows it)
};

}  // namespace game
