#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A frame written as a PNG file.
class Screenshot {
public:
    // `bottomUp`: width * height RGBA pixels, rows from the bottom. False (and an error in the
    // log) when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& bottomUp);
};

}  // namespace engine
