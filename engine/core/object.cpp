#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Slot table behind Handle<T>. Objects are made and destroyed on the main thread only.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    int nextId = 1;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    Register();
}
Object::Object(std::string name) : name_(std::move(name)) {
    Register();
}
Object::Object(const Object& other) : name_(other.name_) {
    Register();
}

void Object::Register() {
    SlotTable& t = Table();
    id_ = t.nextId++;
    if (t.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    Slot& s = t.slots[slot_];
    s.object = this;
    s.generation += 1;
    if (s.generation == 0) s.generation = 1;  // 0 marks empty handles
    generation_ = s.generation;
    t.live += 1;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[slot_];
    assert(s.object == this);
    s.object = nullptr;
    s.generation += 1;  // every handle to this object reads empty from now on
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(slot_);
    t.live -= 1;
}

Object* Object::FromHandle(std::uint32_t slot, std::uint32_t generation) {
    const SlotTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
