/*
 * Checks a WAV file's chunks and decodes its samples to 16-bit mono. Read walks the chunks until
 * it meets the data, having required a valid format chunk before it, and reports each problem by
 * throwing AssetError through Refuse. ReadMono calls Read, opens the file again for the samples,
 * and turns failures into a log entry and an empty result. Both go through WavFile, which serves
 * small reads from a buffer filled on opening.
 */
#include "Audio/WavHeader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include "Core/Asset.h"
#include "Core/Log.h"
#include "Core/SerializeContext.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kFormatSize = 16;
constexpr std::uint32_t kExtensibleFormatSize = 40;

// WAV numbers are little-endian; building them byte by byte works on any host and at any
// alignment. The bytes 0x44 0xAC give 0xAC44, or 44100.
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
    throw AssetError(path + ": " + problem);
}

// Chunk names come from the file: keep them printable in messages.
std::string ChunkName(const unsigned char* id) {
    std::string name(reinterpret_cast<const char*>(id), 4);
    for (char& c : name) {
        if (c < 0x20 || c > 0x7e) c = '?';
    }
    return name;
}

// An open WAV file. Its first bytes are read at once, since the chunks before the samples almost
// always lie within them: a clip's header then costs one read, not a seek and a read per chunk,
// and nothing is allocated for it, as it may be read during a frame.
class WavFile {
public:
    // Each early return leaves readable_ false. The size is stored before the limit is checked, so
    // that Read can tell a file that is too large from one that cannot be read.
    explicit WavFile(const std::string& path) : fd_(Assets::Open(path)) {
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
        size_ = std::uint64_t(info.st_size);
        if (size_ > WavHeader::kMaxFileBytes) return;
        headBytes_ = std::size_t(std::min<std::uint64_t>(size_, head_.size()));
        readable_ = ReadAt(0, head_.data(), headBytes_);
    }
    ~WavFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    bool readable() const { return readable_; }
    std::uint64_t size() const { return size_; }

    bool Fetch(std::uint64_t at, unsigned char* out, std::size_t count) const {
        // The buffer serves a request only if it holds all of it: 8 bytes at 4090 would end at
        // 4098, past its 4096, so they are read from the file.
        if (at + count <= headBytes_) {
            std::memcpy(out, head_.data() + at, count);
            return true;
        }
        return ReadAt(at, out, count);
    }

private:
    // pread may deliver less than was asked, so the loop continues from what it has. An
    // interrupted call is repeated; reaching the end of the file early counts as failure.
    bool ReadAt(std::uint64_t at, unsigned char* out, std::size_t count) const {
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::pread(fd_, out + got, count - got, off_t(at + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += std::size_t(n);
        }
        return true;
    }

    int fd_;
    std::uint64_t size_ = 0;
    std::array<unsigned char, 4096> head_;
    std::size_t headBytes_ = 0;
    bool readable_ = false;
};

void ReadFormat(const WavFile& in, std::uint64_t at, std::uint32_t size, const std::string& path, WavHeader& header) {
    if (size < kFormatSize) Refuse(path, "the format chunk is too short");
    std::array<unsigned char, kExtensibleFormatSize> b{};
    // Reads at most 40 bytes, so extra data in a longer chunk is ignored.
    if (!in.Fetch(at, b.data(), std::min<std::size_t>(size, b.size()))) Refuse(path, "cannot read the format chunk");
    std::uint16_t format = U16(&b[0]);
    if (format == kFormatExtensible) {
        if (size < kExtensibleFormatSize) Refuse(path, "the extensible format chunk is too short");
        // In the extensible layout the real format code is the first two bytes of the sub-format
        // identifier, at offset 24.
        format = U16(&b[24]);
    }
    if (format != kFormatPcm) Refuse(path, "not PCM (format " + std::to_string(format) + ")");
    const int channels = U16(&b[2]);
    const std::uint32_t frequency = U32(&b[4]);
    const int blockAlign = U16(&b[12]);
    const int bits = U16(&b[14]);
    if (bits != 8 && bits != 16) Refuse(path, std::to_string(bits) + " bits per sample (8 or 16 are read)");
    if (channels == 0) Refuse(path, "no channels");
    if (frequency == 0 || frequency > std::uint32_t(std::numeric_limits<int>::max())) {
        Refuse(path, "a sample rate of " + std::to_string(frequency));
    }
    // Stereo at 16 bits must give 4. With the checks above, this also keeps the frame size between
    // 1 and 65535 bytes, so Read can divide by it.
    if (blockAlign != channels * bits / 8) {
        Refuse(path, "a block of " + std::to_string(blockAlign) + " bytes does not hold " + std::to_string(channels) +
                         " channels of " + std::to_string(bits) + " bits");
    }
    header.channels = channels;
    header.frequency = int(frequency);
    header.bitsPerSample = bits;
}

}  // namespace

