#pragma once

#include <cstdint>
#include <string>

#include "Core/HideFlags.h"
#include "Core/ObjectTable.h"

namespace engine {

// Base of everything the engine owns. An object is alive from construction until the engine
// deletes it; handles (Ref) observe that through the object table.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;
    HideFlags hideFlags = HideFlags::None;

    uint64_t GetInstanceID() const { return id_; }
    uint32_t slot() const { return slot_; }

    // Destroys at the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; for tools and tests, never from inside the object's own callbacks.
    static void DestroyImmediate(Object* object);

private:
    uint64_t id_;
    uint32_t slot_;
};

}  // namespace engine
