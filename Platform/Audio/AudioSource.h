#pragma once

#include <memory>
#include <string_view>

#include "Audio/AudioClip.h"
#include "Core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

// Plays clips on its object. Playback advances on unscaled time times the pitch (a pitch below 0
// counts as 0), so a stopped game clock does not hold it; the global pause does. The mixer keeps
// the playing state: a source only asks it.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    // Plays `clip` each time the source is enabled on an active object.
    bool playOnAwake = true;

    // Starts `clip` from its beginning in place of what the source played; one-shots go on.
    void Play();
    // Starts `clip` after `seconds` of unscaled time; the source counts as playing meanwhile.
    void PlayDelayed(float seconds);
    // Plays a clip once over whatever the source plays, under its volume, mute and pitch.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Ends the clip, a delayed start and every one-shot of the source.
    void Stop();
    // Holds the clip and the one-shots where they are until UnPause or Play.
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // Seconds into `clip`; 0 when nothing plays.
    float time() const;
    // Moves within the playing clip (clamped to its length); does nothing when nothing plays.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    bool CanPlay(std::string_view action) const;
    void PlayAfter(double delay);
};

}  // namespace engine
