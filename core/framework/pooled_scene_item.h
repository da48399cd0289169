// core/framework/pooled_scene_item.h: base of pooled scene objects (the flying pickups derive from it).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

class PooledSceneItem : public engine::Behaviour {
public:
    PooledSceneItem() = default;
    // A copy caches its own transform when it is created, never the original's.
    PooledSceneItem(const PooledSceneItem& other) : engine::Behaviour(other) {}

    // Set when the object is created (its first Awake).
    [[nodiscard]] engine::Transform* CachedTransform() const { return cachedTransform_; }
    // Runs once, when the object is created: caches the transform.
    virtual void OnCreated() { cachedTransform_ = &GetTransform(); }
    // Deactivates the object.
    virtual void Clean() { GetGameObject().SetActive(false); }

    void Awake() override { OnCreated(); }

private:
    engine::Transform* cachedTransform_ = nullptr;  // its own transform: lives exactly as long as this
};

}  // namespace game
