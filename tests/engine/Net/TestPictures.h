#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::testing {

// Picture files made in memory for the decoding tests, as strings of bytes.
class TestPictures {
public:
    // RGBA pixels, rows top to bottom: the upper half red, the lower half blue, opaque.
    static std::vector<std::uint8_t> RedOverBlue(int width, int height);
    static std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba);
    static std::string Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba);
    // A PNG of width x height RGBA pixels whose image data inflates to `inflatedBytes` zeros,
    // exactly height * (1 + width * 4) for a well-formed one.
    static std::string Handmade(std::uint32_t width, std::uint32_t height, std::size_t inflatedBytes);

    static std::span<const std::uint8_t> Bytes(const std::string& file);
};

}  // namespace engine::testing
