#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// A PNG file's pixels as the runner wrote them, RGBA with rows from the top; no pixels when the
// file cannot be read.
struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static PngFile Read(const std::string& path);
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

}  // namespace engine::testing
