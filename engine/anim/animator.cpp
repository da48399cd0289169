/*
 * Runs a controller's state machines, one per layer, and turns their states into bone poses. The
 * controller is shared, read-only data; parameters, layer runs and bones belong to the animator
 * and are matched to it by index. Step resolves the controller on first need, advances each layer
 * and tests its transitions, then writes the pose if asked. WritePose has the layers sampled into
 * offsets from each bone's rest pose and applies those to the transforms. The animator lists
 * itself with the world's AnimationSystem while it is enabled.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller_library.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Where a normalised time samples a state's keys: the fraction of the pass for a loop, else held at the end.
float SampleTime(const AnimState& state, float normalizedTime) {
    if (!state.loop) return std::clamp(normalizedTime, 0.0f, 1.0f);
    // Subtracting the floor also handles time that runs backwards: 2.25 samples at 0.25, and -0.25
    // samples at 0.75.
    const float f = normalizedTime - std::floor(normalizedTime);
    return f < 0.0f ? 0.0f : f;
}

// Linear between the two keys around t, and held at the first or last key outside them. It needs
// at least one key, in ascending time order. With keys at 0 and 0.5, t = 0.2 gives u = 0.4.
glm::vec3 SampleTrack(const AnimTrack& track, float t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same time make a jump: t equal to that time takes the earlier key, and
        // any later t interpolates from the second one.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
        }
    }
    return keys.back().value;
}

// Seconds of one pass of a state at animator speed 1.
float StateSeconds(const AnimState& state) {
    // The sign only tells the direction of play, so it is dropped: a length of 1 s at speed 2 or
    // -2 lasts 0.5 s. A speed of 0 falls back to the plain length instead of dividing by zero.
    const float s = std::fabs(state.speed);
    return s > 0.0f ? state.length / s : state.length;
}

}  // namespace

Animator::Animator(const Animator& other)
    : ComponentBase(other),
      speed(other.speed),
      controllerName_(other.controllerName_),
      controller_(other.controller_),
      resolveTried_(other.resolveTried_),
      params_(other.params_),
      layers_(other.layers_),
      bones_(other.bones_),
      restCaptured_(other.bonesBound_) {
    // The copy binds its own children on first use; the rest pose stays the original's.
    for (Bone& b : bones_) {
        // The copied handles still point at the original's children, so they are emptied until
        // BindBones finds the copy's own.
        b.transform.Reset();
        // NaN differs from every value, itself included, so the first WritePose writes each bone
        // it finds, even one whose offset is zero.
        b.writtenOffset = b.writtenEuler = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    }
}

void Animator::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    if (auto it = props.find("controller"); it != props.end()) {
        if (it->is_string()) {
            controllerName_ = it->get<std::string>();
            // Only the name is taken here. Clearing the flag and the old controller makes the next
            // EnsureController look the new name up and reset the run state.
            resolveTried_ = false;
            controller_.reset();
        } else {
            ctx.Warn("'controller' is not a string; the animator stays inert");
        }
    }
    if (auto it = props.find("speed"); it != props.end()) {
        if (it->is_number()) {
            speed = it->get<float>();
        } else {
            ctx.Warn("'speed' is not a number; keeping 1");
        }
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Marks the lookup as done, so a null controller set on purpose is not replaced by one found
    // under the stored name.
    resolveTried_ = true;
    // Bone entries are indexed by the controller's bone list, so those of the old controller
    // cannot be kept. The next pose evaluation binds again and reads the rest pose from the
    // transforms as they stand then.
    bonesBound_ = false;
    restCaptured_ = false;
    bones_.clear();
    ResetToDefaults();
}

void Animator::SetController(std::string_view assetName) {
    controllerName_ = std::string(assetName);
    SetController(AnimatorControllers::Instance().Find(assetName));
}

// Looks the controller up once per name and returns whether there is one. A failed lookup is
// remembered too, so an animator without a controller does not search the library on each step;
// ReadProperties or SetController opens the way for another try.
bool Animator::EnsureController() {
    if (!resolveTried_) {
        resolveTried_ = true;
        if (!controllerName_.empty()) {
            controller_ = AnimatorControllers::Instance().Find(controllerName_);
            ResetToDefaults();
        }
    }
    return controller_ != nullptr;
}

// Rebuilds params_ and layers_ with one entry for each parameter and layer of the controller, in
// the same order. The rest of the class uses one index for both sides, so this has to run whenever
// controller_ changes. Without a controller both stay empty.
void Animator::ResetToDefaults() {
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        run.state = layer.defaultState;
        layers_.push_back(run);
    }
}

void Animator::Warn(std::string_view what) const {
    // Each distinct text is logged once per animator, so a wrong name used every frame does not
    // flood the log.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.emplace_back(what);
    Log::Warn("anim: animator on '{}': {}",
              gameObject_ != nullptr ? GetGameObject().Name() : std::string("?"), what);
}

// ---- parameters

int Animator::Param(std::string_view name, AnimParamType a, AnimParamType b) const {
    // Returns the parameter's index, or -1 if it is unknown or its type is neither a nor b.
    // Callers that accept a single type pass it twice. With no controller it returns -1 without a
    // warning, so an inert animator stays quiet.
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Warn("no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimParamType type = controller_->parameters[static_cast<std::size_t>(i)].type;
    if (type != a && type != b) {
        Warn("parameter '" + std::string(name) + "' is of another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    // The setters resolve the controller first, because ResetToDefaults would otherwise wipe the
    // value later. The getters are const and do not resolve it; before that they return 0 or
    // false.
    if (!EnsureController()) return;
    if (const int i = Param(name, AnimParamType::Float, AnimParamType::Float); i >= 0)
        params_[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (!EnsureController()) return;
    if (const int i = Param(name, AnimParamType::Int, AnimParamType::Int); i >= 0)
        params_[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (!EnsureController()) return;
    if (const int i = Param(name, AnimParamType::Bool, AnimParamType::Bool); i >= 0)
        params_[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (!EnsureController()) return;
    // A trigger lives in the bool slot and stays set until a transition that tests it is taken or
    // ResetTrigger clears it.
    if (const int i = Param(name, AnimParamType::Trigger, AnimParamType::Trigger); i >= 0)
        params_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (!EnsureController()) return;
    if (const int i = Param(name, AnimParamType::Trigger, AnimParamType::Trigger); i >= 0)
        params_[static_cast<std::size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimParamType::Float, AnimParamType::Float);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimParamType::Int, AnimParamType::Int);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    // Accepts triggers as well, so a caller can see whether one is still pending.
    const int i = Param(name, AnimParamType::Bool, AnimParamType::Trigger);
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}

// ---- direct control

bool Animator::ValidLayer(int layer) const {
    return controller_ != nullptr && layer >= 0 && layer < static_cast<int>(layers_.size());
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureController()) return;
    // A negative layer stands for the first one.
    if (layer < 0) layer = 0;
    const int s = controller_->FindState(layer, state);
    if (s < 0 || !ValidLayer(layer)) {
        Warn("cannot play unknown state '" + std::string(state) + "' on layer " + std::to_string(layer));
        return;
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    run.state = s;
    run.time = normalizedTime;
    // Drops a cross-fade in progress, whose target would otherwise take over from the state just
    // set.
    run.next = -1;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    if (!EnsureController()) return;
    if (layer < 0) layer = 0;
    // Play reports the bad layer, so the lookups below can rely on a valid index.
    if (!ValidLayer(layer)) return Play(state, layer, normalizedTimeOffset);
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const auto& layerData = controller_->layers[static_cast<std::size_t>(layer)];
    // The duration is a fraction of the current state's pass: 0.25 of a state that lasts 2 s is a
    // fade of 0.5 s. During a transition the current state is still the outgoing one.
    const float seconds =
        normalizedDuration * StateSeconds(layerData.states[static_cast<std::size_t>(run.state)]);
    CrossFadeInFixedTime(state, seconds, layer, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float durationSeconds, int layer,
                                    float normalizedTimeOffset) {
    if (!EnsureController()) return;
    if (layer < 0) layer = 0;
    const int s = controller_->FindState(layer, state);
    if (s < 0 || !ValidLayer(layer)) {
        Warn("cannot cross-fade to unknown state '" + std::string(state) + "' on layer " +
             std::to_string(layer));
        return;
    }
    StartTransition(layer, layers_[static_cast<std::size_t>(layer)], s, durationSeconds,
                    normalizedTimeOffset);
}

void Animator::StartTransition(int /*layerIndex*/, LayerRun& run, int target, float seconds, float offset) {
    // Nothing to blend over, so the switch is immediate, and UpdateLayer never sees a transition
    // of zero length.
    if (seconds <= 0.0f) {
        run.state = target;
        run.time = offset;
        run.next = -1;
        return;
    }
    // run.state stays the outgoing state until UpdateLayer completes the fade. If a fade is
    // already running, its target is dropped and the new one blends from run.state again, with
    // progress back at 0.
    run.next = target;
    run.nextTime = offset;
    run.elapsed = 0.0f;
    run.duration = seconds;
}

