/*
 * Turns JSON text into an AnimatorController whose states, parameters and bones refer to each
 * other by index, and computes the weights of a 1D blend. Parsing runs top down in a fixed order:
 * parameters first, then each layer's states, then its transitions, because names are resolved
 * against what has been read so far. The parser fills the controller in place, and the first
 * failure travels up as false through every reader. The controller is handed out, as const, only
 * after the whole parse succeeded; on failure the half-filled object is dropped and one warning is
 * logged.
 */
#include "engine/anim/controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

// Linear search with an exact, case-sensitive match. The parser also calls it while parameters are
// still being added, and then it sees just those declared so far.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // A layer out of range gives the same -1 as an unknown name, so callers need a single test.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Thresholds must be ascending. Example with thresholds 0, 2, 6 and value 3: the pair 2 and 6
// encloses the value, t = (3 - 2) / (6 - 2) = 0.25, and the weights become 0, 0.75, 0.25.
void BlendWeights1D(std::span<const float> thresholds, float value, std::span<float> weights) {
    // The shorter span sets the count, so neither is overrun. The fill below still clears all of
    // weights, including entries past that count.
    const std::size_t n = std::min(thresholds.size(), weights.size());
    std::fill(weights.begin(), weights.end(), 0.0f);
    // Must come before the end tests, which read thresholds[0] and thresholds[n - 1].
    if (n == 0) return;
    // A single threshold takes the full weight whatever the value is, as there is no neighbour to
    // share with.
    if (value <= thresholds[0] || n == 1) {
        weights[0] = 1.0f;
        return;
    }
    if (value >= thresholds[n - 1]) {
        weights[n - 1] = 1.0f;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = thresholds[i];
        const float b = thresholds[i + 1];
        // The first enclosing pair wins, which settles equal thresholds: value 2 over 0, 2, 2, 6
        // matches the pair 0 and 2 with t = 1, so index 1 gets everything and its twin at index 2
        // stays at 0.
        if (value >= a && value <= b) {
            const float t = b > a ? (value - a) / (b - a) : 0.0f;
            weights[i] = 1.0f - t;
            weights[i + 1] = t;
            return;
        }
    }
}

namespace {

// Reads one controller; the first problem found is kept in error_ and the parse gives up.
class ControllerParser {
public:
    // Keeps a reference, so the controller must outlive the parser. Neither the controller nor the
    // stored error is cleared by Parse, so use one parser and one fresh controller per text.
    explicit ControllerParser(AnimatorController& out) : out_(out) {}

    bool Parse(const json& root) {
        if (!root.is_object()) return Fail("the text is not a JSON object");
        out_.name = root.value("name", std::string());
        // Parameters are optional, but have to be complete before any layer is read: blends and
        // conditions look them up by name and store the index.
        if (auto it = root.find("parameters"); it != root.end()) {
            if (!it->is_array()) return Fail("'parameters' is not an array");
            for (const json& p : *it) {
                if (!ReadParameter(p)) return false;
            }
        }
        const auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array() || layers->empty())
            return Fail("'layers' is missing or empty");
        for (const json& l : *layers) {
            if (!ReadLayer(l)) return false;
        }
        // Waits until all layers are read, because a later layer can still add bones. If layer 0
        // names 2 paths and layer 1 adds a third, layer 0 needs 3 flags too, the last one false
        // unless it animates that bone.
        for (auto& layer : out_.layers) {
            layer.touchesBone.assign(out_.bones.size(), false);
            for (const auto& state : layer.states) {
                for (const auto& track : state.pose)
                    layer.touchesBone[static_cast<std::size_t>(track.bone)] = true;
                // Blend children carry their own poses, so a bone animated in just one child
                // counts as touched by the layer.
                for (const auto& child : state.blendChildren) {
                    for (const auto& track : child.pose)
                        layer.touchesBone[static_cast<std::size_t>(track.bone)] = true;
                }
            }
        }
        return true;
    }

