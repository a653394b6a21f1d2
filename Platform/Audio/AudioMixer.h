#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioOutput.h"
#include "Core/Ref.h"
#include "Core/System.h"

namespace engine {

class AudioSource;

// The headless mixer: keeps what every source plays and how far it has got. Each frame, after
// routines, it advances every voice by the frame's unscaled time times its source's pitch; a
// voice asked for during a frame advances from the next one. Nothing advances while the
// listener is paused. It keeps a record of what started and writes each start to the log.
class AudioMixer : public System {
public:
    struct Started {
        std::string source;
        std::string clip;
        bool oneShot = false;
        bool muted = false;
        // The source's volume times the one-shot's scale.
        float volume = 1.0f;
        std::uint64_t frame = 0;
    };
    // The record keeps the newest starts only.
    static constexpr std::size_t kRecordLimit = 1000;

    static AudioMixer* Current();

    void Play(AudioSource& source, double delay);
    void PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale);
    void Stop(const AudioSource& source);
    void Pause(const AudioSource& source);
    void UnPause(const AudioSource& source);

    bool IsPlaying(const AudioSource& source) const;
    double TimeOf(const AudioSource& source) const;
    void Seek(const AudioSource& source, double seconds);
    int OneShotCount(const AudioSource& source) const;
    const std::deque<Started>& started() const { return started_; }

    void OnAfterRoutines() override;

    // What plays now, for a sound device: voices that started (no delay left), in source order.
    std::vector<AudioVoice> Voices() const;
    // The enabled listener on an active object, or the origin facing forward.
    static AudioEar Ear();

    // The device the voices go to; null (the default) keeps the mixer silent. It outlives boots.
    static void SetOutput(std::shared_ptr<AudioOutput> output);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0.0;
        double delay = 0.0;
        float volumeScale = 1.0f;
        std::uint64_t frame = 0;
        std::uint64_t id = NextId();
    };
    struct Channel {
        Ref<AudioSource> source;
        std::optional<Voice> main;
        std::vector<Voice> oneShots;
        bool paused = false;
    };

    Channel& ChannelOf(AudioSource& source);
    Channel* Find(const AudioSource& source);
    const Channel* Find(const AudioSource& source) const;
    void Advance(Channel& channel, const AudioSource& source, double step);
    bool AdvanceMain(Channel& channel, const AudioSource& source, double step, double rate);
    static bool AdvanceVoice(Voice& voice, double seconds, bool loop);
    void Record(const AudioSource& source, const Voice& voice, bool oneShot);
    static std::uint64_t NextId();
    static AudioVoice VoiceOf(const AudioSource& source, const Voice& voice, bool loop, bool paused);

    // By instance id, so that sources advance in creation order.
    std::map<std::uint64_t, Channel> channels_;
    std::deque<Started> started_;
};

}  // namespace engine
