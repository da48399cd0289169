/*
 * Plays named animation states on a widget by sampling piecewise-linear tracks and writing the
 * values to its transform and its alpha. Triggers, bools and ints are lookups that end in a state
 * name and go through Play, which shows the first pose at once and then starts one tween whose
 * callback applies the later ones. The first pose applied records the widget's resting scale,
 * position and rotation, and transform tracks are measured from that record. The configuration is
 * filled from JSON and has to be in place before a state is asked for by name.
 */
#include "engine/ui/ui_animator.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

// Linear between neighbouring keys, held flat before the first and after the last. With keys (0,
// 1), (0.5, 1.2), (1, 1), t = 0.25 falls halfway through the first span and gives 1.1.
float UiAnimTrack::Sample(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the span, so two keys at the same time make a step:
        // exactly there the earlier one counts, just after it the later one.
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            const float f = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    }
    return keys.back().y;
}

// The playing state, its time and the captured base stay at their defaults, so the copy can still
// start its default state and takes its resting pose from its own transform. The parameter values
// do come along, so setting one to the value it already has plays nothing.
UiAnimator::UiAnimator(const UiAnimator& other)
    : ComponentBase(other),
      states(other.states),
      triggers(other.triggers),
      bools(other.bools),
      ints(other.ints),
      defaultState(other.defaultState),
      boolValues_(other.boolValues_),
      intValues_(other.intValues_) {}

// The tween's callback holds a raw pointer to this animator, so it must end before the members it
// writes are gone.
UiAnimator::~UiAnimator() {
    tween_.Kill();
}

