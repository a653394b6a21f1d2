#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Asset.h"

namespace engine {

// A sound's format and nominal length. Loads as an asset from Assets/Audio/<name>.wav, reading
// only the header; a broken header throws AssetError naming the file.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, double length, int channels, int frequency, std::int64_t samples);

    // A clip made in code: mono, 44.1 kHz, exactly `lengthSeconds` long (a negative or
    // non-finite length is logged and made 0).
    static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds);
    static std::shared_ptr<AudioClip> FromWav(const std::string& name, const std::string& path);

    float length() const { return float(length_); }
    double lengthAsDouble() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Samples per channel.
    std::int64_t samples() const { return samples_; }
    // The WAV file it was read from; empty for a clip made in code.
    const std::string& path() const { return path_; }

private:
    double length_;
    int channels_;
    int frequency_;
    std::int64_t samples_;
    std::string path_;
};

}  // namespace engine
