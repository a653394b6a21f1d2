#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture as 8-bit RGBA, rows from top to bottom, width * height * 4 bytes.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Decodes a PNG or JPEG file held in memory. Pictures from the network are untrusted: the
    // header is read first and a picture over HttpSettings::imageBudgetBytes is refused before any
    // pixel is decoded. Nothing when the file is broken or too large, with the reason in `error`.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> file, std::string& error);
};

}  // namespace engine
