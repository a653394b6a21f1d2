#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Audio/AudioClip.h"
#include "Core/Math.h"

namespace engine {

// A voice the mixer plays this frame: a source's clip or one of its one-shots.
struct AudioVoice {
    // The same for as long as the voice plays; a new Play is a new voice.
    std::uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    Vector3 position{0.0f};
    // Seconds into the clip by the mixer's clock.
    double time = 0.0;
    // Source volume, one-shot scale, mute and the master volume, together.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

// Where the listener is and faces.
struct AudioEar {
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
};

// A sound device fed from the mixer once a frame, after it advanced: the voices that play,
// the listener, and the global pause. Voices missing from a frame have ended.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Update(const std::vector<AudioVoice>& voices, const AudioEar& ear, bool paused) = 0;
    // The application in the background (true) or back (false): the device holds every sound where
    // it is while no frame of the mixer runs.
    virtual void Suspend(bool suspended) { (void)suspended; }
};

}  // namespace engine
