#include "Net/DecodedImage.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Net/HttpSettings.h"

namespace {

// The decoder is not hardened against hostile files: a small compressed stream can claim to
// inflate far beyond the picture it belongs to. Every allocation it makes is held under a cap
// derived from the picture's size, so such a file fails instead of exhausting memory.
thread_local std::size_t decodeAllocationCap = SIZE_MAX;

// Zeroed, so that a Huffman table a file's scan uses but never defines reads as empty rather than
// as whatever the heap held (the decoder indexes its tables with it).
void* CappedMalloc(std::size_t size) { return size > decodeAllocationCap ? nullptr : std::calloc(1, size); }

void* CappedRealloc(void* block, std::size_t size) {
    return size > decodeAllocationCap ? nullptr : std::realloc(block, size);
}

class AllocationCap {
public:
    explicit AllocationCap(std::size_t cap) { decodeAllocationCap = cap; }
    ~AllocationCap() { decodeAllocationCap = SIZE_MAX; }
    AllocationCap(const AllocationCap&) = delete;
    AllocationCap& operator=(const AllocationCap&) = delete;
};

}  // namespace

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 4096
#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(block, size) CappedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>

namespace engine {
namespace {

constexpr int kChannels = 4;

std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown";
}

std::size_t PixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
}

// Room for the decoder's largest legitimate buffers: 16-bit samples inflated in a buffer that
// may double once, the file's own compressed data, and row filters.
std::size_t AllocationCapFor(std::size_t pixelBytes, std::size_t fileBytes) {
    return 4 * pixelBytes + 2 * fileBytes + (64u << 10);
}

// The decoder builds a JPEG Huffman table from the 16 code counts of a DHT segment into room for
// 256 codes without checking their sum. Every FF C4 pair is read the way it reads one (counts
// past the end of the file read as 0, several tables to a segment), wherever it stands: in
// entropy-coded data an FF is always followed by 00 or a restart marker, so no real table is missed.
// A real file holds a few tables; more than kMaxHuffmanSegments is refused, which also bounds the work.
constexpr int kMaxHuffmanSegments = 64;

bool HuffmanTablesFit(std::span<const std::uint8_t> file) {
    auto at = [&](std::size_t i) -> long { return i < file.size() ? file[i] : 0; };
    int segments = 0;
    for (std::size_t marker = 0; marker + 1 < file.size(); ++marker) {
        if (file[marker] != 0xFF || file[marker + 1] != 0xC4) continue;
        if (++segments > kMaxHuffmanSegments) return false;
        long left = at(marker + 2) * 256 + at(marker + 3) - 2;
        for (std::size_t table = marker + 4; left > 0 && table < file.size();) {
            long codes = 0;
            for (std::size_t i = 1; i <= 16; ++i) codes += at(table + i);
            if (codes > 256) return false;
            table += std::size_t(17 + codes);
            left -= 17 + codes;
        }
    }
    return true;
}

// The decoder takes any run of FF bytes before the start-of-image D8 as one marker.
bool IsJpeg(std::span<const std::uint8_t> file) {
    std::size_t start = 0;
    while (start < file.size() && file[start] == 0xFF) ++start;
    return start > 0 && start < file.size() && file[start] == 0xD8;
}

// Reads only the header: the picture's size, refused when over the budget.
bool ReadHeader(std::span<const std::uint8_t> file, int& width, int& height, std::string& error) {
    if (file.empty()) {
        error = "empty picture file";
        return false;
    }
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture file of " + std::to_string(file.size()) + " bytes is too large";
        return false;
    }
    if (IsJpeg(file) && !HuffmanTablesFit(file)) {
        error = "broken picture (JPEG Huffman tables the decoder cannot hold)";
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels)) {
        error = "not a readable PNG or JPEG picture (" + Reason() + ")";
        return false;
    }
    const std::size_t budget = HttpSettings::current().imageBudgetBytes;
    if (PixelBytes(width, height) > budget) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " needs " +
                std::to_string(PixelBytes(width, height)) + " bytes, over the budget of " + std::to_string(budget);
        return false;
    }
    return true;
}

}  // namespace

std::optional<DecodedImage> DecodedImage::Decode(std::span<const std::uint8_t> file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    if (!ReadHeader(file, width, height, error)) return std::nullopt;
    stbi_uc* pixels = nullptr;
    {
        AllocationCap cap(AllocationCapFor(PixelBytes(width, height), file.size()));
        pixels =
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, kChannels);
    }
    if (!pixels) {
        error = "broken picture (" + Reason() + ")";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + PixelBytes(width, height));
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
