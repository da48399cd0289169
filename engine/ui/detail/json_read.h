// engine/ui/detail/json_read.h: tolerant readers for UI component properties in templates.
// A key that is missing keeps the field's value; a key of the wrong shape warns through the context.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"

namespace engine::detail {

bool ReadFloat(const nlohmann::json& j, const char* key, float& out, const ReadContext& ctx);
bool ReadInt(const nlohmann::json& j, const char* key, int& out, const ReadContext& ctx);
bool ReadBool(const nlohmann::json& j, const char* key, bool& out, const ReadContext& ctx);
bool ReadString(const nlohmann::json& j, const char* key, std::string& out, const ReadContext& ctx);
// [x, y] or {"x": .., "y": ..}.
bool ReadVec2(const nlohmann::json& j, const char* key, glm::vec2& out, const ReadContext& ctx);
// [x, y, z, w] or {"x","y","z","w"} (padding, rects).
bool ReadVec4(const nlohmann::json& j, const char* key, glm::vec4& out, const ReadContext& ctx);
// [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const nlohmann::json& j, const char* key, glm::vec4& out, const ReadContext& ctx);
// "#RRGGBB" or "#RRGGBBAA" (also without '#'); false when it is not one.
bool ParseHexColor(std::string_view text, glm::vec4& out);

// A string naming one of the values in names (case-sensitive), or its index as a number.
template <class E, std::size_t N>
bool ReadEnum(const nlohmann::json& j, const char* key, E& out, const char* const (&names)[N],
              const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number_integer()) {
        const int v = it->get<int>();
        if (v >= 0 && v < static_cast<int>(N)) {
            out = static_cast<E>(v);
            return true;
        }
    } else if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        for (std::size_t i = 0; i < N; ++i) {
            if (s == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        }
    }
    ctx.Warn(std::string("'") + key + "' is not a known value; keeping the default");
    return false;
}

}  // namespace engine::detail
