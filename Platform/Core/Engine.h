#pragma once

#include <string>

namespace engine {

struct EngineOptions {
    std::string assetsDir = "Assets";
    // Where the preference store and other user data live; empty means the user's data folder.
    std::string dataDir;
    // Simulated seconds per frame when the clock is simulated.
    double frameStep = 1.0 / 60.0;
    // Headless runs and tests advance a simulated clock by `frameStep`; a window uses the wall
    // clock, each frame's step being the real time since the last.
    bool simulatedClock = true;
};

// Boots the runtime and runs its frame. Each boot is a fresh run of the program: every static
// reset runs, the world and the systems are new.
class Engine {
public:
    static void Boot(const EngineOptions& options = {});
    static void Shutdown();
    static bool booted();
    static const EngineOptions& options();
    // The folder for user data (preferences, event logs): the option's folder, else
    // $XDG_DATA_HOME/hotel, else ~/.local/share/hotel. Created when missing.
    static std::string dataFolder();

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

    // Loads the first scene of the build list at once; false when there is none or it is broken.
    static bool LoadFirstScene();
};

}  // namespace engine
