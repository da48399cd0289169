/*
 * Overlays a scene's JSON properties onto the rig's params, one key at a time. An absent key is
 * skipped silently, while a value of the wrong type is reported through ctx and leaves its field
 * as it was, so one bad entry does not stop the others from loading.
 */
#include "battle/player/battle_camera_rig.h"

#include <string>

#include <nlohmann/json.hpp>

namespace game {

namespace {

void ReadNumber(const nlohmann::json& props, const char* key, float& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("BattleCameraRig.") + key + " is not a number; keeping the default");
    }
}

template <int N>
void ReadVector(const nlohmann::json& props, const char* key, glm::vec<N, float>& out,
                const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    // Elements gather in v first, so [1, "x", 3] fails at its second element and leaves out whole
    // instead of half overwritten.
    glm::vec<N, float> v(0.0f);
    // The length must match exactly: with N = 2, [5] is refused here, before the loop could index
    // past its end.
    bool ok = it->is_array() && it->size() == N;
    for (int i = 0; ok && i < N; ++i) {
        ok = (*it)[static_cast<std::size_t>(i)].is_number();
        if (ok) v[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
    }
    if (ok) {
        out = v;
    } else {
        ctx.Warn(std::string("BattleCameraRig.") + key + " is not an array of " + std::to_string(N) +
                 " numbers; keeping the default");
    }
}

}  // namespace

void BattleCameraRig::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadNumber(props, "leftYawOffset", params.leftYawOffset, ctx);
    ReadNumber(props, "rightYawOffset", params.rightYawOffset, ctx);
    ReadVector<3>(props, "initialRotation", params.initialRotation, ctx);
    ReadVector<2>(props, "yawLimits", params.yawLimits, ctx);
    ReadVector<2>(props, "pitchLimits", params.pitchLimits, ctx);
    ReadNumber(props, "bossPitchTarget", params.bossPitchTarget, ctx);
    ReadVector<3>(props, "bossPositionTarget", params.bossPositionTarget, ctx);
}

}  // namespace game
