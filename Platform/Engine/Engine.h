#pragma once

#include <string>

#include "Core/EngineOptions.h"

namespace engine {

// Boots the runtime and runs its frame. Each boot is a fresh run of the program: every static
// reset runs, the world and the systems are new.
class Engine {
public:
    static void Boot(const EngineOptions& options = {});
    static void Shutdown();
    static bool booted();
    static const EngineOptions& options();

    // One frame, in this order:
    //   1. clocks;  2. input, then user-interface events;  3. fixed steps of scaled time;
    //   4. pending Start calls, then Update;  5. routines and delayed calls, work posted from
    //   service threads, then the systems' after-routine work (tweens, animation, audio);
    //   6. scene loads;  7. LateUpdate;
    //   8. rendering, OnGUI, end-of-frame routines;  9. deferred destruction.
    static void Step();
    static void StepFrames(int frames);
    // Enough frames to cover `seconds` of unscaled time.
    static void StepSeconds(double seconds);
    // The application comes back from the background: on the wall clock, the time it spent there
    // is no frame's time (the real-time clock still counts it).
    static void ResumeFromBackground();

    // Loads the first scene of the build list at once; false when there is none or it is broken.
    static bool LoadFirstScene();
};

}  // namespace engine
