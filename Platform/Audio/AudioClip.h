#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Asset.h"

namespace engine {

// A sound's format and nominal length. Loads as an asset from Assets/Audio/<name>.wav: loading
// only finds the file; its header is read when the format or the length is first asked for. A
// header that cannot be read is logged once, naming the file, and the clip is then empty.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, double length, int channels, int frequency, std::int64_t samples);

    // A clip made in code: mono, 44.1 kHz, exactly `lengthSeconds` long (a negative or
    // non-finite length is logged and made 0).
    static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds);
    static std::shared_ptr<AudioClip> FromWav(const std::string& name, const std::string& path);

    float length() const { return float(format().length); }
    double lengthAsDouble() const { return format().length; }
    int channels() const { return format().channels; }
    int frequency() const { return format().frequency; }
    // Samples per channel.
    std::int64_t samples() const { return format().samples; }
    // The WAV file it was read from; empty for a clip made in code.
    const std::string& path() const { return path_; }

private:
    struct Format {
        double length = 0.0;
        int channels = 0;
        int frequency = 0;
        std::int64_t samples = 0;
    };

    const Format& format() const {
        if (!formatKnown_) ReadFormat();
        return format_;
    }
    void ReadFormat() const;

    mutable Format format_;
    mutable bool formatKnown_ = true;
    std::string path_;
};

}  // namespace engine
