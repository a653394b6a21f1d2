/*
 * Builds a PCM WAV file in memory from a WavSpec and writes byte vectors to disk. Bytes appends
 * the chunks in file order through the little Put helpers and fills in the RIFF size last, when
 * the total is known. It does not check the spec, so a test can ask for fields that contradict
 * each other.
 */
#include "WavWriter.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace engine::testing {
namespace {

// Low byte first, as WAV requires: 0xFFFE is stored as FE FF. Bits above the sixteenth are
// dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(std::uint8_t(value & 0xff));
    out.push_back(std::uint8_t((value >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, unsigned long value) {
    Put16(out, unsigned(value & 0xffff));
    Put16(out, unsigned((value >> 16) & 0xffff));
}

void PutBytes(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) out.push_back(b);
}

// Reads exactly four characters, which is why "fmt " carries its trailing space.
void PutId(std::vector<std::uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(id[i]));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Bytes(const WavSpec& spec) {
    // The default gives 2 channels * 16 bits / 8 = 4 bytes per frame; a non-zero blockAlign is
    // written as given, even if it disagrees.
    const int blockAlign = spec.blockAlign ? spec.blockAlign : spec.channels * spec.bits / 8;
    std::vector<std::uint8_t> out;
    PutId(out, "RIFF");
    Put32(out, 0);
    PutId(out, "WAVE");
    if (spec.listChunkFirst) {
        PutId(out, "LIST");
        Put32(out, unsigned(spec.listChunkBytes));
        out.resize(out.size() + std::size_t(spec.listChunkBytes), 'a');
        // Chunks start on even offsets. The pad byte is not counted in the chunk's own size, so 3
        // bytes of content take 4.
        if (spec.listChunkBytes & 1) out.push_back(0);
    }
    PutId(out, "fmt ");
    // The extensible chunk adds to the basic 16 bytes a 2-byte length and the 22 bytes it
    // announces: 2 of valid bits, 4 of channel mask and 16 of sub-format.
    Put32(out, spec.extensible ? 40 : 16);
    Put16(out, spec.extensible ? 0xFFFE : spec.format);
    Put16(out, unsigned(spec.channels));
    Put32(out, unsigned(spec.frequency));
    Put32(out, unsigned(spec.frequency * blockAlign));
    Put16(out, unsigned(blockAlign));
    Put16(out, unsigned(spec.bits));
    if (spec.extensible) {
        Put16(out, 22);
        Put16(out, unsigned(spec.bits));
        Put32(out, 0);
        Put16(out, spec.format);
        PutBytes(out, {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    const auto dataBytes = static_cast<unsigned long>(spec.frames) * unsigned(blockAlign);
    PutId(out, "data");
    Put32(out, dataBytes);
    // 8-bit PCM is unsigned with its middle at 0x80, while wider samples are signed and silent at
    // zero.
    out.resize(out.size() + dataBytes, spec.bits == 8 ? 0x80 : 0x00);
    if (dataBytes & 1) out.push_back(0);
    // The size leaves out the "RIFF" id and the size field itself: a 44-byte file stores 36.
    const unsigned long riffSize = out.size() - 8;
    for (int i = 0; i < 4; ++i) out[4 + size_t(i)] = std::uint8_t((riffSize >> (8 * i)) & 0xff);
    return out;
}

// Creates the folders on the way, so a name such as "Music/Theme" needs no setup, and replaces an
// older file. An empty vector leaves an empty file.
void WavWriter::Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace engine::testing
