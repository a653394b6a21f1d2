/*
 * Changes the pause flag and master volume shared by all listeners.
 */
#include "Audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Core/Statics.h"
#include "Core/Types.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    // Repeating the current state logs nothing.
    if (paused == pause_) return;
    pause_ = paused;
    Debug::Log(paused ? "Audio: paused" : "Audio: resumed");
}

void AudioListener::Reset() {
    pause_ = false;
    volume_ = 1.0f;
}

// NaN is caught first because clamp would let it through; it becomes silence.
void AudioListener::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

ENGINE_REGISTER_TYPE(AudioListener, Behaviour);
ENGINE_STATIC_RESET([] { AudioListener::Reset(); });

}  // namespace engine
