#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "Core/HideFlags.h"
#include "Core/ObjectTable.h"

namespace engine {

class Behaviour;
class TypeDescription;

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

    // This object as a T, or null. A behaviour is known by a flag its constructor sets; where both
    // this object's own type and T are registered the descriptions are compared; interfaces and
    // unregistered types go through the language's cast.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Object*>(this)->As<T>();
    }

    // Destroys at the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; for tools and tests, never from inside the object's own callbacks.
    static void DestroyImmediate(Object* object);

private:
    friend class Behaviour;
    friend class GameObject;
    friend class TypeRegistry;
    // The registry's description of T, once T is registered.
    template <class T>
    static inline const TypeDescription* described_ = nullptr;

    bool DescribedAs(const TypeDescription& type) const;

    uint64_t id_;
    uint32_t slot_;
    // The description of this object's own type, set where the object is made knowing it; null
    // for an unregistered type or one made before its registration.
    const TypeDescription* type_ = nullptr;
    bool behaviour_ = false;
};

template <class T>
T* Object::As() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Behaviour>) {
        return behaviour_ ? static_cast<T*>(this) : nullptr;
    } else {
        if constexpr (std::is_base_of_v<Object, Plain>) {
            const TypeDescription* wanted = described_<Plain>;
            if (wanted && type_) return DescribedAs(*wanted) ? static_cast<T*>(this) : nullptr;
        }
        return dynamic_cast<T*>(this);
    }
}

}  // namespace engine
