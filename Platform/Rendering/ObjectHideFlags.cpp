/*
 * Keeps flags in a side table keyed by instance ID. The slot is stored too, so liveness can be
 * checked without touching the object. Set sweeps out dead entries first; Get is a plain lookup.
 */
#include "Rendering/ObjectHideFlags.h"

#include <unordered_map>

#include "Core/Object.h"
#include "Core/ObjectTable.h"
#include "Core/Statics.h"

namespace engine {
namespace {

struct Entry {
    std::uint32_t slot;
    HideFlags flags;
};

std::unordered_map<std::uint64_t, Entry>& Table() {
    static std::unordered_map<std::uint64_t, Entry> table;
    return table;
}

ENGINE_STATIC_RESET([] { Table().clear(); });

void DropDead() {
    std::erase_if(Table(), [](const auto& item) { return !ObjectTable::IsAlive(item.second.slot, item.first); });
}

}  // namespace

void ObjectHideFlags::Set(const Object& object, HideFlags flags) {
    DropDead();
    // None is stored as no entry, which Get reads back as None.
    if (flags == HideFlags::None) {
        Table().erase(object.GetInstanceID());
        return;
    }
    Table()[object.GetInstanceID()] = {object.slot(), flags};
}

HideFlags ObjectHideFlags::Get(const Object& object) {
    auto it = Table().find(object.GetInstanceID());
    return it == Table().end() ? HideFlags::None : it->second.flags;
}

}  // namespace engine
