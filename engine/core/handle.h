// engine/core/handle.h: weak references to objects. Get() is nullptr once the object is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Made from a live object; a null pointer gives an empty handle.
    Handle(T* object) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (object != nullptr) {
            slot_ = object->HandleSlot();
            generation_ = object->HandleGeneration();
            id_ = object->GetInstanceID();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other)  // NOLINT(google-explicit-constructor)
        : slot_(other.RawSlot()), generation_(other.RawGeneration()), id_(other.InstanceId()) {}

    // The object, or nullptr when it was destroyed (or the handle is empty).
    [[nodiscard]] T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::FromHandle(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { *this = Handle(); }

    // The instance id it was made from (0 for an empty handle), kept after the object dies.
    [[nodiscard]] int InstanceId() const { return id_; }
    [[nodiscard]] std::uint32_t RawSlot() const { return slot_; }
    [[nodiscard]] std::uint32_t RawGeneration() const { return generation_; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live object
    int id_ = 0;
};

}  // namespace engine
