// engine/physics/detail/json_read.h: typed reads of physics component properties; a bad value keeps the
// default and warns.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace engine::detail {

// A missing key is silent and leaves `out` as the caller filled it; only a value of the wrong type
// warns. Integers count as numbers, so 2 reads as 2.0.
inline void ReadNumber(const nlohmann::json& j, const char* key, float& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not a number; keeping the default");
    }
}

// Takes JSON true and false only: 1 or "true" warns and leaves `out` alone.
inline void ReadFlag(const nlohmann::json& j, const char* key, bool& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not true or false; keeping the default");
    }
}

inline void ReadVector(const nlohmann::json& j, const char* key, glm::vec3& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // All three elements are checked before any is written, so `out` is never half changed: [1, 2]
    // and [1, "x", 3] both keep the old vector.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        ctx.Warn(std::string("'") + key + "' is not an array of 3 numbers; keeping the default");
        return;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace engine::detail
