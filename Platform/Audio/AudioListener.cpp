#include "Audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "Core/Statics.h"
#include "Core/Types.h"

namespace engine {

void AudioListener::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

ENGINE_REGISTER_TYPE(AudioListener, Behaviour);
ENGINE_STATIC_RESET([] {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
});

}  // namespace engine
