#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Slot table behind every handle: a handle stores a slot and the instance id that lived there
// when it was taken. Ids are never reused, so a handle to a destroyed object can never match a
// newer object in the same slot.
class ObjectTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint64_t id = 0;
    };

    static uint32_t Add(Object* object, uint64_t id);
    static void Remove(uint32_t slot);

    static bool IsAlive(uint32_t slot, uint64_t id) { return slot < entries_.size() && entries_[slot].id == id; }
    static Object* Get(uint32_t slot) { return entries_[slot].object; }
    static uint64_t NextId() { return ++lastId_; }

private:
    static inline std::vector<Entry> entries_;
    static inline std::vector<uint32_t> free_;
    static inline uint64_t lastId_ = 0;
};

}  // namespace engine
