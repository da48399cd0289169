// engine/anim/animation_system.h: steps a world's enabled animators once a frame on scaled time, in enable
// order, after the behaviours' Update and before LateUpdate (so late updates see this frame's pose).
//   engine::AnimationSystem::Of(world).SetPoseWrite(false);  // state machines only
#pragma once

#include <memory>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/handle.h"

namespace engine {

class Animator;
class World;

class AnimationSystem {
public:
    // The world's animation system (a world service). With a runtime running that world it hooks itself
    // into the frame on first use; a world without a runtime (unit tests) calls Tick itself.
    [[nodiscard]] static AnimationSystem& Of(World& world);

    // Steps every enabled animator by the frame's scaled time.
    void Tick(const FrameTime& time);
    void Tick(float deltaSeconds);

    // Whether steps write poses to the transforms. Off by default in a headless runtime, where the state
    // machines run the same but nothing looks at the bones; on otherwise.
    void SetPoseWrite(bool enabled) { writePose_ = enabled; }
    [[nodiscard]] bool IsPoseWriteEnabled() const { return writePose_; }

    // Evaluates and writes every enabled animator's current pose without advancing time: a picture of a run
    // whose steps wrote none.
    void WritePoses();

    // Animators that Tick steps (tests, benchmarks).
    [[nodiscard]] std::size_t AnimatorCount() const { return animators_.size(); }

    // Called by Animator::OnEnable / OnDisable.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    AnimationSystem();

private:
    std::vector<Animator*> animators_;  // enabled and active, in enable order
    std::shared_ptr<void> hook_;
    bool writePose_ = true;
};

}  // namespace engine
