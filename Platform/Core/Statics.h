#pragma once

#include <functional>

namespace engine {

// Static state of the runtime and the game is "as when the program starts" at every boot:
// each class with static members registers how to reset them, and Engine::Boot runs them all.
class Statics {
public:
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

#define ENGINE_STATIC_RESET(...) \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineStaticReset_, __LINE__) = \
        ::engine::Statics::Register(__VA_ARGS__)

#ifndef ENGINE_CONCAT
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#endif

}  // namespace engine
