/*
 * Pairs a pointer with the slot and id of its object, and checks both against the ObjectTable
 * before the pointer is handed out.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "Core/MissingReference.h"
#include "Core/Object.h"

namespace engine {

// A liveness handle. Reads as false when never set or when its object has been destroyed;
// calling through a dead handle throws MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.TryGet()); }

    // Ids start at 1, so 0 marks an unset handle; without this test it would match a freed slot 0,
    // whose id is also 0.
    bool alive() const { return id_ != 0 && ObjectTable::IsAlive(slot_, id_); }
    explicit operator bool() const { return alive(); }

    T* TryGet() const { return alive() ? ptr_ : nullptr; }
    T* get() const {
        if (!alive()) throw MissingReference(Describe());
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    template <class U>
    Ref<U> As() const {
        // A dead handle or a failed cast gives an unset handle.
        return Ref<U>(dynamic_cast<U*>(TryGet()));
    }

    uint64_t id() const { return id_; }
    // Compares ids alone, so two handles to one destroyed object stay equal, while a dead and an
    // unset handle differ although both equal nullptr.
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* other) const { return TryGet() == other; }

private:
    void Reset(T* object) {
        ptr_ = object;
        if (!object) return;
        const Object* base = object;
        slot_ = base->slot();
        id_ = base->GetInstanceID();
    }

    std::string Describe() const {
        return id_ == 0 ? "The reference has not been set" : "The object referenced has been destroyed";
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
