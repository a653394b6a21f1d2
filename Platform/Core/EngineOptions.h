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

}  // namespace engine