// ---- queries

bool Animator::IsInTransition(int layer) const {
    // A next of -1 means that no transition is running.
    return ValidLayer(layer) && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    // During a cross-fade this matches the outgoing state; the target is matched by IsNextState
    // until the fade completes.
    return ValidLayer(layer) && CurrentStateName(layer) == state;
}

bool Animator::IsNextState(std::string_view state, int layer) const {
    if (!ValidLayer(layer)) return false;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return run.next >= 0 && controller_->layers[static_cast<std::size_t>(layer)]
                                    .states[static_cast<std::size_t>(run.next)]
                                    .name == state;
}

std::string_view Animator::CurrentStateName(int layer) const {
    if (!ValidLayer(layer)) return {};
    return controller_->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)]
        .name;
}

float Animator::GetCurrentStateLength(int layer) const {
    if (!ValidLayer(layer)) return 0.0f;
    return StateSeconds(
        controller_->layers[static_cast<std::size_t>(layer)]
            .states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)]);
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    // Not wrapped: for a state played forwards from 0, 2.5 is the middle of its third pass.
    return ValidLayer(layer) ? layers_[static_cast<std::size_t>(layer)].time : 0.0f;
}

float Animator::GetTransitionProgress(int layer) const {
    if (!ValidLayer(layer)) return 0.0f;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return run.next >= 0 && run.duration > 0.0f ? std::min(run.elapsed / run.duration, 1.0f) : 0.0f;
}

