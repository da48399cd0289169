// engine/anim/controller.h: an animator controller as data: parameters, layers of states with procedural
// poses, transitions and 1D blend trees. Parsed once from JSON and shared, read-only, by every animator.
// The JSON format is described in engine/anim/README.md.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimConditionMode { Equals, NotEquals, Greater, Less, If, IfNot };

// One test of a parameter. Int: Equals, NotEquals, Greater, Less. Float: Greater, Less. Bool and
// trigger: If (true / set) and IfNot.
struct AnimCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0.0f;
};

struct AnimTransition {
    int from = -1;  // state index in the layer; -1 for an any-state transition
    int to = -1;
    std::vector<AnimCondition> conditions;
    float duration = 0.1f;  // seconds when fixedDuration, else a fraction of the source state's length
    bool fixedDuration = true;
    float offset = 0.0f;  // the target state's normalised start time
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A keyframed channel of one bone: values at normalised times in [0, 1], linear in between.
struct AnimKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};
struct AnimTrack {
    int bone = -1;  // index into the controller's bone paths
    bool rotation =
        false;  // Euler degrees on top of the rest rotation; else an offset from the rest position
    std::vector<AnimKey> keys;  // sorted by time, at least one
};
using AnimPose = std::vector<AnimTrack>;

struct AnimBlendChild {
    float threshold = 0.0f;
    AnimPose pose;
};

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    AnimPose pose;
    int blendParameter = -1;                    // a float parameter: the state is a 1D blend tree
    std::vector<AnimBlendChild> blendChildren;  // sorted by threshold
    std::vector<float> blendThresholds;         // the children's thresholds, in the same order
};

struct AnimLayer {
    std::string name;
    float weight = 1.0f;
    bool additive = false;  // adds its pose onto the layers below instead of replacing the bones it animates
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> anyState;
    std::vector<AnimTransition> transitions;  // tested in file order, those of the current state only
    std::vector<bool> touchesBone;            // per controller bone: some state of the layer animates it
};

struct AnimatorController {
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    std::vector<std::string> bones;  // child paths below the animator's object ("" is the object itself)

    [[nodiscard]] int FindParameter(std::string_view name) const;         // -1 when missing
    [[nodiscard]] int FindState(int layer, std::string_view name) const;  // -1 when missing
};

// Parses a controller; nullptr and one warning naming the label and the bad field when the text is not a
// usable controller.
[[nodiscard]] std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view jsonText,
                                                                                std::string_view label);

// Weights of a 1D blend by value over ascending thresholds: the two neighbours of the value share the
// weight linearly, values outside the range give the end child all of it. Writes thresholds.size() weights.
void BlendWeights1D(std::span<const float> thresholds, float value, std::span<float> weights);

}  // namespace engine
