#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    size_t registryIndex_ = size_t(-1);
};

}  // namespace engine
