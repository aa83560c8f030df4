/*
 * Gives every object a slot in one process-wide table and turns handles back into pointers.
 * Construction takes a freed slot or appends one; release empties the slot, raises its generation
 * and queues it for reuse. Resolve returns the object only while both generations agree, so a
 * handle to a former occupant reads as null instead of naming the new one.
 */
#include "engine/core/Object.hpp"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Main-thread only, like the scene graph itself.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<std::uint32_t> free;
    std::uint64_t nextInstanceId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& table = Table();
    std::uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[index].object = this;
    handle_ = {index, table.slots[index].generation};
    instanceId_ = table.nextInstanceId++;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    // Makes a second call harmless. The destructor calls this again after an earlier release, and
    // queuing the index twice would hand one slot to two objects.
    if (handle_.index == 0) return;
    auto& table = Table();
    auto& slot = table.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    // On wrap-around 0 is skipped, as it is the generation of a default HandleId.
    if (slot.generation == 0) slot.generation = 1;
    table.free.push_back(handle_.index);
    handle_ = {};
}

Object* Object::Resolve(HandleId id) {
    if (id.index == 0) return nullptr;
    auto& table = Table();
    if (id.index >= table.slots.size()) return nullptr;
    const auto& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
