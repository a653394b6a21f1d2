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

constexpr std::size_t kChannels = 4;

std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown";
}

// Room for the decoder's largest legitimate buffers: 16-bit samples inflated in a buffer that
// may double once, the file's own compressed data, and row filters.
std::size_t AllocationCapFor(std::size_t pixelBytes, std::size_t fileBytes) {
    return 4 * pixelBytes + 2 * fileBytes + (64u << 10);
}

}  // namespace

std::optional<DecodedImage> DecodedImage::Decode(std::span<const std::uint8_t> file, std::string& error) {
    if (file.empty()) {
        error = "empty picture file";
        return std::nullopt;
    }
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture file of " + std::to_string(file.size()) + " bytes is too large";
        return std::nullopt;
    }
    const int length = static_cast<int>(file.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(file.data(), length, &width, &height, &channels)) {
        error = "not a readable PNG or JPEG picture (" + Reason() + ")";
        return std::nullopt;
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    const std::size_t budget = HttpSettings::current().imageBudgetBytes;
    if (pixelBytes > budget) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " needs " +
                std::to_string(pixelBytes) + " bytes, over the budget of " + std::to_string(budget);
        return std::nullopt;
    }
    stbi_uc* pixels = nullptr;
    {
        AllocationCap cap(AllocationCapFor(pixelBytes, file.size()));
        pixels = stbi_load_from_memory(file.data(), length, &width, &height, &channels, kChannels);
    }
    if (!pixels) {
        error = "broken picture (" + Reason() + ")";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
