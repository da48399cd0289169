// engine/core/component_type.h: a small integer id per component class, so that component look-ups compare
// integers instead of walking the language's type information on every call.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

// One per C++ class, made on first use (by a look-up naming the class, or when a component of that exact
// class is first attached). Whether a concrete class derives from a queried class is worked out once per
// pair and kept, so every later look-up is an integer compare and one table read.
class ComponentType {
public:
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    // The type of class T (any class: a component, one of its bases, or an interface it implements).
    template <class T>
    [[nodiscard]] static const ComponentType& Of() {
        static const ComponentType& type = ForTypeInfo(typeid(T));
        return type;
    }
    // The type of the exact class behind a std::type_info (typeid of a component object).
    [[nodiscard]] static const ComponentType& ForTypeInfo(const std::type_info& info);

    // Small and dense, from 0, in order of first use; stable for the whole process.
    [[nodiscard]] int Id() const { return id_; }
    [[nodiscard]] const std::type_info& Info() const { return *info_; }

    // Whether a component of this (most derived) type is also a T, where want is Of<T>(). sample is a live
    // object of this type; the first question of a pair is answered through the language's type
    // information and the answer is kept.
    template <class T>
    [[nodiscard]] bool Is(const ComponentType& want, const Component& sample) const {
        if (&want == this) return true;
        if constexpr (std::is_final_v<T>) {
            return false;  // this type is exact, so only T itself is a T
        } else {
            if (want.id_ < kAnswered) {
                const std::uint8_t known = answers_[static_cast<std::size_t>(want.id_)];
                if (known != kUnknown) return known == kYes;
            }
            const bool yes = dynamic_cast<const T*>(&sample) != nullptr;
            Remember(want.id_, yes);
            return yes;
        }
    }

private:
    ComponentType(int id, const std::type_info& info) : id_(id), info_(&info) {}
    friend class ComponentTypeTable;
    void Remember(int id, bool yes) const;

    // Look-ups run on the main thread, so the answer table needs no locking. Classes past this many ids
    // are answered through the type information every time (correct, only slower).
    static constexpr int kAnswered = 1024;
    static constexpr std::uint8_t kUnknown = 0, kYes = 1, kNo = 2;
    int id_;
    const std::type_info* info_;
    mutable std::array<std::uint8_t, kAnswered> answers_{};
};

}  // namespace engine
