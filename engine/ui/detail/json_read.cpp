/*
 * Each reader looks up one key and returns true only when it has stored a value. A missing key
 * returns false silently, while a wrong shape also warns, and in both cases the caller's field
 * keeps what it held. The vector and colour readers share one float parser that may stop halfway,
 * so they parse into a copy and assign it only on success.
 */
#include "engine/ui/detail/json_read.h"

#include <charconv>

namespace engine::detail {

namespace {

void WarnShape(const char* key, const char* shape, const ReadContext& ctx) {
    ctx.Warn(std::string("'") + key + "' should be " + shape + "; keeping the default");
}

// Writes to out as it goes, so a failure can leave it half filled: [1, "a"] stores 1 and then
// returns false. Elements past count are ignored, and count may be at most 4 because of kNames.
bool ReadFloats(const nlohmann::json& v, float* out, int count, bool allowShort) {
    if (v.is_array()) {
        if (static_cast<int>(v.size()) < count && !allowShort) return false;
        for (int i = 0; i < count && i < static_cast<int>(v.size()); ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }
    if (v.is_object()) {
        static const char* const kNames[] = {"x", "y", "z", "w"};
        for (int i = 0; i < count; ++i) {
            auto it = v.find(kNames[i]);
            // Absent or non-numeric members keep their old value: {"y": 5} over (1, 2) gives (1,
            // 5), and an object with no matching member still succeeds.
            if (it != v.end() && it->is_number()) out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}

}  // namespace

bool ReadFloat(const nlohmann::json& j, const char* key, float& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_number()) {
        WarnShape(key, "a number", ctx);
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadInt(const nlohmann::json& j, const char* key, int& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_number()) {
        WarnShape(key, "a number", ctx);
        return false;
    }
    // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    out = static_cast<int>(it->get<double>());
    return true;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return true;
    }
    if (it->is_number()) {
        out = it->get<double>() != 0.0;
        return true;
    }
    WarnShape(key, "true or false", ctx);
    return false;
}

bool ReadString(const nlohmann::json& j, const char* key, std::string& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_string()) {
        WarnShape(key, "a string", ctx);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadVec2(const nlohmann::json& j, const char* key, glm::vec2& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    glm::vec2 v = out;
    if (!ReadFloats(*it, &v.x, 2, false)) {
        WarnShape(key, "[x, y]", ctx);
        return false;
    }
    out = v;
    return true;
}

bool ReadVec4(const nlohmann::json& j, const char* key, glm::vec4& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    glm::vec4 v = out;
    if (!ReadFloats(*it, &v.x, 4, false)) {
        WarnShape(key, "[x, y, z, w]", ctx);
        return false;
    }
    out = v;
    return true;
}

bool ParseHexColor(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so "12G456" is caught only by the end check.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Six digits carry no alpha, so an opaque byte is appended: FF8000 becomes FF8000FF, which
    // gives about (1, 0.5, 0, 1).
    if (text.size() == 6) value = (value << 8) | 0xFFu;
    out = glm::vec4(static_cast<float>((value >> 24) & 0xFF), static_cast<float>((value >> 16) & 0xFF),
                    static_cast<float>((value >> 8) & 0xFF), static_cast<float>(value & 0xFF)) /
          255.0f;
    return true;
}

bool ReadColor(const nlohmann::json& j, const char* key, glm::vec4& out, const ReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    glm::vec4 v = out;
    if (it->is_string()) {
        if (ParseHexColor(it->get_ref<const std::string&>(), v)) {
            out = v;
            return true;
        }
    } else if (it->is_array() && it->size() >= 3) {
        // A three-element array leaves the fourth float untouched; without this, [1, 0, 0] read
        // over a colour with alpha 0.5 would stay half transparent. A fourth element overwrites
        // it.
        v.a = 1.0f;
        if (ReadFloats(*it, &v.x, 4, true)) {
            out = v;
            return true;
        }
    }
    // Reached by bad hex text, arrays that are too short or hold non-numbers, and other types,
    // objects included.
    WarnShape(key, "[r, g, b, a] or \"#RRGGBB\"", ctx);
    return false;
}

}  // namespace engine::detail