int Animator::LayerCount() const {
    return controller_ ? static_cast<int>(layers_.size()) : 0;
}

// ---- stepping

bool Animator::ConditionsHold(const AnimTransition& t) const {
    // All conditions must hold, and an empty list holds at once, which leaves such a transition to
    // its exit time alone.
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
        const AnimParamType type = controller_->parameters[static_cast<std::size_t>(c.parameter)].type;
        const float x = type == AnimParamType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimConditionMode::Equals:
                // Whole numbers are compared here, with the threshold rounded to the nearest one,
                // so 2.9 counts as 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimConditionMode::NotEquals:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
            case AnimConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case AnimConditionMode::Less:
                ok = x < c.threshold;
                break;
            case AnimConditionMode::If:
                ok = v.b;
                break;
            case AnimConditionMode::IfNot:
                ok = !v.b;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions) {
        // Only the triggers tested by the transition taken are cleared; the others stay pending
        // for a later one.
        if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimParamType::Trigger)
            params_[static_cast<std::size_t>(c.parameter)].b = false;
    }
}

// Tests the layer's any-state transitions, then the current state's, in file order; takes the first that
// holds. An exit time is met once the state's time reaches it; a looping state meets it again each pass.
bool Animator::TryTransitions(int layerIndex, LayerRun& run, float prevTime) {
    const AnimLayer& layer = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const AnimState& current = layer.states[static_cast<std::size_t>(run.state)];
    const auto exitMet = [&](const AnimTransition& t) {
        if (!t.hasExitTime) return true;
        if (run.time < t.exitTime) return false;
        if (!current.loop || t.exitTime >= 1.0f) return true;
        // True only on the step that crosses the exit time within a pass. With an exit time of
        // 0.75, a step from 1.7 to 1.8 goes from floor(0.95) = 0 to floor(1.05) = 1 and is met;
        // the next, to 1.9, is not. If the conditions fail on that step, the transition waits for
        // the next pass. An exit time of 1 or more is handled above and stays met once reached.
        return std::floor(run.time - t.exitTime) != std::floor(prevTime - t.exitTime);
    };
    const auto take = [&](const AnimTransition& t) {
        ConsumeTriggers(t);
        // A duration that is not fixed is a fraction of the current state's pass: 0.25 of 0.8 s is
        // 0.2 s.
        const float seconds = t.fixedDuration ? t.duration : t.duration * StateSeconds(current);
        StartTransition(layerIndex, run, t.to, seconds, t.offset);
    };
    for (const AnimTransition& t : layer.anyState) {
        // Otherwise a condition that stays true, such as a bool, would restart the state again and
        // again.
        if (t.to == run.state && !t.canTransitionToSelf) continue;
        if (exitMet(t) && ConditionsHold(t)) {
            take(t);
            return true;
        }
    }
    for (const AnimTransition& t : layer.transitions) {
        // The layer keeps the transitions of all its states in one list, so those that leave other
        // states are skipped.
        if (t.from != run.state) continue;
        if (exitMet(t) && ConditionsHold(t)) {
            take(t);
            return true;
        }
    }
    return false;
}