WavHeader WavHeader::Read(const std::string& path) {
    const WavFile in(path);
    const std::uint64_t fileSize = in.size();
    // Must come before the readable check, which fails for an oversized file too and would hide
    // the real reason.
    if (fileSize > kMaxFileBytes) {
        Refuse(path, "a file of " + std::to_string(fileSize) + " bytes, more than the " +
                         std::to_string(kMaxFileBytes) + " a clip may hold");
    }
    if (!in.readable()) Refuse(path, "cannot be read");

    std::array<unsigned char, 12> riff{};
    if (!in.Fetch(0, riff.data(), riff.size()) || ChunkName(&riff[0]) != "RIFF" || ChunkName(&riff[8]) != "WAVE") {
        Refuse(path, "not a RIFF/WAVE file");
    }
    WavHeader header;
    bool haveFormat = false;
    std::uint64_t at = riff.size();
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (at + 8 <= fileSize) {
        std::array<unsigned char, 8> chunk{};
        if (!in.Fetch(at, chunk.data(), chunk.size())) Refuse(path, "cannot read a chunk header");
        const std::string id = ChunkName(&chunk[0]);
        const std::uint32_t size = U32(&chunk[4]);
        const std::uint64_t body = at + chunk.size();
        // The sum is 64-bit, so a huge 32-bit size cannot wrap around and pass. It also caps the
        // memory ReadMono allocates at the file size limit.
        if (body + size > fileSize) Refuse(path, "the \"" + id + "\" chunk runs past the end of the file");
        if (id == "fmt ") {
            ReadFormat(in, body, size, path, header);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) Refuse(path, "the data chunk comes before the format chunk");
            // The division drops an incomplete last frame: 10 bytes at 4 per frame are 2 frames.
            header.samples = size / std::uint32_t(header.channels * header.bitsPerSample / 8);
            header.dataOffset = body;
            return header;
        }
        // Chunks are padded to an even length, which their size field leaves out: a body at 20
        // with size 5 puts the next header at 26.
        at = body + size + (size & 1u);
    }
    Refuse(path, haveFormat ? "no data chunk" : "no format chunk");
}

// If Read throws, `header` keeps what the caller passed in; if only the samples fail, it is
// already filled. A valid file with no frames also gives an empty result, but logs no error.
std::vector<std::int16_t> WavHeader::ReadMono(const std::string& path, WavHeader& header) {
    try {
        header = Read(path);
    } catch (const AssetError& e) {
        Debug::LogError(std::string("Audio: ") + e.what());
        return {};
    }
    const int bytes = header.bitsPerSample / 8;
    const std::size_t frameBytes = std::size_t(header.channels) * bytes;
    std::vector<unsigned char> raw(std::size_t(header.samples) * frameBytes);
    const WavFile in(path);
    if (!in.readable() || !in.Fetch(header.dataOffset, raw.data(), raw.size())) {
        Debug::LogError("Audio: " + path + ": cannot read the samples");
        return {};
    }
    std::vector<std::int16_t> mono(std::size_t(header.samples));
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        int sum = 0;
        for (int channel = 0; channel < header.channels; ++channel) {
            const unsigned char* p = &raw[frame * frameBytes + std::size_t(channel) * bytes];
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512. 16-bit ones are signed already.
            sum += bytes == 2 ? int(std::int16_t(U16(p))) : (int(p[0]) - 128) * 256;
        }
        // The mean of 16-bit values always fits 16 bits: 1000 and -400 give 300. The sum fits an
        // int even at the highest channel count ReadFormat accepts.
        mono[frame] = std::int16_t(sum / header.channels);
    }
    return mono;
}

}  // namespace engine
