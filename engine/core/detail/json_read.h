// engine/core/detail/json_read.h: typed reads of component properties; a bad value keeps the default and
// warns.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace engine::detail {

// A missing key returns without a warning and leaves out as it was, so the caller sets the default
// in out beforehand. Whole numbers pass is_number too: 3 reads as 3.0f.
inline void ReadFloat(const nlohmann::json& j, const char* key, float& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not a number; keeping the default");
    }
}

inline void ReadBool(const nlohmann::json& j, const char* key, bool& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not true or false; keeping the default");
    }
}

// The test is on how the JSON value is stored, not on its size: 2 is accepted, while 2.0 is stored
// as a float, so it warns and keeps the default.
inline void ReadInt(const nlohmann::json& j, const char* key, long long& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        out = it->get<long long>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not an integer; keeping the default");
    }
}

inline void ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The size is checked before any element is read, because indexing a const JSON array past its
    // end is undefined.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        ctx.Warn(std::string("'") + key + "' is not an array of 3 numbers; keeping the default");
        return;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// [r, g, b] or [r, g, b, a], each 0..1.
inline void ReadVec4(const nlohmann::json& j, const char* key, glm::vec4& out, const ReadContext& ctx,
                     float missingW = 1.0f) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array() || it->size() < 3 || it->size() > 4) {
        ctx.Warn(std::string("'") + key + "' is not an array of 3 or 4 numbers; keeping the default");
        return;
    }
    // Elements go into a local first, so a bad one partway through cannot leave out half
    // overwritten. With the default missingW, [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1).
    glm::vec4 v(0.0f, 0.0f, 0.0f, missingW);
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            ctx.Warn(std::string("'") + key + "' holds a value that is not a number; keeping the default");
            return;
        }
        v[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    out = v;
}

// An explicit null is not a string, so it warns and keeps the default; an empty string is a valid
// value and replaces it.
inline void ReadString(const nlohmann::json& j, const char* key, std::string& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        ctx.Warn(std::string("'") + key + "' is not a string; keeping the default");
    }
}

}  // namespace engine::detail
