#include "Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "Audio/WavHeader.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"

namespace engine {
namespace {

constexpr int kCreatedFrequency = 44100;

// Names come from scene files: a name may reach into subfolders of Assets/Audio, never out of it.
bool IsSafeName(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name() || name.find('\\') != std::string::npos) {
        return false;
    }
    for (const auto& part : path) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

std::shared_ptr<AudioClip> LoadClipAsset(const std::string& name) {
    if (!IsSafeName(name)) throw AssetError("audio clip \"" + name + "\": not a valid asset name");
    const std::string path = (std::filesystem::path(Assets::root()) / "Audio" / (name + ".wav")).string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    return AudioClip::FromWav(name, path);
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
    return std::make_shared<AudioClip>(name, length, header.channels, header.frequency, header.samples);
}

}  // namespace engine
