/*
 * Turns calls on a source into requests to the running mixer. The calls that start a clip go
 * through CanPlay, which logs the reason for a refusal. The others look up the mixer themselves
 * and, when there is none, do nothing or answer as an idle source would. Enabling the source may
 * start its clip, and disabling it ends all its voices.
 */
#include "Audio/AudioSource.h"

#include <cmath>
#include <string>

#include "Audio/AudioMixer.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Core/Types.h"

namespace engine {

void AudioSource::Play() { PlayAfter(0.0); }

// Zero, negative, infinite and NaN delays all become an immediate start; an infinite delay would
// never run out in the mixer.
void AudioSource::PlayDelayed(float seconds) { PlayAfter(std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0); }

void AudioSource::PlayAfter(double delay) {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Debug::LogWarning("AudioSource on \"" + gameObject().name + "\": no clip to play");
        return;
    }
    AudioMixer::Current()->Play(*this, delay);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Debug::LogWarning("AudioSource on \"" + gameObject().name + "\": PlayOneShot without a clip");
        return;
    }
    AudioMixer::Current()->PlayOneShot(*this, oneShot, volumeScale);
}

// The callers use AudioMixer::Current() without a null test after this returns true, so the mixer
// check has to stay here.
bool AudioSource::CanPlay(std::string_view action) const {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on \"" + gameObject().name + "\": cannot " + std::string(action) +
                          " while disabled or inactive");
        return false;
    }
    if (!AudioMixer::Current()) {
        Debug::LogError("AudioSource on \"" + gameObject().name + "\": no audio mixer is running");
        return false;
    }
    return true;
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Stop(*this);
}

void AudioSource::Pause() {
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Pause(*this);
}

void AudioSource::UnPause() {
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->UnPause(*this);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = AudioMixer::Current();
    return mixer && mixer->IsPlaying(*this);
}

float AudioSource::time() const {
    const AudioMixer* mixer = AudioMixer::Current();
    return mixer ? float(mixer->TimeOf(*this)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // The mixer knows the playing clip's length, so clamping and the NaN check are left to its
    // Seek.
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Seek(*this, seconds);
}

void AudioSource::OnEnable() {
    // The clip is tested here so that a source without one stays quiet instead of logging Play's
    // warning at each enable.
    if (playOnAwake && clip) Play();
}

// The channel is erased, not paused, so a source enabled again starts its clip from the beginning
// or stays silent.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

ENGINE_REGISTER_TYPE(AudioSource, Behaviour);

}  // namespace engine
