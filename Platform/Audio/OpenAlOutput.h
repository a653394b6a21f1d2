#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioOutput.h"
#include "Audio/OpenAlLibrary.h"

namespace engine {

// The mixer's voices played through OpenAL Soft: one source per voice, positioned around the
// listener (clips are mixed down to mono so that every one of them is placed), with its gain,
// pitch and loop. The global pause and the application's background hold every source where it is.
class OpenAlOutput : public AudioOutput {
public:
    // The system's default device; null, with the reason in the log, when there is none.
    static std::shared_ptr<OpenAlOutput> OpenDevice();
    // A device that renders into memory on request (stereo, 16 bits), for tests.
    static std::shared_ptr<OpenAlOutput> OpenLoopback(int frequency);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void Update(const std::vector<AudioVoice>& voices, const AudioEar& ear, bool paused) override;
    void Suspend(bool suspended) override;

    // Loopback only: the next `frames` frames, left and right interleaved.
    std::vector<std::int16_t> Render(int frames);
    std::size_t playingCount() const { return sources_.size(); }

    // Mixer time and device time may drift apart by this much before the device is moved.
    static constexpr double kMaxDrift = 0.25;

private:
    OpenAlOutput(const OpenAlLibrary& al, ALCdevice* device, ALCcontext* context, bool loopback);
    ALuint BufferFor(const AudioClip& clip);
    void Start(const AudioVoice& voice);
    void Follow(ALuint source, const AudioVoice& voice, bool paused);

    const OpenAlLibrary& al_;
    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    bool suspended_ = false;
    std::map<std::uint64_t, ALuint> sources_;
    std::map<std::string, ALuint> buffers_;
};

}  // namespace engine
