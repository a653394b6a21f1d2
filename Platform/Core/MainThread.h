#pragma once

#include <functional>

namespace engine {

// Hands work from service threads to the main thread. Posting is safe from any thread; the
// engine runs what was posted once a frame, after routines and delayed calls, in posting order.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Engine only.
    static void Drain();
    static void Clear();
};

}  // namespace engine
