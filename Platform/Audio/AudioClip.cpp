#include "Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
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
    if (!file) throw AssetError("audio clip \"" + name + "\": not a valid asset name");
    const std::string& path = *file;
    // The file is looked up by reading it; only a clip that cannot be read asks whether it is there.
    try {
        return AudioClip::FromWav(name, path);
    } catch (const AssetError&) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return nullptr;
        throw;
    }
}

const bool registered = [] {
    Assets::RegisterLoader<AudioClip>(LoadClipAsset);
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, double length, int channels, int frequency, std::int64_t samples)
    : length_(length), channels_(channels), frequency_(frequency), samples_(samples) {
    this->name = std::move(name);
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds) {
    double length = lengthSeconds;
    if (!std::isfinite(length) || length < 0.0) {
        Debug::LogWarning("AudioClip \"" + name + "\": a length of " + std::to_string(lengthSeconds) +
                          " seconds is not valid; the clip is empty");
        length = 0.0;
    }
    const auto samples = std::int64_t(std::llround(std::min(length * kCreatedFrequency, 9e18)));
    return std::make_shared<AudioClip>(name, length, 1, kCreatedFrequency, samples);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, const std::string& path) {
    const WavHeader header = WavHeader::Read(path);
    const double length = double(header.samples) / header.frequency;
    auto clip = std::make_shared<AudioClip>(name, length, header.channels, header.frequency, header.samples);
    clip->path_ = path;
    return clip;
}

}  // namespace engine
