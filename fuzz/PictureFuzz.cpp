// The picture decoder wrapper on any bytes: a picture it gives has the size it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Net/DecodedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto image = engine::DecodedImage::Decode(std::span<const std::uint8_t>(data, size), error);
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4) {
        std::abort();
    }
    return 0;
}
