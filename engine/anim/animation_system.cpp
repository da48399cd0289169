/*
 * Keeps the list of enabled animators and steps them in the order they were added. Of finds the
 * world's system and ties its Tick to the runtime's Update phase; Animator adds and removes
 * itself.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    if (Runtime* runtime = Runtime::Current()) writePose_ = !runtime->IsHeadless();
}

AnimationSystem& AnimationSystem::Of(World& world) {
    AnimationSystem& system = world.Service<AnimationSystem>();
    // Tested on each call, so a system first used without a matching runtime is still hooked by a
    // later call once there is one.
    if (!system.hook_) {
        Runtime* runtime = Runtime::Current();
        if (runtime != nullptr && &runtime->GetWorld() == &world) {
            World* w = &world;
            system.hook_ = runtime->AddHook(FramePhase::Update, [w] { Of(*w).Tick(w->Time()); });
        }
    }
    return system;
}

void AnimationSystem::Tick(const FrameTime& time) {
    Tick(time.deltaSeconds);
}

void AnimationSystem::Tick(float deltaSeconds) {
    // Animators raise no callbacks while stepping, so the list cannot change under the loop.
    for (Animator* animator : animators_) animator->Step(deltaSeconds, writePose_);
}

void AnimationSystem::WritePoses() {
    for (Animator* animator : animators_) animator->WritePose();
}

void AnimationSystem::Add(Animator& animator) {
    // An animator listed twice would be stepped twice a frame and play at double speed.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
}

}  // namespace engine
