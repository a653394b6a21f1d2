/*
 * Passes a behaviour's requests on to the current world: enabled changes go to the world itself,
 * coroutines and delayed calls to its scheduler, with the behaviour as their owner. Only the
 * enabled flag is kept here.
 */
#include "Core/Behaviour.h"

#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Transform.h"
#include "Core/Types.h"
#include "Core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed when the world hears of it, and setting the same value again
    // tells it nothing. With no world, the flag is just stored.
    if (World::Exists()) World::Current().OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // Only the object's active state counts here, so a disabled behaviour on an active object can
    // still start a routine.
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name +
                        "' is inactive!");
        return {};
    }
    return World::Current().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (handle) World::Current().scheduler().Stop(handle.id);
}

void Behaviour::StopAllCoroutines() { World::Current().scheduler().StopAll(*this); }

void Behaviour::Invoke(std::string_view method, float delay) {
    World::Current().scheduler().Invoke(*this, method, delay);
}

void Behaviour::CancelInvoke() { World::Current().scheduler().CancelInvoke(*this, ""); }

void Behaviour::CancelInvoke(std::string_view method) { World::Current().scheduler().CancelInvoke(*this, method); }

bool Behaviour::IsInvoking(std::string_view method) const {
    return World::Current().scheduler().IsInvoking(*this, method);
}

void Behaviour::Describe(TypeBuilder<Behaviour>& t) {
    t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

ENGINE_REGISTER_TYPE(Component, Component);
ENGINE_REGISTER_TYPE(Transform, Component);
ENGINE_REGISTER_TYPE(Behaviour, Component);

}  // namespace engine
