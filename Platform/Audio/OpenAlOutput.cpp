/*
 * Turns the mixer's per-frame list of voices into OpenAL sources. Update is the centre: it places
 * the listener, starts a source for a voice id it has not seen, has Follow bring known ones in
 * line, and deletes sources whose ids are no longer listed. Buffers are cached by clip path and
 * shared between voices until the output is destroyed. The current OpenAL context is process-wide,
 * so the entry points that touch sources or render make their own context current first.
 */
#include "Audio/OpenAlOutput.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Audio/WavHeader.h"
#include "Core/Log.h"

namespace engine {
namespace {

// The world is left-handed with z forward; OpenAL is right-handed.
void ToAl(const Vector3& v, ALfloat out[3]) {
    // Negating one axis switches handedness: (1, 2, 3) becomes (1, 2, -3). Positions and
    // directions must both go through here, or left and right would no longer match the scene.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

// Takes over the device and the context, which the destructor releases; the library table is only
// referenced, as it lives as long as the process.
OpenAlOutput::OpenAlOutput(const OpenAlLibrary& al, ALCdevice* device, ALCcontext* context, bool loopback)
    : al_(al), device_(device), context_(context), loopback_(loopback) {}

std::shared_ptr<OpenAlOutput> OpenAlOutput::OpenDevice() {
    const OpenAlLibrary* al = OpenAlLibrary::Get();
    if (!al) {
        Debug::LogWarning("No sound library: the game plays silent");
        return nullptr;
    }
    ALCdevice* device = al->alcOpenDevice(nullptr);
    if (!device) {
        Debug::LogWarning("No sound device: the game plays silent");
        return nullptr;
    }
    ALCcontext* context = al->alcCreateContext(device, nullptr);
    // Both failures share one clean-up: the context, if there is one, goes before the device it
    // was created on.
    if (!context || !al->alcMakeContextCurrent(context)) {
        Debug::LogWarning("The sound device gives no context: the game plays silent");
        if (context) al->alcDestroyContext(context);
        al->alcCloseDevice(device);
        return nullptr;
    }
    Debug::Log(std::string("Sound: ") + al->alcGetString(device, ALC_DEVICE_SPECIFIER));
    return std::shared_ptr<OpenAlOutput>(new OpenAlOutput(*al, device, context, false));
}

std::shared_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int frequency) {
    const OpenAlLibrary* al = OpenAlLibrary::Get();
    if (!al) {
        Debug::LogWarning("No sound library for an OpenAL loopback device");
        return nullptr;
    }
    ALCdevice* device = al->alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        Debug::LogWarning("No OpenAL loopback device");
        return nullptr;
    }
    // Pairs of name and value closed by a 0. Stereo and 16-bit shorts must agree with the buffer
    // that Render allocates.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, frequency, 0};
    ALCcontext* context = al->alcCreateContext(device, attributes);
    if (!context || !al->alcMakeContextCurrent(context)) {
        Debug::LogWarning("The OpenAL loopback device gives no context");
        if (context) al->alcDestroyContext(context);
        al->alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<OpenAlOutput>(new OpenAlOutput(*al, device, context, true));
}

OpenAlOutput::~OpenAlOutput() {
    // Sources go first because OpenAL refuses to delete a buffer still attached to one; the
    // context is then released before it is destroyed, and the device closes last.
    al_.alcMakeContextCurrent(context_);
    for (const auto& [id, source] : sources_) al_.alDeleteSources(1, &source);
    for (const auto& [path, buffer] : buffers_) al_.alDeleteBuffers(1, &buffer);
    al_.alcMakeContextCurrent(nullptr);
    al_.alcDestroyContext(context_);
    al_.alcCloseDevice(device_);
}

ALuint OpenAlOutput::BufferFor(const AudioClip& clip) {
    if (clip.path().empty()) return 0;
    if (const auto it = buffers_.find(clip.path()); it != buffers_.end()) return it->second;
    WavHeader header;
    const std::vector<std::int16_t> mono = WavHeader::ReadMono(clip.path(), header);
    ALuint buffer = 0;
    if (!mono.empty()) {
        al_.alGenBuffers(1, &buffer);
        al_.alBufferData(buffer, AL_FORMAT_MONO16, mono.data(), ALsizei(mono.size() * sizeof(std::int16_t)),
                         header.frequency);
    }
    // A failed or empty read is stored as 0 too, so a bad file is read and logged once, not on
    // each frame that wants it.
    buffers_[clip.path()] = buffer;
    return buffer;
}

// On either early return the voice gets no entry in sources_, so Update tries it again next frame
// for as long as the mixer lists it.
void OpenAlOutput::Start(const AudioVoice& voice) {
    const ALuint buffer = BufferFor(*voice.clip);
    if (!buffer) return;
    ALuint source = 0;
    al_.alGenSources(1, &source);
    if (al_.alGetError() != AL_NO_ERROR) return;
    al_.alSourcei(source, AL_BUFFER, ALint(buffer));
    al_.alSourcef(source, AL_REFERENCE_DISTANCE, 2.0f);
    // Set before the first play, so a voice that began during a pause or failed to start earlier
    // comes in at the mixer's position, not at the clip's beginning.
    al_.alSourcef(source, AL_SEC_OFFSET, float(voice.time));
    sources_[voice.id] = source;
    Follow(source, voice, false);
}

void OpenAlOutput::Follow(ALuint source, const AudioVoice& voice, bool paused) {
    ALfloat position[3];
    ToAl(voice.position, position);
    al_.alSourcefv(source, AL_POSITION, position);
    al_.alSourcef(source, AL_GAIN, voice.gain);
    // A pitch of 0 holds the mixer's clock; the device cannot go below a crawl.
    al_.alSourcef(source, AL_PITCH, std::max(0.01f, voice.pitch));
    al_.alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    ALint state = 0;
    al_.alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Any one of the three holds the source. Only a playing source is paused, and a held one is
    // not moved either; once released, the code below corrects its position and plays it.
    const bool hold = paused || voice.paused || voice.pitch <= 0.0f;
    if (hold) {
        if (state == AL_PLAYING) al_.alSourcePause(source);
        return;
    }
    ALfloat at = 0.0f;
    al_.alGetSourcef(source, AL_SEC_OFFSET, &at);
    // Small differences are left alone, since each move can be heard: with the mixer at 3.0 s, a
    // device at 2.8 s plays on, while one at 2.7 s is moved to 3.0 s. The move comes before the
    // play call, so a stopped source restarts at the right place.
    if (std::abs(double(at) - voice.time) > kMaxDrift) al_.alSourcef(source, AL_SEC_OFFSET, float(voice.time));
    if (state != AL_PLAYING) al_.alSourcePlay(source);
}

// Coming back needs nothing here: the next frame plays again what the mixer plays.
void OpenAlOutput::Suspend(bool suspended) {
    suspended_ = suspended;
    if (!suspended) return;
    al_.alcMakeContextCurrent(context_);
    for (const auto& [id, source] : sources_) al_.alSourcePause(source);
}

void OpenAlOutput::Update(const std::vector<AudioVoice>& voices, const AudioEar& ear, bool paused) {
    // Until Suspend(false), a frame that still arrives counts as paused and cannot restart the
    // sources.
    paused = paused || suspended_;
    al_.alcMakeContextCurrent(context_);
    ALfloat position[3];
    ToAl(ear.position, position);
    ALfloat orientation[6];
    ToAl(ear.forward, orientation);
    // OpenAL takes the orientation as six floats, forward first and then up.
    ToAl(ear.up, orientation + 3);
    al_.alListenerfv(AL_POSITION, position);
    al_.alListenerfv(AL_ORIENTATION, orientation);
    std::set<std::uint64_t> live;
    for (const AudioVoice& voice : voices) {
        live.insert(voice.id);
        const auto it = sources_.find(voice.id);
        if (it == sources_.end()) {
            // A new voice gets no source while held; it stays unknown here and starts on the first
            // frame without a pause.
            if (!paused && !voice.paused) Start(voice);
            continue;
        }
        Follow(it->second, voice, paused);
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        al_.alSourceStop(it->second);
        al_.alDeleteSources(1, &it->second);
        // erase returns the next entry, so the loop advances only in the branch that keeps one.
        it = sources_.erase(it);
    }
}

std::vector<std::int16_t> OpenAlOutput::Render(int frames) {
    // Two samples per frame: 480 frames give 960 values. A negative count gives an empty result,
    // and an output that is not a loopback returns zeros.
    std::vector<std::int16_t> samples(std::size_t(std::max(0, frames)) * 2);
    if (!loopback_ || samples.empty()) return samples;
    al_.alcMakeContextCurrent(context_);
    al_.alcRenderSamplesSOFT(device_, samples.data(), frames);
    return samples;
}

}  // namespace engine
