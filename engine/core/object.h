// engine/core/object.h: the base of everything that lives in a scene, with a process-unique instance id.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: it gets its own id and slot and keeps only the name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the whole process and never reused (counts up from 1).
    [[nodiscard]] int GetInstanceID() const { return id_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True once Destroy was called on it (it still lives until the end of the frame).
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

    // Slot and generation for Handle<T>; a slot's generation changes when its object dies.
    [[nodiscard]] std::uint32_t HandleSlot() const { return slot_; }
    [[nodiscard]] std::uint32_t HandleGeneration() const { return generation_; }
    // The live object in a slot, or nullptr when that generation is gone.
    static Object* FromHandle(std::uint32_t slot, std::uint32_t generation);
    // Number of live objects in the process (tests use it to see leaks).
    static std::size_t LiveCount();

protected:
    void MarkDestroyPending() { destroyPending_ = true; }
    friend class World;

private:
    void Register();
    std::string name_;
    int id_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyPending_ = false;
};

}  // namespace engine