void Animator::UpdateLayer(int layerIndex, LayerRun& run, float dt) {
    const AnimLayer& layer = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const auto advance = [&](int state, float& time) {
        const AnimState& s = layer.states[static_cast<std::size_t>(state)];
        // Time counts passes, not seconds: dt 0.1 at speed 2 and length 0.5 adds 0.4. The sign of
        // the speed is kept, so a negative one plays backwards.
        time += dt * s.speed / s.length;
    };
    if (run.next >= 0) {
        // Both states play through the transition; the target takes over once it is complete.
        advance(run.state, run.time);
        advance(run.next, run.nextTime);
        run.elapsed += dt;
        if (run.elapsed >= run.duration) {
            run.state = run.next;
            // The target keeps the time it gathered during the fade, so its motion goes on without
            // a jump.
            run.time = run.nextTime;
            run.next = -1;
        }
        // No transition is tested while one is running, nor on the step that completes it; a
        // trigger set meanwhile stays pending until the step after.
        return;
    }
    // Kept from before the advance, because the exit test of a looping state needs both ends of
    // the step.
    const float prev = run.time;
    advance(run.state, run.time);
    // A transition taken now starts from this frame; its time runs from the next step on.
    TryTransitions(layerIndex, run, prev);
}

void Animator::Step(float deltaSeconds, bool writePose) {
    if (!EnsureController()) return;
    const float dt = deltaSeconds * speed;
    // Layers run in index order over one set of parameters, so a trigger consumed by a lower layer
    // is already gone when a higher one tests it. A speed of 0 freezes the time, but transitions
    // are still tested.
    for (std::size_t i = 0; i < layers_.size(); ++i) UpdateLayer(static_cast<int>(i), layers_[i], dt);
    if (writePose) WritePose();
}

// ---- poses

void Animator::BindBones() {
    bonesBound_ = true;
    // A copy of a bound animator brings its rest pose along, which is kept if the bone count
    // matches. Its transforms may have been copied in the middle of a movement and would give a
    // wrong rest.
    const bool keepRest = restCaptured_ && bones_.size() == controller_->bones.size();
    if (!keepRest) bones_.assign(controller_->bones.size(), Bone{});
    layerOffset_.assign(bones_.size(), glm::vec3(0.0f));
    layerEuler_.assign(bones_.size(), glm::vec3(0.0f));
    // One weight buffer serves all blend trees, so it takes the size of the largest; SampleState
    // spans only the part it needs.
    std::size_t widest = 0;
    for (const auto& layer : controller_->layers) {
        for (const auto& s : layer.states) widest = std::max(widest, s.blendChildren.size());
    }
    blendWeights_.assign(widest, 0.0f);
    if (gameObject_ == nullptr) return;
    Transform& self = GetTransform();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const std::string& path = controller_->bones[i];
        // An empty path stands for the animator's own transform.
        Transform* t = path.empty() ? &self : self.Find(path);
        if (t == nullptr) continue;  // a simplified body (the shadow) may lack some parts
        bones_[i].transform = Handle<Transform>(t);
        if (keepRest) continue;
        bones_[i].restPosition = t->LocalPosition();
        bones_[i].restRotation = t->LocalRotation();
    }
}

void Animator::SamplePose(const AnimPose& pose, float t, float weight) {
    for (const AnimTrack& track : pose) {
        // Adds into the current layer's buffers, which the caller must have cleared. Rotations are
        // summed as Euler angles and become a quaternion only when the pose is written.
        const glm::vec3 v = SampleTrack(track, t) * weight;
        (track.rotation ? layerEuler_ : layerOffset_)[static_cast<std::size_t>(track.bone)] += v;
    }
}

void Animator::SampleState(const AnimState& state, float normalizedTime, float weight) {
    const float t = SampleTime(state, normalizedTime);
    SamplePose(state.pose, t, weight);
    if (state.blendParameter < 0) return;
    const float value = params_[static_cast<std::size_t>(state.blendParameter)].f;
    // The children share the state's sample time, so they stay in step with one another. Weights
    // multiply: a state at 0.5 with a child at 0.4 adds that child's pose at 0.2.
    const std::span<float> w(blendWeights_.data(), state.blendChildren.size());
    BlendWeights1D(state.blendThresholds, value, w);
    for (std::size_t i = 0; i < state.blendChildren.size(); ++i) {
        if (w[i] > 0.0f) SamplePose(state.blendChildren[i].pose, t, weight * w[i]);
    }
}