// With duplicate names the first state wins. The pointer refers into the states vector and lasts
// only until that vector changes.
const UiAnimState* UiAnimator::Find(std::string_view name) const {
    for (const UiAnimState& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// The whole text is the key, so a missing state and a missing trigger of the same name each get
// their own warning.
void UiAnimator::WarnOnce(std::string_view what) {
    const std::string key(what);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warn("ui: animator on '{}' has no {}", GetGameObject().Name(), what);
}

void UiAnimator::Apply(const UiAnimState& state, float t) {
    Transform& tr = GetTransform();
    // The base is taken once, before anything is written. Later poses start from it and not from
    // the last pose, so replaying a state doesn't add up: base scale 2 with value 1.2 gives 2.4
    // each time.
    if (!captured_) {
        baseScale_ = tr.LocalScale();
        basePosition_ = tr.LocalPosition();
        baseEuler_ = tr.LocalEulerAngles();
        captured_ = true;
    }
    for (const UiAnimTrack& track : state.tracks) {
        const float v = track.Sample(t);
        switch (track.property) {
            case AnimProperty::Scale:
                tr.SetLocalScale(baseScale_ * v);
                break;
            case AnimProperty::RotationZ:
                tr.SetLocalEulerAngles({baseEuler_.x, baseEuler_.y, baseEuler_.z + v});
                break;
            case AnimProperty::OffsetX:
                tr.SetLocalPosition(basePosition_ + glm::vec3(v, 0.0f, 0.0f));
                break;
            case AnimProperty::OffsetY:
                tr.SetLocalPosition(basePosition_ + glm::vec3(0.0f, v, 0.0f));
                break;
            case AnimProperty::Alpha:
                // A CanvasGroup is preferred because its alpha reaches the whole subtree; a
                // Graphic fades by itself. Alpha is set as given, not scaled by an earlier value,
                // and without either component the track has no effect.
                if (auto* group = GetGameObject().GetComponent<CanvasGroup>()) {
                    group->alpha = v;
                } else if (auto* g = GetGameObject().GetComponent<Graphic>()) {
                    g->SetAlpha(v);
                }
                break;
        }
    }
}

// Starting part way shortens the tween to match: a 0.2 second state played from 0.25 runs from
// 0.25 to 1 in 0.15 seconds. Asking for the state already playing restarts it.
bool UiAnimator::Play(std::string_view name, float normalizedTime) {
    const UiAnimState* state = Find(name);
    if (state == nullptr) {
        WarnOnce(std::string("state '") + std::string(name) + "'");
        return false;
    }
    tween_.Kill();
    current_ = state->name;
    const float start = std::clamp(normalizedTime, 0.0f, 1.0f);
    time_ = start;
    Apply(*state, start);
    // An inactive animator, or one without a current world, shows the starting pose but gets no
    // tween. That still counts as success.
    if (!IsActiveAndEnabled() || World::Current() == nullptr) return true;
    // The floor keeps a zero or negative duration from reaching the tween; Update uses the same
    // one to keep its division valid.
    const float duration = std::max(state->duration, 1e-3f);
    // The callback keeps the name and looks the state up on each step, because a pointer into the
    // states vector would dangle if the vector were edited while the tween runs.
    const std::string stateName = state->name;
    tween_ = World::Current()
                 ->Service<TweenManager>()
                 .To(
                     start, 1.0f, duration * (1.0f - start),
                     [this, stateName](float t) {
                         time_ = t;
                         if (const UiAnimState* s = Find(stateName)) Apply(*s, t);
                     },
                     Handle<Object>(this))
                 .SetEase(Ease::Linear);
    if (state->loop) tween_.SetLoops(-1);
    return true;
}

// Steps the time by hand, as a share of the duration: 0.05 seconds of a 0.2 second state adds
// 0.25. It stops at 1 even for a looping state, and it leaves the tween alone, so a running tween
// sets the time again at its next step.
void UiAnimator::Update(float deltaSeconds) {
    const UiAnimState* state = Find(current_);
    if (state == nullptr) return;
    time_ = std::clamp(time_ + deltaSeconds / std::max(state->duration, 1e-3f), 0.0f, 1.0f);
    Apply(*state, time_);
}

// No value is remembered for a trigger, so each call plays its state from the start.
void UiAnimator::SetTrigger(std::string_view name) {
    auto it = triggers.find(std::string(name));
    if (it == triggers.end()) {
        WarnOnce(std::string("trigger '") + std::string(name) + "'");
        return;
    }
    Play(it->second);
}

void UiAnimator::SetBool(std::string_view name, bool value) {
    auto old = boolValues_.find(name);
    // Compared before the new value is stored, since the iterator would then see the new value. A
    // first set counts as a change, even to false.
    const bool changed = old == boolValues_.end() || old->second != value;
    // Stored before the binding is looked up, so GetBool also answers for names that have no
    // states.
    boolValues_[std::string(name)] = value;
    auto it = bools.find(std::string(name));
    if (it == bools.end()) {
        WarnOnce(std::string("bool '") + std::string(name) + "'");
        return;
    }
    const std::string& state = value ? it->second.first : it->second.second;
    if (changed && !state.empty()) Play(state);
}

bool UiAnimator::GetBool(std::string_view name) const {
    auto it = boolValues_.find(name);
    return it != boolValues_.end() && it->second;
}

// A value without a state is remembered but leaves the current animation running. Going from 0 to
// an unmapped 5 and back to 0 therefore plays the state of 0 again.
void UiAnimator::SetInteger(std::string_view name, int value) {
    auto old = intValues_.find(name);
    const bool changed = old == intValues_.end() || old->second != value;
    intValues_[std::string(name)] = value;
    auto it = ints.find(std::string(name));
    if (it == ints.end()) {
        WarnOnce(std::string("int '") + std::string(name) + "'");
        return;
    }
    auto state = it->second.find(value);
    if (changed && state != it->second.end()) Play(state->second);
}

int UiAnimator::GetInteger(std::string_view name) const {
    auto it = intValues_.find(name);
    return it != intValues_.end() ? it->second : 0;
}

// The default plays only while no state has been chosen. A Play made before enabling is kept, and
// enabling again after a pause doesn't restart the default.
void UiAnimator::OnEnable() {
    if (!defaultState.empty() && current_.empty()) Play(defaultState);
}

// The state name, time and pose stay as they were; only the movement ends.
void UiAnimator::OnDisable() {
    tween_.Kill();
}

// Adds to what is already configured: states are appended, while triggers, bools and ints replace
// entries with the same key.
void UiAnimator::ReadProperties(const nlohmann::json& props, const ReadContext& ctx) {
    // The index in this table is cast to AnimProperty, so the order must match the enum: "alpha"
    // is at 1, which is AnimProperty::Alpha.
    static const char* const kProps[] = {"scale", "alpha", "rotationZ", "offsetX", "offsetY"};
    if (auto it = props.find("states"); it != props.end() && it->is_array()) {
        for (const auto& s : *it) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                ctx.Warn("an animator state has no name; skipped");
                continue;
            }
            UiAnimState state;
            state.name = s["name"].get<std::string>();
            if (s.contains("duration") && s["duration"].is_number())
                state.duration = s["duration"].get<float>();
            if (s.contains("loop") && s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
            if (auto tr = s.find("tracks"); tr != s.end() && tr->is_array()) {
                for (const auto& t : *tr) {
                    UiAnimTrack track;
                    const std::string p = t.is_object() && t.contains("property") && t["property"].is_string()
                                              ? t["property"].get<std::string>()
                                              : "";
                    const auto* found = std::find(std::begin(kProps), std::end(kProps), p);
                    if (found == std::end(kProps)) {
                        ctx.Warn("animator track property '" + p + "' is unknown; skipped");
                        continue;
                    }
                    track.property = static_cast<AnimProperty>(found - std::begin(kProps));
                    if (auto keys = t.find("keys"); keys != t.end() && keys->is_array()) {
                        for (const auto& k : *keys) {
                            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
                                track.keys.push_back({k[0].get<float>(), k[1].get<float>()});
                            }
                        }
                    }
                    // Sample scans for the first key at or after t, which needs ascending times;
                    // the JSON may list them in any order.
                    std::sort(track.keys.begin(), track.keys.end(),
                              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
                    state.tracks.push_back(std::move(track));
                }
            }
            states.push_back(std::move(state));
        }
    }
    if (auto it = props.find("triggers"); it != props.end() && it->is_object()) {
        for (auto& [k, v] : it->items()) {
            if (v.is_string()) triggers[k] = v.get<std::string>();
        }
    }
    if (auto it = props.find("bools"); it != props.end() && it->is_object()) {
        for (auto& [k, v] : it->items()) {
            if (!v.is_object()) continue;
            // A side that is missing or not text becomes an empty name, which SetBool takes as
            // nothing to play.
            auto text = [&v](const char* key) {
                auto f = v.find(key);
                return f != v.end() && f->is_string() ? f->get<std::string>() : std::string();
            };
            bools[k] = {text("true"), text("false")};
        }
    }
    if (auto it = props.find("ints"); it != props.end() && it->is_object()) {
        for (auto& [k, v] : it->items()) {
            if (!v.is_object()) continue;
            for (auto& [num, state] : v.items()) {
                int n = 0;
                // JSON object keys are text, so the value is parsed from it: "1" becomes 1. A key
                // with no leading number, or one too large for int, sets ec and is skipped.
                auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
                if (ec == std::errc() && state.is_string()) ints[k][n] = state.get<std::string>();
            }
        }
    }
    if (auto it = props.find("defaultState"); it != props.end() && it->is_string())
        defaultState = it->get<std::string>();
}

}  // namespace engine
