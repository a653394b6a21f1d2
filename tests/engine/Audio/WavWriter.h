#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// The parts of a small PCM WAV file of silence, laid out as bytes so tests can break any field.
struct WavSpec {
    std::uint16_t format = 1;
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
    int frames = 8000;
    // 0 means channels * bits / 8.
    int blockAlign = 0;
    // Writes the extensible format chunk, with `format` as its sub-format.
    bool extensible = false;
    // An odd-sized chunk before the format chunk, to be skipped with its pad byte.
    bool listChunkFirst = false;
    int listChunkBytes = 3;
};

class WavWriter {
public:
    static std::vector<std::uint8_t> Bytes(const WavSpec& spec);
    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine::testing
