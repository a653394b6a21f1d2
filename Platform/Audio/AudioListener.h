#pragma once

#include "Core/Behaviour.h"

namespace engine {

// The ear of the scene, usually on the main camera. Its statics act on all audio at once.
class AudioListener : public Behaviour {
public:
    // While paused no source advances: clips, one-shots and delayed starts all hold.
    static bool pause() { return pause_; }
    // A change is logged ("Audio: paused", "Audio: resumed").
    static void SetPause(bool paused);
    // Boot only: not paused, full volume, nothing logged.
    static void Reset();
    // Master volume, 0 to 1.
    static float volume() { return volume_; }
    static void SetVolume(float volume);

private:
    static inline bool pause_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine
