#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Core/Component.h"
#include "Core/Routine.h"

namespace engine {

class Collider;
template <class T>
class TypeBuilder;

// A component with an enabled flag and the engine's callbacks. Every callback is invoked through
// the engine's guard: an exception is logged with the object and callback and the frame goes on.
class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past Awake.
    bool isActiveAndEnabled() const { return live_; }

    // Once, when the object is first active in the hierarchy. Other components of the object exist.
    virtual void Awake() {}
    // Each time the behaviour becomes enabled on an active object, after Awake.
    virtual void OnEnable() {}
    // Once, before the first Update, at the beginning of a frame's updates.
    virtual void Start() {}
    // Every frame while enabled and active.
    virtual void Update() {}
    // Every frame after all updates, routines and scene loads; also while time is stopped.
    virtual void LateUpdate() {}
    // When the behaviour stops being enabled or its object leaves the hierarchy's active part.
    virtual void OnDisable() {}
    // Once, just before the engine deletes the behaviour.
    virtual void OnDestroy() {}
    // Trigger contacts, on fixed steps of scaled time.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // Immediate-mode drawing, once a frame after rendering.
    virtual void OnGUI() {}

    // Runs the routine's first segment before returning. An inactive object starts nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls a method described for this type by name after `delay` seconds of scaled time.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    static void Describe(TypeBuilder<Behaviour>& t);

    // The per-frame callbacks a type overrides; the world visits a behaviour only for those.
    enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kGUI = 4, kAllCallbacks = 7 };
    // Called where a component of type T is made: a behaviour whose type keeps a callback's empty
    // default is never visited for it.
    template <class T>
    static void Classify(Component& component);

private:
    friend class World;
    template <class T>
    static constexpr uint8_t Overridden();

    uint8_t callbacks_ = kAllCallbacks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    // Where the behaviour sits in each of the world's per-callback lists; -1 when not in one.
    size_t listIndex_[3] = {size_t(-1), size_t(-1), size_t(-1)};
};

// A member named through a derived type that does not override it keeps the base's type; an
// override that is not accessible from here counts as one.
template <class T>
constexpr uint8_t Behaviour::Overridden() {
    uint8_t mask = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; }) mask |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
        mask |= kLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>; }) mask |= kGUI;
    return mask;
}

template <class T>
void Behaviour::Classify(Component& component) {
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(component).callbacks_ = Overridden<T>();
}

}  // namespace engine