    [[nodiscard]] const std::string& Error() const { return error_; }

private:
    // Returns false so that a reader can report and leave in one statement. A caller passing on a
    // false from a nested reader does not call it again, and the earlier, more specific message
    // would win anyway.
    bool Fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }

    // A missing key counts as success and leaves out untouched, which is how the defaults in the
    // structs take effect. Callers that require the key test contains() themselves.
    static bool ReadNumber(const json& j, const char* key, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return false;
        out = it->get<float>();
        // Catches numbers that fit a double but not a float, such as 1e39. By then out is already
        // written, so its value is not to be used after a false.
        return std::isfinite(out);
    }
    static bool ReadFlag(const json& j, const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    }

    bool ReadParameter(const json& p) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            return Fail("a parameter has no name");
        AnimParameter param;
        param.name = p["name"].get<std::string>();
        // Names have to be unique because conditions and blends refer to parameters by name, and
        // the lookup would never reach a second one.
        if (out_.FindParameter(param.name) >= 0)
            return Fail("parameter '" + param.name + "' is declared twice");
        const std::string type = p.value("type", std::string("float"));
        const auto def = p.find("default");
        const bool hasDefault = def != p.end();
        if (type == "float") {
            param.type = AnimParamType::Float;
            if (hasDefault && !def->is_number())
                return Fail("parameter '" + param.name + "' default is not a number");
            if (hasDefault) param.defaultFloat = def->get<float>();
        } else if (type == "int") {
            param.type = AnimParamType::Int;
            // Tests the JSON type, not the value: 3 passes, 3.0 is refused.
            if (hasDefault && !def->is_number_integer())
                return Fail("parameter '" + param.name + "' default is not an integer");
            if (hasDefault) param.defaultInt = def->get<int>();
        } else if (type == "bool") {
            param.type = AnimParamType::Bool;
            if (hasDefault && !def->is_boolean())
                return Fail("parameter '" + param.name + "' default is not a bool");
            if (hasDefault) param.defaultBool = def->get<bool>();
        } else if (type == "trigger") {
            // A "default" given for a trigger is not looked at.
            param.type = AnimParamType::Trigger;
        } else {
            return Fail("parameter '" + param.name + "' has unknown type '" + type + "'");
        }
        out_.parameters.push_back(std::move(param));
        return true;
    }

    // Returns the index of a path, adding it on first use. Layers share this one list, so the same
    // path in two layers gives the same index; entries are only appended, so indices already
    // stored in tracks stay valid.
    int BoneIndex(const std::string& path) {
        for (std::size_t i = 0; i < out_.bones.size(); ++i) {
            if (out_.bones[i] == path) return static_cast<int>(i);
        }
        out_.bones.push_back(path);
        return static_cast<int>(out_.bones.size()) - 1;
    }

    // A channel is [x, y, z] (one key) or [[t, x, y, z], ...] with t in [0, 1].
    bool ReadChannel(const json& j, const std::string& where, AnimTrack& track) {
        // Refusing an empty array is what guarantees each track at least one key.
        if (!j.is_array() || j.empty()) return Fail(where + " is not an array of keys");
        // The first element decides the form: a number means a single constant key, so [10, 0, 0]
        // becomes one key at time 0 with value (10, 0, 0).
        if (j[0].is_number()) {
            if (j.size() != 3 || !j[1].is_number() || !j[2].is_number())
                return Fail(where + " is not [x, y, z]");
            track.keys.push_back({0.0f, {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}});
            return true;
        }
        for (const json& k : j) {
            if (!k.is_array() || k.size() != 4 ||
                !std::all_of(k.begin(), k.end(), [](const json& v) { return v.is_number(); }))
                return Fail(where + " has a key that is not [t, x, y, z]");
            // Times outside the range are pulled in rather than refused: a key at 1.2 ends up at
            // 1.
            track.keys.push_back({std::clamp(k[0].get<float>(), 0.0f, 1.0f),
                                  {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
        }
        // Keys may be listed in any order in the text. The sort is stable, so keys with equal
        // times, including those made equal by the clamp, keep their order from the text.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        return true;
    }

    bool ReadPose(const json& j, const std::string& where, AnimPose& pose) {
        if (!j.is_object()) return Fail(where + " 'pose' is not an object of bones");
        // Each bone gives up to two tracks, one for rotation and one for position, both with the
        // same bone index.
        for (const auto& [path, channels] : j.items()) {
            if (!channels.is_object()) return Fail(where + " bone '" + path + "' is not an object");
            for (const char* key : {"rot", "pos"}) {
                auto it = channels.find(key);
                if (it == channels.end()) continue;
                AnimTrack track;
                // Reached only when a channel is present, so a bone with neither "rot" nor "pos"
                // never enters the controller's bone list.
                track.bone = BoneIndex(path);
                track.rotation = key[0] == 'r';
                if (!ReadChannel(*it, where + " bone '" + path + "' '" + key + "'", track)) return false;
                pose.push_back(std::move(track));
            }
        }
        return true;
    }

    // Builds the state in a local and appends it as the last step, so the duplicate test below
    // compares against finished states and never against itself.
    bool ReadState(const json& s, AnimLayer& layer) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return Fail("a state has no name");
        AnimState state;
        state.name = s["name"].get<std::string>();
        const std::string where = "state '" + state.name + "'";
        for (const auto& other : layer.states) {
            if (other.name == state.name) return Fail(where + " is declared twice");
        }
        // A missing length keeps the default of 1 second; zero and negative lengths are refused.
        if (!ReadNumber(s, "length", state.length) || state.length <= 0.0f)
            return Fail(where + " 'length' is not a positive number");
        if (!ReadNumber(s, "speed", state.speed)) return Fail(where + " 'speed' is not a number");
        if (!ReadFlag(s, "loop", state.loop)) return Fail(where + " 'loop' is not true or false");
        if (auto it = s.find("pose"); it != s.end() && !ReadPose(*it, where, state.pose)) return false;
        // Independent of "pose": a state may carry both, and both are stored.
        if (auto it = s.find("blend"); it != s.end()) {
            const json& b = *it;
            if (!b.is_object() || !b.contains("parameter") || !b["parameter"].is_string())
                return Fail(where + " 'blend' has no parameter");
            state.blendParameter = out_.FindParameter(b["parameter"].get<std::string>());
            if (state.blendParameter < 0 ||
                out_.parameters[static_cast<std::size_t>(state.blendParameter)].type != AnimParamType::Float)
                return Fail(where + " blends by '" + b["parameter"].get<std::string>() +
                            "', which is not a float parameter");
            const auto children = b.find("children");
            if (children == b.end() || !children->is_array() || children->empty())
                return Fail(where + " 'blend' has no children");
            for (const json& c : *children) {
                AnimBlendChild child;
                // The contains() test is needed because ReadNumber accepts a missing key and would
                // leave the threshold at 0.
                if (!c.is_object() || !c.contains("threshold") ||
                    !ReadNumber(c, "threshold", child.threshold))
                    return Fail(where + " has a blend child without a numeric threshold");
                if (auto p = c.find("pose"); p != c.end() && !ReadPose(*p, where, child.pose)) return false;
                state.blendChildren.push_back(std::move(child));
            }
            // Gives BlendWeights1D the ascending order it relies on; children with equal
            // thresholds keep their order from the text.
            std::stable_sort(
                state.blendChildren.begin(), state.blendChildren.end(),
                [](const AnimBlendChild& a, const AnimBlendChild& c) { return a.threshold < c.threshold; });
            // Has to follow the sort, so that weight i computed from these thresholds belongs to
            // child i.
            for (const auto& c : state.blendChildren) state.blendThresholds.push_back(c.threshold);
        }
        layer.states.push_back(std::move(state));
        return true;
    }

    bool ReadCondition(const json& c, const std::string& where, AnimCondition& cond) {
        if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
            return Fail(where + " has a condition without a parameter");
        const std::string name = c["parameter"].get<std::string>();
        cond.parameter = out_.FindParameter(name);
        if (cond.parameter < 0) return Fail(where + " tests unknown parameter '" + name + "'");
        const AnimParamType type = out_.parameters[static_cast<std::size_t>(cond.parameter)].type;
        // Splits the types into two families: bools and triggers are tested for being set, floats
        // and ints are compared with a number. The default mode, the allowed modes and the need
        // for a value all follow from this.
        const bool boolean = type == AnimParamType::Bool || type == AnimParamType::Trigger;
        const std::string mode = c.value("mode", std::string(boolean ? "if" : ""));
        if (mode == "equals")
            cond.mode = AnimConditionMode::Equals;
        else if (mode == "notEquals")
            cond.mode = AnimConditionMode::NotEquals;
        else if (mode == "greater")
            cond.mode = AnimConditionMode::Greater;
        else if (mode == "less")
            cond.mode = AnimConditionMode::Less;
        else if (mode == "if")
            cond.mode = AnimConditionMode::If;
        else if (mode == "ifNot")
            cond.mode = AnimConditionMode::IfNot;
        else
            return Fail(where + " has unknown condition mode '" + mode + "' on '" + name + "'");
        const bool modeIsBoolean =
            cond.mode == AnimConditionMode::If || cond.mode == AnimConditionMode::IfNot;
        // Two tests in one: the mode must belong to the parameter's family, and a float may not be
        // tested for equality. "equals" on an int passes, on a float it fails, and "if" on either
        // fails.
        if (boolean != modeIsBoolean ||
            (type == AnimParamType::Float &&
             (cond.mode == AnimConditionMode::Equals || cond.mode == AnimConditionMode::NotEquals)))
            return Fail(where + " uses mode '" + mode + "' on '" + name + "', which its type does not allow");
        // Only numeric conditions need a value; for a bool or trigger a given one is ignored and
        // the threshold stays 0.
        if (!boolean && (!c.contains("value") || !ReadNumber(c, "value", cond.threshold)))
            return Fail(where + " condition on '" + name + "' has no numeric value");
        return true;
    }

    // Needs the layer's states to be complete, since both ends are stored as indices into them.
    // The same reader serves both lists; anyState decides whether a source is expected and which
    // list receives the result.
    bool ReadTransition(const json& t, AnimLayer& layer, bool anyState) {
        if (!t.is_object()) return Fail("a transition is not an object");
        AnimTransition tr;
        const std::string from = anyState ? "any state" : t.value("from", std::string());
        const std::string to = t.value("to", std::string());
        const std::string where = "transition " + from + " -> " + to;
        const auto find = [&layer](const std::string& name) {
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == name) return static_cast<int>(i);
            }
            return -1;
        };
        // -1 has two meanings here: no source for an any-state transition, and not found
        // otherwise. The check below therefore tests from only for ordinary transitions.
        tr.from = anyState ? -1 : find(from);
        tr.to = find(to);
        if ((!anyState && tr.from < 0) || tr.to < 0)
            return Fail(where + " names a state the layer does not have");
        if (!ReadNumber(t, "duration", tr.duration) || tr.duration < 0.0f)
            return Fail(where + " 'duration' is not a number >= 0");
        if (!ReadFlag(t, "fixedDuration", tr.fixedDuration) || !ReadNumber(t, "offset", tr.offset) ||
            !ReadFlag(t, "hasExitTime", tr.hasExitTime) || !ReadNumber(t, "exitTime", tr.exitTime) ||
            !ReadFlag(t, "canTransitionToSelf", tr.canTransitionToSelf))
            return Fail(where + " has a field of the wrong type");
        if (auto it = t.find("conditions"); it != t.end()) {
            if (!it->is_array()) return Fail(where + " 'conditions' is not an array");
            for (const json& c : *it) {
                AnimCondition cond;
                if (!ReadCondition(c, where, cond)) return false;
                tr.conditions.push_back(cond);
            }
        }
        // An exit time alone is enough, and so is a condition alone; only a transition with
        // neither is refused.
        if (tr.conditions.empty() && !tr.hasExitTime)
            return Fail(where + " has neither conditions nor an exit time, so it would fire every frame");
        (anyState ? layer.anyState : layer.transitions).push_back(std::move(tr));
        return true;
    }

    bool ReadLayer(const json& l) {
        if (!l.is_object()) return Fail("a layer is not an object");
        AnimLayer layer;
        // The number is the count of layers already finished, so an unnamed first layer is called
        // "Layer 0".
        layer.name = l.value("name", "Layer " + std::to_string(out_.layers.size()));
        if (!ReadNumber(l, "weight", layer.weight))
            return Fail("layer '" + layer.name + "' weight is not a number");
        const std::string blending = l.value("blending", std::string("override"));
        if (blending != "override" && blending != "additive")
            return Fail("layer '" + layer.name + "' blending '" + blending + "' is not override or additive");
        layer.additive = blending == "additive";
        const auto states = l.find("states");
        if (states == l.end() || !states->is_array() || states->empty())
            return Fail("layer '" + layer.name + "' has no states");
        for (const json& s : *states) {
            if (!ReadState(s, layer)) return false;
        }
        if (auto it = l.find("defaultState"); it != l.end()) {
            // Marks "not found" while searching, replacing the 0 that stands when the key is
            // absent. A value that is not a string matches nothing and so fails below like an
            // unknown name.
            layer.defaultState = -1;
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (it->is_string() && layer.states[i].name == it->get<std::string>())
                    layer.defaultState = static_cast<int>(i);
            }
            if (layer.defaultState < 0)
                return Fail("layer '" + layer.name + "' default state is not one of its states");
        }
        // Runs after the states loop because transitions resolve state names. The first letter of
        // the key tells the two lists apart further down.
        for (const char* key : {"anyState", "transitions"}) {
            auto it = l.find(key);
            if (it == l.end()) continue;
            if (!it->is_array())
                return Fail(std::string("layer '") + layer.name + "' '" + key + "' is not an array");
            for (const json& t : *it) {
                if (!ReadTransition(t, layer, key[0] == 'a')) return false;
            }
        }
        out_.layers.push_back(std::move(layer));
        return true;
    }

    AnimatorController& out_;
    std::string error_;
};

}  // namespace

// Returns nullptr for text that is not JSON as well as for JSON that is not a usable controller,
// with one warning in either case. The label serves for messages and as a fallback name.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view jsonText,
                                                                  std::string_view label) {
    // The last argument turns exceptions off: bad syntax gives a discarded value, tested next,
    // instead of a throw.
    const json root = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (root.is_discarded()) {
        Log::Warn("anim: controller '{}' is not valid JSON; the animator stays inert", label);
        return nullptr;
    }
    // Mutable only while the parser fills it; the return converts it to a pointer to const, so the
    // animators sharing it cannot change it through that pointer.
    auto controller = std::make_shared<AnimatorController>();
    ControllerParser parser(*controller);
    if (!parser.Parse(root)) {
        Log::Warn("anim: controller '{}': {}; the animator stays inert", label, parser.Error());
        return nullptr;
    }
    if (controller->name.empty()) controller->name = std::string(label);
    return controller;
}

}  // namespace engine
