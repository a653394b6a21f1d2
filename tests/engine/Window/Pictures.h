#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing {

// Measures of RGBA pictures (width * height * 4 bytes) for the renderer's tests.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    float Luma(int x, int y) const;
    int DistinctColours() const;
    // Share of pixels whose colour differs from `other`'s by more than a few levels.
    float ChangedShare(const Picture& other) const;
    // Mean squared difference between neighbouring pixels' luma: what a blur takes away.
    double HighFrequencyEnergy() const;
    // Pixels inside the rectangle (from the lower left, rows from the bottom) brighter than `luma`.
    int BrightPixels(int x, int y, int w, int h, float luma) const;
};

}  // namespace engine::testing
