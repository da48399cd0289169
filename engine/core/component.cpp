#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

Behaviour::~Behaviour() {
    // Objects torn down without the lifecycle (a world being destroyed) must not stay in the update list.
    if (live_) {
        if (World* w = World::Current()) w->OnBehaviourDisabled(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ != nullptr) {
        gameObject_->TouchStructure();
    } else {
        GameObject::TouchHierarchy();
    }
    if (gameObject_ == nullptr || !gameObject_->ActiveInHierarchy() || IsDestroyPending()) return;
    World* world = World::Current();
    if (enabled && !live_) {
        // Enabled by a sibling's callback while its object is still activating: Awake comes first regardless.
        if (!awoken_) {
            const Handle<Behaviour> self(this);
            awoken_ = true;
            Awake();
            if (self.Get() == nullptr || !enabled_ || live_ || !gameObject_->ActiveInHierarchy()) return;
        }
        if (world != nullptr) world->OnBehaviourEnabled(*this);
        OnEnable();
    } else if (!enabled && live_) {
        if (world != nullptr) world->OnBehaviourDisabled(*this);
        OnDisable();
    }
}

}  // namespace engine