// Poses add up as weighted offsets from the rest pose: a cross-fade weighs the two states by the
// transition's progress, a blend tree its children by the parameter; a later layer is laid over the
// bones it animates by its weight, or added onto them when the layer is additive.
void Animator::EvaluatePose() {
    if (!bonesBound_) BindBones();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const AnimLayer& layer = controller_->layers[li];
        const LayerRun& run = layers_[li];
        // The buffers hold one layer at a time; without this, the layers below would be counted
        // again.
        std::fill(layerOffset_.begin(), layerOffset_.end(), glm::vec3(0.0f));
        std::fill(layerEuler_.begin(), layerEuler_.end(), glm::vec3(0.0f));
        const float blend =
            run.next >= 0 && run.duration > 0.0f ? std::min(run.elapsed / run.duration, 1.0f) : 0.0f;
        // With 0.1 s of a 0.4 s fade gone, blend is 0.25: the outgoing state weighs 0.75 and the
        // target 0.25.
        SampleState(layer.states[static_cast<std::size_t>(run.state)], run.time, 1.0f - blend);
        if (run.next >= 0) SampleState(layer.states[static_cast<std::size_t>(run.next)], run.nextTime, blend);
        // The first layer is the base and counts in full, whatever its own weight says.
        const float lw = li == 0 ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
        for (std::size_t b = 0; b < bones_.size(); ++b) {
            if (li == 0) {
                // Assigned, not added, which clears last frame's result before the higher layers
                // build on it.
                bones_[b].offset = layerOffset_[b];
                bones_[b].euler = layerEuler_[b];
            } else if (layer.additive) {
                bones_[b].offset += layerOffset_[b] * lw;
                bones_[b].euler += layerEuler_[b] * lw;
            } else if (layer.touchesBone[b]) {
                // Moves the result so far towards this layer: from 2 to 6 at weight 0.5 gives 4.
                // Bones the layer does not animate are left out, since its zero offsets would pull
                // them back to rest.
                bones_[b].offset += (layerOffset_[b] - bones_[b].offset) * lw;
                bones_[b].euler += (layerEuler_[b] - bones_[b].euler) * lw;
            }
        }
    }
}

void Animator::WritePose() {
    if (!EnsureController()) return;
    EvaluatePose();
    for (Bone& bone : bones_) {
        Transform* t = bone.transform.Get();
        // A bone whose path was not found has an empty handle and is passed over.
        if (t == nullptr) continue;
        // Only bones whose pose changed are touched, so a held pose dirties no transform.
        if (bone.offset != bone.writtenOffset) {
            t->SetLocalPosition(bone.restPosition + bone.offset);
            bone.writtenOffset = bone.offset;
        }
        if (bone.euler != bone.writtenEuler) {
            // Multiplied on the right, so the animated turn happens in the bone's own rest frame.
            t->SetLocalRotation(bone.restRotation * QuatFromEuler(bone.euler));
            bone.writtenEuler = bone.euler;
        }
    }
}

bool Animator::GetBoneLocalPose(std::string_view path, glm::vec3& position, glm::quat& rotation) const {
    // Answers from the last evaluated pose without reading the transforms, so it also covers bones
    // that have none. Bones are bound by the first evaluation; before that, or for an unknown
    // path, it returns false and leaves the outputs alone. While pose writes are off, the answer
    // does not move on with the steps.
    if (!controller_ || !bonesBound_) return false;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (controller_->bones[i] != path) continue;
        position = bones_[i].restPosition + bones_[i].offset;
        rotation = bones_[i].restRotation * QuatFromEuler(bones_[i].euler);
        return true;
    }
    return false;
}

// ---- lifecycle

void Animator::Awake() {
    // Resolved early, so the const getters and queries, which cannot do it themselves, have
    // parameters and states to read.
    EnsureController();
}

void Animator::OnEnable() {
    if (World* world = World::Current()) {
        AnimationSystem::Of(*world).Add(*this);
        // Remembers that the system was told, so OnDisable does nothing for an animator enabled
        // without a world.
        listed_ = true;
    }
}

void Animator::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    // Takes the service directly instead of through Of, which could add a frame hook just to
    // remove an animator.
    if (World* world = World::Current()) world->Service<AnimationSystem>().Remove(*this);
}

void RegisterAnimComponents() {
    auto& registry = ComponentRegistry::Instance();
    // The check lets this be called more than once without registering the type again.
    if (registry.Find("Animator") == nullptr) registry.Register<Animator>("Animator");
}

}  // namespace engine
