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

void* CappedMalloc(std::size_t size) { return size > decodeAllocationCap ? nullptr : std::malloc(size); }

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
