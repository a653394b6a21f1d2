#pragma once

#include <functional>
#include <memory>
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
};

class Systems {
public:
    using Factory = std::function<std::unique_ptr<System>()>;
    // Systems run in the order of their place in SystemOrder; registered from static initialisers.
    static bool Register(SystemOrder order, Factory factory);

    static void CreateAll();
    static void DestroyAll();
    static const std::vector<std::unique_ptr<System>>& all();

    template <class T>
    static T* Get() {
        for (const auto& s : all()) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
};

#define ENGINE_REGISTER_SYSTEM(T, order)                                                  \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineSystemRegistered_, __LINE__) = \
        ::engine::Systems::Register(order, [] { return std::unique_ptr<::engine::System>(new T()); })

#ifndef ENGINE_CONCAT
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#endif

}  // namespace engine
