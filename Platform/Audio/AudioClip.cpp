/*
 * Makes clips either from a given length or from a WAV path, whose header is left until needed.
 * The path route marks the format as unknown, and the first format query then runs ReadFormat,
 * which fills the cached values or leaves them at zero.
 */
#include "Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Audio/WavHeader.h"
#include "Core/Asset.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"

namespace engine {
namespace {

constexpr int kCreatedFrequency = 44100;

std::shared_ptr<AudioClip> LoadClipAsset(const std::string& name) {
    const auto file = Assets::PathFor("Audio", name, ".wav");
    // A name that cannot form a path throws, while a valid name without a file gives null.
    if (!file) throw AssetError("audio clip \"" + name + "\": not a valid asset name");
    if (!Assets::IsFile(*file)) return nullptr;
    return AudioClip::FromWav(name, *file);
}

const bool registered = [] {
    Assets::RegisterLoader<AudioClip>(LoadClipAsset);
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, double length, int channels, int frequency, std::int64_t samples)
    : format_{length, channels, frequency, samples} {
    this->name = std::move(name);
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds) {
    double length = lengthSeconds;
    if (!std::isfinite(length) || length < 0.0) {
        Debug::LogWarning("AudioClip \"" + name + "\": a length of " + std::to_string(lengthSeconds) +
                          " seconds is not valid; the clip is empty");
        length = 0.0;
    }
    // Half a second gives 22050 samples. The cap keeps llround within the range of a 64-bit
    // integer for huge lengths.
    const auto samples = std::int64_t(std::llround(std::min(length * kCreatedFrequency, 9e18)));
    return std::make_shared<AudioClip>(name, length, 1, kCreatedFrequency, samples);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>(name, 0.0, 0, 0, 0);
    clip->path_ = path;
    // The constructor leaves the format marked as known, so without this the zeros above would
    // pass for the real format.
    clip->formatKnown_ = false;
    return clip;
}

void AudioClip::ReadFormat() const {
    // Set before reading, so a header that fails is not read and logged again on each query.
    formatKnown_ = true;
    try {
        const WavHeader header = WavHeader::Read(path_);
        // The cast keeps the fraction: 22050 samples at 44100 Hz are 0.5 seconds, not 0.
        format_ = {double(header.samples) / header.frequency, header.channels, header.frequency, header.samples};
    } catch (const AssetError& e) {
        Debug::LogError(std::string("Audio: ") + e.what());
    }
}

}  // namespace engine
