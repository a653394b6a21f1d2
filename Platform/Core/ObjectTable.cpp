/*
 * Hands out table slots, reusing the most recently freed one before growing.
 */
#include "Core/ObjectTable.h"

namespace engine {

uint32_t ObjectTable::Add(Object* object, uint64_t id) {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        entries_[slot] = {object, id};
        return slot;
    }
    entries_.push_back({object, id});
    return uint32_t(entries_.size() - 1);
}

void ObjectTable::Remove(uint32_t slot) {
    // Clearing the id makes existing handles read as dead.
    entries_[slot] = {};
    free_.push_back(slot);
}

}  // namespace engine
