// engine/ui/ui_animator.h: small state animators for widgets. States are named lists of tracks (scale,
// alpha, rotation, offset) played as tweens; triggers, bools and ints pick the state to play.
//   {"type": "UiAnimator", "states": [{"name": "Punch", "duration": 0.2, "tracks": [{"property": "scale",
//     "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]}], "triggers": {"scale": "Punch"},
//     "bools": {"max": {"true": "Max", "false": "Idle"}}, "ints": {"state": {"0": "A", "1": "B"}}}
#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/time/tween.h"

namespace engine {

enum class AnimProperty { Scale, Alpha, RotationZ, OffsetX, OffsetY };

struct UiAnimTrack {
    AnimProperty property = AnimProperty::Scale;
    std::vector<glm::vec2> keys;  // (time 0..1 of the state, value), in time order
    [[nodiscard]] float Sample(float t) const;
};

struct UiAnimState {
    std::string name;
    float duration = 0.2f;  // seconds
    bool loop = false;
    std::vector<UiAnimTrack> tracks;
};

class UiAnimator final : public ComponentBase<UiAnimator, Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "UiAnimator"; }
    UiAnimator() = default;
    // A copy takes the configuration and parameters, not the running tween.
    UiAnimator(const UiAnimator& other);
    ~UiAnimator() override;

    std::vector<UiAnimState> states;
    std::map<std::string, std::string> triggers;  // trigger -> state
    std::map<std::string, std::pair<std::string, std::string>>
        bools;                                               // bool -> (state when true, when false)
    std::map<std::string, std::map<int, std::string>> ints;  // int -> value -> state
    std::string defaultState;                                // played when enabled, if set

    // Plays the state from normalizedTime (0..1); false (with a warning once per name) when unknown.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // Applies the playing state's pose at its current time at once (after Play(..., t)).
    void Update(float deltaSeconds);
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] const std::string& CurrentState() const { return current_; }
    [[nodiscard]] bool IsPlaying() const { return tween_.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;
    void ReadProperties(const nlohmann::json& props, const ReadContext& ctx);

private:
    void Apply(const UiAnimState& state, float t);
    [[nodiscard]] const UiAnimState* Find(std::string_view name) const;
    void WarnOnce(std::string_view what);

    std::map<std::string, bool, std::less<>> boolValues_;
    std::map<std::string, int, std::less<>> intValues_;
    std::vector<std::string> warned_;
    std::string current_;
    float time_ = 0.0f;
    Tween tween_;
    bool captured_ = false;
    glm::vec3 baseScale_{1.0f};
    glm::vec3 basePosition_{0.0f};
    glm::vec3 baseEuler_{0.0f};
};

}  // namespace engine
