#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Core/SystemOrder.h"

namespace engine {

// A runtime module's part in the frame. The engine calls these at fixed points of its frame:
// after input is read, on each fixed step of scaled time, after routines and delayed calls, and
// when the frame renders.
class System {
public:
    virtual ~System() = default;
    // After the backend's input events became key state; user-interface events go out here.
    virtual void OnInput() {}
    virtual void OnFixedStep(float step) { (void)step; }
    // After routines and delayed calls: tweens, animation, audio, navigation, service results.
    virtual void OnAfterRoutines() {}
    virtual void OnRender() {}
    // Not a frame phase: the platform going to the background (true) or coming back (false),
    // after the behaviours heard of it.
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    // The hooks a type overrides; the engine calls a system only in those.
    enum Hook : uint8_t { kOnInput, kOnFixedStep, kOnAfterRoutines, kOnRender, kHooks };
    static constexpr uint8_t kAllHooks = (1 << kHooks) - 1;
    template <class T>
    static constexpr uint8_t Overridden();
};

// A member named through a derived type that does not override it keeps the base's type; an
// override that is not accessible from here counts as one.
template <class T>
constexpr uint8_t System::Overridden() {
    uint8_t mask = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnInput), void (System::*)()>; })
        mask |= 1 << kOnInput;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), void (System::*)(float)>; })
        mask |= 1 << kOnFixedStep;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterRoutines), void (System::*)()>; })
        mask |= 1 << kOnAfterRoutines;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnRender), void (System::*)()>; })
        mask |= 1 << kOnRender;
    return mask;
}

class Systems {
public:
    using Factory = std::function<std::unique_ptr<System>()>;
    // Systems run in the order of their place in SystemOrder; registered from static initialisers.
    // `hooks` names the hooks the type overrides (System::Overridden).
    static bool Register(SystemOrder order, Factory factory, uint8_t hooks = System::kAllHooks);

    static void CreateAll();
    static void DestroyAll();
    static const std::vector<std::unique_ptr<System>>& all();
    // The live systems that override one hook, in order.
    static const std::vector<System*>& with(System::Hook hook) { return hooked_[hook]; }
    // Changes whenever the live systems are made or destroyed.
    static uint64_t generation();

    // The live system of type T, looked up once per generation; from the main thread, like the systems.
    template <class T>
    static T* Get() {
        static T* found = nullptr;
        static uint64_t foundIn = 0;
        if (foundIn == generation()) return found;
        found = nullptr;
        for (const auto& s : all()) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        }
        foundIn = generation();
        return found;
    }

private:
    static inline std::vector<System*> hooked_[System::kHooks];
};

#define ENGINE_REGISTER_SYSTEM(T, order)                                                                               \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineSystemRegistered_, __LINE__) = ::engine::Systems::Register( \
        order, [] { return std::unique_ptr<::engine::System>(new T()); }, ::engine::System::Overridden<T>())

#ifndef ENGINE_CONCAT
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#endif

}  // namespace engine
