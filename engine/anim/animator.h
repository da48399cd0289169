// engine/anim/animator.h: plays an animator controller on an object: parameters, per-layer state machines
// with transitions, and the keyframed pose of named child transforms. Stepped once a frame on scaled time by
// the world's AnimationSystem; several animators in one object tree run independently.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/controller.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace engine {

class Animator final : public ComponentBase<Animator, Behaviour> {
public:
    Animator() = default;
    Animator(const Animator& other);
    [[nodiscard]] const char* TypeName() const override { return "Animator"; }

    // Keys: "controller" (asset name of a controller JSON text asset), "speed" (number, default 1).
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

    // Controller. Setting one resets parameters to their defaults and every layer to its default state.
    // A missing or bad controller leaves the animator inert: setters do nothing, getters give 0/false.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // By asset name, through AnimatorControllers (one warning when it cannot be had).
    void SetController(std::string_view assetName);
    [[nodiscard]] const AnimatorController* Controller() const { return controller_.get(); }
    [[nodiscard]] bool HasController() const { return controller_ != nullptr; }

    // Parameters by name. Unknown names or the wrong type log once per name and do nothing / give 0.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;  // bools and triggers (set and not yet consumed)

    // Jumps at once to a state (ending any transition), from normalizedTime (0 = start, 1 = one length).
    // layer -1 means 0. Unknown states log and do nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Starts a transition to a state over normalizedDuration x the current state's length. A duration of
    // 0 switches at once (no transition). Unknown states log and do nothing.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same with the duration in seconds.
    void CrossFadeInFixedTime(std::string_view state, float durationSeconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    // State queries (false / 0 / "" for a bad layer or without a controller).
    [[nodiscard]] bool IsInTransition(int layer) const;
    [[nodiscard]] bool IsInState(std::string_view state, int layer = 0) const;    // the current state
    [[nodiscard]] bool IsNextState(std::string_view state, int layer = 0) const;  // the transition's target
    [[nodiscard]] std::string_view CurrentStateName(int layer = 0) const;
    // Seconds one pass of the current state takes at animator speed 1 (its length / |state speed|).
    [[nodiscard]] float GetCurrentStateLength(int layer = 0) const;
    // Passes through the current state since it was entered: 0.5 halfway, 2.25 a quarter into the third
    // loop. A non-looping state keeps counting past 1 while it holds its last pose.
    [[nodiscard]] float GetCurrentNormalizedTime(int layer = 0) const;
    // 0..1 through the running transition, 0 when none.
    [[nodiscard]] float GetTransitionProgress(int layer = 0) const;
    [[nodiscard]] int LayerCount() const;

    // Multiplies every state's playback and transition time; 0 freezes the animator.
    float speed = 1.0f;

    // One step of deltaSeconds x speed (scaled time; the system calls it): each layer's time advances, then
    // (outside a transition) the first transition that holds starts; then the pose is evaluated and written
    // to the child transforms when writePose.
    void Step(float deltaSeconds, bool writePose);
    // Evaluates and writes the current pose now, without advancing time.
    void WritePose();
    // The local pose of a bone path as last evaluated (by a step that wrote poses, or WritePose); false when
    // the controller does not animate that path or nothing was evaluated yet.
    bool GetBoneLocalPose(std::string_view path, glm::vec3& position, glm::quat& rotation) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int state = 0;
        float time = 0.0f;  // normalised, since the state was entered
        int next = -1;      // transition target, -1 when none
        float nextTime = 0.0f;
        float elapsed = 0.0f;  // seconds into the transition
        float duration = 0.0f;
    };
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Bone {
        Handle<Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 offset{0.0f};  // evaluated this step, on top of the rest pose
        glm::vec3 euler{0.0f};
        glm::vec3 writtenOffset{std::numeric_limits<float>::quiet_NaN()};
        glm::vec3 writtenEuler{std::numeric_limits<float>::quiet_NaN()};
    };

    bool EnsureController();
    int Param(std::string_view name, AnimParamType a, AnimParamType b) const;
    [[nodiscard]] bool ValidLayer(int layer) const;
    void ResetToDefaults();
    void UpdateLayer(int layerIndex, LayerRun& run, float dt);
    bool TryTransitions(int layerIndex, LayerRun& run, float prevTime);
    bool ConditionsHold(const AnimTransition& t) const;
    void ConsumeTriggers(const AnimTransition& t);
    void StartTransition(int layerIndex, LayerRun& run, int target, float seconds, float offset);
    void BindBones();
    void EvaluatePose();
    void SampleState(const AnimState& state, float normalizedTime, float weight);
    void SamplePose(const AnimPose& pose, float t, float weight);
    void Warn(std::string_view what) const;

    std::string controllerName_;
    std::shared_ptr<const AnimatorController> controller_;
    bool resolveTried_ = false;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<Bone> bones_;
    bool bonesBound_ = false;
    // Scratch of one layer's pose, kept between steps so a step allocates nothing.
    std::vector<glm::vec3> layerOffset_;
    std::vector<glm::vec3> layerEuler_;
    std::vector<float> blendWeights_;
    bool restCaptured_ = false;  // a copy keeps its original's rest pose, not the pose it was copied in
    bool listed_ = false;        // on the world's animation list
    mutable std::vector<std::string> warned_;  // each problem is logged once
};

// Registers "Animator" with the component registry (safe to call twice).
void RegisterAnimComponents();

}  // namespace engine
