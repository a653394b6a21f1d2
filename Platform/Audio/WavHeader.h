#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The format and size of a PCM WAV file (RIFF/WAVE, 8 or 16 bits, any channel count and rate),
// read from its chunks without reading the samples.
struct WavHeader {
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;

    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    // Whole frames in the data chunk (one sample per channel each).
    std::int64_t samples = 0;
    // Where the data chunk's samples begin in the file.
    std::uint64_t dataOffset = 0;

    // Throws AssetError naming `path` when the file cannot be read or its header is broken.
    static WavHeader Read(const std::string& path);
    // The samples mixed down to one channel of 16 bits; empty (and an error in the log) when
    // the file cannot be read.
    static std::vector<std::int16_t> ReadMono(const std::string& path, WavHeader& header);
};

}  // namespace engine
