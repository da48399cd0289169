/*
 * Implements the typed reads of a notification body and its text form for logs. A typed read asks
 * TryGet for exactly its own type; on a mismatch it reports through WarnKind and returns a
 * default, so a double read with AsInt gives 0, not a converted number.
 */
#include "core/framework/body_value.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

namespace {

// AsString, AsCallback and AsArray return references, so their defaults need static storage; a
// local one would dangle.
const std::string kEmptyString;
const BodyCallback kEmptyCallback;
const BodyArray kEmptyArray;

}  // namespace

// Kind() casts the variant's index, so BodyKind and Storage must keep the same order, or the names
// given here would not match the held values.
const char* BodyKindName(BodyKind kind) {
    switch (kind) {
        case BodyKind::None:
            return "none";
        case BodyKind::Bool:
            return "bool";
        case BodyKind::Int:
            return "int";
        case BodyKind::Float:
            return "float";
        case BodyKind::Double:
            return "double";
        case BodyKind::String:
            return "string";
        case BodyKind::Vec3:
            return "vec3";
        case BodyKind::Object:
            return "object";
        case BodyKind::Callback:
            return "callback";
        case BodyKind::Array:
            return "array";
    }
    return "unknown";
}

const BodyValue& BodyValue::None() {
    static const BodyValue none;
    return none;
}

void BodyValue::WarnKind(BodyKind wanted) const {
    // The held value goes into the line too: AsInt on 1.5f logs "read as int but holds float
    // (1.5)".
    engine::Log::Warn("framework: body read as {} but holds {} ({}); using the default", BodyKindName(wanted),
                      BodyKindName(Kind()), ToString());
}

bool BodyValue::AsBool() const {
    if (const bool* v = TryGet<bool>()) return *v;
    WarnKind(BodyKind::Bool);
    return false;
}

int BodyValue::AsInt() const {
    if (const int* v = TryGet<int>()) return *v;
    WarnKind(BodyKind::Int);
    return 0;
}

float BodyValue::AsFloat() const {
    if (const float* v = TryGet<float>()) return *v;
    WarnKind(BodyKind::Float);
    return 0.0f;
}

double BodyValue::AsDouble() const {
    if (const double* v = TryGet<double>()) return *v;
    WarnKind(BodyKind::Double);
    return 0.0;
}

const std::string& BodyValue::AsString() const {
    if (const std::string* v = TryGet<std::string>()) return *v;
    WarnKind(BodyKind::String);
    return kEmptyString;
}

glm::vec3 BodyValue::AsVec3() const {
    if (const glm::vec3* v = TryGet<glm::vec3>()) return *v;
    WarnKind(BodyKind::Vec3);
    return glm::vec3(0.0f);
}

engine::Handle<engine::Object> BodyValue::AsObject() const {
    // A handle whose object has been destroyed is still of kind Object, so it is returned without
    // a warning.
    if (const auto* v = TryGet<engine::Handle<engine::Object>>()) return *v;
    WarnKind(BodyKind::Object);
    return {};
}

const BodyCallback& BodyValue::AsCallback() const {
    if (const BodyCallback* v = TryGet<BodyCallback>()) return *v;
    WarnKind(BodyKind::Callback);
    // Calling an empty std::function throws, so a receiver has to test the result before it calls
    // it.
    return kEmptyCallback;
}

const BodyArray& BodyValue::AsArray() const {
    if (const BodyArray* v = TryGet<BodyArray>()) return *v;
    WarnKind(BodyKind::Array);
    return kEmptyArray;
}

const BodyValue& BodyValue::At(std::size_t index) const {
    const BodyArray& items = AsArray();
    if (index < items.size()) return items[index];
    // For a value that is not an array, AsArray has already warned and given an empty array, so
    // only a true out-of-range index is logged here.
    if (Is(BodyKind::Array)) {
        engine::Log::Warn("framework: body element {} read from an array of {}; using none", index,
                          items.size());
    }
    return None();
}

std::string BodyValue::ToString() const {
    // std::visit picks the overload by the held type. A type added to Storage needs its own
    // overload, since an implicit conversion could otherwise choose a wrong one.
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return fmt::format("{}", v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const glm::vec3& v) const {
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        std::string operator()(const engine::Handle<engine::Object>& v) const {
            // A destroyed object prints as "null", the same text as an empty body.
            return v.Get() != nullptr ? fmt::format("object#{}", v.InstanceId()) : std::string("null");
        }
        std::string operator()(const BodyCallback& v) const { return v ? "callback" : "null"; }
        std::string operator()(const BodyArray& v) const {
            std::string out = "[";
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += ", ";
                // Nested arrays recurse: an array of 1 and an inner array of true and none prints
                // "[1, [true, null]]".
                out += v[i].ToString();
            }
            return out + "]";
        }
    };
    return std::visit(Printer{}, value_);
}

}  // namespace game
