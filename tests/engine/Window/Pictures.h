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
    // Hue in degrees, 0 to 360 (red 0, green 120, blue 240).
    float Hue(int x, int y) const;
    int DistinctColours() const;
    // Share of pixels whose colour differs from `other`'s by more than a few levels.
    float ChangedShare(const Picture& other) const;
    // Mean squared difference between neighbouring pixels' luma: what a blur takes away.
    double HighFrequencyEnergy() const;
    // Pixels inside the rectangle (from the lower left, rows from the bottom) brighter than `luma`.
    int BrightPixels(int x, int y, int w, int h, float luma) const;
    // Mean luma inside the rectangle.
    double MeanLuma(int x, int y, int w, int h) const;
    // Mean difference between red and blue inside the rectangle: how far the channels part.
    double ChannelSpread(int x, int y, int w, int h) const;
};

}  // namespace engine::testing
