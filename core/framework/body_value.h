// core/framework/body_value.h: the one value type that notification bodies (and state-machine event data)
// carry. A body is a single value or an array read by position. Reads are typed and fail soft: a value of
// another kind reads as the default and logs one warning, so a sender that sends the wrong type is found,
// never UB.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class BodyValue;
using BodyArray = std::vector<BodyValue>;
using BodyCallback = std::function<void()>;

// What a BodyValue holds; None is "no body".
enum class BodyKind { None, Bool, Int, Float, Double, String, Vec3, Object, Callback, Array };
[[nodiscard]] const char* BodyKindName(BodyKind kind);

class BodyValue {
public:
    BodyValue() = default;
    BodyValue(std::nullptr_t) {}
    // Exact types are kept: gold travels as double, diamonds and stamina as int; reads never convert.
    BodyValue(bool v) : value_(v) {}
    BodyValue(int v) : value_(v) {}
    BodyValue(float v) : value_(v) {}
    BodyValue(double v) : value_(v) {}
    BodyValue(std::string v) : value_(std::move(v)) {}
    BodyValue(std::string_view v) : value_(std::string(v)) {}
    BodyValue(const char* v) : value_(std::string(v != nullptr ? v : "")) {}
    BodyValue(const glm::vec3& v) : value_(v) {}
    BodyValue(BodyCallback v) : value_(std::move(v)) {}
    BodyValue(BodyArray v) : value_(std::move(v)) {}
    // Objects travel as weak handles: a receiver sees an empty handle once the object is destroyed.
    template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
    BodyValue(T* object) : value_(engine::Handle<engine::Object>(object)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
    BodyValue(const engine::Handle<T>& handle) : value_(engine::Handle<engine::Object>(handle)) {}

    [[nodiscard]] BodyKind Kind() const { return static_cast<BodyKind>(value_.index()); }
    [[nodiscard]] bool IsNone() const { return Kind() == BodyKind::None; }
    [[nodiscard]] bool Is(BodyKind kind) const { return Kind() == kind; }

    // Typed reads; the wrong kind (none included) logs a warning and gives the default shown.
    [[nodiscard]] bool AsBool() const;                              // false
    [[nodiscard]] int AsInt() const;                                // 0
    [[nodiscard]] float AsFloat() const;                            // 0
    [[nodiscard]] double AsDouble() const;                          // 0
    [[nodiscard]] const std::string& AsString() const;              // ""
    [[nodiscard]] glm::vec3 AsVec3() const;                         // (0, 0, 0)
    [[nodiscard]] engine::Handle<engine::Object> AsObject() const;  // empty handle
    [[nodiscard]] const BodyCallback& AsCallback() const;           // an empty function
    [[nodiscard]] const BodyArray& AsArray() const;                 // an empty array
    // The object cast to T; nullptr when it is gone, of another class, or the value is not an object.
    template <class T>
    [[nodiscard]] T* AsObjectOf() const {
        return dynamic_cast<T*>(AsObject().Get());
    }
    // Element of a nested array by position; a none value (and a warning) when out of range.
    [[nodiscard]] const BodyValue& At(std::size_t index) const;

    // For logs: "true", "12", "1.5", "text", "(1, 2, 3)", "object#7", "callback", "[a, b]", "null".
    [[nodiscard]] std::string ToString() const;

    // The value when it holds exactly T, else nullptr; silent, for code that branches on the kind.
    template <class T>
    [[nodiscard]] const T* TryGet() const {
        return std::get_if<T>(&value_);
    }

    // A shared none, returned by soft reads that have nothing to give.
    static const BodyValue& None();

private:
    void WarnKind(BodyKind wanted) const;
    using Storage = std::variant<std::monostate, bool, int, float, double, std::string, glm::vec3,
                                 engine::Handle<engine::Object>, BodyCallback, BodyArray>;
    Storage value_;
};

}  // namespace game
