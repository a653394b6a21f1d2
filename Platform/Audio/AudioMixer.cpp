/*
 * Keeps one channel per audio source, holding a main voice and a list of one-shots, and moves
 * their clocks forward once a frame. Calls from sources change the channels at once.
 * OnAfterRoutines later advances them, drops the ones with nothing left to play, and hands a
 * snapshot of the voices to the output when one is set. The frame number stamped on a voice keeps
 * it out of both steps until a later frame. The output is held in a static rather than in the
 * mixer, so all mixers share it.
 */
#include "Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Audio/AudioListener.h"
#include "Audio/AudioSource.h"
#include "Core/GameObject.h"
#include "Core/Log.h"
#include "Time/Time.h"

namespace engine {
namespace {

// Slack in seconds for rounding in summed frame steps: a delay or clip this close to its end
// counts as finished instead of costing another frame.
constexpr double kTimeEpsilon = 1e-6;

// A voice asked for in frame 10 is not due while the count is 10, and is due from 11 on.
bool Due(std::uint64_t askedInFrame) { return askedInFrame < Time::frameCount(); }

std::shared_ptr<AudioOutput>& Output() {
    static std::shared_ptr<AudioOutput> output;
    return output;
}

}  // namespace

ENGINE_REGISTER_SYSTEM(AudioMixer, SystemOrder::Audio);

AudioMixer* AudioMixer::Current() { return Systems::Get<AudioMixer>(); }

void AudioMixer::Play(AudioSource& source, double delay) {
    Channel& channel = ChannelOf(source);
    channel.main = Voice{source.clip, 0.0, delay, 1.0f, Time::frameCount(), NextId()};
    // The pause flag covers the whole channel, so starting the main voice also releases one-shots
    // that were held.
    channel.paused = false;
    // A delayed start is recorded by AdvanceMain once its delay has run out, so it is not logged
    // twice.
    if (delay <= 0.0) Record(source, *channel.main, false);
}

void AudioMixer::PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) {
    Channel& channel = ChannelOf(source);
    // The paused flag is left alone: a one-shot added to a paused channel waits with the rest.
    channel.oneShots.push_back(Voice{std::move(clip), 0.0, 0.0, volumeScale, Time::frameCount(), NextId()});
    Record(source, channel.oneShots.back(), true);
}

void AudioMixer::Stop(const AudioSource& source) { channels_.erase(source.GetInstanceID()); }

void AudioMixer::Pause(const AudioSource& source) {
    if (Channel* channel = Find(source)) channel->paused = true;
}

void AudioMixer::UnPause(const AudioSource& source) {
    if (Channel* channel = Find(source)) channel->paused = false;
}

// Looks at the main voice only, so a source with nothing but one-shots reports false. The
// listener's global pause does not change the answer.
bool AudioMixer::IsPlaying(const AudioSource& source) const {
    const Channel* channel = Find(source);
    return channel && channel->main && !channel->paused;
}

double AudioMixer::TimeOf(const AudioSource& source) const {
    const Channel* channel = Find(source);
    return channel && channel->main ? channel->main->time : 0.0;
}

void AudioMixer::Seek(const AudioSource& source, double seconds) {
    Channel* channel = Find(source);
    // std::clamp would let a NaN through, and the voice's clock would never recover from it.
    if (!channel || !channel->main || std::isnan(seconds)) return;
    channel->main->time = std::clamp(seconds, 0.0, channel->main->clip->lengthAsDouble());
}

int AudioMixer::OneShotCount(const AudioSource& source) const {
    const Channel* channel = Find(source);
    return channel ? int(channel->oneShots.size()) : 0;
}

void AudioMixer::OnAfterRoutines() {
    if (!AudioListener::pause()) {
        const double step = Time::unscaledDeltaTime();
        for (auto it = channels_.begin(); it != channels_.end();) {
            Channel& channel = it->second;
            AudioSource* source = channel.source.TryGet();
            if (source && !channel.paused) Advance(channel, *source, step);
            const bool empty = !channel.main && channel.oneShots.empty();
            // erase gives the next iterator, which lets the map shrink during the walk. A paused
            // channel stays as long as its source exists and it holds a voice.
            it = !source || empty ? channels_.erase(it) : std::next(it);
        }
    }
    // This runs during the global pause too, since the device has to be told of the pause to hold
    // its own sounds.
    if (const auto& output = Output()) output->Update(Voices(), Ear(), AudioListener::pause());
}

std::uint64_t AudioMixer::NextId() {
    // Shared by all mixers, so ids do not start again with a new mixer while the output still
    // holds sounds from an old one.
    static std::uint64_t next = 0;
    return ++next;
}

AudioVoice AudioMixer::VoiceOf(const AudioSource& source, const Voice& voice, bool loop, bool paused) {
    // Mute sets the gain to 0 instead of dropping the voice, so its clock keeps running. Volume
    // 0.5, scale 0.8 and master volume 0.5 give 0.2.
    const float gain = source.mute ? 0.0f : source.volume * voice.volumeScale * AudioListener::volume();
    return {voice.id, voice.clip, source.transform().position(), voice.time, std::max(0.0f, gain), source.pitch,
            loop,     paused};
}

std::vector<AudioVoice> AudioMixer::Voices() const {
    std::vector<AudioVoice> voices;
    for (const auto& [id, channel] : channels_) {
        if (!channel.source) continue;
        const AudioSource& source = *channel.source;
        // Paused voices stay in the list with their flag set, because the output takes a missing
        // voice for an ended one.
        if (channel.main && Due(channel.main->frame) && channel.main->delay <= 0.0 && channel.main->clip)
            voices.push_back(VoiceOf(source, *channel.main, source.loop, channel.paused));
        for (const Voice& voice : channel.oneShots)
            if (Due(voice.frame) && voice.clip) voices.push_back(VoiceOf(source, voice, false, channel.paused));
    }
    return voices;
}

AudioEar AudioMixer::Ear() {
    for (const AudioListener* listener : GameObject::FindObjectsOfType<AudioListener>()) {
        if (!listener->enabled()) continue;
        const Transform& t = listener->transform();
        return {t.position(), t.forward(), t.up()};
    }
    return {};
}

void AudioMixer::SetOutput(std::shared_ptr<AudioOutput> output) { Output() = std::move(output); }

void AudioMixer::Advance(Channel& channel, const AudioSource& source, double step) {
    // std::max keeps 0 for a pitch that is not a number.
    const double rate = std::max(0.0, double(source.pitch));
    if (channel.main && Due(channel.main->frame) && !AdvanceMain(channel, source, step, rate)) channel.main.reset();
    if (channel.oneShots.empty()) return;
    std::erase_if(channel.oneShots,
                  [&](Voice& voice) { return Due(voice.frame) && !AdvanceVoice(voice, step * rate, false); });
}

bool AudioMixer::AdvanceMain(Channel& channel, const AudioSource& source, double step, double rate) {
    Voice& voice = *channel.main;
    double playing = step;
    // The delay runs in unscaled seconds, without pitch, and the rest of the step goes to
    // playback. With 0.01 s of delay left, a step of 0.03 and pitch 2, 0.02 s remain to play and
    // the clip moves 0.04 s.
    if (voice.delay > 0.0) {
        voice.delay -= step;
        if (voice.delay > kTimeEpsilon) return true;
        playing = std::max(0.0, -voice.delay);
        voice.delay = 0.0;
        Record(source, voice, false);
    }
    return AdvanceVoice(voice, playing * rate, source.loop);
}

bool AudioMixer::AdvanceVoice(Voice& voice, double seconds, bool loop) {
    voice.time += seconds;
    const double length = voice.clip->lengthAsDouble();
    if (voice.time + kTimeEpsilon < length) return true;
    // A clip without length ends even when looping, which also keeps zero out of the division
    // below.
    if (!loop || length <= 0.0) return false;
    // One step can pass several loops: 7.5 s into a 3 s clip takes off two lengths and leaves 1.5.
    // The slack can wrap a time just short of the end, giving a tiny negative value that the outer
    // max turns into 0.
    voice.time = std::max(0.0, voice.time - length * std::floor((voice.time + kTimeEpsilon) / length));
    return true;
}

AudioMixer::Channel& AudioMixer::ChannelOf(AudioSource& source) {
    Channel& channel = channels_[source.GetInstanceID()];
    channel.source = &source;
    return channel;
}

// Unlike ChannelOf, this creates no channel, so asking about an idle source leaves the map
// unchanged.
AudioMixer::Channel* AudioMixer::Find(const AudioSource& source) {
    auto it = channels_.find(source.GetInstanceID());
    return it == channels_.end() ? nullptr : &it->second;
}

const AudioMixer::Channel* AudioMixer::Find(const AudioSource& source) const {
    auto it = channels_.find(source.GetInstanceID());
    return it == channels_.end() ? nullptr : &it->second;
}

void AudioMixer::Record(const AudioSource& source, const Voice& voice, bool oneShot) {
    Started entry{source.gameObject().name,          voice.clip->name,  oneShot, source.mute,
                  source.volume * voice.volumeScale, Time::frameCount()};
    Debug::Log("Audio: \"" + entry.source + "\" plays \"" + entry.clip + "\"" + (oneShot ? " once" : "") +
               (entry.muted ? " (muted)" : ""));
    started_.push_back(std::move(entry));
    // Each call adds one entry, so removing one is enough to keep the limit.
    if (started_.size() > kRecordLimit) started_.pop_front();
}

}  // namespace engine
